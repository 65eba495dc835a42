// Focus chains, activation and capture, between sibling controls and between
// main windows.
#include "paint_fixture.h"

namespace paint_test {
namespace {

// Drives focus, activation and capture through the window calls and checks both what each call
// returns and which notices the windows then receive. Each test builds its windows and settles
// them before the action it checks, so that creation traffic stays out of the result. The windows'
// messages collect in one shared Calls record; FocusNotices pumps, takes that record and keeps the
// focus pair only. Taking it also marks a starting point, so a test takes it once before an action
// whose notices must stand alone.
class FocusTest : public PaintTest {
  protected:
    // Focus notices as (window, message, wParam) in the order they arrive.
    struct Notice {
        HWND window;
        int message;
        // The other window of the exchange: the one losing focus in a set notice, the one gaining
        // it in a kill notice, and 0 where there is none.
        WPARAM wParam;
        bool operator==(const Notice&) const = default;
    };
    // Messages of other kinds are taken from the record too and dropped, so a test that needs them
    // has to take the record itself.
    std::vector<Notice> FocusNotices() {
        Pump();
        std::vector<Notice> out;
        for (const Call& c : Calls::Get().Take())
            if (c.message == WMSG_SET_FOCUS || c.message == WMSG_KILL_FOCUS)
                out.push_back({c.window, c.message, c.wParam});
        return out;
    }
};

TEST_F(FocusTest, FocusMovesBetweenSiblingsWithOnePairPerLevel) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND a = Child(w, {10, 10, 100, 100});
    const HWND b = Child(w, {110, 10, 200, 100});
    const HWND inner = Child(b, {5, 5, 40, 40});
    Settle();
    EXPECT_EQ(SetFocusChild(a), a);
    EXPECT_EQ(FocusNotices(), (std::vector<Notice>{{a, WMSG_SET_FOCUS, 0}}));

    // Two levels deep: b becomes w's active child, inner becomes b's.
    EXPECT_EQ(SetFocusChild(inner), inner);
    // The answer covers one level only: w names b, and inner is found by asking b.
    EXPECT_EQ(GetFocusChild(w), b);
    EXPECT_EQ(GetFocusChild(b), inner);
    // Notices start at inner's level. b had no active child, so inner's first notice names nobody;
    // at w's level a and b then name each other.
    const auto notices = FocusNotices();
    // b's default handling hands its new focus on to its own active child.
    EXPECT_EQ(notices, (std::vector<Notice>{{inner, WMSG_SET_FOCUS, 0},
                                            {a, WMSG_KILL_FOCUS, b},
                                            {b, WMSG_SET_FOCUS, a},
                                            {inner, WMSG_SET_FOCUS, 0}}));

    EXPECT_EQ(SetFocusChild(inner), inner) << "already focused";
    EXPECT_TRUE(FocusNotices().empty());
}

TEST_F(FocusTest, FocusRefusalsAndTheNullFocus) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND a = Child(w, {10, 10, 100, 100});
    Settle();
    for (HWND bad : {HWND_NULL, HWND_INVALID, __ov_hwnd_desktop, w})
        EXPECT_EQ(SetFocusChild(bad), HWND_INVALID);
    // w is missing from this list because both calls take the parent, for which a main window is
    // valid.
    for (HWND bad : {HWND_NULL, HWND_INVALID, __ov_hwnd_desktop}) {
        EXPECT_EQ(GetFocusChild(bad), HWND_INVALID);
        EXPECT_EQ(SetNullFocus(bad), HWND_INVALID);
    }
    // HWND_NULL means that no child had the focus, while HWND_INVALID refuses the argument.
    EXPECT_EQ(SetNullFocus(w), HWND_NULL);
    EXPECT_TRUE(FocusNotices().empty()) << "nothing to take the focus from";

    SetFocusChild(a);
    // Drops the set notice, so that the last check sees the kill notice alone.
    FocusNotices();
    EXPECT_EQ(SetNullFocus(w), a);
    EXPECT_EQ(GetFocusChild(w), HWND_NULL);
    EXPECT_EQ(FocusNotices(), (std::vector<Notice>{{a, WMSG_KILL_FOCUS, 0}}));
}

TEST_F(FocusTest, ActivationMovesBetweenMainWindowsAndReachesTheFocusedControl) {
    const HWND first = Main({0, 0, 200, 200});
    const HWND field = Child(first, {10, 10, 50, 50});
    SetFocusChild(field);
    // The window created later becomes the active one, so first has to be activated again below.
    const HWND second = Main({100, 100, 300, 300});
    Settle();
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(SetActiveWindow(first), second);
    EXPECT_EQ(GetActiveWindow(), first);
    const auto notices = FocusNotices();
    // The main window's default handling hands its new focus on to its control.
    EXPECT_EQ(notices, (std::vector<Notice>{{second, WMSG_KILL_FOCUS, first},
                                            {first, WMSG_SET_FOCUS, second},
                                            {field, WMSG_SET_FOCUS, 0}}));
    EXPECT_EQ(SetActiveWindow(field), HWND_INVALID);
    EXPECT_EQ(SetActiveWindow(__ov_hwnd_desktop), HWND_INVALID);
    // Equal counts before and after the query show that it made no round trip to the desktop.
    const uint64_t trips = DesktopRoundTrips();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(DesktopRoundTrips(), trips) << "the active window is read in place";
}

TEST_F(FocusTest, CaptureIsHeldByTheDesktop) {
    const HWND w = Main({0, 0, 200, 200});
    const HWND c = Child(w, {10, 10, 50, 50});
    Settle();
    EXPECT_EQ(GetCapture(), HWND_NULL);
    EXPECT_EQ(SetCapture(c), HWND_NULL);
    EXPECT_EQ(GetCapture(), c);
    // A refused handle leaves the present holder in place, as the next query shows.
    EXPECT_EQ(SetCapture(HWND_INVALID), HWND_INVALID);
    EXPECT_EQ(GetCapture(), c);
    EXPECT_EQ(SetCapture(__ov_hwnd_desktop), c) << "the desktop's handle releases";
    EXPECT_EQ(GetCapture(), HWND_NULL);
    SetCapture(w);
    EXPECT_EQ(ReleaseCapture(), w);
    EXPECT_EQ(GetCapture(), HWND_NULL);
}

TEST_F(FocusTest, MouseActivationFocusesTheClickedControl) {
    const HWND w = Main({0, 0, 200, 200});
    const HWND a = Child(w, {10, 10, 50, 50});
    const HWND b = Child(w, {60, 10, 100, 50});
    SetFocusChild(a);
    Settle();
    // The focus is checked before Pump, so the change has to be complete when the send returns.
    SendMessage(b, WMSG_MOUSE_ACTIVATE, HIT_CLIENT, 0);
    EXPECT_EQ(GetFocusChild(w), b);
    Pump();
    // Takes the whole record, since FocusNotices would drop WMSG_ACTIVE and lParam.
    const auto calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, a, {WMSG_ACTIVE, WMSG_KILL_FOCUS}),
              (std::vector<int>{WMSG_ACTIVE, WMSG_KILL_FOCUS}));
    EXPECT_EQ(Of(calls, a, WMSG_KILL_FOCUS)[0].lParam, 1) << "the mouse path marks its notices";
    EXPECT_EQ(Messages(calls, b, {WMSG_ACTIVE, WMSG_SET_FOCUS}),
              (std::vector<int>{WMSG_ACTIVE, WMSG_SET_FOCUS}));
    EXPECT_EQ(Of(calls, b, WMSG_SET_FOCUS)[0].wParam, WPARAM(a));

    // b holds the focus here, so a wrongly accepted click on a would show.
    SendMessage(a, WMSG_MOUSE_ACTIVATE, HIT_OUT, 0);
    EXPECT_EQ(GetFocusChild(w), b) << "a click outside changes no focus";
    EnableWindow(a, FALSE);
    Pump();
    SendMessage(a, WMSG_MOUSE_ACTIVATE, HIT_CLIENT, 0);
    EXPECT_EQ(GetFocusChild(w), b) << "a disabled control takes no focus";
    Pump();
}

} // namespace
} // namespace paint_test
