// The desktop's popup-menu stack (visible regions, repaints and notices when
// popups come and go) and the dragging of a main window with a focus
// rectangle that ends, moving the window, at the next other input.
#include <cstring>
#include <optional>

#include "gui/gdi/device_context.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/input.h"
#include "ov/surface.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "sim/device.h"
#include "support/screen_fixture.h"
#include "window_fixture.h"

namespace wm_test {
namespace {

constexpr HMENU kMenu = 0x1234;
constexpr HMENU kSubMenu = 0x5678;
// Bounds, both inclusive, of the mouse messages that InputCount counts: the plain codes shifted by
// the desktop offset. The drag tests use them to prove that a window got no mouse input.
constexpr int kFirstDesktopMouse = WMSG_LBUTTON_DOWN + WMSG_DESKTOP_MOUSE_OFFSET;
constexpr int kLastDesktopMouse = WMSG_WHEEL_B + WMSG_DESKTOP_MOUSE_OFFSET;

// Packs x into the low and y into the high 16 bits, so a coordinate has to fit in 16 bits.
LPARAM Point(int x, int y) {
    return LPARAM(MAKELONG(x, y));
}

// The record starts unlinked. Its trailing 3 is deliberately not -1, so the push test can tell
// that pushing resets hiliteItem.
PopupMenuRecord Popup(RECT rc, HWND owner, HMENU menu = kMenu, WPARAM result = 0) {
    return PopupMenuRecord{rc, menu, result, owner, nullptr, nullptr, 3};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Reads the flag without taking anything from the queue. The bit belongs to the queue, so where
// two windows share one it does not tell which of them has to paint.
bool PaintPending(HWND window) {
    return (GetWindowQueue(window)->state.load() & QS_PAINT) != 0;
}

class PopupStackTest : public WindowTest {
  protected:
    // A below B; the popup P lies over both and over the bare desktop.
    void SetUp() override {
        WindowTest::SetUp();
        a_ = Make({0, 0, 300, 300});
        b_ = Make({200, 200, 500, 500});
        ASSERT_NE(b_, HWND_INVALID);
        Pump();
        // Creating and first painting the windows has filled the log; emptying it here lets a test
        // count only the messages it causes itself.
        Log::Get().Take();
    }
    void TearDown() override {
        if (IsPopupMenuTracked()) ToDesktop(WMSG_CLOSE_POPUP_MENUS);
        WindowTest::TearDown();
    }
    // The stack links the caller's own record, as the checks on p.next and PopupMenuStackRoot
    // show. A record must therefore stay alive and in place until it is popped or the whole stack
    // is closed.
    void Push(PopupMenuRecord* p) { ToDesktop(WMSG_TRACK_POPUP_MENU, 0, LPARAM(p)); }
    void Pop(PopupMenuRecord* p) { ToDesktop(WMSG_END_POPUP_MENU, 0, LPARAM(p)); }

    // Of its 100 x 300 = 30000 pixels, 5000 lie on the visible part of A, 20000 on B and 5000 on
    // the bare desktop, so a push has to shrink all three regions.
    static constexpr RECT kP = {250, 100, 350, 400};
    HWND a_ = 0, b_ = 0;
};

TEST_F(PopupStackTest, IsMenuPopupAnswersForTheDisplayTheOwnerIsOn) {
    const dev_ability* savedAbility = g_dev_ability;
    dev_ability oneGui{}, twoGui{};
    oneGui.gui_on = 1;
    twoGui.gui_on = 2;
    // A window of the auxiliary display.
    CurrentDisplayIndex = AuxDisplayIndex;
    const HWND aux = Make({0, 0, 50, 50});
    // Put back before the assertion below, so that a failed creation does not leave the auxiliary
    // display current.
    CurrentDisplayIndex = MainDisplayIndex;
    ASSERT_NE(aux, HWND_INVALID);
    const int mainIdx = MainDisplayIndex, auxIdx = AuxDisplayIndex;

    struct Case {
        HWND owner;
        const dev_ability* ability;
        int onMain;
        int onAux;
    };
    // A popup owned by the desktop or by no valid window counts for the main display. With two
    // outputs, a popup of the auxiliary window answers there and no longer on the main one.
    const Case cases[] = {
        {a_, &twoGui, 1, 0},  {__ov_hwnd_desktop, &twoGui, 1, 0}, {HWND_INVALID, &twoGui, 1, 0},
        {aux, &oneGui, 1, 0}, // one output: always the current display
        {aux, &twoGui, 0, 1},
    };
    EXPECT_EQ(IsMenuPopup(mainIdx), 0);
    EXPECT_EQ(GetMenuPopup(), 0);
    for (const Case& c : cases) {
        // Set before the push and left alone through both queries, so that push and queries work
        // under the same number of outputs.
        g_dev_ability = c.ability;
        PopupMenuRecord p = Popup(kP, c.owner);
        Push(&p);
        EXPECT_EQ(IsMenuPopup(mainIdx), c.onMain) << c.owner;
        EXPECT_EQ(IsMenuPopup(auxIdx), c.onAux) << c.owner;
        // Unlike IsMenuPopup, this takes no display: it gives the menu in the auxiliary case too.
        EXPECT_EQ(GetMenuPopup(), kMenu);
        Pop(&p);
        EXPECT_EQ(IsMenuPopup(mainIdx), 0);
    }
    // oneGui and twoGui are locals, so the global pointer must be put back before they go out of
    // scope.
    g_dev_ability = savedAbility;
}

TEST_F(PopupStackTest, PushCutsThePopupOutOfEveryRegionAndPopGivesItBack) {
    const long areaA = Area(RegionOf(a_)), areaB = Area(RegionOf(b_));
    const long areaDesk = Area(DesktopRegion());
    const uint32_t ageA = AgeOf(a_);

    PopupMenuRecord p = Popup(kP, a_);
    Push(&p);
    EXPECT_EQ(IsPopupMenuTracked(), 1);
    EXPECT_EQ(PopupMenuStackRoot(), &p);
    EXPECT_EQ(p.hiliteItem, -1);
    EXPECT_FALSE(Covers(RegionOf(a_), 260, 150));
    EXPECT_FALSE(Covers(RegionOf(b_), 300, 300));
    EXPECT_FALSE(Covers(DesktopRegion(), 320, 150));
    EXPECT_EQ(Area(RegionOf(a_)), areaA - 50L * 100);       // A shows 250..300 x 100..200
    EXPECT_EQ(Area(RegionOf(b_)), areaB - 100L * 200);      // B shows 250..350 x 200..400
    EXPECT_EQ(Area(DesktopRegion()), areaDesk - 50L * 100); // 300..350 x 100..200
    // The cut has to raise the region's age as well as change its area; the test asks for an
    // increase, not for a particular step.
    EXPECT_GT(AgeOf(a_), ageA);

    // A sub-menu over B only: its rectangle goes too, the first one stays out.
    PopupMenuRecord sub = Popup({400, 250, 450, 300}, a_, kSubMenu);
    Push(&sub);
    EXPECT_EQ(p.next, &sub);
    EXPECT_EQ(sub.prev, &p);
    EXPECT_FALSE(Covers(RegionOf(b_), 420, 260));
    // Drops what the two pushes caused, so that the paints counted below come from popping the
    // sub-menu alone.
    Log::Get().Take();

    Pop(&sub);
    EXPECT_EQ(p.next, nullptr);
    EXPECT_EQ(GetMenuPopup(), kMenu);
    EXPECT_TRUE(Covers(RegionOf(b_), 420, 260));
    // This point lies under p, which is still tracked: giving back the sub-menu's area must not
    // give back that of the remaining popup.
    EXPECT_FALSE(Covers(RegionOf(b_), 300, 300));
    // Taken before any pump, so the non-client paints must already have arrived when the pop
    // returns. The client paint only shows as a pending flag until the queue is pumped.
    auto seen = Log::Get().Take();
    auto paints = Only(seen, b_, WMSG_NC_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(SameRect(paints[0].rc, RECT{200, 50, 250, 100})); // window coordinates of B
    EXPECT_EQ(Count(seen, a_, WMSG_NC_PAINT), 0);                 // the sub-menu missed A

    // Works off the paints left by the sub-menu, so that the PaintPending checks below speak for
    // the last pop only.
    Pump();
    Log::Get().Take();
    Pop(&p);
    EXPECT_EQ(IsPopupMenuTracked(), 0);
    EXPECT_EQ(GetMenuPopup(), 0);
    EXPECT_EQ(Area(RegionOf(a_)), areaA);
    EXPECT_EQ(Area(RegionOf(b_)), areaB);
    EXPECT_EQ(Area(DesktopRegion()), areaDesk);
    seen = Log::Get().Take();
    paints = Only(seen, a_, WMSG_NC_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    // The whole overlap of popup and A, not just its visible part: rows 200 to 300 are included
    // although B covers them.
    EXPECT_TRUE(SameRect(paints[0].rc, RECT{250, 100, 300, 300}));
    paints = Only(seen, b_, WMSG_NC_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    // The overlap on the screen is {250, 200, 350, 400}; less B's origin (200, 200) that gives
    // {50, 0, 150, 200}.
    EXPECT_TRUE(SameRect(paints[0].rc, RECT{50, 0, 150, 200}));
    EXPECT_TRUE(PaintPending(a_));
    EXPECT_TRUE(PaintPending(b_));
    Pump();
    EXPECT_EQ(Count(Log::Get().Take(), a_, WMSG_POPUP_MENU_CLOSED), 1);
}

TEST_F(PopupStackTest, StrayRecordsLeaveTheStackWhole) {
    PopupMenuRecord p = Popup(kP, a_);
    PopupMenuRecord stranger = Popup({0, 0, 10, 10}, a_);
    Push(nullptr);
    EXPECT_EQ(IsPopupMenuTracked(), 0);
    Push(&p);
    Push(&p); // a second push of the same record must not link it to itself
    EXPECT_EQ(p.next, nullptr);
    // This record has the same owner as p, so a notice sent by mistake for it would spoil the
    // count of one at the end.
    Pop(&stranger);
    Pop(nullptr);
    EXPECT_EQ(PopupMenuStackRoot(), &p);
    Pop(&p);
    EXPECT_EQ(IsPopupMenuTracked(), 0);
    Pump();
    EXPECT_EQ(Count(Log::Get().Take(), a_, WMSG_POPUP_MENU_CLOSED), 1);
}

TEST_F(PopupStackTest, ClosingTellsTheRootOwnerOnceAndRestoresTheRegions) {
    const long areaA = Area(RegionOf(a_)), areaB = Area(RegionOf(b_));
    struct Closer {
        const char* name;
        void (*close)(HWND a, HWND b);
    };
    const Closer closers[] = {
        {"call from another thread", [](HWND, HWND) { CloseTrackedPopupMenus(); }},
        {"desktop message", [](HWND, HWND) { ToDesktop(WMSG_CLOSE_POPUP_MENUS, 0, 1); }},
        {"raise", [](HWND a, HWND) { ToDesktop(WMSG_RAISE_MAIN_WINDOW, a); }},
        {"button down", [](HWND, HWND) { ToDesktop(WMSG_LBUTTON_DOWN, 0, Point(450, 450)); }},
    };
    for (const Closer& c : closers) {
        // The two records carry different results, 7 and 9, so the checks below can tell that the
        // owner hears of the root menu and not of the sub-menu.
        PopupMenuRecord p = Popup(kP, a_, kMenu, 7);
        PopupMenuRecord sub = Popup({400, 250, 450, 300}, a_, kSubMenu, 9);
        Push(&p);
        Push(&sub);
        c.close(a_, b_);
        EXPECT_EQ(IsPopupMenuTracked(), 0) << c.name;
        // Only the sum is compared because raising A hands it the 100 x 100 overlap: A goes from
        // 80000 to 90000 pixels and B from 90000 to 80000, leaving 170000 in total.
        EXPECT_EQ(Area(RegionOf(a_)) + Area(RegionOf(b_)), areaA + areaB) << c.name;
        CloseTrackedPopupMenus(); // nothing left to close
        Pump();
        auto ends = Only(Log::Get().Take(), a_, WMSG_END_TRACK_MENU);
        ASSERT_EQ(ends.size(), 1u) << c.name;
        EXPECT_EQ(ends[0].wParam, WPARAM(7));
        EXPECT_EQ(ends[0].lParam, LPARAM(kMenu));
        // Of the closers, a raise of A changes the order. Then B must go back on top, or the next
        // round would start from other regions.
        if (WindowFromHandle(a_)->zNode != MainZOrder.first) continue;
        ToDesktop(WMSG_RAISE_MAIN_WINDOW, b_); // back to the starting order
        Pump();
        Log::Get().Take();
    }
}

// ---- Dragging.

class DragTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_ = Make(kRect);
        ASSERT_NE(w_, HWND_INVALID);
        Pump();
        Log::Get().Take();
    }
    void TearDown() override {
        // A key ends a drag that a failed assertion left running, before the base class cleans up.
        if (DraggedWindow()) ToDesktop(WMSG_KEY_DOWN, 1, 0);
        WindowTest::TearDown();
    }
    // The request lives in this stack frame, which suffices because ToDesktop returns the
    // desktop's answer: 0 for a started drag, -1 for a refused one.
    int Start(HWND window, int code, int x, int y) {
        DragRequest request{code, x, y};
        return ToDesktop(WMSG_START_DRAG, window, LPARAM(&request));
    }
    void MoveTo(int x, int y) { ToDesktop(WMSG_MOUSE_MOVE, 0, Point(x, y)); }
    // The WMSG_MOVE_TO notices a window got, as rectangles.
    static std::vector<RECT> MovesOf(const std::vector<Seen>& seen, HWND window) {
        std::vector<RECT> out;
        // Left and top come in the low and high word of wParam, right and bottom in those of
        // lParam. The casts to int16_t keep the sign, so 0xFFF6 reads as -10.
        for (const Seen& s : Only(seen, window, WMSG_MOVE_TO))
            out.push_back(RECT{int16_t(s.wParam & 0xFFFF), int16_t((s.wParam >> 16) & 0xFFFF),
                               int16_t(s.lParam & 0xFFFF), int16_t((s.lParam >> 16) & 0xFFFF)});
        return out;
    }
    static int InputCount(const std::vector<Seen>& seen, HWND window) {
        int n = 0;
        for (const Seen& s : seen)
            if (s.window == window &&
                ((s.message >= kFirstDesktopMouse && s.message <= kLastDesktopMouse) ||
                 (s.message >= WMSG_KEY_DOWN && s.message <= WMSG_KEY_ALWAYS_PRESS)))
                n++;
        return n;
    }

    static constexpr RECT kRect = {100, 100, 300, 250};
    HWND w_ = 0;
};

TEST_F(DragTest, StartIsRefusedForHiddenWindowsAndNonWindows) {
    const HWND hidden = Make({0, 0, 50, 50}, 0);
    EXPECT_EQ(Start(hidden, HIT_CAPTION, 10, 10), -1);
    EXPECT_EQ(Start(0, HIT_CAPTION, 10, 10), -1);
    EXPECT_EQ(Start(HWND_INVALID, HIT_CAPTION, 10, 10), -1);
    EXPECT_EQ(Start(__ov_hwnd_desktop, HIT_CAPTION, 10, 10), -1);
    // A good window is refused too when the request pointer is null.
    EXPECT_EQ(ToDesktop(WMSG_START_DRAG, w_, 0), -1);
    EXPECT_EQ(DraggedWindow(), HWND(0));
    EXPECT_EQ(ToDesktop(WMSG_CANCEL_DRAG, w_), -1);
}

TEST_F(DragTest, PointerMovesMoveTheEdgesOfTheGrabbedPartAndAKeyMovesTheWindow) {
    struct Case {
        int code;
        RECT expected; // after the pointer went 20 right and 20 down
    };
    // Each edge moves by the whole way from the start point, (150, 110) to (170, 130), and the
    // stop between must not add to it. Code 34 moves no edge, yet its drag starts and ends like
    // the others, with one move notice.
    const Case cases[] = {
        {HIT_CAPTION, {120, 120, 320, 270}},     {34, {100, 100, 300, 250}},
        {HIT_TOP, {100, 120, 300, 250}},         {HIT_BOTTOM, {100, 100, 300, 270}},
        {HIT_LEFT, {120, 100, 300, 250}},        {HIT_RIGHT, {100, 100, 320, 250}},
        {HIT_TOP_LEFT, {120, 120, 300, 250}},    {HIT_TOP_RIGHT, {100, 120, 320, 250}},
        {HIT_BOTTOM_LEFT, {120, 100, 300, 270}}, {HIT_BOTTOM_RIGHT, {100, 100, 320, 270}},
    };
    for (const Case& c : cases) {
        // The case before has moved the window, so every case first puts it back to kRect; the log
        // is then emptied of the messages this causes.
        MoveWindow(w_, kRect.left, kRect.top, kRect.right - kRect.left, kRect.bottom - kRect.top,
                   FALSE);
        Pump();
        Log::Get().Take();
        ASSERT_EQ(Start(w_, c.code, 150, 110), 0);
        EXPECT_EQ(DraggedWindow(), w_);
        MoveTo(160, 115);
        MoveTo(170, 130);
        EXPECT_TRUE(SameRect(DragRectangle(), c.expected)) << c.code;
        ToDesktop(WMSG_KEY_DOWN, 30, 0);
        EXPECT_EQ(DraggedWindow(), HWND(0));
        Pump();
        const auto seen = Log::Get().Take();
        const auto moves = MovesOf(seen, w_);
        ASSERT_EQ(moves.size(), 1u) << c.code;
        EXPECT_TRUE(SameRect(moves[0], c.expected)) << c.code;
        EXPECT_TRUE(SameRect(WindowFromHandle(w_)->window, c.expected)) << c.code;
        // The drag took the moves and the key: the window got none of them.
        EXPECT_EQ(InputCount(seen, w_), 0) << c.code;
    }
}

TEST_F(DragTest, ANewStartEndsTheRunningDragWithAMove) {
    const HWND other = Make({400, 400, 500, 500});
    Pump();
    Log::Get().Take();
    // (10, 10) is outside the window: the start point is only the reference for later moves. Going
    // to (15, 25) shifts the rectangle by 5 and 15, to {105, 115, 305, 265}.
    ASSERT_EQ(Start(w_, HIT_CAPTION, 10, 10), 0);
    MoveTo(15, 25);
    ASSERT_EQ(Start(other, HIT_RIGHT, 499, 450), 0);
    EXPECT_EQ(DraggedWindow(), other);
    // Ten to the left with the right edge grabbed: 500 becomes 490 and the other edges stay.
    MoveTo(489, 450);
    ToDesktop(WMSG_LBUTTON_DOWN, 0, Point(489, 450));
    Pump();
    const auto seen = Log::Get().Take();
    auto moves = MovesOf(seen, w_);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(SameRect(moves[0], RECT{105, 115, 305, 265}));
    moves = MovesOf(seen, other);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(SameRect(moves[0], RECT{400, 400, 490, 500}));
}

TEST_F(DragTest, DesktopMessagesEndTheDragBeforeTheyAreHandled) {
    struct Case {
        int message;
        LRESULT answer;
    };
    const Case cases[] = {
        {WMSG_GET_CAPTURE, 0},
        {WMSG_SHOW_MAIN_WINDOW, 0}, // visible already
        {WMSG_CARET_OFF, 0},
        {WMSG_CANCEL_DRAG, -1}, // finds the drag ended, with a move
    };
    int x = 200;
    for (const Case& c : cases) {
        // The start point moves along with x, so each of the four rounds shifts the window by just
        // 10, which makes the 40 checked after the loop.
        ASSERT_EQ(Start(w_, HIT_CAPTION, x, 200), 0);
        MoveTo(x + 10, 200);
        EXPECT_EQ(ToDesktop(c.message, w_), c.answer) << c.message;
        EXPECT_EQ(DraggedWindow(), HWND(0)) << c.message;
        Pump();
        const auto moves = MovesOf(Log::Get().Take(), w_);
        ASSERT_EQ(moves.size(), 1u) << c.message;
        EXPECT_EQ(moves[0].left, WindowFromHandle(w_)->window.left);
        x += 10;
    }
    EXPECT_EQ(WindowFromHandle(w_)->window.left, kRect.left + 40);
    // The clip locks are free again: the region can be read.
    EXPECT_GT(Area(RegionOf(w_)), 0);
}

// ---- The focus rectangle on the screen (SDL dummy driver).

class DragPixelTest : public ov_test::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ov_test::ScreenTest::SetUp());
        savedPen_ = WinElementColors[kHilite];
        WinElementColors[kHilite] = kPen;
        // Created only after the colour is saved. When the base set-up fails, the layer stays
        // empty, and TearDown then skips its block instead of writing back a colour never saved.
        layer_.emplace();
        Log::Get().Reset();
    }
    void TearDown() override {
        if (layer_) {
            // The drag ends and the windows go while the message layer still runs, since both need
            // it; the colour is restored last.
            if (DraggedWindow()) ToDesktop(WMSG_KEY_DOWN, 1, 0);
            windows_.DestroyAll();
            layer_.reset();
            Log::Get().Reset();
            WinElementColors[kHilite] = savedPen_;
        }
        ov_test::ScreenTest::TearDown();
    }
    static std::vector<uint8_t> Frame() {
        const uint8_t* p = ScreenSurface->pixels;
        // Copies whole rows by pitch, padding included, so At can use the same offsets as on the
        // surface.
        return std::vector<uint8_t>(p, p + size_t(ScreenSurface->pitch) * ScreenSurface->height);
    }
    static uint32_t At(const std::vector<uint8_t>& frame, int x, int y) {
        uint32_t v;
        memcpy(&v, frame.data() + size_t(y) * ScreenSurface->pitch + size_t(x) * 4, 4);
        return v;
    }
    // Pixels that differ from the snapshot; each must be the snapshot XOR the pen.
    static std::vector<POINT> Changed(const std::vector<uint8_t>& before) {
        // XOR with a nonzero pen changes any pixel, whatever its colour: 0x00203040 becomes
        // 0x00DF30BF. A second stroke brings the old value back, so an erased outline leaves no
        // difference.
        const auto now = Frame();
        std::vector<POINT> out;
        for (int y = 0; y < ScreenSurface->height; ++y)
            for (int x = 0; x < ScreenSurface->width; ++x)
                if (At(now, x, y) != At(before, x, y)) {
                    EXPECT_EQ(At(now, x, y), At(before, x, y) ^ kPen) << x << "," << y;
                    out.push_back(POINT{x, y});
                }
        return out;
    }
    // Every point lies on the outline of rc and each of its four edges has some.
    static bool AllOnOutline(const std::vector<POINT>& points, const RECT& rc) {
        // Right and bottom are exclusive: for {100, 100, 300, 250} the last column is 299 and the
        // last row 249. Gaps in an edge are accepted, but an empty list fails, so the outline must
        // really have been drawn.
        bool left = false, right = false, top = false, bottom = false;
        for (const POINT& p : points) {
            if (p.x < rc.left || p.x >= rc.right || p.y < rc.top || p.y >= rc.bottom) return false;
            left = left || p.x == rc.left;
            right = right || p.x == rc.right - 1;
            top = top || p.y == rc.top;
            bottom = bottom || p.y == rc.bottom - 1;
            if (p.x != rc.left && p.x != rc.right - 1 && p.y != rc.top && p.y != rc.bottom - 1)
                return false;
        }
        return left && right && top && bottom;
    }

    static constexpr int kHilite = 63; // wec_frame_win_hilite
    static constexpr uint32_t kPen = 0x00FF00FFu;
    uint32_t savedPen_ = 0;
    std::optional<ov_test::MessageLayer> layer_;
    ov_test::MainWindows windows_;
};

TEST_F(DragPixelTest, TheFocusRectangleFollowsThePointerAndLeavesTheScreenAsItWas) {
    const HWND window =
        windows_.Make(ov_test::MainWindowInfo({100, 100, 300, 250}, TestProc, "drag"));
    ASSERT_NE(window, HWND_INVALID);
    // The window's paint request stays queued: nothing else draws meanwhile.
    const auto before = Frame();

    DragRequest request{HIT_CAPTION, 150, 110};
    ASSERT_EQ(ToDesktop(WMSG_START_DRAG, window, LPARAM(&request)), 0);
    EXPECT_TRUE(AllOnOutline(Changed(before), RECT{100, 100, 300, 250}));

    ToDesktop(WMSG_MOUSE_MOVE, 0, LPARAM(MAKELONG(170, 130)));
    // The move has to erase the old outline as well as draw the new one: a leftover pixel at x =
    // 100 would lie outside this rectangle and fail the check.
    EXPECT_TRUE(AllOnOutline(Changed(before), RECT{120, 120, 320, 270}));

    ToDesktop(WMSG_KEY_DOWN, 30, 0);
    // The key must erase the outline before the call returns, as no queue is pumped in between.
    EXPECT_TRUE(Changed(before).empty());
}

} // namespace
} // namespace wm_test
