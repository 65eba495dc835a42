// The time bar: the axis of 120 steps, the time a pixel stands for (never
// 24:00:00), zooming around the cursor's hour, setting a time outside the
// shown hours, the day boundary and pictures of both label rows.
#include <cstring>
#include <string>

#include "controls_fixture.h"
#include "ov/ctrl/trackbar.h"
#include "support/golden.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

constexpr int kId = 72;
// The axis starts this many pixels left of the space it is centred in, which is why the expected
// minimums subtract it and the first one is -2.
constexpr int kHourMarkWidth = 2; // "timebar_hour"
constexpr int kZoomWidth = 24;    // "zoom_bk_normal"

class TimeBarTest : public ControlsTest {
  protected:
    // The bar starts at x 0 of its parent, so horizontal positions are the same in both and only
    // `top` has to be added to vertical ones. Commands sent during creation and the first paint
    // are dropped, so tests see only what they cause.
    HWND Bar(DWORD style, int width, int top = 20, int height = 56) {
        const HWND b = Make(TRACKBAR_CLASS_NAME, "", style, kId, RECT{0, top, width, top + height});
        Pump();
        Commands().clear();
        return b;
    }
    static std::string TimeText(HWND b) {
        // One byte more than the message fills, zeroed beforehand, so the result is terminated
        // whatever the control writes into the last place.
        char text[TIMEBAR_TEXT_SIZE + 1] = {};
        EXPECT_EQ(SendMessage(b, TRACKBAR_GET_TIME_TEXT, reinterpret_cast<WPARAM>(text), 0),
                  TIMEBAR_TEXT_SIZE);
        return text;
    }
    static std::pair<int, int> Hours(HWND b) {
        // The -1 values show up in a failed comparison if the message leaves the outputs
        // unwritten.
        int start = -1, end = -1;
        SendMessage(b, TRACKBAR_GET_TIME_RANGE, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static int Min(HWND b) { return static_cast<int>(SendMessage(b, TRACKBAR_GET_MIN, 0, 0)); }
    static int Max(HWND b) { return static_cast<int>(SendMessage(b, TRACKBAR_GET_MAX, 0, 0)); }
};

// The axis takes the largest multiple of 120 pixels that fits, and the rest is split between both
// ends. At 650 wide that is 600 with 25 on each side, so 23 to 623. With buttons, 2 x 24 + 2 = 50
// pixels go first; 550 holds 480 with 35 on each side, so 33 to 513, or 83 to 563 when the buttons
// stand at the left.
TEST_F(TimeBarTest, TheAxisIsAWholeNumberOfSteps) {
    struct Case {
        const char* what;
        DWORD style;
        int width;
        int min, max;
    } cases[] = {
        {"600 pixels, no buttons", TRACKBAR_STYLE_TIME_BELOW, 600, -kHourMarkWidth,
         600 - kHourMarkWidth},
        {"an odd width centres the axis", TRACKBAR_STYLE_TIME_BELOW, 650, 25 - kHourMarkWidth,
         625 - kHourMarkWidth},
        {"buttons at the right end", TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_ZOOM_RIGHT, 600,
         35 - kHourMarkWidth, 513},
        {"buttons at the left end", TRACKBAR_STYLE_TIME_ABOVE | TRACKBAR_STYLE_ZOOM_LEFT, 600,
         2 * kZoomWidth + 2 + 35 - kHourMarkWidth, 563},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND b = Bar(c.style, c.width);
        EXPECT_EQ(Min(b), c.min);
        EXPECT_EQ(Max(b), c.max);
        EXPECT_EQ((Max(b) - Min(b)) % TIMEBAR_STEPS, 0);
        DestroyWindow(b);
    }
}

// The shown hours are spread evenly over the 600 pixels. For 0..24 a pixel is 144 seconds, so
// offset 5 is 720 seconds, 00:12:00, and 599 is 23:57:36. For 13..14 a pixel is 6 seconds, so
// offset 150 gives 13:15:00. Offset 600 of a range ending at 24 would be midnight and is held at
// 23:59:59.
TEST_F(TimeBarTest, APositionReadsAsTheTimeOfItsPixel) {
    struct Case {
        const char* start;
        const char* end;
        int offset; // pixels from min on a 600-pixel axis
        const char* time;
    } cases[] = {
        {"0", "24", 0, "00:00:00"},   {"0", "24", 5, "00:12:00"},    {"0", "24", 300, "12:00:00"},
        {"0", "24", 599, "23:57:36"}, {"0", "24", 600, "23:59:59"}, // never 24:00:00
        {"6", "12", 300, "09:00:00"}, {"18", "24", 600, "23:59:59"}, {"13", "14", 150, "13:15:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " +" << c.offset);
        const HWND b = Bar(TRACKBAR_STYLE_TIME_BELOW, 600);
        ASSERT_EQ(SendMessage(b, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>(c.start),
                              reinterpret_cast<LPARAM>(c.end)),
                  0);
        // Positions are pixels counted from the bar's minimum, which is -2 here, so the offset has
        // to be added to it.
        SendMessage(b, TRACKBAR_SET_POS, Min(b) + c.offset, 0);
        EXPECT_EQ(TimeText(b), c.time);
        // The position comes back as set even at offset 600, where the time is held one second
        // short: the cap applies to the time and not to the pixel.
        EXPECT_EQ(SendMessage(b, TRACKBAR_GET_POS, 0, 0), Min(b) + c.offset);
        DestroyWindow(b);
    }
}

// The three levels show 24, 6 and 1 hours. Zooming in from 13:25 starts the window at the cursor's
// hour, giving 13..19 and then 13..14, and zooming out goes back through the same windows. The
// time itself must not change with the level.
TEST_F(TimeBarTest, ZoomKeepsTheCursorsHourInView) {
    const HWND b = Bar(TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_ZOOM_RIGHT, 600);
    SendMessage(b, TRACKBAR_SET_TIME, reinterpret_cast<WPARAM>("13:25:00"), 0);
    // Throws away whatever setting the time has reported, so the later count covers zooming alone.
    TakeCodes();
    struct Step {
        int button;
        int level;
        std::pair<int, int> hours;
    } steps[] = {
        {TIMEBAR_ZOOM_IN_ID, 1, {13, 19}},  {TIMEBAR_ZOOM_IN_ID, 2, {13, 14}},
        {TIMEBAR_ZOOM_IN_ID, 2, {13, 14}}, // already at the closest level
        {TIMEBAR_ZOOM_OUT_ID, 1, {13, 19}}, {TIMEBAR_ZOOM_OUT_ID, 0, {0, 24}},
    };
    for (const Step& s : steps) {
        // The command goes straight to the bar, bypassing the button, so the bar itself must hold
        // the level at 2 when asked to zoom in further.
        SendMessage(b, WMSG_COMMAND, s.button, 0);
        EXPECT_EQ(SendMessage(b, TRACKBAR_GET_ZOOM_LEVEL, 0, 0), s.level);
        EXPECT_EQ(Hours(b), s.hours);
        EXPECT_EQ(TimeText(b), "13:25:00");
    }
    // Five commands but four notifications: the one at the closest level changes nothing and
    // reports nothing.
    EXPECT_EQ(TakeCodes(), (std::vector<int>(4, TRACKBAR_NOTE_ZOOMED)));
    // At 13:25 of 13..14 the cursor stands 25/60 of the way along.
    SendMessage(b, WMSG_COMMAND, TIMEBAR_ZOOM_IN_ID, 0);
    SendMessage(b, WMSG_COMMAND, TIMEBAR_ZOOM_IN_ID, 0);
    // With buttons the axis runs from 33 to 513, so 480 x 25 / 60 = 200 and the cursor stands at
    // 233. Multiplying before dividing matters, as 25 / 60 alone is 0 in integers.
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_POS, 0, 0), Min(b) + (Max(b) - Min(b)) * 25 / 60);
}

// The pointer on the zoom buttons zooms as the wheel does, and a disabled
// button (at the last level) does nothing.
TEST_F(TimeBarTest, ClicksOnTheZoomButtonsZoomAsTheWheelDoes) {
    const int top = 20;
    const HWND b = Bar(TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_ZOOM_RIGHT, 600, top);
    SendMessage(b, TRACKBAR_SET_TIME, reinterpret_cast<WPARAM>("13:25:00"), 0);
    TakeCodes();
    struct Step {
        int button;
        int level;
        std::pair<int, int> hours;
    } steps[] = {
        {TIMEBAR_ZOOM_IN_ID, 1, {13, 19}},  {TIMEBAR_ZOOM_IN_ID, 2, {13, 14}},
        {TIMEBAR_ZOOM_IN_ID, 2, {13, 14}}, // disabled at the closest level
        {TIMEBAR_ZOOM_OUT_ID, 1, {13, 19}}, {TIMEBAR_ZOOM_OUT_ID, 0, {0, 24}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.button << " to level " << s.level);
        RECT rc{};
        GetWindowRect(GetDlgItem(b, s.button), &rc); // in the bar's client area
        const int x = (rc.left + rc.right) / 2, y = top + (rc.top + rc.bottom) / 2;
        // Lets enough time pass that a press on the same button as before counts as a new single
        // click and not as the second half of a double click.
        ASSERT_TRUE(ov_test::Advance(ov_test::SingleClickGapMs()));
        MoveTo(x, y);
        Button(true, x, y);
        Button(false, x, y);
        EXPECT_EQ(SendMessage(b, TRACKBAR_GET_ZOOM_LEVEL, 0, 0), s.level);
        EXPECT_EQ(Hours(b), s.hours);
        EXPECT_EQ(TimeText(b), "13:25:00");
    }
    // The press on the disabled button adds no notification, so five clicks give four.
    EXPECT_EQ(TakeCodes(), (std::vector<int>(4, TRACKBAR_NOTE_ZOOMED)));
}

// The window keeps its length and moves just far enough to hold the new hour. A later time becomes
// the last shown hour: 50400 seconds is 14:00, so 0..6 turns into 9..15. An earlier time becomes
// the first: 10800 is 03:00, so 12..18 turns into 3..9. A time already in view moves nothing and
// reports nothing, even with the notify style.
TEST_F(TimeBarTest, ATimeOutsideTheShownHoursMovesTheWindow) {
    struct Case {
        const char* start;
        const char* end;
        int seconds;
        std::pair<int, int> hours;
        std::vector<int> codes;
    } cases[] = {
        {"0", "6", 50400, {9, 15}, {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_MAX}},
        {"12", "18", 10800, {3, 9}, {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_MIN}},
        {"12", "18", 14 * 3600, {12, 18}, {}},
        {"20", "21", 22 * 3600 + 5, {22, 23}, {TRACKBAR_NOTE_CHANGED, TRACKBAR_NOTE_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const HWND b = Bar(TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_NOTIFY, 600);
        SendMessage(b, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>(c.start),
                    reinterpret_cast<LPARAM>(c.end));
        // With no text in the first parameter the time is taken from the second as seconds of the
        // day; other tests pass the text form instead.
        SendMessage(b, TRACKBAR_SET_TIME, 0, c.seconds);
        EXPECT_EQ(Hours(b), c.hours);
        EXPECT_EQ(TakeCodes(), c.codes);
        int secs = -1;
        SendMessage(b, TRACKBAR_GET_TIME_TEXT, 0, reinterpret_cast<LPARAM>(&secs));
        EXPECT_EQ(secs, c.seconds);
        DestroyWindow(b);
    }
}

// Going from 23:59:59 to 00:00:00 reports the day's end, and setting the last second on a fresh
// bar reports its start. The bar lacks the notify style, so these reports do not depend on it.
TEST_F(TimeBarTest, CrossingMidnightIsReported) {
    const HWND b = Bar(TRACKBAR_STYLE_TIME_BELOW, 600);
    SendMessage(b, TRACKBAR_SET_TIME, 0, TIMEBAR_DAY_SECONDS - 1);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_DAY_START}));
    SendMessage(b, TRACKBAR_SET_TIME, reinterpret_cast<WPARAM>("00:00:00"), 0);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{TRACKBAR_NOTE_DAY_END}));
    SendMessage(b, TRACKBAR_SET_TIME, 0, 3600);
    EXPECT_TRUE(TakeCodes().empty());
}

// A range is accepted only if its length is that of a level: 2..5 is three hours and is refused
// without touching the level, while 4..5 is one hour and selects level 2.
TEST_F(TimeBarTest, RangeTextsMustSpanAZoomLevel) {
    const HWND b = Bar(TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_ZOOM_RIGHT, 600);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>("2"),
                          reinterpret_cast<LPARAM>("5")),
              -1);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_ZOOM_LEVEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>("4"),
                          reinterpret_cast<LPARAM>("5")),
              0);
    EXPECT_EQ(SendMessage(b, TRACKBAR_GET_ZOOM_LEVEL, 0, 0), 2);
    // The closest level leaves only zooming out.
    Pump();
    const HWND in = GetDlgItem(b, TIMEBAR_ZOOM_IN_ID);
    const HWND out = GetDlgItem(b, TIMEBAR_ZOOM_OUT_ID);
    EXPECT_TRUE(GetWindowStyle(in) & WSTYLE_DISABLED);
    EXPECT_FALSE(GetWindowStyle(out) & WSTYLE_DISABLED);
}

TEST_F(TimeBarTest, BothLabelRowsMatchTheirPictures) {
    const HWND below = Bar(TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_ZOOM_RIGHT, 620, 10);
    SendMessage(below, TRACKBAR_SET_TIME, reinterpret_cast<WPARAM>("13:25:00"), 0);
    const HWND above = Bar(TRACKBAR_STYLE_TIME_ABOVE | TRACKBAR_STYLE_ZOOM_LEFT, 620, 80);
    SendMessage(above, TRACKBAR_SET_TIME, reinterpret_cast<WPARAM>("07:40:10"), 0);
    // One step in from 07:40:10 shows the hours from 7 to 13, so this picture covers the labels of
    // a zoomed axis.
    SendMessage(above, WMSG_COMMAND, TIMEBAR_ZOOM_IN_ID, 0);
    const HWND plain = Bar(TRACKBAR_STYLE_TIME_BELOW, 620, 150);
    // The last second of the day puts the cursor at the right end of the axis.
    SendMessage(plain, TRACKBAR_SET_TIME, 0, TIMEBAR_DAY_SECONDS - 1);
    Pump();
    const POINT at = ScreenPoint(0, 0);
    // The bars end at 66, 136 and 206 and are 620 wide, so this area takes in all three with a
    // margin. The picture is cut from the screen, hence the conversion to screen coordinates.
    ov_test::ExpectMatchesGolden("timebar", ScreenSurface,
                                 RECT{at.x, at.y, at.x + 630, at.y + 216});
}

} // namespace
