// Opening a settings page fills each pixel of it about once: a window's
// erase leaves out what its controls cover right after with their own erase
// or paint (labels, drop-downs, a sheet's tab row, a video view's frame).
// The solid fills the engine writes inside the page are counted while the
// page opens again in its frame.
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_page.h"
#include "ov/ctrl/static.h"
#include "ov/video.h"
#include "support/fill_count.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

using ov_test::FillCount;

struct PageKey {
    const menu_area* area;
    int entry;
};

PageKey FindPage(const char* key) {
    for (int group = 0; group < kMenuGroupCount; ++group) {
        const menu_area* area = menu_group_area(group);
        if (!area) continue;
        for (int e = 0; e < area->entry_count; ++e)
            if (std::string(area->entries[e].key) == key) return {area, e};
    }
    return {nullptr, -1};
}

class PageFillsTest : public frames_test::FrameTest {};

// Pages of different make-up: rows of labels and drop-downs beside a video
// view (the image page), a sheet of tabs over pages of edits and
// drop-downs (display, network), list views with rows (holidays, log
// search), framed labels whose texts are set one after another (system
// information), list views given their columns one by one (alarm
// settings), the week grid with labels over it (record schedule, whose
// framed boxes and labels inside the grid's frame fill a little more).
TEST_F(PageFillsTest, OpeningAPageFillsItsAreaAboutOnce) {
    LogIn(frames_test::kAdmin);
    struct Case {
        const char* key;
        double mostPerPixel;
    };
    for (const auto [key, mostPerPixel] :
         {Case{"colorset", 1.1}, Case{"display", 1.1}, Case{"netset", 1.1}, Case{"holidayset", 1.1},
          Case{"log", 1.1}, Case{"sysinfo", 1.1}, Case{"alarmset", 1.1},
          Case{"scheduleset", 1.15}}) {
        SCOPED_TRACE(key);
        const PageKey p = FindPage(key);
        ASSERT_NE(p.area, nullptr);
        double perPixel = 0;
        ov_test::WithAreaPage(*p.area, p.entry, live_, [&](HWND first) {
            RECT rc{};
            GetWindowRect(first, &rc);
            SendMessage(first, WMSG_CLOSE, 0, 0);
            Pump();
            const HWND frame = p.area->state->frame;
            long long filled = 0;
            {
                FillCount count(rc);
                ASSERT_NE(menu_area_open_entry_page(*p.area, frame, p.entry), HWND_INVALID);
                Pump();
                filled = count.pixels();
            }
            perPixel = double(filled) / double((rc.right - rc.left) * (rc.bottom - rc.top));
        });
        EXPECT_GT(perPixel, 0.9);
        EXPECT_LE(perPixel, mostPerPixel);
    }
}

// The first shown static under window that shows a text.
HWND FirstLabel(HWND window) {
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        if (!IsWindowVisible(h)) continue;
        const char* cls = GetClassName(h);
        const char* text = GetWindowCaption(h);
        if (cls && strcasecmp(cls, STATIC_CLASS_NAME) == 0 && text && *text) return h;
        if (const HWND inner = FirstLabel(h); inner != HWND_INVALID) return inner;
    }
    return HWND_INVALID;
}

// A label the page's erase left out still erases itself when its text
// changes later: what it shows then is what a whole repaint shows.
TEST_F(PageFillsTest, ALabelLeftOutRepaintsItselfCleanly) {
    LogIn(frames_test::kAdmin);
    const PageKey p = FindPage("colorset");
    ASSERT_NE(p.area, nullptr);
    ov_test::WithAreaPage(*p.area, p.entry, live_, [&](HWND page) {
        const HWND label = FirstLabel(page);
        ASSERT_NE(label, HWND_INVALID);
        SetWindowText(label, "-");
        Pump();
        const ov_test::RgbImage changed = ov_test::PagePicture(page);
        ov_test::PaintPage(page);
        Pump();
        const ov_test::RgbImage whole = ov_test::PagePicture(page);
        EXPECT_TRUE(changed.pixels == whole.pixels);
    });
}

} // namespace
} // namespace dialogs_test
