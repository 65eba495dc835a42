// The track bar: notifications in their order for keys, clicks and the wheel,
// the position a pixel stands for, the range setters, the segment bar's
// clicks and a picture of every variant.
#include <algorithm>

#include "controls_fixture.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/keyboard.h"
#include "ov/sysres.h"
#include "support/golden.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

constexpr int kId = 71;
constexpr RECT kHorizontal = {20, 20, 220, 44}; // 200 x 24
constexpr RECT kVertical = {20, 20, 44, 220};   // 24 x 200

class TrackBarTest : public ControlsTest {
  protected:
    // The range is set before the position because positions are clamped to the range; the other
    // way round, a position outside the old range would be lost. Notifications from the set-up are
    // dropped at the end.
    HWND Bar(DWORD style, RECT rc, int lo = 0, int hi = 10, int pos = 0) {
        const HWND b = Make(TRACKBAR_CLASS_NAME, "", style, kId, rc);
        SendMessage(b, TRACKBAR_SET_RANGE, lo, hi);
        SendMessage(b, TRACKBAR_SET_POS, pos, 0);
        Pump();
        Commands().clear();
        return b;
    }
    static int Pos(HWND b) { return static_cast<int>(SendMessage(b, TRACKBAR_GET_POS, 0, 0)); }
    // A click at a point of the bar's client area.
    void Click(const RECT& rc, int x, int y) {
        // Mouse events are given in the parent's coordinates, so the bar's own corner is added to
        // the point.
        Button(true, rc.left + x, rc.top + y);
        Button(false, rc.left + x, rc.top + y);
    }
};

// The order is the same wherever the codes occur: the change, the day boundary, the end reached,
// and the step last. End reports the full set even when the bar is already at 10, whereas Right at
// 10 reports only the step. Page Up takes 3 to 8, a page being 5 here, and Page Down from 3 stops
// at 0. Leaving out the notify style silences the bar but does not keep it from moving.
TEST_F(TrackBarTest, KeysSendTheirNotificationsInOrder) {
    struct Case {
        const char* what;
        DWORD style;
        int pos;
        int key;
        int after;
        std::vector<int> codes;
    } cases[] = {
        {"End at the end still reports reaching it",
         TRACKBAR_STYLE_NOTIFY,
         10,
         SCANCODE_END,
         10,
         {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_DAY_END, TRACKBAR_NOTE_MAX, TRACKBAR_NOTE_STEPPED}},
        {"Home reports the start",
         TRACKBAR_STYLE_NOTIFY,
         4,
         SCANCODE_HOME,
         0,
         {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_DAY_START, TRACKBAR_NOTE_MIN,
          TRACKBAR_NOTE_STEPPED}},
        {"Right at the end only steps",
         TRACKBAR_STYLE_NOTIFY,
         10,
         SCANCODE_CURSORBLOCKRIGHT,
         10,
         {TRACKBAR_NOTE_STEPPED}},
        {"Left onto the start",
         TRACKBAR_STYLE_NOTIFY,
         1,
         SCANCODE_CURSORBLOCKLEFT,
         0,
         {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_DAY_START, TRACKBAR_NOTE_MIN,
          TRACKBAR_NOTE_STEPPED}},
        {"Up moves down the range",
         TRACKBAR_STYLE_NOTIFY,
         5,
         SCANCODE_CURSORBLOCKUP,
         4,
         {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_STEPPED}},
        {"Page Up adds a page",
         TRACKBAR_STYLE_NOTIFY,
         3,
         SCANCODE_PAGEUP,
         8,
         {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_STEPPED}},
        {"Page Down is clamped at the start",
         TRACKBAR_STYLE_NOTIFY,
         3,
         SCANCODE_PAGEDOWN,
         0,
         {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_DAY_START, TRACKBAR_NOTE_MIN,
          TRACKBAR_NOTE_STEPPED}},
        {"without the notify style nothing is said", 0, 3, SCANCODE_END, 10, {}},
        {"a disabled bar does not move",
         TRACKBAR_STYLE_NOTIFY | WSTYLE_DISABLED,
         3,
         SCANCODE_CURSORBLOCKRIGHT,
         3,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND b = Bar(c.style, kHorizontal, 0, 10, c.pos);
        // The key is sent directly to the bar, so the test does not depend on which window has the
        // focus.
        SendMessage(b, WMSG_KEY_DOWN, c.key, 0);
        EXPECT_EQ(Pos(b), c.after);
        EXPECT_EQ(TakeCodes(), c.codes);
        DestroyWindow(b);
    }
}

// The editing state belongs to no single bar: Enter on the first changes the dialog code the
// second one answers. Escape at the end also puts the shared state back to 0, so it does not carry
// over into later tests.
TEST_F(TrackBarTest, EnterTogglesTheSharedEditingCode) {
    const HWND a = Bar(0, kHorizontal);
    const HWND b = Bar(0, RECT{20, 60, 220, 84});
    EXPECT_EQ(SendMessage(a, WMSG_GET_DLG_CODE, 0, 0), TRACKBAR_DLG_CODE_IDLE);
    SendMessage(a, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
    EXPECT_EQ(SendMessage(b, WMSG_GET_DLG_CODE, 0, 0), TRACKBAR_DLG_CODE_EDITING);
    EXPECT_EQ(GetControlEditMode(), 1);
    SendMessage(a, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    EXPECT_EQ(SendMessage(a, WMSG_GET_DLG_CODE, 0, 0), TRACKBAR_DLG_CODE_IDLE);
    EXPECT_EQ(GetControlEditMode(), 0);
}

// The checks build on one another, so their order matters. Limits given the wrong way round are
// swapped, making 5, 1 into 1..5 and pulling the position from 7 to 5. A refused call returns -1
// and leaves the old values in place.
TEST_F(TrackBarTest, RangeLineAndPageSetters) {
    const HWND b = Bar(0, kHorizontal, 0, 10, 7);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_RANGE, 5, 1), 0);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_MIN, 0, 0), 1);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_MAX, 0, 0), 5);
    EXPECT_EQ(Pos(b), 5) << "the position is clamped into the new range";
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_RANGE, 3, 3), -1);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_MIN, 0, 0), 1);
    // The range is 1..5 at this point, a span of 4: a line of 5 is more than that and is refused,
    // while a page of 4, the whole span, is accepted below.
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_LINE_SIZE, 5, 0), -1);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_LINE_SIZE, 2, 0), 0);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_LINE_SIZE, 0, 0), 2);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_PAGE_SIZE, 4, 0), 0);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_PAGE_SIZE, 0, 0), 4);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_MAX, 5, 0), -1) << "unchanged";
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_MAX, 1, 0), -1) << "not above min";
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_MAX, 3, 0), 0);
    // Lowering the maximum to 3 takes the position along, from 5 to 3.
    EXPECT_EQ(Pos(b), 3);
    // The minimum has to stay below the maximum, which is 3 by now, so 3 is refused and 2 goes
    // through.
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_MIN, 3, 0), -1);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_MIN, 2, 0), 0);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_MIN, 0, 0), 2);
    EXPECT_EQ(SendMessage(b, WMSG_GET_TEXT_LENGTH, 0, 0), -1);
}

// The 18-pixel slider leaves 182 pixels of travel: a point maps to
// p x 10 / 182 rounded, p measured from half a slider in.
TEST_F(TrackBarTest, ClicksMapPixelsToPositions) {
    struct Case {
        bool vertical;
        int at; // x, or y for the vertical bar
        int pos;
    } cases[] = {
        {false, 5, 0},   {false, 20, 1},   {false, 54, 2},   {false, 55, 3},
        {false, 100, 5}, {false, 190, 10}, {false, 197, 10}, {true, 5, 10},
        {true, 100, 5},  {true, 146, 2},   {true, 195, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "y " : "x ") << c.at);
        const RECT rc = c.vertical ? kVertical : kHorizontal;
        // The orientation style has to agree with the rectangle picked above, because the travel
        // is measured along the bar's long side.
        const HWND b =
            Bar(TRACKBAR_STYLE_NOTIFY | (c.vertical ? TRACKBAR_STYLE_VERTICAL : 0), rc, 0, 10, 3);
        if (c.vertical)
            Click(rc, 12, c.at);
        else
            Click(rc, c.at, 12);
        EXPECT_EQ(Pos(b), c.pos);
        DestroyWindow(b);
    }
}

// The steps form one gesture, and the codes are taken after each of them, so every comparison
// covers a single event.
TEST_F(TrackBarTest, APressDragAndReleaseReportInOrder) {
    const HWND b = Bar(TRACKBAR_STYLE_NOTIFY, kHorizontal, 0, 10, 0);
    // Pointing at the bar gives it the focus first.
    MoveTo(kHorizontal.left + 100, kHorizontal.top + 12);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_SET_FOCUS}));
    Button(true, kHorizontal.left + 100, kHorizontal.top + 12);
    // Pressing at x 100 already moves the slider, from 0 to 5, so the change is reported between
    // the press and the drag.
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_PRESSED, TRACKBAR_NOTE_CHANGED,
                                             TRACKBAR_NOTE_DRAGGED}));
    // The drag goes on outside the bar while the button is held.
    MoveTo(kHorizontal.left + 260, kHorizontal.top + 40);
    EXPECT_EQ(Pos(b), 10);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_DAY_END,
                                             TRACKBAR_NOTE_MAX, TRACKBAR_NOTE_DRAGGED}));
    Button(false, kHorizontal.left + 260, kHorizontal.top + 40);
    const std::vector<int> release = TakeCodes();
    ASSERT_FALSE(release.empty());
    // Only the last code is fixed. Others may come before it, as the pointer is outside the bar
    // when the button goes up, but a change must not be among them.
    EXPECT_EQ(release.back(), TRACKBAR_NOTE_RELEASED);
    EXPECT_EQ(std::count(release.begin(), release.end(), TRACKBAR_NOTE_CHANGED), 0);
    // Moves after the release leave the bar alone.
    MoveTo(kHorizontal.left + 20, kHorizontal.top + 12);
    EXPECT_EQ(Pos(b), 10);
}

// A click at x lands in segment x / 20, counted from 0: x 30 is the second, so a bar at 3 drops to
// 2. Clicking the last filled segment takes that one away, as x 50 does at 3, or x 10 at 1, which
// leaves 0. At x 101 the result would be a sixth segment and is held at 5.
TEST_F(TrackBarTest, SegmentClicksFillUpToTheSegmentOrEmptyTheLast) {
    // 102 pixels for 5 segments of 20.
    const RECT rc{20, 20, 122, 40};
    struct Case {
        int pos, x, after;
    } cases[] = {
        // Two clicks in a row on one spot would make a double click.
        {3, 30, 2},  // the second segment
        {0, 10, 1},  // the first
        {3, 90, 5},  // the fifth
        {1, 10, 0},  // the first, filled and last, empties the bar
        {3, 50, 2},  // the last filled one empties
        {2, 101, 5}, // past the last segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " x " << c.x);
        const HWND b = Bar(TRACKBAR_STYLE_SEGMENTS, rc, 0, 5, c.pos);
        Click(rc, c.x, 10);
        EXPECT_EQ(Pos(b), c.after);
        DestroyWindow(b);
    }
}

// Hover messages switch the wheel on and off. Before the first one a notch is ignored without a
// notification; after it, one A and two B notches take 5 to 6, 5 and 4, each reporting a change
// and a step. Once the hover ends, the wheel is ignored again.
TEST_F(TrackBarTest, TheWheelStepsOnlyUnderThePointer) {
    const HWND b = Bar(TRACKBAR_STYLE_NOTIFY, kHorizontal, 0, 10, 5);
    SendMessage(b, WMSG_WHEEL_A, 0, 0);
    EXPECT_EQ(Pos(b), 5);
    EXPECT_TRUE(TakeCodes().empty());
    // The hover message alone brings the focus notification, with no real pointer movement.
    SendMessage(b, WMSG_MOUSE_HOVER, 1, 0);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_SET_FOCUS}));
    SendMessage(b, WMSG_WHEEL_A, 0, 0);
    SendMessage(b, WMSG_WHEEL_B, 0, 0);
    SendMessage(b, WMSG_WHEEL_B, 0, 0);
    EXPECT_EQ(Pos(b), 4);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_STEPPED,
                                             TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_STEPPED,
                                             TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_STEPPED}));
    SendMessage(b, WMSG_MOUSE_HOVER, 0, 0);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_KILL_FOCUS}));
    SendMessage(b, WMSG_WHEEL_A, 0, 0);
    EXPECT_EQ(Pos(b), 4);
}

// A window that closes over part of a bar has only that part repainted: the
// rest of the bar must stay as it was, as a whole repaint draws it.
TEST_F(TrackBarTest, APartRepaintLeavesTheRestOfTheBarWhole) {
    struct Case {
        const char* what;
        DWORD style;
    } const cases[] = {
        {"plain", 0}, {"disabled", WSTYLE_DISABLED}, {"ticks", TRACKBAR_STYLE_TICKS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND b = Bar(c.style, kHorizontal, 0, 100, 0);
        // Captures are taken from the screen, so the bar's corner in the parent is converted
        // first.
        const POINT at = ScreenPoint(kHorizontal.left, kHorizontal.top);
        const RECT onScreen{at.x, at.y, at.x + 200, at.y + 24};
        const std::vector<uint32_t> whole = Capture(onScreen);
        const RECT leftPart{0, 0, 120, 24};
        InvalidateRect(b, &leftPart, TRUE);
        Pump();
        EXPECT_EQ(Capture(onScreen), whole);
        DestroyWindow(b);
        // Clears the destroyed bar from the screen before the next case captures the same place.
        Pump();
    }
}

// A framed bar's tick marks stand inside its frame: clear of the frame's
// bottom edge, where an unframed bar's reach the bottom row.
TEST_F(TrackBarTest, TheTicksOfAFramedBarStayInsideItsFrame) {
    constexpr RECT kRow = {20, 20, 260, 52}; // 240 x 32, a field row's height
    const HWND b = Bar(TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_TICKS, kRow, 1, 7, 4);
    const uint32_t mark = GetWindowElementColorEx(b, WEC_BKC_CONTROL_DISABLED);
    const int h = kRow.bottom - kRow.top;
    // Reads a pixel as colour components and turns them back into a pixel value, so that it can be
    // compared with the element colour.
    const auto marked = [&](int x, int y) {
        const POINT p = ScreenPoint(kRow.left + x, kRow.top + y);
        uint8_t r = 0, g = 0, bl = 0;
        GetPixelRGB(HDC_SCREEN, p.x, p.y, &r, &g, &bl);
        return RGB2Pixel(HDC_SCREEN, r, g, bl) == mark;
    };
    int marks = 0, onTheEdge = 0;
    for (int x = 0; x < kRow.right - kRow.left; ++x) {
        // Only columns with the mark colour in the fifth row from the bottom count as marks; for
        // those, the two lowest rows are then checked as well.
        if (!marked(x, h - 5)) continue;
        ++marks;
        onTheEdge += marked(x, h - 1) || marked(x, h - 2) ? 1 : 0;
    }
    // The range 1..7 has seven positions, so at least 14 columns are expected. Without this lower
    // bound the edge check would pass on a bar that drew no marks.
    EXPECT_GE(marks, 7 * 2) << "a 2-pixel mark per step";
    EXPECT_EQ(onTheEdge, 0) << "marks on the frame's bottom edge";
}

// The bars are placed so that none overlaps another and are left alive together, so one picture
// shows them all. They are made directly, without the helper, because the strength bars need
// captions.
TEST_F(TrackBarTest, EveryLookMatchesItsPicture) {
    struct Case {
        DWORD style;
        RECT rc;
        int lo, hi, pos;
        const char* caption;
    } cases[] = {
        {0, {20, 20, 260, 44}, 0, 100, 40, ""},
        {WSTYLE_DISABLED, {20, 56, 260, 80}, 0, 100, 70, ""},
        {TRACKBAR_STYLE_TICKS, {20, 92, 260, 116}, 0, 8, 3, ""},
        {TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_FOCUSED, {20, 128, 260, 160}, 0, 10, 5, ""},
        {TRACKBAR_STYLE_SEGMENTS, {20, 172, 182, 188}, 0, 8, 5, ""},
        {TRACKBAR_STYLE_SEGMENTS | WSTYLE_DISABLED, {20, 200, 182, 216}, 0, 8, 3, ""},
        {TRACKBAR_STYLE_STRENGTH, {200, 172, 300, 196}, 0, 4, 1, "Weak"},
        {TRACKBAR_STYLE_STRENGTH, {200, 204, 300, 228}, 0, 4, 3, "Strong"},
        {TRACKBAR_STYLE_VERTICAL, {290, 20, 314, 160}, 0, 10, 7, ""},
        {TRACKBAR_STYLE_VERTICAL | TRACKBAR_STYLE_TICKS, {330, 20, 354, 160}, 0, 5, 2, ""},
    };
    for (const Case& c : cases) {
        const HWND b = Make(TRACKBAR_CLASS_NAME, c.caption, c.style, kId, c.rc);
        SendMessage(b, TRACKBAR_SET_RANGE, c.lo, c.hi);
        SendMessage(b, TRACKBAR_SET_POS, c.pos, 0);
    }
    // One pump after the loop paints every bar in its final range and position.
    Pump();
    const POINT at = ScreenPoint(0, 0);
    // The rightmost bar ends at 354 and the lowest at 228, so 380 x 240 holds them all with a
    // margin.
    ov_test::ExpectMatchesGolden("trackbar", ScreenSurface,
                                 RECT{at.x, at.y, at.x + 380, at.y + 240});
}

} // namespace
