// Non-client geometry: window sizes for client sizes, the client rectangle of
// each style, minimum-size growth, the default hit test over every zone and
// the client-area negotiation.
#include "gui/kernel/nonclient.h"
#include "paint_fixture.h"

namespace paint_test {
namespace {

// Checks the frame arithmetic of windows in both directions: from a client size out to the window
// size, and from a window rectangle in to the client area and the zones around it. Expected values
// are built from the metrics in force, read through this helper, so the sums are tested and not
// fixed pixel counts. Windows get their geometry from creation or MoveWindow, and the tests then
// compare the window record or send query and hit-test messages through the recording procedure to
// the default one.
int M(int index) {
    return GetWindowElementMetricsEx(0, index);
}

// Sizes of the current look, so that the tables follow the configuration.
struct Sizes {
    int border = M(kMetricBorder);
    int thick = M(kMetricThickFrame);
    int thin = M(kMetricThinFrame);
    int caption = CaptionHeightOfStyle(0, WSTYLE_CAPTION);
    int menu = M(kMetricMenuBarY) + 2 * M(kMetricMenuBarOffY);
    int vbar = M(kMetricVScrollWidth);
    int hbar = M(kMetricHScrollHeight);
    int buttonW = M(kMetricButtonWidth);
    int buttonH = M(kMetricButtonHeight);
    int gap = M(kMetricButtonGap);
};

class NonClientTest : public PaintTest {
  protected:
    void SetUp() override {
        PaintTest::SetUp();
        // The member was first built with the fixture object, before PaintTest::SetUp installed
        // the test metrics, so the sizes are read again here. Doing this before the base call
        // would leave every table with the wrong look.
        s = Sizes();
    }
    HWND MainWithMenu(RECT rc, DWORD style, DWORD exStyle = 0, HICON icon = 0) {
        MainWindowCreateInfo info =
            ov_test::MainWindowInfo(rc, RecordingProc, "menu", style, exStyle);
        info.hMenu = 0x5A5A; // any non-zero handle: the frame reserves the menu bar for it
        info.hIcon = icon;
        return windows_.Make(info);
    }
    // Sends x in wParam and y in lParam, unpacked. Main windows take screen coordinates, controls
    // those of their parent's client area.
    static int Hit(HWND w, int x, int y) {
        return static_cast<int>(SendMessage(w, WMSG_HIT_TEST, static_cast<WPARAM>(x), y));
    }
    Sizes s;
};

TEST_F(NonClientTest, WindowSizesForClientSizes) {
    // Border and thick frame together count as the border alone, not as a sum. A vertical bar adds
    // to the width and a horizontal one to the height. With a border of 2, a client width of 100
    // needs a window 104 wide.
    struct Case {
        DWORD style;
        BOOL menu;
        int width, height;
    } cases[] = {
        {0, FALSE, 100, 100},
        {WSTYLE_BORDER, FALSE, 100 + 2 * s.border, 100 + 2 * s.border},
        {WSTYLE_THICKFRAME, FALSE, 100 + 2 * s.thick, 100 + 2 * s.thick},
        {WSTYLE_THINFRAME, FALSE, 100 + 2 * s.thin, 100 + 2 * s.thin},
        {WSTYLE_CAPTION, FALSE, 100, 100 + s.caption},
        {WSTYLE_BORDER | WSTYLE_THICKFRAME, FALSE, 100 + 2 * s.border, 100 + 2 * s.border},
        {WSTYLE_VSCROLL | WSTYLE_HSCROLL, FALSE, 100 + s.vbar, 100 + s.hbar},
        {WSTYLE_BORDER | WSTYLE_CAPTION | WSTYLE_VSCROLL | WSTYLE_HSCROLL, TRUE,
         100 + 2 * s.border + s.vbar, 100 + 2 * s.border + s.hbar + s.caption + s.menu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientWidthToWindowWidth(c.style, 100), c.width) << std::hex << c.style;
        EXPECT_EQ(ClientHeightToWindowHeight(c.style, 100, c.menu), c.height)
            << std::hex << c.style;
    }
}

TEST_F(NonClientTest, ClientRectangleFollowsTheStyle) {
    const HWND plain = Main({100, 100, 400, 300});
    const HWND framed = Main({100, 100, 400, 300}, WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_CAPTION);
    const HWND menu = MainWithMenu({100, 100, 400, 300}, WSTYLE_VISIBLE | WSTYLE_THINFRAME);
    const HWND bars = Main({100, 100, 400, 300}, WSTYLE_VISIBLE | WSTYLE_VSCROLL | WSTYLE_HSCROLL);
    const HWND child = Child(plain, {10, 10, 110, 60}, WSTYLE_VISIBLE | WSTYLE_THICKFRAME);
    // Main windows are expected in screen coordinates, but the child in those of its parent's
    // client area: its left edge is 10 + thick, without the 100 of its parent's position.
    struct Case {
        HWND window;
        RECT client;
    } cases[] = {
        {plain, {100, 100, 400, 300}},
        {framed, {100 + s.border, 100 + s.border + s.caption, 400 - s.border, 300 - s.border}},
        {menu, {100 + s.thin, 100 + s.thin + s.menu, 400 - s.thin, 300 - s.thin}},
        {bars, {100, 100, 400 - s.vbar, 300 - s.hbar}},
        {child, {10 + s.thick, 10 + s.thick, 110 - s.thick, 60 - s.thick}},
    };
    for (const Case& c : cases) {
        RECT client;
        SendMessage(c.window, WMSG_QUERY_CLIENT_AREA, 0, reinterpret_cast<LPARAM>(&client));
        EXPECT_TRUE(SameRect(client, c.client))
            << client.left << "," << client.top << "," << client.right << "," << client.bottom;
        RECT window;
        SendMessage(c.window, WMSG_QUERY_NC_RECT, 0, reinterpret_cast<LPARAM>(&window));
        EXPECT_TRUE(SameRect(window, WindowFromHandle(c.window)->window));
    }
}

TEST_F(NonClientTest, TooSmallWindowsGrowToTheRightAndDownwards) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND bar = Child(w, {10, 20, 110, 120}, WSTYLE_VISIBLE | WSTYLE_VSCROLL);
    const HWND both =
        Child(w, {10, 20, 110, 120}, WSTYLE_VISIBLE | WSTYLE_VSCROLL | WSTYLE_HSCROLL);
    Settle();
    ASSERT_TRUE(MoveWindow(bar, 50, 60, 1, 1, FALSE));
    // The shortest vertical bar has room for two arrows and twice the minimum bar length.
    const int minHeight = 2 * (M(kMetricVScrollArrow) + M(kMetricMinBarLength));
    EXPECT_TRUE(SameRect(WindowFromHandle(bar)->window, RECT{50, 60, 50 + s.vbar, 60 + minHeight}));
    // With both bars, each direction needs the shortest bar plus the thickness of the other one,
    // which takes up the corner. The window starts at 0, so right and bottom equal its width and
    // height.
    ASSERT_TRUE(MoveWindow(both, 0, 0, 1, 1, FALSE));
    EXPECT_EQ(WindowFromHandle(both)->window.right,
              s.vbar + 2 * (M(kMetricHScrollArrow) + M(kMetricMinBarLength)));
    EXPECT_EQ(WindowFromHandle(both)->window.bottom, minHeight + s.hbar);

    const HWND captioned = Main({0, 0, 300, 300}, WSTYLE_VISIBLE | WSTYLE_CAPTION);
    Settle();
    ASSERT_TRUE(MoveWindow(captioned, 5, 5, 10, 1, FALSE));
    // The height grows only to the caption, which leaves no client rows; the requested width of 10
    // gives way to the minimum width if that is larger.
    EXPECT_TRUE(SameRect(WindowFromHandle(captioned)->window,
                         RECT{5, 5, 5 + std::max(10, M(kMetricMinWidth)), 5 + s.caption}));
    Pump();
}

TEST_F(NonClientTest, HitTestOverEveryZone) {
    const DWORD style = WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_CAPTION | WSTYLE_MAXBOX |
                        WSTYLE_MINBOX | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
    const RECT rc = {100, 100, 500, 400};
    const HWND w = MainWithMenu(rc, style, 0, 0x77);
    Settle();
    const int b = s.border, c = s.caption;
    // The buttons are centred in a band of b + c rows that starts below the border. With a border
    // of 2 they therefore begin one pixel lower than centring in the caption alone would put them.
    const int buttonTop = rc.top + b + (b + c - s.buttonH) / 2;
    // The buttons are placed from right to left, with two gaps between close and maximise but one
    // between maximise and minimise. For example, with a right edge of 500, border 2, button width
    // 16 and gap 2, they start at 480, 460 and 442.
    const int closeLeft = rc.right - b - s.buttonW - s.gap;
    const int maxLeft = closeLeft - (s.buttonW + 2 * s.gap);
    const int minLeft = maxLeft - (s.buttonW + s.gap);
    const int iconTop = rc.top + b + (b + c - M(kMetricIconY)) / 2;
    const RECT& client = WindowFromHandle(w)->client;
    ASSERT_EQ(client.top, rc.top + b + c + s.menu);
    // Right and bottom are exclusive: the window's last column is rc.right - 1, while client.right
    // and client.bottom are already the first pixels of the scroll bars. Most points lie on or
    // next to a zone's edge, so a shift of a pixel or two changes the answer.
    struct Case {
        const char* zone;
        int x, y, code;
    } cases[] = {
        {"client", 300, 250, HIT_CLIENT},
        {"icon", rc.left + b + 1, iconTop + 1, HIT_ICON},
        {"close", closeLeft + 1, buttonTop + 1, HIT_CLOSE_BUTTON},
        {"close right end", rc.right - b - s.gap - 1, buttonTop + s.buttonH - 1, HIT_CLOSE_BUTTON},
        {"maximise", maxLeft + 1, buttonTop + 1, HIT_MAX_BUTTON},
        {"minimise", minLeft + s.buttonW - 1, buttonTop + 1, HIT_MIN_BUTTON},
        {"caption", 300, rc.top + b, HIT_CAPTION},
        {"caption above the buttons", closeLeft + 1, buttonTop - 1, HIT_CAPTION},
        {"menu bar", 300, rc.top + b + c + 1, HIT_MENU_BAR},
        {"horizontal bar", 300, client.bottom, HIT_HSCROLL},
        {"vertical bar", client.right, 250, HIT_VSCROLL},
        {"corner between the bars", client.right, client.bottom, HIT_BOTTOM_RIGHT},
        {"top edge", 300, rc.top, HIT_TOP},
        {"bottom edge", 300, rc.bottom - 1, HIT_BOTTOM},
        {"left edge", rc.left, 250, HIT_LEFT},
        {"right edge", rc.right - 1, 250, HIT_RIGHT},
        {"top-left corner", rc.left, rc.top, HIT_TOP_LEFT},
        {"top-right corner", rc.right - 1, rc.top + 1, HIT_TOP_RIGHT},
        {"bottom-left corner", rc.left + 1, rc.bottom - 1, HIT_BOTTOM_LEFT},
        {"bottom-right corner", rc.right - 1, rc.bottom - 1, HIT_BOTTOM_RIGHT},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Hit(w, k.x, k.y), k.code) << k.zone;
}

TEST_F(NonClientTest, HitTestWithoutCaptionAndWithoutCloseBox) {
    const RECT rc = {0, 0, 300, 200};
    const HWND menu = MainWithMenu(rc, WSTYLE_VISIBLE | WSTYLE_BORDER);
    const int b = s.border;
    EXPECT_EQ(Hit(menu, 100, b + 1), HIT_MENU_BAR);
    EXPECT_EQ(Hit(menu, 100, b), HIT_BORDER) << "the bar starts one pixel lower";
    // Without a caption the left edge answers plain HIT_BORDER, not the HIT_LEFT of the captioned
    // window above.
    EXPECT_EQ(Hit(menu, 0, 100), HIT_BORDER);

    const HWND noClose = Main(rc, WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_CAPTION | WSTYLE_MAXBOX,
                              WEXSTYLE_NO_CLOSE_BOX);
    const int top = b + (b + s.caption - s.buttonH) / 2;
    const int closeLeft = rc.right - b - s.buttonW - s.gap;
    // The place of the absent close button falls back to the caption.
    EXPECT_EQ(Hit(noClose, closeLeft + 1, top + 1), HIT_CAPTION);
    // The maximise button keeps its place left of where the close button would be.
    EXPECT_EQ(Hit(noClose, closeLeft - s.buttonW - 2 * s.gap + 1, top + 1), HIT_MAX_BUTTON);
}

TEST_F(NonClientTest, ControlsAnswerInTheirParentsClientCoordinates) {
    const HWND w = Main({100, 100, 400, 400}, WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_CAPTION);
    const HWND c = Child(w, {10, 20, 110, 80}, WSTYLE_VISIBLE | WSTYLE_BORDER);
    // Read as screen coordinates, (50, 50) would lie outside even the main window, which starts at
    // (100, 100). In the parent's client area it is inside the control.
    EXPECT_EQ(Hit(c, 50, 50), HIT_CLIENT);
    EXPECT_EQ(Hit(c, 10, 50), HIT_BORDER) << "no caption: the frame is border";
    // A point wholly outside the control still answers HIT_BORDER.
    EXPECT_EQ(Hit(c, 200, 200), HIT_BORDER);
}

TEST_F(NonClientTest, TheWindowMayChangeItsClientRectangle) {
    const HWND w = Main({0, 0, 200, 200});
    Settle();
    WindowFromHandle(w)->proc = [](HWND h, int m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WMSG_SIZE_CHANGED) {
            // lParam points to the proposed client rectangle, which is edited in place; the return
            // value 1 goes with the edit. Returning here also keeps this message out of the
            // recorded calls.
            reinterpret_cast<RECT*>(lp)->top += 40;
            return 1;
        }
        return RecordingProc(h, m, wp, lp);
    };
    ASSERT_TRUE(MoveWindow(w, 0, 0, 300, 250, FALSE));
    EXPECT_TRUE(SameRect(WindowFromHandle(w)->client, RECT{0, 40, 300, 250}));
    Pump();
    const auto sizes = Of(Calls::Get().Take(), w, WMSG_CLIENT_SIZE_CHANGED);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, WPARAM(300));
    // The notification carries the client size after the edit, height in lParam: 250 - 40 = 210.
    EXPECT_EQ(sizes.back().lParam, 210);
}

TEST_F(NonClientTest, PointInRectIncludesLeftAndTopOnly) {
    const RECT rc = {10, 20, 30, 40};
    EXPECT_EQ(IsPointInRect(&rc, 10, 20), 1);
    // The last point inside is one short of right and bottom, so rectangles that share an edge
    // never both contain a point.
    EXPECT_EQ(IsPointInRect(&rc, 29, 39), 1);
    EXPECT_EQ(IsPointInRect(&rc, 30, 25), 0);
    EXPECT_EQ(IsPointInRect(&rc, 15, 40), 0);
    EXPECT_EQ(IsPointInRect(nullptr, 15, 25), 0);
}

} // namespace
} // namespace paint_test
