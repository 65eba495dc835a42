// The segment-rate bar: counts, ranges and values with their labels, the
// drag of a divider by the real mouse with its notifications, and the look.
#include <string>

#include "controls_fixture.h"
#include "gui/controls/common/draw_util.h"
#include "ov/ctrl/segrate.h"
#include "support/golden.h"

namespace {

using controls_test::Command;
using controls_test::Commands;
using controls_test::ControlsTest;

constexpr int kId = 62;
constexpr RECT kBarRect = {20, 20, 420, 80};

class SegRateTest : public ControlsTest {
  protected:
    HWND Bar(RECT rc = kBarRect, DWORD style = 0) { return Make("segrate", "", style, kId, rc); }
    static std::vector<int> Values(HWND bar, int dividers) {
        std::vector<int> out;
        for (int i = 0; i < dividers; ++i)
            out.push_back(static_cast<int>(SendMessage(bar, SEGRATE_GET_VALUE, i, 0)));
        return out;
    }
    std::vector<int> Codes() {
        Pump();
        std::vector<int> out;
        for (const Command& c : Commands())
            if (c.id == kId) out.push_back(c.code);
        return out;
    }
    // The client x of a percentage, where painting puts the divider.
    static int DividerX(int percent) {
        const int usable = kBarRect.right - kBarRect.left - 4;
        return kBarRect.left + 2 + percent * usable / 100;
    }
    static int BarMiddleY() {
        const int h = kBarRect.bottom - kBarRect.top;
        const int d = (2 * h - 24) / 3;
        return kBarRect.top + h - d - 6 + d / 2;
    }
};

TEST_F(SegRateTest, MessagesKeepCountsRangesAndValuesInBounds) {
    const HWND b = Bar();
    EXPECT_EQ(Values(b, 3), (std::vector<int>{20, 70, -1})); // three segments at creation
    EXPECT_EQ(SendMessage(b, WMSG_GET_DLG_CODE, 0, 0), 0x11);
    EXPECT_EQ(SendMessage(b, WMSG_GET_TEXT_LENGTH, 0, 0), -1);

    struct Case {
        const char* what;
        int message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<int> values; // dividers 0 to 3 afterwards
    } cases[] = {
        {"value past the range is clamped", SEGRATE_SET_VALUE, 60, 0, {20, 70, -1, -1}},
        {"count 1 is ignored", SEGRATE_SET_COUNT, 1, 0, {20, 70, -1, -1}},
        {"count 11 is ignored", SEGRATE_SET_COUNT, 11, 0, {20, 70, -1, -1}},
        {"range 10..100 on divider 0", SEGRATE_SET_RANGE, 100 << 16 | 10, 0, {20, 70, -1, -1}},
        {"value within the new range", SEGRATE_SET_VALUE, 40, 0, {40, 70, -1, -1}},
        {"minimum above maximum is ignored", SEGRATE_SET_RANGE, 5 << 16 | 50, 1, {40, 70, -1, -1}},
        {"maximum above 100 is ignored", SEGRATE_SET_RANGE, 101 << 16 | 0, 1, {40, 70, -1, -1}},
        {"divider out of the count", SEGRATE_SET_VALUE, 90, 2, {40, 70, -1, -1}},
        {"four segments", SEGRATE_SET_COUNT, 4, 0, {40, 70, 0, -1}},
        {"the new divider takes its range", SEGRATE_SET_RANGE, 100 << 16 | 80, 2, {40, 70, 0, -1}},
        {"and a value", SEGRATE_SET_VALUE, 85, 2, {40, 70, 85, -1}},
        {"value below the range", SEGRATE_SET_VALUE, 0, 2, {40, 70, 80, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(b, c.message, c.wParam, c.lParam), 0) << c.what;
        EXPECT_EQ(Values(b, 4), c.values) << c.what;
    }
}

TEST_F(SegRateTest, DraggingADividerStopsAtItsRangeAndNotifies) {
    const HWND b = Bar();
    Pump(); // painting lays out the grab rectangles
    const int y = BarMiddleY();

    struct Case {
        const char* what;
        int from;   // percent where the divider is grabbed
        int to;     // percent the mouse is dragged to
        int result; // the divider's value after the drag
        int divider;
    } cases[] = {
        {"first divider right stops at 20", 20, 60, 20, 0},
        // The drag maps the pointer over the whole client width, painting over
        // the bar between its 2-pixel margins, so 5% of the bar reads as 4.
        {"first divider left", 20, 5, 4, 0},
        {"second divider left stops at 70", 70, 30, 70, 1},
        {"second divider past the right edge", 70, 130, 100, 1},
    };
    for (const Case& c : cases) {
        Commands().clear();
        Button(true, DividerX(c.from) - 2, y);
        MoveTo(DividerX(c.to) - 2, y);
        Button(false, DividerX(c.to) - 2, y);
        EXPECT_EQ(SendMessage(b, SEGRATE_GET_VALUE, c.divider, 0), c.result) << c.what;
        // One note after every move of the drag, then the end.
        const std::vector<int> codes = Codes();
        ASSERT_GE(codes.size(), 2u) << c.what;
        EXPECT_EQ(codes.back(), SEGRATE_NOTE_DRAG_END) << c.what;
        for (size_t i = 0; i + 1 < codes.size(); ++i)
            EXPECT_EQ(codes[i], SEGRATE_NOTE_DRAGGING) << c.what;
        Pump();
    }
    // A press away from every divider grabs nothing.
    Commands().clear();
    Button(true, DividerX(50), y);
    MoveTo(DividerX(90), y);
    Button(false, DividerX(90), y);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(SegRateTest, DisabledBarIgnoresTheMouse) {
    const HWND b = Bar();
    Pump();
    EnableWindow(b, FALSE);
    Pump();
    Button(true, DividerX(20) - 2, BarMiddleY());
    MoveTo(DividerX(5), BarMiddleY());
    Button(false, DividerX(5), BarMiddleY());
    EXPECT_EQ(SendMessage(b, SEGRATE_GET_VALUE, 0, 0), 20);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(SegRateTest, DefaultColoursComeFromTheThemeWithTheSystemsAsFallback) {
    // segrate_fill0 is configured; a key that is not keeps the fallback.
    const DWORD fallback = SysPixelIndex[SYSPIXEL_WHITE];
    EXPECT_EQ(ctrl::ThemeColor("segrate_fill0", fallback), RGB2Pixel(HDC_SCREEN, 0xE0, 0x52, 0x4F));
    EXPECT_EQ(ctrl::ThemeColor("no_such_colour", fallback), fallback);
}

TEST_F(SegRateTest, Looks) {
    // The new bar; one whose small share is labelled above; a four-way split
    // in an edit frame.
    Bar();
    const HWND narrow = Bar(RECT{20, 100, 420, 160});
    SendMessage(narrow, SEGRATE_SET_COUNT, 2, 0);
    SendMessage(narrow, SEGRATE_SET_RANGE, 100 << 16 | 0, 0);
    SendMessage(narrow, SEGRATE_SET_VALUE, 3, 0);
    const HWND four = Bar(RECT{20, 180, 420, 240}, 0x2);
    SendMessage(four, SEGRATE_SET_COUNT, 4, 0);
    SendMessage(four, SEGRATE_SET_RANGE, 100 << 16 | 0, 2);
    SendMessage(four, SEGRATE_SET_VALUE, 85, 2);
    SendMessage(four, SEGRATE_SET_COLOR, SysPixelIndex[SYSPIXEL_GRAY], 3);
    Pump();
    const POINT at = ScreenPoint(0, 0);
    ov_test::ExpectMatchesGolden("segrate", ScreenSurface,
                                 RECT{at.x, at.y, at.x + 440, at.y + 260});
}

} // namespace
