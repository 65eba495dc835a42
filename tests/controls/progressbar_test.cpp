// The progress bar: range, step and position rules with their
// notifications, the blocks and the continuous bar with its percentage.
#include "controls_fixture.h"
#include "ov/ctrl/progressbar.h"
#include "support/golden.h"

namespace {

using controls_test::Command;
using controls_test::Commands;
using controls_test::ControlsTest;

// Drives progress bar windows through messages and checks the answers, the notification codes and
// the colours on the screen. Each test makes its bars through the same fixture, sends a range,
// step or position, and pumps messages before notifications or pixels are compared. Expected
// colours come from the window's element settings and are brought to the same RGB form as the
// screen pixels. The last test compares a group of bars with a stored picture.
constexpr int kId = 61;

class ProgressBarTest : public ControlsTest {
  protected:
    HWND Bar(DWORD style, RECT rc) { return Make("progressbar", "", style, kId, rc); }
    // Pumps first so that queued notifications have arrived. The recorded commands stay in place,
    // so a test clears them itself before the part it measures.
    std::vector<int> Codes() {
        Pump();
        std::vector<int> out;
        for (const Command& c : Commands())
            out.push_back(c.code);
        return out;
    }
    uint32_t Pixel(HWND bar, int x, int y) {
        ClientToScreen(bar, &x, &y);
        return ScreenRGB(x, y);
    }
    // Packs the channels as 0xRRGGBB, the form compared with ScreenRGB, so the checks do not
    // depend on the display's pixel format.
    static uint32_t Rgb(DWORD pixel) {
        uint8_t r, g, b;
        Pixel2RGB(HDC_SCREEN, pixel, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }
};

TEST_F(ProgressBarTest, RangeStepAndPositionRules) {
    const HWND b = Bar(PROGRESS_STYLE_NOTIFY, RECT{20, 20, 424, 44});
    EXPECT_EQ(SendMessage(b, PROGRESS_SET_RANGE, 0, 0), -1);
    EXPECT_EQ(SendMessage(b, PROGRESS_SET_RANGE, 100, 0), 0);
    EXPECT_EQ(SendMessage(b, PROGRESS_SET_STEP, 101, 0), -1);
    EXPECT_EQ(SendMessage(b, PROGRESS_SET_STEP, 30, 0), 0);
    Commands().clear();
    // With limits 0 and 100 and a step of 30, 150 is clamped to 100 twice, -20 gives 80 without a
    // note, the step to 110 is clamped to 100, and -5 ends at 0: five messages, four notes.
    SendMessage(b, PROGRESS_SET_POS, 150, 0);
    SendMessage(b, PROGRESS_SET_POS, 150, 0); // moves, is clamped back, notifies again
    SendMessage(b, PROGRESS_DELTA_POS, -20, 0);
    SendMessage(b, PROGRESS_STEP_IT, 0, 0);
    SendMessage(b, PROGRESS_SET_POS, -5, 0);
    EXPECT_EQ(Codes(), (std::vector<int>{PROGRESS_NOTE_REACHED_MAX, PROGRESS_NOTE_REACHED_MAX,
                                         PROGRESS_NOTE_REACHED_MAX, PROGRESS_NOTE_REACHED_MIN}));
    // Without the notify style nothing is said.
    const HWND quiet = Bar(0, RECT{20, 60, 424, 84});
    Commands().clear();
    SendMessage(quiet, PROGRESS_SET_POS, 100, 0);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(SendMessage(quiet, WMSG_GET_TEXT_LENGTH, 0, 0), -1);
}

TEST_F(ProgressBarTest, BlocksFillFromTheStart) {
    struct Case {
        const char* what;
        int width, range, position;
        // Two pixels are kept free on each side, so 404 leaves 400 for twenty blocks of 20, and
        // position 50 of 100 fills ten. With range 3, 300 pixels make three blocks of 100, two of
        // them filled.
        int blocks, size; // filled blocks and their advance
    } cases[] = {
        {"twenty blocks of 20 pixels", 404, 100, 50, 10, 20},
        {"single units for a range of 3", 304, 3, 2, 2, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND b = Bar(0, RECT{20, 20, 20 + c.width, 44});
        SendMessage(b, PROGRESS_SET_RANGE, 0, c.range);
        SendMessage(b, PROGRESS_SET_POS, c.position, 0);
        Pump();
        const uint32_t bar = Rgb(GetWindowElementColorEx(b, WEC_BKC_CONTROL_SELECTED));
        const uint32_t empty = Rgb(GetWindowElementColorEx(b, WEC_BKC_CONTROL_DISABLED));
        const int y = 12;
        for (int i = 0; i < c.blocks; ++i) {
            const int x = 2 + i * c.size;
            EXPECT_EQ(Pixel(b, x + 1, y), bar) << "block " << i;
            EXPECT_EQ(Pixel(b, x + c.size - 2, y), bar) << "block " << i;
            // The last pixel of each advance is the gap: a block of 20 starting at 2 is filled at
            // 3 and at 20 but empty at 21.
            EXPECT_EQ(Pixel(b, x + c.size - 1, y), empty) << "gap after block " << i;
        }
        EXPECT_EQ(Pixel(b, 2 + c.blocks * c.size + 2, y), empty)
            << "nothing after the filled blocks";
        DestroyWindow(b);
    }
}

TEST_F(ProgressBarTest, SmallBlocksBecomeAContinuousBar) {
    // 60 pixels for 20 blocks: 3 pixels each, too small.
    const HWND b = Bar(PROGRESS_STYLE_NO_TEXT, RECT{20, 20, 84, 44});
    SendMessage(b, PROGRESS_SET_POS, 50, 0);
    Pump();
    const uint32_t bar = Rgb(GetWindowElementColorEx(b, WEC_BKC_CONTROL_SELECTED));
    const uint32_t empty = Rgb(GetWindowElementColorEx(b, WEC_BKC_CONTROL_DISABLED));
    // Position 50 fills 30 of the 60 inner pixels, from 2 to 31. Without text, no percentage
    // covers the sampled row.
    for (int x = 3; x < 32; ++x)
        EXPECT_EQ(Pixel(b, x, 12), bar) << x;
    for (int x = 33; x < 60; ++x)
        EXPECT_EQ(Pixel(b, x, 12), empty) << x;
}

TEST_F(ProgressBarTest, ABarColourOfTheWindowWinsOverTheAccent) {
    const HWND b = Bar(PROGRESS_STYLE_NO_TEXT, RECT{20, 20, 84, 44});
    const DWORD own = RGB2Pixel(HDC_SCREEN, 0x3F, 0xB9, 0x50);
    SetWindowElementColorEx(b, WEC_BKC_CONTROL_HILITE, own);
    SendMessage(b, PROGRESS_SET_POS, 50, 0);
    InvalidateRect(b, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(b, 10, 12), Rgb(own));
}

TEST_F(ProgressBarTest, EveryLookMatchesItsPicture) {
    struct Case {
        DWORD style;
        RECT rc;
        int position;
    } cases[] = {
        {0, {20, 20, 424, 44}, 50},
        {0, {20, 60, 84, 84}, 50}, // continuous with its text
        {0, {100, 60, 300, 84}, 73},
        {PROGRESS_STYLE_NO_TEXT, {320, 60, 380, 84}, 40},
        {PROGRESS_STYLE_VERTICAL, {440, 20, 464, 224}, 60},
        {PROGRESS_STYLE_VERTICAL, {480, 20, 496, 224}, 35},
    };
    // The bars are not destroyed here, because one picture has to show them all together.
    for (const Case& c : cases) {
        const HWND b = Bar(c.style, c.rc);
        SendMessage(b, PROGRESS_SET_POS, c.position, 0);
    }
    Pump();
    const POINT at = ScreenPoint(0, 0);
    ov_test::ExpectMatchesGolden("progressbar", ScreenSurface,
                                 RECT{at.x, at.y, at.x + 520, at.y + 240});
}

} // namespace
