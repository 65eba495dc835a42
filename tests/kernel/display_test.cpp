/*
 * Checks the screen geometry and the switching between outputs. A display's index and the video
 * standard stored in its settings entry decide its extent and vertical scaling, and the
 * style-based scaling takes the display from CurrentDisplayIndex. All of this is global state, so
 * the fixture starts each of its tests with display 2 as current and main and display 1 as
 * auxiliary, and puts the settings and flags back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/kernel/display_state.h"
#include "gui/kernel/refresh.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = DisplaySettings;
        CurrentDisplayIndex = 2;
        MainDisplayIndex = 2;
        AuxDisplayIndex = 1;
    }
    void TearDown() override {
        DisplaySettings = saved;
        CurrentDisplayIndex = 2;
        OutputSwitchReady = 0;
        DisplayReadyFlag = 1;
        HintShownFlags[0] = HintShownFlags[1] = 0;
    }
    // Each display has a 32-byte entry, so display 1's standard lies 32 bytes after display 0's.
    static void SetVideoStandard(int display, uint8_t standard) {
        DisplaySettings.bytes[kSettingsDisplayEntry + display * 32 + kSettingsVideoStandard] =
            standard;
    }
    DisplaySettingsRecord saved;
};

TEST_F(DisplayTest, ScreenExtentPerDisplayIndex) {
    struct Case {
        int display;
        uint8_t standard;
        int w, h;
    };
    // Displays 2 and 3 ignore the standard. The others are 704 wide, and 480 high with standard 1
    // or 576 with 0 and 2.
    for (Case c :
         {Case{2, 0, 1024, 768}, Case{3, 1, 1024, 768}, Case{1, 0, 704, 576}, Case{1, 1, 704, 480},
          Case{1, 2, 704, 576}, Case{4, 1, 704, 480}, Case{0, 0, 704, 576}}) {
        SetVideoStandard(c.display, c.standard);
        int w = 0, h = 0;
        GetScreenExtentEx(c.display, &w, &h);
        EXPECT_EQ(w, c.w) << c.display;
        EXPECT_EQ(h, c.h) << c.display;
        SetVideoStandard(c.display, 0);
    }
}

TEST_F(DisplayTest, DesignScalingRoundsHalfUp) {
    struct Case {
        int display;
        uint8_t standard;
        int value, scaled;
    };
    // With standard 0, display 1 scales by 576/480 = 1.2: 479 gives 574.8, rounded to 575. For -10
    // the product is -12, and adding a half and cutting toward zero gives -11. Standard 1 and
    // display 2 leave values unchanged.
    for (Case c : {Case{1, 0, 479, 575}, Case{1, 0, 240, 288}, Case{1, 0, 100, 120},
                   Case{1, 1, 479, 479}, Case{2, 0, 767, 767}, Case{1, 0, -10, -11}}) {
        SetVideoStandard(1, c.standard);
        int y = c.value;
        EXPECT_EQ(ScaleDesignY(&y, nullptr, c.display), 0);
        EXPECT_EQ(y, c.scaled) << c.value;
    }
    int x = 703;
    ScaleDesignX(&x, nullptr, 1);
    EXPECT_EQ(x, 703) << "the horizontal factor is 1 everywhere";
    EXPECT_EQ(ScaleDesignY(nullptr, nullptr, 1), -1);
}

TEST_F(DisplayTest, ScaleByStyleUsesTheCurrentDisplay) {
    CurrentDisplayIndex = 1;
    int x = 10, y = 240, w = 50, h = 100;
    ScaleDesignRectByStyle(WEXSTYLE_SCALE_Y | WEXSTYLE_SCALE_H, &x, &y, &w, &h);
    EXPECT_EQ(y, 288);
    EXPECT_EQ(h, 120);
    y = 240;
    ScaleDesignRectByStyle(WEXSTYLE_SCALE_X, &x, &y, &w, &h);
    EXPECT_EQ(y, 240);
}

TEST_F(DisplayTest, PixelAlignment) {
    struct Case {
        int x, y, w, h, align;
        int rx, ry, rw, rh, result;
    };
    // Horizontally the edges widen to multiples of align, vertically to even numbers: x 5 to 15
    // becomes 0 to 16, y 3 to 7 becomes 2 to 8. A negative origin moves to 0 without shortening
    // the size, the screen edge cuts the rest, and an empty result answers 0.
    const std::vector<Case> cases = {
        {5, 3, 10, 4, 8, 0, 2, 16, 6, 1},
        {-4, -4, 10, 10, 8, 0, 0, 16, 10, 1},
        {1100, 10, 10, 10, 8, 1024, 10, 0, 10, 0},
        {1020, 760, 40, 40, 8, 1016, 760, 8, 8, 1},
        {8, 8, 0, 0, 8, 8, 8, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(SetPixelAlign(2, &x, &y, &w, &h, c.align), c.result) << c.x << "," << c.y;
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.rx, c.ry, c.rw, c.rh}));
    }
}

TEST_F(DisplayTest, MenuAlphaAndHintBoxes) {
    // The alpha keeps only its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(RefreshMenuAlpha(300), 44);
    EXPECT_EQ(MenuTransparencyRecords[1].alpha, 44);
    EXPECT_EQ(MenuTransparencyRecords[0].changed[2], 1);

    RECT rc;
    EXPECT_EQ(GetEventHintRect(2, &rc), 0);
    EXPECT_EQ(rc.right, 0);
    HintShownFlags[0] = HintShownFlags[1] = 1;
    orvl_get_menu_hint_rect(2, &rc);
    EXPECT_EQ(rc.top, 768 - 84);
    // The answer is the hint's top edge, 556 on a display 576 high; with no hint shown or no
    // rectangle given it is 0.
    EXPECT_EQ(GetEventHintRect(1, &rc), 576 - 20);
    EXPECT_EQ(rc.left, 72);
    EXPECT_EQ(GetEventHintRect(1, nullptr), 0);
}

TEST_F(DisplayTest, OutputSwitchSwapsTheCurrentDisplay) {
    DisplayReadyFlag = 0;
    OutputSwitchReady = 1;
    SwitchDispDev();
    EXPECT_EQ(CurrentDisplayIndex, 2) << "refused while the desktop is not ready";

    DisplayReadyFlag = 1;
    SwitchDispDev();
    EXPECT_EQ(CurrentDisplayIndex, 1);
    // While display 1 is current its refresh area is 1024 by 768, not its own 704 by 576 extent.
    RECT rc = GetRefreshRect(1);
    EXPECT_EQ(rc.right, 1024);
    EXPECT_EQ(rc.bottom, 768);
    SwitchDispDev();
    EXPECT_EQ(CurrentDisplayIndex, 2);

    OutputSwitchAllowed = 0;
    SwitchDispDev();
    EXPECT_EQ(CurrentDisplayIndex, 2) << "not allowed: nothing switches";
    // TearDown does not reset this flag, so it must be set back here or later switches would be
    // refused.
    OutputSwitchAllowed = 1;
}

TEST_F(DisplayTest, PendingSwitchRunsOnTheNextTick) {
    OutputSwitchReady = 1;
    SetOutputSwitchPending();
    HandleRefreshMsgs();
    EXPECT_EQ(CurrentDisplayIndex, 1);
    EXPECT_EQ(OutputSwitchPending.load(), 0);
    // The first tick used up the request; if it were still pending, this one would switch back to
    // 2.
    HandleRefreshMsgs();
    EXPECT_EQ(CurrentDisplayIndex, 1);
}

TEST(DisplayIndexes, OutputKinds) {
    for (int d : {2, 3})
        EXPECT_EQ(IsAuxOutput(d), 0);
    for (int d : {0, 1, 4, -1})
        EXPECT_EQ(IsAuxOutput(d), 1);
    // One byte per pixel answers 16, not 8; 3 and 4 give the plain product.
    EXPECT_EQ(GetBitsPerPixelForBytes(1), 16);
    EXPECT_EQ(GetBitsPerPixelForBytes(3), 24);
    EXPECT_EQ(GetBitsPerPixelForBytes(4), 32);
}

} // namespace
