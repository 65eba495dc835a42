// What every page's test checks, done once: the page opened through its
// area's frame (as the main menu or a live-view shortcut would open it), its
// golden picture in English and in Chinese, and a field that goes to the
// simulated recorder with Apply and comes back when the page opens again.
// The toolkit must run on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/menu_frame.h"
#include "ov/types.h"
#include "support/image_files.h"

namespace ov_test {

// Opens the frame of area over owner (a main window of the calling thread)
// with entry's page first and, once the page is open and painted, runs body
// with it inside the frame's loop; then closes the frame (Esc). The frame's
// close code; false in *opened (when given) when the page never opened.
int WithAreaPage(const menu_area& area, int entry, HWND owner,
                 const std::function<void(HWND page)>& body, bool* opened = nullptr);

// An entry of a registered frame that opens a page of its own.
struct RegisteredPage {
    const menu_area* area;
    int entry;
    // "<frame section> entry <n>", for traces.
    std::string name() const;
};
// Every such entry of every frame the areas registered, in frame order: a
// page that lands enters every test that walks them.
std::vector<RegisteredPage> RegisteredPages();

// The page as the screen shows it.
RgbImage PagePicture(HWND page);
// A shown window and everything shown inside it painted now, whatever
// waits in the queue (a picture taken right after shows all of it); hidden
// windows are left alone, as on the screen.
void PaintPage(HWND window);

// Compares the page's picture with the golden pictures <name>_en and
// <name>_zh. startIn(language id) starts the toolkit in that language (1
// English, 2 Chinese) and answers the window the frame opens over.
void ExpectPageGoldens(const menu_area& area, int entry, const std::string& name,
                       const std::function<HWND(int languageId)>& startIn);

// A field of a page: its control, a change a user would make, and what the
// control shows.
struct PageField {
    intptr_t id;
    std::function<void(HWND control)> change;
    std::function<std::string(HWND control)> shown;
};

// Opens the page, changes the field and presses the page's Apply button
// (kPageApplyId), closes it; opens the page again and answers what the
// field shows then (empty when the page or the control is missing).
std::string FieldAfterRoundTrip(const menu_area& area, int entry, HWND owner,
                                const PageField& field);

} // namespace ov_test
