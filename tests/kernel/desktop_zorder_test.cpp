// Stacking order and visible regions of overlapping main windows.
#include "window_fixture.h"

namespace wm_test {
namespace {

constexpr long kScreenArea = 1024L * 768L;

class ZOrderTest : public WindowTest {
  protected:
    // Three overlapping windows, created A, B, C: C ends on top.
    void MakeThree() {
        a_ = Make({0, 0, 300, 300});
        b_ = Make({100, 100, 400, 400});
        c_ = Make({200, 200, 500, 500});
        ASSERT_NE(c_, HWND_INVALID);
        Pump();
        Log::Get().Take();
    }
    HWND a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(ZOrderTest, EveryWindowLosesTheVisibleWindowsAboveIt) {
    MakeThree();
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{c_, b_, a_}));
    EXPECT_EQ(Area(RegionOf(c_)), 90000);
    EXPECT_EQ(Area(RegionOf(b_)), 50000);
    EXPECT_EQ(Area(RegionOf(a_)), 50000);
    EXPECT_TRUE(Covers(RegionOf(a_), 50, 250));
    EXPECT_FALSE(Covers(RegionOf(a_), 150, 150));
    EXPECT_FALSE(Covers(RegionOf(b_), 250, 250));
    EXPECT_EQ(Area(DesktopRegion()), kScreenArea - 190000);
    EXPECT_FALSE(Covers(DesktopRegion(), 450, 450));
    EXPECT_EQ(ActiveWindow(), c_);
}

TEST_F(ZOrderTest, RaiseGivesTheWholeRectangleAndCutsItFromTheWindowsNowBelow) {
    MakeThree();
    const uint32_t ageB = AgeOf(b_), ageC = AgeOf(c_);
    ToDesktop(WMSG_RAISE_MAIN_WINDOW, a_);
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{a_, c_, b_}));
    EXPECT_EQ(Area(RegionOf(a_)), 90000);
    EXPECT_EQ(Area(RegionOf(c_)), 80000);
    EXPECT_EQ(Area(RegionOf(b_)), 20000);
    EXPECT_GT(AgeOf(b_), ageB);
    EXPECT_GT(AgeOf(c_), ageC);
    EXPECT_EQ(ActiveWindow(), a_);
    // The uncovered part is repainted by a posted paint request.
    EXPECT_TRUE(GetWindowQueue(a_)->state.load() & QS_PAINT);
    EXPECT_EQ(Count(Log::Get().Take(), a_, WMSG_NC_PAINT), 1);

    // Raising the window on top again changes and repaints nothing.
    const uint32_t ageA = AgeOf(a_);
    ToDesktop(WMSG_RAISE_MAIN_WINDOW, a_);
    EXPECT_EQ(AgeOf(a_), ageA);
    EXPECT_EQ(Count(Log::Get().Take(), a_, WMSG_NC_PAINT), 0);
}

TEST_F(ZOrderTest, HideRebuildsAndRepaintsTheWindowsBelowAndReactivates) {
    MakeThree();
    ToDesktop(WMSG_HIDE_MAIN_WINDOW, c_);
    EXPECT_FALSE(WindowFromHandle(c_)->style & WSTYLE_VISIBLE);
    EXPECT_EQ(Area(RegionOf(b_)), 90000);
    EXPECT_EQ(Area(RegionOf(a_)), 50000);
    EXPECT_EQ(Area(DesktopRegion()), kScreenArea - 140000);
    auto seen = Log::Get().Take();
    auto paints = Only(seen, b_, WMSG_NC_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rc.left, 100); // B and C overlap in B's window coordinates
    EXPECT_EQ(paints[0].rc.bottom, 300);
    EXPECT_EQ(Count(seen, a_, WMSG_NC_PAINT), 1);
    // C was active: the first visible enabled window of the list takes over.
    EXPECT_EQ(ActiveWindow(), b_);
    // Hiding a hidden window answers NULL and does nothing.
    HWND out = HWND_INVALID;
    ToDesktop(WMSG_HIDE_MAIN_WINDOW, c_, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out, HWND_NULL);
}

TEST_F(ZOrderTest, HidingTheLastCandidateLeavesNoActiveWindow) {
    MakeThree();
    WindowFromHandle(a_)->style |= WSTYLE_DISABLED;
    WindowFromHandle(b_)->exStyle |= WEXSTYLE_NO_SOFT_KEYBOARD;
    ToDesktop(WMSG_HIDE_MAIN_WINDOW, c_);
    EXPECT_EQ(ActiveWindow(), HWND_NULL);
    WindowFromHandle(a_)->style &= ~WSTYLE_DISABLED;
}

TEST_F(ZOrderTest, MoveRecomputesAllRegionsAndRepaintsWhatItUncovered) {
    MakeThree();
    RECT to = {600, 0, 900, 300};
    ToDesktop(WMSG_MOVE_WINDOW, c_, reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(WindowFromHandle(c_)->window.left, 600);
    EXPECT_EQ(Area(RegionOf(c_)), 90000);
    EXPECT_EQ(Area(RegionOf(b_)), 90000);
    EXPECT_EQ(Area(RegionOf(a_)), 50000);
    EXPECT_FALSE(Covers(DesktopRegion(), 650, 100));
    EXPECT_TRUE(Covers(DesktopRegion(), 450, 450));
    auto paints = Only(Log::Get().Take(), b_, WMSG_NC_PAINT);
    ASSERT_FALSE(paints.empty()); // B lay under C's old place
}

TEST_F(ZOrderTest, MovingPartlyOffTheScreenAndBackRepaintsThePartThatWasOff) {
    MakeThree();
    RECT off = {900, 600, 1200, 900};
    ToDesktop(WMSG_MOVE_WINDOW, c_, reinterpret_cast<LPARAM>(&off));
    EXPECT_EQ(Area(RegionOf(c_)), 124L * 168L); // only the part on the screen
    Log::Get().Take();
    RECT back = {200, 200, 500, 500};
    ToDesktop(WMSG_MOVE_WINDOW, c_, reinterpret_cast<LPARAM>(&back));
    auto paints = Only(Log::Get().Take(), c_, WMSG_NC_PAINT);
    bool offPartRepainted = false;
    for (const Seen& p : paints)
        if (p.rc.left == 124 || p.rc.top == 168) offPartRepainted = true;
    EXPECT_TRUE(offPartRepainted);
}

TEST_F(ZOrderTest, ShowActivatesOnlyAWindowAboveTheActiveOne) {
    const HWND hidden = Make({0, 0, 100, 100}, 0);
    const HWND visible = Make({50, 50, 150, 150});
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{visible, hidden}));
    EXPECT_EQ(ActiveWindow(), visible);
    // Entered hidden: listed, not active, cutting nothing out of the others.
    EXPECT_EQ(Area(RegionOf(visible)), 10000);
    HWND out = HWND_INVALID;
    ToDesktop(WMSG_SHOW_MAIN_WINDOW, hidden, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out, HWND_NULL);
    EXPECT_EQ(ActiveWindow(), visible);
    EXPECT_EQ(Area(RegionOf(hidden)), 10000 - 2500);

    ToDesktop(WMSG_HIDE_MAIN_WINDOW, visible);
    ToDesktop(WMSG_RAISE_MAIN_WINDOW, visible); // a hidden window raised is shown
    EXPECT_TRUE(WindowFromHandle(visible)->style & WSTYLE_VISIBLE);
    EXPECT_EQ(ActiveWindow(), visible);
}

TEST_F(ZOrderTest, TopMostWindowsAreCutOutOfEveryOtherWindow) {
    const HWND normal = Make({100, 100, 300, 300});
    const HWND top = Make({0, 0, 200, 200}, WSTYLE_VISIBLE, WEXSTYLE_TOPMOST);
    const HWND later = Make({150, 150, 250, 250});
    EXPECT_EQ(ListWindows(TopMostZOrder), std::vector<HWND>{top});
    EXPECT_EQ(ListWindows(MainZOrder), (std::vector<HWND>{later, normal}));
    EXPECT_EQ(Area(RegionOf(top)), 40000);
    EXPECT_FALSE(Covers(RegionOf(normal), 150, 150));
    EXPECT_FALSE(Covers(RegionOf(later), 160, 160));
    EXPECT_TRUE(Covers(RegionOf(later), 220, 220));
    // The walk visits the top-most list first, then the display's list.
    EXPECT_EQ(GetNextMainWindow(HWND_NULL), top);
    EXPECT_EQ(GetNextMainWindow(top), later);
    EXPECT_EQ(GetNextMainWindow(later), normal);
    EXPECT_EQ(GetNextMainWindow(normal), HWND_NULL);

    ToDesktop(WMSG_HIDE_MAIN_WINDOW, top);
    EXPECT_TRUE(Covers(RegionOf(normal), 150, 120));
    EXPECT_EQ(Area(RegionOf(later)), 10000);
}

TEST_F(ZOrderTest, AWindowOffTheScreenKeepsItsOwnRectangle) {
    const HWND far = Make({2000, 2000, 2100, 2050});
    EXPECT_EQ(Area(RegionOf(far)), 5000);
    EXPECT_TRUE(Covers(RegionOf(far), 2050, 2025));
}

TEST_F(ZOrderTest, ScreenAreaRepaintReachesTheWindowsItMeets) {
    MakeThree();
    // The square (350, 350)-(450, 450) meets B and C but not A.
    ToDesktop(WMSG_PAINT, (350u << 16) | 350u, (450L << 16) | 450L);
    auto seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, a_, WMSG_NC_PAINT), 0);
    auto b = Only(seen, b_, WMSG_NC_PAINT);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].rc.left, 250);
    EXPECT_EQ(b[0].rc.right, 300);
    EXPECT_EQ(Count(seen, c_, WMSG_NC_PAINT), 1);
    // An empty rectangle means the whole screen.
    ToDesktop(WMSG_PAINT, 0, 0);
    seen = Log::Get().Take();
    for (HWND w : {a_, b_, c_})
        EXPECT_EQ(Count(seen, w, WMSG_NC_PAINT), 1);
}

// A window whose visible bit was cleared without the desktop (a wizard page
// hiding under the next one) still holds its place: when it goes, the windows
// below get the whole of it back and repaint it, as after any hide.
TEST_F(ZOrderTest, AWindowHiddenByItsStyleAloneGivesItsPlaceBackWhenItGoes) {
    MakeThree();
    struct Case {
        bool styleOnly; // hidden by its style bit, or through the desktop
        int bPaints;    // B's repaints when it goes
    } const cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.styleOnly);
        const HWND top = Make({200, 200, 500, 500});
        ASSERT_NE(top, HWND_INVALID);
        Pump();
        if (c.styleOnly)
            ASSERT_TRUE(ExcludeWindowStyle(top, WSTYLE_VISIBLE));
        else
            ToDesktop(WMSG_HIDE_MAIN_WINDOW, top);
        Log::Get().Take();
        Destroy(top);
        const auto seen = Log::Get().Take();
        EXPECT_EQ(Area(RegionOf(c_)), 90000);
        EXPECT_EQ(Area(DesktopRegion()), kScreenArea - 190000);
        const auto paints = Only(seen, c_, WMSG_NC_PAINT);
        ASSERT_EQ(static_cast<int>(paints.size()), c.bPaints);
        if (c.bPaints) {
            EXPECT_EQ(paints[0].rc.left, 0); // the whole of C lay under it
            EXPECT_EQ(paints[0].rc.bottom, 300);
        }
    }
}

} // namespace
} // namespace wm_test
