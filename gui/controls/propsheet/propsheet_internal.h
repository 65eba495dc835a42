// What the property sheet's procedure and painter share.
#pragma once

#include <vector>

#include "gui/controls/common/control_class.h"
#include "ov/bitmap.h"
#include "ov/ctrl/propsheet.h"

namespace propsheet {

constexpr uint32_t kPageDisabled = 0x1;

struct Page {
    char* title; // fixed-string heap
    int icon;    // stock icon bitmap index, 0 none
    int tabWidth;
    HWND window; // the static that holds the page's controls
    WNDPROC proc;
    uint32_t flags;
    const Bitmap* tabBitmap; // drawn before the title, in place of the icon
    Page* next;
};

struct SheetState {
    RECT row;     // left: room for the sheet's caption
    int tabTotal; // sum of the widths, or the room for tabs in the scroll style
    int count;
    Page* active;
    Page* firstVisible;
    Page* first;
    int overflow; // 1 while the scroll arrows are shown
    // Counts the pages taken out: a page held across a notification is still
    // there only while this stays.
    uint32_t removals;
};

// A tab's box, as painted and as clicked.
struct TabBox {
    Page* page;
    int left, right;
};

inline DWORD Style(HWND window) {
    return GetWindowStyle(window);
}
inline bool IsScroll(HWND window) {
    return (Style(window) & SHEET_STYLE_KIND_MASK) == SHEET_STYLE_SCROLL_TABS;
}
inline bool Has(HWND window, DWORD bits) {
    return (Style(window) & bits) != 0;
}

// The toolkit-wide tab bitmaps; the light one stands for both being present.
const Bitmap* TabLight();
const Bitmap* TabDark();
int ArrowWidth();
const Bitmap* IconBitmap(int icon);
bool IsLast(const SheetState& s, const Page* page);

void PaintSheet(HWND window, SheetState& s);
// The tab row's box, which the sheet's paint fills wherever it is invalid.
BOOL SheetPaintsOpaque(HWND window, RECT* box);
// The boxes of every tab shown (scroll style: from the first visible).
std::vector<TabBox> TabBoxes(HWND window, const SheetState& s);

} // namespace propsheet

extern const ControlClassDescriptor kPropSheetClass;
