// The screen layouts of the live view: the right-click menu's divisions,
// previous and next screen and single channels, and the channel keys, go to
// the video layer (the simulated recorder), which keeps them; the live view
// shows its panes as a recorder without cameras does, and a press focuses
// the pane under the pointer for the quick menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/live_view_panes.h"
#include "app/core/right_menu.h"
#include "gui/kernel/display_state.h"
#include "ov/cursor.h"
#include "live_view_fixture.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "sim/device.h"
#include "support/golden.h"

namespace {

using live_view_test::LiveViewTest;

// The layout command of the right-click menu that shows panes panes.
int DivisionCommand(int panes) {
    for (const screen_division_mode& m : screen_division_modes)
        if (m.panes == panes) return kCmdDivisionBase + m.index;
    return 0;
}

class LayoutTest : public LiveViewTest {
  protected:
    void TearDown() override {
        LiveViewTest::TearDown();
        sim_set_language_id(1);
    }
    static preview_layout Layout() {
        preview_layout l{};
        EXPECT_EQ(sim_get_preview_layout(MainDisplayIndex, &l), 0);
        return l;
    }
    void Command(int command) {
        SendMessage(live_, WMSG_COMMAND, static_cast<WPARAM>(command), 0);
        live_view_test::Pump(live_);
    }
    // A front-panel channel key, taken once the digit entry's pause is over.
    void ChannelKey(int channel) {
        SendMessage(live_, WMSG_KEY_DOWN, SCANCODE_NVR_DIGIT_FIRST + channel - 1, 0);
        ASSERT_TRUE(ov_test::Advance(kDigitEntryInterval * 100 + 100));
    }
    void Press(int x, int y) {
        ASSERT_TRUE(ov_test::Advance(ov_test::SingleClickGapMs()));
        live_view_test::MouseMove(live_, x, y);
        live_view_test::MouseButton(live_, true, x, y, SDL_BUTTON_LEFT);
        live_view_test::MouseButton(live_, false, x, y, SDL_BUTTON_LEFT);
    }
};

// The model recorder has 12 channels and offers 4, 6, 8 and 9 panes.
TEST_F(LayoutTest, TheMenusLayoutsAndTheChannelKeysReachTheVideoLayer) {
    Create();
    struct Step {
        const char* what;
        int command; // 0: the channel key of channel
        int channel;
        int panes, first;
    } const steps[] = {
        {"4 screens", DivisionCommand(4), 0, 4, 1},
        {"next screen", kCmdNextScreen, 0, 4, 5},
        {"next screen", kCmdNextScreen, 0, 4, 9},
        {"next screen after the last", kCmdNextScreen, 0, 4, 1},
        {"previous screen before the first", kCmdPrevScreen, 0, 4, 9},
        {"9 screens keep the page of the first channel", DivisionCommand(9), 0, 9, 1},
        {"next screen", kCmdNextScreen, 0, 9, 10},
        {"6 screens", DivisionCommand(6), 0, 6, 7},
        {"single screen, camera 7", kCmdChannelBase + 7, 0, 1, 7},
        {"previous screen alone", kCmdPrevScreen, 0, 1, 6},
        {"8 screens", DivisionCommand(8), 0, 8, 1},
        {"the channel key of channel 3", 0, 3, 1, 3},
        {"a division the model does not offer", DivisionCommand(16), 0, 1, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.command)
            Command(s.command);
        else
            ChannelKey(s.channel);
        const preview_layout l = Layout();
        EXPECT_EQ(l.panes, s.panes);
        EXPECT_EQ(l.first_channel, s.first);
        EXPECT_EQ(preview_pane_count(MainDisplayIndex), s.panes);
    }
}

// A press focuses the pane under it: the quick menu belongs to that pane and
// its channel; an empty pane takes no quick menu.
TEST_F(LayoutTest, APressFocusesThePaneUnderItForTheQuickMenu) {
    Create();
    Command(DivisionCommand(4));
    struct Case {
        const char* what;
        int x, y;
        int focusChannel;
        RECT pane;
        bool quickMenu;
    } const cases[] = {
        {"the lower right pane", 800, 600, 4, {512, 384, 1024, 768}, true},
        {"the upper left pane", 100, 100, 1, {0, 0, 512, 384}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.x, c.y);
        EXPECT_EQ(get_focus_pane_channel(MainDisplayIndex), c.focusChannel);
        const RECT rc = focused_pane_rect(MainDisplayIndex);
        EXPECT_EQ(rc.left, c.pane.left);
        EXPECT_EQ(rc.top, c.pane.top);
        EXPECT_EQ(live_view_state_of(MainDisplayIndex).quick_menu_shown != 0, c.quickMenu);
        RECT pane{}, menu{};
        ASSERT_EQ(compute_left_menu_rect(&pane, &menu), 0);
        EXPECT_EQ(pane.left, c.pane.left);
        EXPECT_EQ(pane.top, c.pane.top);
    }
    // Nine panes from channel 10: 10 to 12, then empty panes.
    Command(DivisionCommand(9));
    Command(kCmdNextScreen);
    Press(100, 100);
    EXPECT_EQ(get_focus_pane_channel(MainDisplayIndex), 10);
    Press(512, 384);
    EXPECT_EQ(get_focus_pane_channel(MainDisplayIndex), -2);
    EXPECT_EQ(live_view_state_of(MainDisplayIndex).quick_menu_shown, 0);
}

// Six panes as a recorder without cameras shows them: each framed, with its
// camera's name and the "no video" picture and notice.
TEST_F(LayoutTest, SixPanesLookLikeARecordersInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "live_view_six_panes_en"}, {2, "live_view_six_panes_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (IsWindow(live_)) Close();
        sim_reset_preview_layouts();
        ASSERT_EQ(sim_set_language_id(c.language), 0);
        RestartToolkit();
        reset_live_view_state(); // its pictures went with the toolkit
        Create();
        Command(DivisionCommand(6));
        Command(kCmdNextScreen); // channels 7 to 12: IP cameras 3 to 8
        ShowCursor(FALSE);
        ov_test::ExpectMatchesGolden(c.name, ScreenSurface, RECT{0, 0, 1024, 768}, {16, 64});
        ShowCursor(TRUE);
    }
}

} // namespace
