// Showing, hiding, enabling and moving main windows and controls.
#include "gui/kernel/desktop_zorder.h"
#include "paint_fixture.h"

namespace paint_test {
namespace {

// Adds nothing to PaintTest but the suite name. Most of its tests create windows, call Settle,
// make the call under test, and then look twice: before Pump for what happened inside the call,
// and after it for what had to wait for the message loop.
class ShowMoveTest : public PaintTest {};

// Each refusal must answer FALSE and leave no trace, neither a message nor a change of visibility.
TEST_F(ShowMoveTest, RefusedShowsChangeNothing) {
    const HWND preview = Main({0, 0, 50, 50});
    const HWND w = Main({0, 0, 200, 200});
    const HWND layered = Child(w, {10, 10, 60, 60}, 0, WEXSTYLE_LAYERED);
    Settle();
    // The flag alone makes it over-preview: real ones live for the whole process.
    WindowFromHandle(preview)->exStyle |= WEXSTYLE_OVER_PREVIEW;
    // The layered control is refused for its commands, not for being layered: plain SW_SHOW and
    // SW_HIDE work on one, as LayeredControlsShowThroughTheDesktop checks.
    struct Case {
        HWND window;
        int command;
    } cases[] = {{HWND_NULL, SW_SHOW}, {HWND_INVALID, SW_SHOW},  {__ov_hwnd_desktop, SW_HIDE},
                 {preview, SW_HIDE},   {layered, SW_SHOWNORMAL}, {layered, 7}};
    for (const Case& c : cases)
        EXPECT_FALSE(ShowWindow(c.window, c.command)) << c.window << " " << c.command;
    // Pumped before the log is read, so that a notice left waiting by a refused call would be
    // caught as well.
    Pump();
    EXPECT_TRUE(Calls::Get().Take().empty());
    EXPECT_TRUE(IsWindowVisible(preview));
    WindowFromHandle(preview)->exStyle &= ~WEXSTYLE_OVER_PREVIEW;
}

// The hidden control's rectangle becomes the parent's only invalid region, and the focus is gone
// before ShowWindow returns. The control hears of the lost focus before it hears of the hide.
TEST_F(ShowMoveTest, HidingAControlRepaintsItsParentAndTakesTheFocus) {
    const HWND w = Main({0, 0, 200, 200});
    const HWND c = Child(w, {20, 30, 70, 60});
    ASSERT_EQ(SetFocusChild(c), c);
    Settle();
    ASSERT_TRUE(ShowWindow(c, SW_HIDE));
    EXPECT_FALSE(WindowFromHandle(c)->style & WSTYLE_VISIBLE);
    EXPECT_EQ(GetFocusChild(w), HWND_NULL);
    // Read before Pump, because painting the parent would use the region up. The rectangle is the
    // control's place in its parent, not 0, 0 based.
    ASSERT_EQ(InvalidRegionOf(w).size(), 1u);
    EXPECT_TRUE(SameRect(InvalidRegionOf(w)[0], RECT{20, 30, 70, 60}));
    Pump();
    auto calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, c, {WMSG_KILL_FOCUS, WMSG_SHOW_WINDOW}),
              (std::vector<int>{WMSG_KILL_FOCUS, WMSG_SHOW_WINDOW}));
    EXPECT_EQ(Of(calls, c, WMSG_SHOW_WINDOW)[0].wParam, WPARAM(SW_HIDE));

    // Hidden already: the focus still goes, but nothing is left to repaint.
    WindowFromHandle(w)->activeChild = WindowFromHandle(c);
    // The line above puts the hidden control back as the active child by hand, a state in which
    // only the focus part of a hide has work to do. The call still succeeds.
    ASSERT_TRUE(ShowWindow(c, SW_HIDE));
    EXPECT_EQ(GetFocusChild(w), HWND_NULL);
    EXPECT_TRUE(InvalidRegionOf(w).empty());
    Pump();
    calls = Calls::Get().Take();
    EXPECT_EQ(Of(calls, c, WMSG_KILL_FOCUS).size(), 1u);
    EXPECT_TRUE(Of(calls, w, WMSG_ERASE_BACKGROUND).empty());
}

// The frame is painted inside ShowWindow, while the notice, the background and the contents wait
// for the message loop.
TEST_F(ShowMoveTest, ShowingAControlPaintsItWhole) {
    const HWND w = Main({0, 0, 200, 200});
    const HWND c = Child(w, {20, 30, 70, 60}, 0);
    Settle();
    ASSERT_TRUE(ShowWindow(c, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(c));
    auto calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, c, {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND}),
              (std::vector<int>{WMSG_NC_PAINT}));
    // In the control's own coordinates: 70 - 20 = 50 wide and 60 - 30 = 30 high.
    EXPECT_TRUE(SameRect(InvalidRegionOf(c)[0], RECT{0, 0, 50, 30}));
    Pump();
    calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, c, {WMSG_SHOW_WINDOW, WMSG_ERASE_BACKGROUND, WMSG_PAINT}),
              (std::vector<int>{WMSG_SHOW_WINDOW, WMSG_ERASE_BACKGROUND, WMSG_PAINT}));
    // Any other command only notifies.
    EXPECT_TRUE(ShowWindow(c, 3));
    Pump();
    calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, c, {WMSG_SHOW_WINDOW, WMSG_NC_PAINT}),
              (std::vector<int>{WMSG_SHOW_WINDOW}));
}

// Showing a main window also activates it and puts it at the front of the main z-order. Visibility
// is checked right after each call, the two notices together at the end, in the order of the
// calls.
TEST_F(ShowMoveTest, MainWindowsShowAndHideThroughTheDesktop) {
    const HWND w = Main({0, 0, 100, 100}, 0);
    Settle();
    EXPECT_FALSE(IsWindowVisible(w));
    ASSERT_TRUE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(wm_test::ListWindows(MainZOrder).front(), w);
    ASSERT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));
    Pump();
    const auto shows = Of(Calls::Get().Take(), w, WMSG_SHOW_WINDOW);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].wParam, WPARAM(SW_SHOW));
    EXPECT_EQ(shows[1].wParam, WPARAM(SW_HIDE));
}

// A main window about to appear first gets the windows it covers to erase
// what they still have to: their erase, clipped by it afterwards, would
// leave under any part it does not draw what the screen showed before.
TEST_F(ShowMoveTest, AShownMainWindowFirstHasTheWindowsItMeetsErase) {
    // Stands beside the show commands in the how field and marks the rounds where the window is
    // created visible, with no ShowWindow call.
    constexpr int kCreatedVisible = -1;
    struct Case {
        int how; // a show command, or made visible
        RECT rc;
        bool erasedFirst;
    } cases[] = {{SW_SHOW, {50, 50, 150, 150}, true},
                 {SW_SHOWNORMAL, {50, 50, 150, 150}, true},
                 {kCreatedVisible, {50, 50, 150, 150}, true},
                 {SW_SHOW, {300, 300, 400, 400}, false},
                 {kCreatedVisible, {300, 300, 400, 400}, false}};
    // The lower window covers 0 to 200 both ways, so a window at 50 to 150 meets it and one at 300
    // to 400 does not. Each round gives the lower window an erase to do, then makes the other
    // appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << " " << c.rc.left);
        const HWND below = Main({0, 0, 200, 200});
        const bool created = c.how == kCreatedVisible;
        const HWND hidden = created ? HWND_INVALID : Main(c.rc, 0);
        Settle();
        ASSERT_TRUE(InvalidateRect(below, nullptr, TRUE));
        const HWND shown = created ? Main(c.rc) : hidden;
        if (!created) {
            ASSERT_TRUE(ShowWindow(shown, c.how));
        }
        // No Pump has run since the invalidation, so an erase found here was made while the other
        // window was appearing.
        EXPECT_EQ(Of(Calls::Get().Take(), below, WMSG_ERASE_BACKGROUND).size(),
                  c.erasedFirst ? 1u : 0u);
        Pump();
        // Erased once either way.
        EXPECT_EQ(Of(Calls::Get().Take(), below, WMSG_ERASE_BACKGROUND).size(),
                  c.erasedFirst ? 0u : 1u);
        // Both windows go before the next round, or a leftover one could meet the next pair and
        // change its counts.
        windows_.Destroy(shown);
        windows_.Destroy(below);
        Settle();
    }
}

// The main window's layeredChild follows the state: it points to the control while that is shown
// and is null again after the hide.
TEST_F(ShowMoveTest, LayeredControlsShowThroughTheDesktop) {
    const HWND w = Main({0, 0, 200, 200});
    const HWND layered = Child(w, {10, 10, 60, 60}, 0, WEXSTYLE_LAYERED);
    Settle();
    ASSERT_TRUE(ShowWindow(layered, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(layered));
    EXPECT_EQ(WindowFromHandle(w)->layeredChild, WindowFromHandle(layered));
    ASSERT_TRUE(ShowWindow(layered, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(layered));
    EXPECT_EQ(WindowFromHandle(w)->layeredChild, nullptr);
    Pump();
}

// A hidden layered control (a closed drop-down) moves without the desktop;
// its main window still repaints the part of the old place it leaves, frame
// and background.
TEST_F(ShowMoveTest, MovingAHiddenLayeredControlRepaintsWhatItLeaves) {
    const struct {
        RECT to;
        RECT left;
    } cases[] = {
        {{100, 120, 150, 170}, {10, 10, 60, 60}}, // clear of the old place
        {{40, 10, 90, 60}, {10, 10, 40, 60}},     // overlapping: the strip left
    };
    const HWND w = Main({0, 0, 300, 300});
    for (const auto& k : cases) {
        // Every round gets a new control at the old place, since the one before has been moved
        // away.
        const HWND layered = Child(w, {10, 10, 60, 60}, 0, WEXSTYLE_LAYERED);
        Settle();
        Calls::Get().Take();
        ASSERT_TRUE(MoveWindow(layered, k.to.left, k.to.top, k.to.right - k.to.left,
                               k.to.bottom - k.to.top, FALSE));
        Pump();
        const auto calls = Calls::Get().Take();
        const auto frame = Of(calls, w, WMSG_NC_PAINT);
        const auto erase = Of(calls, w, WMSG_ERASE_BACKGROUND);
        // One frame and one background paint, both limited to the part given up. In the second
        // case the new place starts at x = 40 with the same top and bottom, so of 10 to 60 only 10
        // to 40 is left.
        ASSERT_EQ(frame.size(), 1u);
        ASSERT_EQ(erase.size(), 1u);
        EXPECT_TRUE(SameRect(frame[0].rc, k.left));
        EXPECT_TRUE(SameRect(erase[0].rc, k.left));
    }
}

// The answer is TRUE when the window was enabled before the call, not when the call succeeded. A
// control keeps its old state until the message loop runs, whereas disabling a main window shows
// at once.
TEST_F(ShowMoveTest, EnableAnswersTheOldStateAndTakesEffectWithTheNotice) {
    const HWND w = Main({0, 0, 200, 200});
    const HWND c = Child(w, {10, 10, 50, 50});
    Settle();
    EXPECT_TRUE(EnableWindow(c, FALSE));
    EXPECT_TRUE(IsWindowEnabled(c)) << "until WMSG_ENABLE is handled";
    Pump();
    EXPECT_FALSE(IsWindowEnabled(c));
    EXPECT_FALSE(EnableWindow(c, TRUE));
    Pump();
    EXPECT_TRUE(IsWindowEnabled(c));

    EXPECT_TRUE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w)) << "the desktop changes a main window at once";
    EXPECT_FALSE(EnableWindow(w, TRUE));
    Pump();
    EXPECT_TRUE(IsWindowEnabled(w));
    // FALSE is also the answer for the desktop and for an invalid handle, so by itself it does not
    // prove that a window was disabled.
    EXPECT_FALSE(EnableWindow(__ov_hwnd_desktop, TRUE));
    EXPECT_FALSE(EnableWindow(HWND_INVALID, TRUE));
}

// MoveWindow takes a width and a height, so 40 by 40 at 10, 10 is the control's present rectangle.
// FALSE here means that nothing moved, even though a repaint was asked for.
TEST_F(ShowMoveTest, MovingToTheCurrentRectangleDoesNothing) {
    const HWND w = Main({10, 10, 110, 110});
    const HWND c = Child(w, {10, 10, 50, 50});
    Settle();
    EXPECT_FALSE(MoveWindow(c, 10, 10, 40, 40, TRUE));
    EXPECT_FALSE(MoveWindow(w, 10, 10, 100, 100, TRUE));
    EXPECT_FALSE(MoveWindow(__ov_hwnd_desktop, 0, 0, 5, 5, TRUE));
    Pump();
    const auto calls = Calls::Get().Take();
    // WMSG_SIZE_CHANGING is tolerated because the window may be asked about the rectangle before
    // it is known that nothing changes. Any other message means the move went further.
    for (const Call& call : calls)
        EXPECT_TRUE(call.message == WMSG_SIZE_CHANGING) << call.message;
}

// The last argument of MoveWindow decides only whether the control itself is repainted. Its frame
// is painted and its parent's background erased even when it is FALSE.
TEST_F(ShowMoveTest, MovingAControlRepaintsBothPlacesInTheParent) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {10, 10, 50, 40});
    Settle();
    ASSERT_TRUE(MoveWindow(c, 100, 120, 60, 20, FALSE));
    EXPECT_TRUE(SameRect(WindowFromHandle(c)->window, RECT{100, 120, 160, 140}));
    EXPECT_TRUE(SameRect(WindowFromHandle(c)->client, RECT{100, 120, 160, 140}));
    EXPECT_TRUE(IsWindowVisible(c));
    auto calls = Calls::Get().Take();
    EXPECT_EQ(Of(calls, c, WMSG_NC_PAINT).size(), 1u);
    EXPECT_TRUE(InvalidRegionOf(c).empty());
    EXPECT_TRUE(Of(calls, w, WMSG_ERASE_BACKGROUND).empty()) << "erased by the paint";
    Pump();
    calls = Calls::Get().Take();
    const auto erase = Of(calls, w, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 2u) << "the old place and the old size at the new place, nothing more";
    EXPECT_TRUE(SameRect(erase[0].rc, RECT{10, 10, 50, 40})) << "old place";
    // The control was 40 by 30 before the move, so at 100, 120 the old size reaches 140, 150,
    // although the new size ends at 160, 140.
    EXPECT_TRUE(SameRect(erase[1].rc, RECT{100, 120, 140, 150})) << "old size, new place";
    EXPECT_TRUE(Of(calls, c, WMSG_ERASE_BACKGROUND).empty()) << "no repaint asked";

    ASSERT_TRUE(MoveWindow(c, 0, 0, 30, 30, TRUE));
    EXPECT_FALSE(InvalidRegionOf(c).empty());
    Pump();
    EXPECT_EQ(Of(Calls::Get().Take(), c, WMSG_ERASE_BACKGROUND).size(), 1u);
}

// The rectangle that WMSG_SIZE_CHANGING hands back is the one the window gets, not the one passed
// to MoveWindow.
TEST_F(ShowMoveTest, TheWindowMayAdjustTheRequestedRectangle) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {10, 10, 50, 40});
    Settle();
    // A procedure that keeps its height: the default copies the request.
    WindowFromHandle(c)->proc = [](HWND h, int m, WPARAM wp, LPARAM lp) -> LRESULT {
        // wParam points to the requested rectangle and lParam to the one to fill in. The request
        // 20, 20, 60, 120 comes back with its bottom at 20 + 30 = 50.
        if (m == WMSG_SIZE_CHANGING) {
            RECT r = *reinterpret_cast<const RECT*>(wp);
            r.bottom = r.top + 30;
            *reinterpret_cast<RECT*>(lp) = r;
            return 0;
        }
        return DefaultWindowProc(h, m, wp, lp);
    };
    ASSERT_TRUE(MoveWindow(c, 20, 20, 40, 100, FALSE));
    EXPECT_TRUE(SameRect(WindowFromHandle(c)->window, RECT{20, 20, 60, 50}));
    Pump();
}

// A move alone leaves nothing invalid, but a change of size repaints even when the repaint
// argument is FALSE.
TEST_F(ShowMoveTest, MainWindowsMoveThroughTheDesktopAndRepaintWhenResized) {
    const HWND w = Main({0, 0, 100, 100});
    Settle();
    ASSERT_TRUE(MoveWindow(w, 50, 60, 100, 100, FALSE));
    EXPECT_TRUE(SameRect(WindowFromHandle(w)->window, RECT{50, 60, 150, 160}));
    EXPECT_TRUE(InvalidRegionOf(w).empty()) << "same size, no repaint asked";
    Pump();
    // Drops the records of the first move, so that the erase looked for below can only come from
    // the resize.
    Calls::Get().Take();
    ASSERT_TRUE(MoveWindow(w, 50, 60, 80, 90, FALSE));
    EXPECT_FALSE(InvalidRegionOf(w).empty()) << "a resize repaints";
    Pump();
    const auto erase = Of(Calls::Get().Take(), w, WMSG_ERASE_BACKGROUND);
    ASSERT_FALSE(erase.empty());
    // The recorded rectangle is in screen coordinates: it starts at the window's place, 50, 60,
    // and ends at 50 + 80 = 130 and 60 + 90 = 150.
    EXPECT_TRUE(SameRect(erase.back().rc, RECT{50, 60, 130, 150}));
}

TEST_F(ShowMoveTest, MoveToMessageMovesWithoutRepaint) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {10, 10, 50, 40});
    Settle();
    // The two parameters pack the left top and the right bottom corners, unlike MoveWindow, which
    // takes a size. The control therefore ends up 60 wide and 30 high.
    SendMessage(c, WMSG_MOVE_TO, MAKELONG(30, 40), MAKELONG(90, 70));
    EXPECT_TRUE(SameRect(WindowFromHandle(c)->window, RECT{30, 40, 90, 70}));
    EXPECT_TRUE(InvalidRegionOf(c).empty());
    Pump();
}

} // namespace
} // namespace paint_test
