// The background painter: the menu background over a band at the foot in
// the painter's colour, clipped to an erase's rectangle in the coordinates
// each painter takes.
#include "app/common/page_background.h"

#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/resource.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Reads a pixel back as 0xRRGGBB, so the tests compare colours without depending on the screen's
// pixel format.
uint32_t ScreenRgb(int x, int y) {
    uint8_t r = 0, g = 0, b = 0;
    GetPixelRGB(HDC_SCREEN, x, y, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// The expected body colour is taken from the system's setting at run time. It is stored as a pixel
// value, so it goes through the screen's own format to become comparable with ScreenRgb.
uint32_t BodyRgb() {
    uint8_t r = 0, g = 0, b = 0;
    Pixel2RGB(HDC_SCREEN, static_cast<uint32_t>(SystemInfo.menu_bkcolor), &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Stands for "not painted": the tests whiten the page first, and a point that is still white was
// left alone by the painter.
constexpr uint32_t kWhite = 0xFFFFFF;

// The page is 400 x 400 and sits away from the screen's origin, so client and screen coordinates
// differ and a painter that mixes them up is noticed.
class PageBackgroundTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        page_ = MakeHost(RECT{100, 100, 500, 500}, host_);
        ASSERT_NE(page_, HWND_INVALID);
        // Lets the page's first paint pass before a test draws, or it could cover the test's
        // pixels later.
        Pump();
    }
    void TearDown() override {
        // The thread's cleanup follows only a successful destruction, and the page goes before the
        // base class takes down the host window it was made on.
        if (DestroyMainWindow(page_)) MainWindowThreadCleanup(page_);
        DialogsTest::TearDown();
    }
    void Whiten() {
        const HDC dc = GetClientDC(page_);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 255, 255, 255));
        FillBox(dc, 0, 0, 400, 400);
        ReleaseDC(dc);
    }
    // A client point on the screen.
    POINT At(int x, int y) {
        // x and y are the function's own copies, converted in place.
        ClientToScreen(page_, &x, &y);
        return POINT{x, y};
    }
    HWND page_ = HWND_INVALID;
};

TEST_F(PageBackgroundTest, EachPainterFillsTheBodyAndItsBand) {
    struct Case {
        const char* name;
        void (*paint)(HWND, HDC, const RECT*);
        uint32_t band;      // 0: none
        bool whole = false; // the band is the whole window
    } const cases[] = {
        {"page", paint_page_background, 0x222222},
        {"ipcmanage", ipcmanage_erase_background, 0},
        {"ipcadding", ipcadding_paint_background, 0x1C1A1B},
        {"ipcadvset", ipcadvset_paint_background, 0x222222},
        {"searchresult", searchresult_paint_background, 0x222222, true},
    };
    RECT client{};
    GetClientRect(page_, &client);
    const int h = client.bottom - client.top;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Whiten();
        // Without a device context and a rectangle the painter has to get its own context and
        // cover the whole client area.
        c.paint(page_, 0, nullptr);
        // A band of 0 means that the painter draws none, so the body colour is expected down to
        // the last row. A whole band replaces the body colour at the top as well.
        const uint32_t foot = c.band ? c.band : BodyRgb();
        const uint32_t body = c.whole ? c.band : BodyRgb();
        // The band is 50 rows high: h - 51 is the last row of the body, h - 50 the first row of
        // the band. The two neighbours pin the edge exactly.
        const POINT top = At(10, 0), aboveBand = At(10, h - 51), band = At(10, h - 50),
                    last = At(10, h - 1);
        EXPECT_EQ(ScreenRgb(top.x, top.y), body);
        EXPECT_EQ(ScreenRgb(aboveBand.x, aboveBand.y), body);
        EXPECT_EQ(ScreenRgb(band.x, band.y), foot);
        EXPECT_EQ(ScreenRgb(last.x, last.y), foot);
    }
    EXPECT_EQ(page_background_band(), 50);
    // The display index is global, so it is set back below; the checks between do not leave the
    // test when they fail, so the reset is reached.
    CurrentDisplayIndex = AuxDisplayIndex;
    EXPECT_EQ(page_background_band(), 50); // 40 x 5 / 4 on the auxiliary output
    CurrentDisplayIndex = MainDisplayIndex;
}

TEST_F(PageBackgroundTest, AnErasesRectangleIsTakenInThePaintersCoordinates) {
    struct Case {
        const char* name;
        void (*paint)(HWND, HDC, const RECT*);
        bool screen;
        bool dark = false; // all band colour
    } const cases[] = {
        {"page (a main window: screen)", paint_page_background, true},
        {"ipcmanage (client)", ipcmanage_erase_background, false},
        {"ipcadding (screen)", ipcadding_paint_background, true},
        {"ipcadvset (client)", ipcadvset_paint_background, false},
        {"searchresult (screen)", searchresult_paint_background, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Whiten();
        // Client 20, 20 .. 60, 60 in the painter's coordinates.
        const POINT from = At(20, 20), to = At(60, 60);
        // The same square is handed over in the form the painter expects. Read in the wrong system
        // it would land elsewhere, and the point at 30, 30 would stay white.
        const RECT rc = c.screen ? RECT{from.x, from.y, to.x, to.y} : RECT{20, 20, 60, 60};
        const HDC dc = GetClientDC(page_);
        c.paint(page_, dc, &rc);
        ReleaseDC(dc);
        // 30, 30 is inside the square and 70, 30 is on the same row, 10 pixels past its right
        // edge. The square lies well above the band, so the body colour is expected except from
        // the painter that uses the band colour throughout.
        const POINT in = At(30, 30), out = At(70, 30);
        EXPECT_EQ(ScreenRgb(in.x, in.y), c.dark ? 0x222222u : BodyRgb());
        EXPECT_EQ(ScreenRgb(out.x, out.y), kWhite);
    }
}

// A shown list view fills its own client area: the background is left out
// of it and painted under a hidden or transparent one.
TEST_F(PageBackgroundTest, ShownOpaqueListViewsAreLeftOut) {
    struct Case {
        const char* name;
        DWORD style, exStyle;
        bool left;
    } const cases[] = {
        {"shown", WSTYLE_CHILD | WSTYLE_VISIBLE, 0, true},
        {"hidden", WSTYLE_CHILD, 0, false},
        {"transparent", WSTYLE_CHILD | WSTYLE_VISIBLE, WEXSTYLE_TRANSPARENT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list covers client columns 100 to 220 and rows 100 to 180, so 160, 140 below is its
        // centre and 60, 140 is beside it.
        const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "", c.style, c.exStyle, 1, 100, 100,
                                         120, 80, page_, 0);
        ASSERT_NE(list, HWND_INVALID);
        // The list's own first paint must be over before the page is whitened, since white inside
        // the list's box is what shows that the painter left it out.
        Pump();
        const HDC dc = GetClientDC(page_);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 255, 255, 255));
        FillBox(dc, 0, 0, 400, 400);
        paint_page_background(page_, dc, nullptr);
        ReleaseDC(dc);
        const POINT in = At(160, 140), out = At(60, 140);
        EXPECT_EQ(ScreenRgb(in.x, in.y), c.left ? kWhite : BodyRgb());
        EXPECT_EQ(ScreenRgb(out.x, out.y), BodyRgb());
        // Removed before the next case, so that each case has one list view on the page.
        DestroyWindow(list);
        Pump();
    }
}

LRESULT PlainPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}

// Around a sheet's shown page, which erases its own box: the background is
// left out of the page and painted over the sheet's tab row and the rest.
TEST_F(PageBackgroundTest, AroundSheetsLeavesOutTheirShownPages) {
    const HWND sheet = CreateWindowEx(PROPSHEET_CLASS_NAME, "", WSTYLE_CHILD | WSTYLE_VISIBLE, 0, 1,
                                      50, 50, 300, 200, page_, 0);
    ASSERT_NE(sheet, HWND_INVALID);
    DialogTemplate t{};
    t.caption = "tab";
    // The template is a local passed by address; SendMessage returns only after the sheet has
    // handled the message, so it is alive throughout.
    SendMessage(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
                reinterpret_cast<LPARAM>(PlainPageProc));
    SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, 0, 0);
    Pump();
    const HWND shown = static_cast<HWND>(SendMessage(sheet, SHEET_GET_ACTIVE_PAGE, 0, 0));
    ASSERT_TRUE(IsWindow(shown));
    // The page's box is expressed in the window's client coordinates, the same ones At takes, so
    // points can be picked relative to it.
    const RECT box = client_box_within(shown, page_);
    // The tab row point below uses row 51, just under the sheet's top at 50. That point tests the
    // tab row only if the page itself starts lower.
    ASSERT_GT(box.top, 50); // below the tab row
    // Covers what the sheet and its page drew while the messages were pumped; from here on only
    // the painter can change a pixel.
    Whiten();
    const HDC dc = GetClientDC(page_);
    paint_page_background_around_sheets(page_, dc, nullptr);
    ReleaseDC(dc);
    const POINT inPage = At(box.left + 5, box.top + 5), tabRow = At(box.left + 5, 51),
                outside = At(20, 20);
    EXPECT_EQ(ScreenRgb(inPage.x, inPage.y), kWhite);
    EXPECT_EQ(ScreenRgb(tabRow.x, tabRow.y), BodyRgb());
    EXPECT_EQ(ScreenRgb(outside.x, outside.y), BodyRgb());
}

} // namespace
} // namespace dialogs_test
