// A modal dialog's first paint on the real screen: a property sheet whose
// pages, with a list view and a month calendar, are made and shown while the
// dialog sets itself up, beside labels of which it hides those its mode does
// not show. Whatever the set-up and the messages before the paint
// invalidated, the first paint must draw every pixel of the dialog as a
// whole repaint does.
#include <cstdint>
#include <vector>

#include "ov/ctrl/calendar.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "support/gui_fixture.h"

namespace {

constexpr int kHideOne = WMSG_USER + 1;
constexpr int kCheck = WMSG_USER + 2;
constexpr intptr_t kIdSheet = 100;
constexpr intptr_t kIdLabel = 200;
constexpr RECT kDialogRect = {100, 80, 700, 560};
constexpr int kSheetLeft = 360;
// What the screen held before the dialog: a pixel of it left means a part
// of the dialog was never drawn.
constexpr uint8_t kBefore[3] = {255, 0, 255};
constexpr uint8_t kPageFill[3] = {40, 90, 160};

struct DialogRun {
    int hidden = 0;       // labels made and hidden at the set-up
    bool hideOne = false; // one more hidden after the show, before the paint
    std::vector<uint32_t> first, whole;
};
DialogRun* g_run = nullptr;

std::vector<uint32_t> Capture(const RECT& rc) {
    std::vector<uint32_t> out;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            uint8_t r = 0, g = 0, b = 0;
            GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
            out.push_back(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        }
    return out;
}

LRESULT PageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        RECT rc;
        GetClientRect(page, &rc);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        CreateWindowEx(LISTVIEW_CLASS_NAME, "",
                       WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_VSCROLL | WSTYLE_HSCROLL, 0, 1, 10,
                       40, w - 20, h / 2 - 50, page, 0);
        CreateWindowEx(CALENDAR_CLASS_NAME, "", WSTYLE_CHILD | WSTYLE_VISIBLE, 0, 2, 0, h / 2, w,
                       h / 2, page, 0);
        return 0;
    }
    if (message == WMSG_ERASE_BACKGROUND) {
        // The page's own background, as a side bar's pages draw theirs.
        const HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : GetClientDC(page);
        RECT rc;
        GetClientRect(page, &rc);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, kPageFill[0], kPageFill[1], kPageFill[2]));
        FillBox(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
        if (!wParam) ReleaseDC(dc);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void SetUpDialog(HWND dialog) {
    RECT rc;
    GetClientRect(dialog, &rc);
    // One label stays; the others belong to another mode.
    for (int i = 0; i <= g_run->hidden; ++i) {
        const HWND label = CreateWindowEx(STATIC_CLASS_NAME, "label",
                                          WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT, 0,
                                          kIdLabel + i, 10, 10 + 26 * i, 200, 22, dialog, 0);
        if (i > 0) ShowWindow(label, SW_HIDE);
    }
    const HWND sheet = CreateWindowEx(
        PROPSHEET_CLASS_NAME, "",
        WSTYLE_CHILD | WSTYLE_VISIBLE | SHEET_STYLE_NO_TABS | SHEET_STYLE_SCROLL_TABS, 0, kIdSheet,
        kSheetLeft, 0, rc.right - kSheetLeft, rc.bottom, dialog, 0);
    for (int i = 0; i < 2; ++i) {
        DialogTemplate t{};
        t.caption = "";
        SendMessage(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
                    reinterpret_cast<LPARAM>(PageProc));
    }
    SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, 0, 0);
    if (g_run->hideOne) PostMessage(dialog, kHideOne, 0, 0);
    PostMessage(dialog, kCheck, 0, 0);
}

LRESULT DialogProc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            SetUpDialog(dialog);
            return 0;
        case kHideOne:
            ShowWindow(GetDlgItem(dialog, kIdLabel), SW_HIDE);
            return 0;
        case kCheck: {
            // Posted messages come before the paint: the first paint is
            // what settling now draws.
            ov_test::Settle();
            RECT rc;
            GetWindowRect(dialog, &rc);
            g_run->first = Capture(rc);
            InvalidateRect(dialog, nullptr, TRUE);
            ov_test::Settle();
            g_run->whole = Capture(rc);
            EndDialog(dialog, 1);
            return 0;
        }
        default:
            return DialogDefaultProc(dialog, message, wParam, lParam);
    }
}

class FirstPaintTest : public ov_test::GuiTest {};

TEST_F(FirstPaintTest, ADialogsFirstPaintDrawsAllItsPagesAsAWholeRepaintDoes) {
    struct Case {
        const char* name;
        int hidden;
        bool hideOne;
    } const cases[] = {
        {"a few labels hidden", 2, false},
        {"a few labels hidden, one more before the paint", 2, true},
        {"many labels hidden", 16, false},
        {"many labels hidden, one more before the paint", 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRun run;
        run.hidden = c.hidden;
        run.hideOne = c.hideOne;
        g_run = &run;
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR,
                  RGB2Pixel(HDC_SCREEN, kBefore[0], kBefore[1], kBefore[2]));
        FillBox(HDC_SCREEN, 0, 0, 1024, 768);
        DialogTemplate t{};
        t.dwStyle = WSTYLE_VISIBLE;
        t.x = kDialogRect.left;
        t.y = kDialogRect.top;
        t.w = kDialogRect.right - kDialogRect.left;
        t.h = kDialogRect.bottom - kDialogRect.top;
        t.caption = "";
        ASSERT_EQ(DialogBoxIndirectParam(&t, HWND_NULL, DialogProc, 0), 1);
        Settle();
        g_run = nullptr;
        ASSERT_EQ(run.first.size(), run.whole.size());
        ASSERT_FALSE(run.first.empty());
        const uint32_t before = uint32_t(kBefore[0]) << 16 | uint32_t(kBefore[1]) << 8 | kBefore[2];
        const uint32_t page =
            uint32_t(kPageFill[0]) << 16 | uint32_t(kPageFill[1]) << 8 | kPageFill[2];
        size_t left = 0, differ = 0, pagePixels = 0;
        for (size_t i = 0; i < run.first.size(); ++i) {
            left += run.first[i] == before;
            differ += run.first[i] != run.whole[i];
            pagePixels += run.whole[i] == page;
        }
        EXPECT_GT(pagePixels, 0u) << "the page shows its background";
        EXPECT_EQ(left, 0u) << "pixels the first paint never drew";
        EXPECT_EQ(differ, 0u) << "pixels unlike a whole repaint";
    }
}

} // namespace
