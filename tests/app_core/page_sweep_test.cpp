// Every page registered with a frame, opened through its area in both
// languages as a user would, with a table of keys driven over it (into the
// boxes and drop-downs they open) and closed again: under the sanitizers a
// page that reads or writes out of bounds, leaks or trips over a key fails
// here. It grows by itself with each page that lands.
#include <SDL.h>

#include <string>
#include <vector>

#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

// The keys, in order: Right hands them from the frame's column to the page;
// through its controls, into what they open, digits into a field, and out
// again to the column.
constexpr SDL_Scancode kKeys[] = {
    SDL_SCANCODE_RIGHT,  SDL_SCANCODE_TAB,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_DOWN,
    SDL_SCANCODE_UP,     SDL_SCANCODE_TAB,    SDL_SCANCODE_RETURN, SDL_SCANCODE_1,
    SDL_SCANCODE_2,      SDL_SCANCODE_ESCAPE, SDL_SCANCODE_TAB,    SDL_SCANCODE_RETURN,
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LEFT,   SDL_SCANCODE_ESCAPE,
};

struct RegisteredPage {
    const menu_area* area;
    int entry;
};

// Each entry of every registered frame that opens a page of its own.
std::vector<RegisteredPage> RegisteredPages() {
    std::vector<RegisteredPage> pages;
    for (int group = 0; group < kMenuGroupCount; ++group) {
        const menu_area* area = menu_group_area(group);
        if (!area) continue;
        for (int e = 0; e < area->entry_count; ++e) {
            const menu_entry_row& row = area->entries[e];
            if (row.page || registered_menu_page(row.page_section)) pages.push_back({area, e});
        }
    }
    return pages;
}

class PageSweepTest : public frames_test::FrameTest {};

TEST_F(PageSweepTest, EveryPageTakesTheKeysAndClosesInBothLanguages) {
    const std::vector<RegisteredPage> pages = RegisteredPages();
    ASSERT_FALSE(pages.empty());
    for (const int language : {1, 2}) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        // Alarm outputs, so that the manual frame opens its alarm page rather
        // than refusing it with a box while the keys walk its column.
        Use(frames_test::Recorder{.alarm_outputs = 2});
        LogIn(frames_test::kAdmin);
        for (const RegisteredPage& p : pages) {
            SCOPED_TRACE(std::string(p.area->section) + " entry " + std::to_string(p.entry) +
                         (language == 1 ? " en" : " zh"));
            bool opened = false;
            ov_test::WithAreaPage(
                *p.area, p.entry, live_,
                [&](HWND) {
                    for (SDL_Scancode key : kKeys) {
                        ov_test::InjectKey(true, key);
                        ov_test::InjectKey(false, key);
                    }
                    Pump();
                },
                &opened);
            EXPECT_TRUE(opened);
            EXPECT_EQ(p.area->state->frame, HWND_INVALID);
            EXPECT_EQ(p.area->state->page, HWND_INVALID);
        }
    }
}

} // namespace
} // namespace dialogs_test
