// Scroll bars without a screen: thumb geometry, clamping of the set calls,
// refusals, enabling and showing, the hit test, and the notifications of mouse
// tracking with their repetition on idle ticks.
#include <climits>
#include <functional>
#include <ostream>

#include "gui/kernel/scrollbar.h"
#include "ov/input.h"
#include "ov/scrollbar.h"
#include "paint_fixture.h"

namespace paint_test {
namespace {

// Drives scroll bars through their set, get and mouse calls and compares the outcome with geometry
// worked out by hand. The first test calls the thumb computation directly. The others create a
// window, send it non-client mouse or idle messages, and turn the logged scroll messages into
// pairs of code and lParam. Reading the log empties it, so a helper returns just what arrived
// since the last read. Press tracking is kept outside the window, so the fixture resets it around
// the tests.
struct Note {
    WPARAM code;
    LPARAM lParam;
    bool operator==(const Note& o) const { return code == o.code && lParam == o.lParam; }
};

// GoogleTest prints failed comparisons through this operator; without it a vector of notes would
// show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{" << n.code << ", " << n.lParam << "}";
}

// The range counts both ends, so 0..100 has 101 steps. Length is page x track / steps and offset
// is (position - minimum) x track / steps, both rounded to the nearest pixel. For -50..49 there
// are 100 steps and position 0 lies 50 steps in, giving the offset 50 x 100 / 100 = 50.
TEST(ScrollThumbTest, GeometryOverRangePageAndPosition) {
    struct Case {
        int minimum, maximum, position, page, track, minLength, defLength;
        // A computed length below minLength is raised to it, and the offset is then cut to fit.
        // Page 1 gives 168 / 101 = 1.7, raised to 10, so the offset 166 becomes 168 - 10 = 158.
        int offset, length;
    } cases[] = {
        {0, 100, 0, 0, 168, 10, 18, 0, 18},     // no page: the default length
        {0, 100, 0, 0, 15, 10, 18, 0, 10},      // default longer than the track: the minimum
        {0, 100, 50, 20, 168, 10, 18, 83, 33},  // 20 x 168 / 101 = 33.3, 50 x 168 / 101 = 83.2
        {0, 100, 81, 20, 168, 10, 18, 135, 33}, // last position: the thumb ends with the track
        {0, 100, 100, 1, 168, 10, 18, 158, 10}, // minimum length, pulled back into the track
        {-50, 49, 0, 50, 100, 10, 18, 50, 50},  // a negative minimum
        {0, 3, 1, 1, 10, 1, 18, 3, 3},          // halves round up: 2.5 -> 3
        {0, 100, 0, 0, -4, 10, 18, 0, 10},      // a bar shorter than its arrows
        {INT_MIN, INT_MAX, 0, 0, 100, 10, 18, 50, 18}, // the widest range does not overflow
    };
    for (const Case& c : cases) {
        // The three trailing zeros fill fields that no case varies.
        ScrollBarInfo bar{c.minimum, c.maximum, c.position, c.page, 0, 0, 0};
        const ThumbGeometry g = ComputeScrollThumb(bar, c.track, c.minLength, c.defLength);
        EXPECT_EQ(g.offset, c.offset) << c.minimum << ".." << c.maximum << " pos " << c.position;
        EXPECT_EQ(g.length, c.length) << c.minimum << ".." << c.maximum << " page " << c.page;
    }
}

// Combines the window and paint fixture with helpers that send one input and return the scroll
// messages it caused. The helpers read and empty the log, so their order within a test matters.
class ScrollBarTest : public PaintTest {
  protected:
    // The base fixture comes first; tracking is then reset so that a press left over from earlier
    // code cannot count as one of this test.
    void SetUp() override {
        PaintTest::SetUp();
        ResetScrollTracking();
    }
    // Runs in the reverse order of SetUp: tracking and the cursor override are global and are
    // cleared before the base fixture goes, even when a test stopped in mid-press.
    void TearDown() override {
        ResetScrollTracking();
        SetCursorOverrideFlag(0);
        PaintTest::TearDown();
    }

    // A main window at (100, 100, 400, 300) without border or caption: its
    // vertical bar is (384, 100, 400, 300), arrows 16, track 168.
    HWND Bars(DWORD bars = WSTYLE_VSCROLL) {
        // Both bar styles may be given at once. The bars then leave the corner free, so the
        // vertical one ends at 284 instead of 300 and its track shrinks from 168 to 152.
        const HWND w = Main({100, 100, 400, 300}, WSTYLE_VISIBLE | bars);
        Settle();
        return w;
    }
    // Sets all four values in one call, so that position and page are judged against the new range
    // and not against the previous one. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    static void SetAll(HWND w, int which, int minimum, int maximum, int page, int position) {
        ScrollInfo info{sizeof(ScrollInfo), SIF_ALL, minimum, maximum, page, position};
        ASSERT_EQ(SetScrollInfo(w, which, &info, TRUE), 1);
    }
    // Starts from zeros, so a refused read yields zeros plus a recorded failure instead of
    // indeterminate values.
    static ScrollInfo Read(HWND w, int which) {
        ScrollInfo info{sizeof(ScrollInfo), SIF_ALL, 0, 0, 0, 0};
        EXPECT_EQ(GetScrollInfo(w, which, &info), 1);
        return info;
    }
    // A non-client mouse message through the window's procedure; the
    // scroll notifications it produced.
    std::vector<Note> Mouse(HWND w, int message, int x, int y, int which = SB_VERT) {
        // The hit code in wParam names the bar, while the point stays in screen coordinates: (390,
        // 290) is in the down arrow of a window whose origin is (100, 100).
        SendMessage(w, message, which == SB_VERT ? HIT_VSCROLL : HIT_HSCROLL, Point(x, y));
        return Notes(w, which);
    }
    // One idle message stands for one tick, which makes the repetition countable without waiting
    // for real time.
    std::vector<Note> Idle(HWND w, int which = SB_VERT) {
        SendMessage(w, WMSG_IDLE, 0, 0);
        return Notes(w, which);
    }
    // Common end of Mouse and Idle: lets the queue run, then keeps the scroll messages of one bar
    // in their order of arrival.
    std::vector<Note> Notes(HWND w, int which) {
        Pump();
        std::vector<Note> out;
        // Take hands over the whole log, so messages of the other bar are dropped here. A test
        // that has to look at both bars must read the log itself.
        for (const Call& c :
             Of(Calls::Get().Take(), w, which == SB_VERT ? WMSG_VSCROLL : WMSG_HSCROLL))
            out.push_back({c.wParam, c.lParam});
        return out;
    }
    using Notes_ = std::vector<Note>;
};

// ---- Set and get calls.

TEST_F(ScrollBarTest, CreationDefaultsAndTheOtherBar) {
    // Only the vertical style is given. That bar starts visible and enabled with status 0, while
    // the absent horizontal one has its status bits set and is refused by the getters.
    const HWND w = Bars();
    const ScrollInfo v = Read(w, SB_VERT);
    EXPECT_EQ(v.nMin, 0);
    EXPECT_EQ(v.nMax, 100);
    EXPECT_EQ(v.nPage, 0);
    EXPECT_EQ(v.nPos, 0);
    EXPECT_EQ(WindowFromHandle(w)->vScroll.status, 0u);
    EXPECT_EQ(WindowFromHandle(w)->hScroll.status, 3u);
    int pos = -1;
    EXPECT_EQ(GetScrollPos(w, SB_HORZ, &pos), 0) << "the style has no horizontal bar";
}

// The last position is maximum - page + 1 when there is a page, and the maximum when there is
// none. With 0..100 and page 20 it is 81; with 0..9 the page 50 is first cut to 10, which leaves 0
// as the sole position.
TEST_F(ScrollBarTest, SetCallsKeepPositionAndPageInsideTheRange) {
    const HWND w = Bars();
    struct Case {
        const char* name;
        // The action is stored as a function because some cases need a preparing call before the
        // one under test. The captures are by reference, which works since the table does not
        // outlive w.
        std::function<void()> act;
        int minimum, maximum, page, position;
    } cases[] = {
        {"page 20 caps the position at 81", [&] { SetAll(w, SB_VERT, 0, 100, 20, 95); }, 0, 100, 20,
         81},
        {"page above the range becomes the range", [&] { SetAll(w, SB_VERT, 0, 9, 50, 3); }, 0, 9,
         10, 0},
        {"negative page is none, position at most the maximum",
         [&] { SetAll(w, SB_VERT, 0, 100, -5, 150); }, 0, 100, 0, 100},
        {"reversed range is ordered", [&] { SetAll(w, SB_VERT, 100, 0, 0, 0); }, 0, 100, 0, 0},
        {"position below the minimum", [&] { SetAll(w, SB_VERT, 10, 100, 0, -3); }, 10, 100, 0, 10},
        {"SetScrollPos below the minimum", [&] { EXPECT_EQ(SetScrollPos(w, SB_VERT, -10), 1); }, 0,
         100, 0, 0},
        {"SetScrollPos beyond the last page",
         [&] {
             SetAll(w, SB_VERT, 0, 100, 20, 0);
             EXPECT_EQ(SetScrollPos(w, SB_VERT, 1000), 1);
         },
         0, 100, 20, 81},
        {"SetScrollRange orders and pulls the position in",
         [&] {
             // The position 5 fits the first range but not the second. After 50 and 10 are swapped
             // it lies below 10 and is moved up to 10.
             SetAll(w, SB_VERT, 0, 100, 0, 5);
             EXPECT_EQ(SetScrollRange(w, SB_VERT, 50, 10), 1);
         },
         10, 50, 0, 10},
        {"page alone leaves the unmasked fields",
         [&] {
             // The -999 values would be visible in the result if the call looked at fields outside
             // the mask. The size field is 0 here and the call still succeeds.
             ScrollInfo info{0, SIF_PAGE, -999, -999, 30, -999};
             EXPECT_EQ(SetScrollInfo(w, SB_VERT, &info, TRUE), 1);
         },
         0, 100, 30, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from the same state, so the table can be reordered and cases that set
        // one value have known others.
        SetAll(w, SB_VERT, 0, 100, 0, 0);
        c.act();
        const ScrollInfo got = Read(w, SB_VERT);
        EXPECT_EQ(got.nMin, c.minimum) << c.name;
        EXPECT_EQ(got.nMax, c.maximum) << c.name;
        EXPECT_EQ(got.nPage, c.page) << c.name;
        EXPECT_EQ(got.nPos, c.position) << c.name;
    }
}

TEST_F(ScrollBarTest, GettersFillOnlyWhatTheMaskAsks) {
    const HWND w = Bars();
    SetAll(w, SB_VERT, 5, 50, 10, 7);
    // The -1 fillers reveal any field written without being asked for. Position 7 is kept as set,
    // because the last position for 5..50 with page 10 is 41.
    ScrollInfo info{0, SIF_POS, -1, -1, -1, -1};
    ASSERT_EQ(GetScrollInfo(w, SB_VERT, &info), 1);
    EXPECT_EQ(info.nPos, 7);
    EXPECT_EQ(info.nMin, -1);
    EXPECT_EQ(info.nPage, -1);
    int minimum = 0, maximum = 0;
    ASSERT_EQ(GetScrollRange(w, SB_VERT, &minimum, &maximum), 1);
    EXPECT_EQ(minimum, 5);
    EXPECT_EQ(maximum, 50);
}

// Invalid handles, the desktop, a window without bars, a bar the style lacks and an unknown bar
// number are all answered with 0. The window w does have a vertical bar, so its two entries fail
// on the bar and not on the window.
TEST_F(ScrollBarTest, EveryCallRefusesBadWindowsAndMissingBars) {
    const HWND plain = Main({0, 0, 100, 100});
    const HWND w = Bars();
    struct Target {
        HWND window;
        int which;
    } targets[] = {{HWND_NULL, SB_VERT},
                   {HWND_INVALID, SB_VERT},
                   {__ov_hwnd_desktop, SB_VERT},
                   {plain, SB_VERT},
                   {w, SB_HORZ},
                   {w, 3}};
    for (const Target& t : targets) {
        int a = 0, b = 0;
        ScrollInfo info{0, SIF_ALL, 0, 10, 0, 0};
        EXPECT_EQ(GetScrollPos(t.window, t.which, &a), 0);
        EXPECT_EQ(GetScrollRange(t.window, t.which, &a, &b), 0);
        EXPECT_EQ(GetScrollInfo(t.window, t.which, &info), 0);
        EXPECT_EQ(SetScrollPos(t.window, t.which, 3), 0);
        EXPECT_EQ(SetScrollRange(t.window, t.which, 0, 10), 0);
        EXPECT_EQ(SetScrollInfo(t.window, t.which, &info, TRUE), 0);
        EXPECT_EQ(EnableScrollBar(t.window, t.which, FALSE), 0);
        EXPECT_EQ(ShowScrollBar(t.window, t.which, FALSE), 0);
    }
    // Here the window and the bar are valid, so the null pointer alone causes the refusal.
    EXPECT_EQ(GetScrollPos(w, SB_VERT, nullptr), 0);
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, nullptr, TRUE), 0);
    EXPECT_EQ(GetVscrollBarRealWidth(), 0);
}

TEST_F(ScrollBarTest, AnEmptyRangeHidesTheBar) {
    const HWND w = Bars();
    EXPECT_EQ(SetScrollRange(w, SB_VERT, 0, 0), 1);
    // The range 0..0 sets the hidden bit although no show call was made. Unlike the enable and
    // show calls, repeating the same range does not answer 0.
    EXPECT_TRUE(WindowFromHandle(w)->vScroll.status & kScrollBarHidden);
    EXPECT_EQ(SetScrollRange(w, SB_VERT, 0, 0), 1) << "unchanged still answers 1";
}

TEST_F(ScrollBarTest, EnableRepaintsTheBarAndStopsItsInput) {
    const HWND w = Bars();
    // The answer tells whether the state changed: 1 for the first disabling, 0 for the repeated
    // one.
    EXPECT_EQ(EnableScrollBar(w, SB_VERT, FALSE), 1);
    EXPECT_EQ(EnableScrollBar(w, SB_VERT, FALSE), 0);
    // Enabling only queues the drawing. The log is still empty before Pump and holds one paint
    // after it.
    EXPECT_TRUE(Of(Calls::Get().Take(), w, WMSG_NC_PAINT).empty()) << "drawn by the paint";
    Pump();
    const auto paints = Of(Calls::Get().Take(), w, WMSG_NC_PAINT);
    ASSERT_EQ(paints.size(), 1u);
    // The bar at (384, 100, 400, 300) on the screen, less the window origin (100, 100), gives this
    // rectangle.
    EXPECT_TRUE(SameRect(paints[0].rc, RECT{284, 0, 300, 200})) << "window-relative bar";
    EXPECT_EQ(ScrollBarHitTest(w, SB_VERT, 390, 290), kPartNone);
    EXPECT_TRUE(Mouse(w, WMSG_NC_LBUTTON_DOWN, 390, 290).empty());
    EXPECT_EQ(EnableScrollBar(w, SB_VERT, TRUE), 1);
    EXPECT_EQ(ScrollBarHitTest(w, SB_VERT, 390, 290), kPartDownArrow);
}

TEST_F(ScrollBarTest, HidingGrowsTheClientAreaAndInvalidatesTheStrip) {
    const HWND w = Bars();
    EXPECT_EQ(WindowFromHandle(w)->client.right, 384);
    EXPECT_EQ(ShowScrollBar(w, SB_VERT, FALSE), 1);
    EXPECT_EQ(ShowScrollBar(w, SB_VERT, FALSE), 0);
    EXPECT_EQ(WindowFromHandle(w)->client.right, 400);
    // The region is in client coordinates: the freed strip is 284..299 across, because the client
    // grew from 384 to 400 on the screen.
    const auto invalid = InvalidRegionOf(w);
    EXPECT_TRUE(wm_test::Covers(invalid, 290, 0));
    EXPECT_TRUE(wm_test::Covers(invalid, 299, 199));
    EXPECT_FALSE(wm_test::Covers(invalid, 200, 100)) << "only the freed strip";
    // No Pump comes before this, so both messages were delivered within the show call itself. The
    // count of one also covers the repeated call, which must add nothing.
    const auto calls = Calls::Get().Take();
    EXPECT_EQ(Of(calls, w, WMSG_CHANGE_SIZE).size(), 1u);
    EXPECT_EQ(Of(calls, w, WMSG_NC_PAINT).size(), 1u);
    EXPECT_EQ(ShowScrollBar(w, SB_VERT, TRUE), 1);
    EXPECT_EQ(WindowFromHandle(w)->client.right, 384);
}

TEST_F(ScrollBarTest, AHiddenWindowDrawsItsFrameOnlyWhenShown) {
    const HWND w = Main({100, 100, 400, 300}, WSTYLE_VSCROLL);
    Settle();
    Calls::Get().Take();
    // The bar starts out shown, so FALSE has to come first for both calls to be real changes that
    // answer 1.
    for (const BOOL show : {FALSE, TRUE}) {
        EXPECT_EQ(ShowScrollBar(w, SB_VERT, show), 1) << show;
        const auto calls = Calls::Get().Take();
        EXPECT_EQ(Of(calls, w, WMSG_CHANGE_SIZE).size(), 1u) << show;
        EXPECT_TRUE(Of(calls, w, WMSG_NC_PAINT).empty()) << show;
    }
    // The size was still kept up to date while hidden: after showing the bar again the client ends
    // at 384.
    EXPECT_EQ(WindowFromHandle(w)->client.right, 384);
    ShowWindow(w, SW_SHOWNORMAL);
    Pump();
    EXPECT_FALSE(Of(Calls::Get().Take(), w, WMSG_NC_PAINT).empty()) << "shown, it draws its frame";
}

// ---- Hit test.

TEST_F(ScrollBarTest, HitTestFindsEveryPart) {
    // Right and bottom edges are exclusive: the window ends at 300, so y 299 is the last pixel of
    // the down arrow and y 300 is outside.
    const HWND w = Bars();
    SetAll(w, SB_VERT, 0, 100, 20, 0); // thumb 33 long at the track's start: 116..148
    struct Case {
        int x, y, part;
    } cases[] = {
        {390, 100, kPartUpArrow},   {390, 115, kPartUpArrow},   {390, 116, kPartThumb},
        {390, 148, kPartThumb},     {390, 149, kPartPageDown},  {390, 283, kPartPageDown},
        {390, 284, kPartDownArrow}, {399, 299, kPartDownArrow}, {383, 200, kPartNone},
        {390, 300, kPartNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollBarHitTest(w, SB_VERT, c.x, c.y), c.part) << c.x << "," << c.y;
    // The offset is 50 x 168 / 101 = 83, so the thumb starts at 199 and 198 is the last pixel of
    // the page-up area.
    SetScrollPos(w, SB_VERT, 50); // thumb at 116 + 83
    EXPECT_EQ(ScrollBarHitTest(w, SB_VERT, 390, 198), kPartPageUp);
    EXPECT_EQ(ScrollBarHitTest(w, SB_VERT, 390, 199), kPartThumb);
}

// ---- Tracking.

TEST_F(ScrollBarTest, HeldArrowRepeatsOnEveryIdleTickUntilRelease) {
    const HWND w = Bars();
    SetAll(w, SB_VERT, 0, 100, 20, 0);
    EXPECT_EQ(Mouse(w, WMSG_NC_LBUTTON_DOWN, 390, 290), (Notes_{{SB_LINE_DOWN, 290}}));
    EXPECT_EQ(Idle(w), (Notes_{{SB_LINE_DOWN, 290}}));
    EXPECT_EQ(Idle(w), (Notes_{{SB_LINE_DOWN, 290}}));
    // The move stays inside the arrow and sends nothing by itself; repetition comes from idle
    // ticks alone.
    EXPECT_TRUE(Mouse(w, WMSG_NC_MOUSE_MOVE, 391, 291).empty());
    EXPECT_EQ(Mouse(w, WMSG_NC_LBUTTON_UP, 391, 291), (Notes_{{SB_END_SCROLL, 0}}));
    EXPECT_TRUE(Idle(w).empty()) << "the repetition stops with the release";
    EXPECT_EQ(GetScrollTrackState(SB_VERT).pressedPart, kPartNone);
}

TEST_F(ScrollBarTest, PressesOnEachPartSendTheirCodeUnlessAtTheEnd) {
    const HWND w = Bars(WSTYLE_VSCROLL | WSTYLE_HSCROLL);
    // Vertical bar (384, 100, 400, 284), horizontal bar (100, 284, 384, 300).
    struct Case {
        int which, page, position, x, y;
        int code; // 0: nothing sent
    } cases[] = {
        {SB_VERT, 20, 0, 390, 105, 0},             // up arrow at the minimum
        {SB_VERT, 20, 10, 390, 105, SB_LINE_UP},   // up arrow
        {SB_VERT, 20, 81, 390, 280, 0},            // down arrow at the last page
        {SB_VERT, 20, 80, 390, 280, SB_LINE_DOWN}, // down arrow
        {SB_VERT, 20, 0, 390, 250, SB_PAGE_DOWN},  // below the thumb
        {SB_VERT, 20, 81, 390, 120, SB_PAGE_UP},   // above the thumb
        {SB_VERT, 0, 100, 390, 120, SB_PAGE_UP},   // above the thumb at the end
        {SB_HORZ, 0, 0, 105, 290, 0},              // left arrow at the minimum
        {SB_HORZ, 0, 99, 380, 290, SB_LINE_RIGHT}, // right arrow
        {SB_HORZ, 0, 100, 380, 290, 0},            // right arrow at the maximum
        {SB_HORZ, 0, 0, 300, 290, SB_PAGE_RIGHT},  // right of the thumb
        {SB_HORZ, 0, 50, 118, 290, SB_PAGE_LEFT},  // left of the thumb
    };
    for (const Case& c : cases) {
        // Sets the position anew for each case, as a press only sends a notification and does not
        // move the bar.
        SetAll(w, c.which, 0, 100, c.page, c.position);
        const auto down = Mouse(w, WMSG_NC_LBUTTON_DOWN, c.x, c.y, c.which);
        // The release is sent even where the press was ignored, to prove that an end notification
        // needs a press that started something.
        const auto up = Mouse(w, WMSG_NC_LBUTTON_UP, c.x, c.y, c.which);
        // The notification carries the coordinate along the bar: y for the vertical one, x for the
        // horizontal one.
        const int along = c.which == SB_VERT ? c.y : c.x;
        if (c.code == 0) {
            EXPECT_TRUE(down.empty()) << c.x << "," << c.y;
            EXPECT_TRUE(up.empty()) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(down, (Notes_{{WPARAM(c.code), along}})) << c.x << "," << c.y;
            EXPECT_EQ(up, (Notes_{{SB_END_SCROLL, 0}})) << c.x << "," << c.y;
        }
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbReportsThePositionOnRelease) {
    const HWND w = Bars();
    SetAll(w, SB_VERT, 0, 100, 20, 0); // thumb 116..148, track 168 for 101 steps
    struct Case {
        int releaseY;
        std::vector<Note> notes;
    } cases[] = {
        {130, {}},                         // released where pressed: nothing
        {172, {{SB_THUMB_POSITION, 25}}},  // 42 x 101 / 168 = 25
        {50, {{SB_THUMB_POSITION, 0}}},    // above the bar: clamped to the minimum
        {600, {{SB_THUMB_POSITION, 100}}}, // far below: clamped to the maximum
    };
    for (const Case& c : cases) {
        // The reported position is never stored, so the thumb is back at 116..148 for each case
        // and y 130 hits it again.
        EXPECT_TRUE(Mouse(w, WMSG_NC_LBUTTON_DOWN, 390, 130).empty());
        EXPECT_TRUE(Mouse(w, WMSG_NC_MOUSE_MOVE, 390, c.releaseY).empty()) << "silent drag";
        EXPECT_EQ(Mouse(w, WMSG_NC_LBUTTON_UP, 390, c.releaseY), c.notes) << c.releaseY;
    }
    EXPECT_EQ(Read(w, SB_VERT).nPos, 0) << "the window moves the bar itself";
}

TEST_F(ScrollBarTest, AReleaseThatWentElsewhereEndsTheTrackingOnTheNextMove) {
    const HWND w = Bars();
    SetAll(w, SB_VERT, 0, 100, 20, 0);
    for (const int y : {130, 290}) { // the thumb, then the down arrow
        // The result is ignored, but the call still empties the log. For y 290 this removes the
        // line-down notification, which would otherwise mix with the end notification checked
        // below.
        Mouse(w, WMSG_NC_LBUTTON_DOWN, 390, y);
        EXPECT_EQ(GetScrollBarDragFlag(), 1);
        ClearScrollBarDragFlag(); // what the routing does on a left button up
        // A move that finds the drag flag cleared acts as the release. For the thumb too it sends
        // the end code and no position, so the drag is dropped.
        EXPECT_EQ(Mouse(w, WMSG_NC_MOUSE_MOVE, 390, 180), (Notes_{{SB_END_SCROLL, 0}})) << y;
        EXPECT_TRUE(Idle(w).empty());
        EXPECT_TRUE(Mouse(w, WMSG_NC_LBUTTON_UP, 390, 180).empty());
    }
}

TEST_F(ScrollBarTest, ReleaseOverTheOtherBarEndsThePressedOne) {
    const HWND w = Bars(WSTYLE_VSCROLL | WSTYLE_HSCROLL);
    SetAll(w, SB_VERT, 0, 100, 20, 0);
    EXPECT_EQ(Mouse(w, WMSG_NC_LBUTTON_DOWN, 390, 250), (Notes_{{SB_PAGE_DOWN, 250}}));
    // Sent directly and not through Mouse, which would discard the messages of one bar. The log is
    // read once and searched for both.
    SendMessage(w, WMSG_NC_LBUTTON_UP, HIT_HSCROLL, Point(300, 290));
    Pump();
    const auto calls = Calls::Get().Take();
    ASSERT_EQ(Of(calls, w, WMSG_VSCROLL).size(), 1u);
    EXPECT_EQ(Of(calls, w, WMSG_VSCROLL)[0].wParam, WPARAM(SB_END_SCROLL));
    EXPECT_TRUE(Of(calls, w, WMSG_HSCROLL).empty());
    EXPECT_TRUE(Idle(w).empty());
}

} // namespace
} // namespace paint_test
