// The live view's keys per preview mode, its digit entry and its timers.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/live_view_mouse.h"
#include "app/core/live_view_panes.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "live_view_fixture.h"
#include "ov/timer.h"

namespace {

using live_view_test::LiveViewTest;

int TwoOutputs() {
    return 2;
}
int OneOutput() {
    return 1;
}

class LiveViewKeysTest : public LiveViewTest {
  protected:
    void SetUp() override {
        LiveViewTest::SetUp();
        custom_ = *saved_;
        custom_.preview_key_flags = 0;
        g_dev_ability = &custom_;
        Create();
        digit_entry_values() = digit_entry_state{};
        ResetSeamCalls();
    }
    void TearDown() override {
        SetDisplayDeviceServices({OneOutput});
        OutputSwitchAllowed = 1;
        LiveViewTest::TearDown();
    }
    void Key(int key, int display = 2) { preview_on_key(display, live_, key); }
};

struct KeyCase {
    const char* name;
    int mode;
    uint32_t flags;
    bool quick_menu;
    int key;
    const char* seam; // the call the key must make, or must not make (count 0)
    int count;
};

TEST_F(LiveViewKeysTest, KeyTableByPreviewMode) {
    const std::vector<KeyCase> cases = {
        {"playback key in live view", PREVIEW_MODE_LIVE, 0, false, 150, "preview_playback_shortcut",
         1},
        {"PTZ key in live view", PREVIEW_MODE_LIVE, 0, false, 152, "preview_ptz_shortcut", 1},
        {"record key in live view", PREVIEW_MODE_LIVE, 0, false, 151, "preview_open_manual_item",
         1},
        {"record key in zoom", PREVIEW_MODE_ZOOM, 0, false, 151, "preview_open_manual_item", 1},
        {"record key in the colour panel", PREVIEW_MODE_COLOR_PANEL, 0, false, 151,
         "preview_open_manual_item", 1},
        {"playback key in zoom", PREVIEW_MODE_ZOOM, 0, false, 150, "preview_playback_shortcut", 0},
        {"area drawing drops keys", PREVIEW_MODE_AREA_DRAWING, 0, false, 151,
         "preview_open_manual_item", 0},
        {"quick menu lets only Esc through", PREVIEW_MODE_LIVE, 0, true, 150,
         "preview_playback_shortcut", 0},
        {"left without the shortcut flag", PREVIEW_MODE_LIVE, 0, false, 105,
         "preview_open_manual_item", 0},
        {"left with the shortcut flag", PREVIEW_MODE_LIVE, 8, false, 105,
         "preview_open_manual_item", 1},
        {"down with the shortcut flag", PREVIEW_MODE_LIVE, 8, false, 108,
         "preview_playback_shortcut", 1},
        {"PTZ mode keeps arrows for the panel", PREVIEW_MODE_SELECTING, 8, false, 105,
         "preview_open_manual_item", 0},
        {"PTZ mode keeps other keys too", PREVIEW_MODE_SELECTING, 0, false, 151,
         "preview_open_manual_item", 0},
        {"PTZ mode lets digits through", PREVIEW_MODE_SELECTING, 0, false, 131,
         "digit_entry_on_key", 1},
        {"digit in live view", PREVIEW_MODE_LIVE, 0, false, 194, "digit_entry_on_key", 1},
        {"digit in zoom", PREVIEW_MODE_ZOOM, 0, false, 131, "digit_entry_on_key", 0},
        {"playback gets the key first", PREVIEW_MODE_PLAYBACK, 0, false, 151, "playback_on_key", 1},
        {"then the table", PREVIEW_MODE_PLAYBACK, 0, false, 151, "preview_open_manual_item", 1},
        {"menu key asks for a login", PREVIEW_MODE_LIVE, 0, false, 127, "login_open", 1},
        {"menu key outside live view", PREVIEW_MODE_ZOOM, 0, false, 127, "login_open", 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.preview_key_flags = c.flags;
        set_preview_mode(2, c.mode);
        live_view_state_of(2).quick_menu_shown = c.quick_menu ? 1 : 0;
        ResetSeamCalls();
        Key(c.key);
        EXPECT_EQ(SeamCalls(c.seam), c.count);
        live_view_state_of(2).quick_menu_shown = 0;
        digit_entry_values() = digit_entry_state{};
    }
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewKeysTest, MenuKeyOnTheAuxiliaryDisplayDoesNothing) {
    Key(127, 1);
    EXPECT_EQ(SeamCalls("login_open"), 0);
    EXPECT_EQ(SeamCalls("mainmenu_open"), 0);
}

TEST_F(LiveViewKeysTest, ANonDigitKeyCancelsARunningDigitEntry) {
    digit_entry_values().keys[0] = 3;
    Key(131);
    EXPECT_EQ(digit_entry_values().keys[0], 3);
    EXPECT_EQ(SeamCalls("digit_entry_reset"), 0);
    Key(28);
    EXPECT_EQ(digit_entry_values().keys[0], kDigitEntryIdle);
    EXPECT_EQ(SeamCalls("digit_entry_reset"), 1);
}

TEST_F(LiveViewKeysTest, ACompleteNumberGoesToItsChannel) {
    digit_entry_values().done = 1;
    digit_entry_values().value = 2;
    Key(132);
    EXPECT_EQ(SeamCalls("digit_entry_select_ptz_channel"), 1);
    EXPECT_EQ(digit_entry_values().done, 0);
    EXPECT_EQ(digit_entry_values().value, 0);
}

TEST_F(LiveViewKeysTest, TheOutputChoiceOnlyTestsThatTheChannelExists) {
    digit_entry_values().output_select_entry = 1;
    EXPECT_EQ(digit_entry_go_to_channel(live_, 9999), 0);
    EXPECT_EQ(digit_entry_values().output_select_entry, 1);
    EXPECT_EQ(digit_entry_go_to_channel(live_, 1), 1);
    EXPECT_EQ(digit_entry_values().output_select_entry, 0);
    EXPECT_EQ(SeamCalls("digit_entry_select_ptz_channel"), 0);
}

TEST_F(LiveViewKeysTest, TheDigitTimerTakesTheCollectedNumber) {
    digit_entry_values().keys[0] = 1;
    digit_entry_values().value = 1;
    SetTimer(live_, kDigitEntryTimer, 10);
    preview_on_timer(2, live_, kDigitEntryTimer);
    EXPECT_FALSE(IsTimerInstalled(live_, kDigitEntryTimer));
    EXPECT_EQ(digit_entry_values().keys[0], kDigitEntryIdle);
    EXPECT_EQ(SeamCalls("digit_entry_select_ptz_channel"), 1);
}

TEST_F(LiveViewKeysTest, LockOutTimersReachTheLoginCountdown) {
    preview_on_timer(2, live_, kLoginLockoutTimerFirst);
    preview_on_timer(2, live_, kLoginLockoutTimerFirst + 5);
    preview_on_timer(2, live_, kLoginLockoutTimerFirst - 1);
    EXPECT_EQ(SeamCalls("login_lockout_tick"), 2);
}

TEST_F(LiveViewKeysTest, ArrowsMoveTheZoomRegionInsideTheOverview) {
    set_selected_channel(1, 2);
    start_digital_zoom(2);
    const RECT start = live_view_drag().zoom_region;
    struct Step {
        int key, dx, dy;
    };
    for (const Step& s : {Step{105, -8, 0}, Step{106, 8, 0}, Step{103, 0, -2}, Step{108, 0, 2}}) {
        const RECT before = live_view_drag().zoom_region;
        Key(s.key);
        const RECT r = live_view_drag().zoom_region;
        EXPECT_EQ(r.left - before.left, s.dx) << s.key;
        EXPECT_EQ(r.top - before.top, s.dy) << s.key;
        EXPECT_EQ(r.right - r.left, start.right - start.left);
    }
    for (int i = 0; i < 100; ++i)
        Key(105);
    EXPECT_EQ(live_view_drag().zoom_region.left, 1024 * 3 / 4);
    for (int i = 0; i < 200; ++i)
        Key(108);
    EXPECT_EQ(live_view_drag().zoom_region.bottom, 768);
    Key(1);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewKeysTest, EscTwiceWithinTheWaitAsksForTheOutputSwitch) {
    custom_.preview_key_flags = kPreviewKeyShortcuts;
    // One output: Esc arms nothing.
    Key(1);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    SetDisplayDeviceServices({TwoOutputs});
    Key(1);
    EXPECT_EQ(live_view_values().esc_switch_pending, 1);
    EXPECT_TRUE(IsTimerInstalled(live_, kEscSwitchTimer));
    // Another key ends the wait.
    Key(28);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kEscSwitchTimer));
    // So does the timer.
    Key(1);
    preview_on_timer(2, live_, kEscSwitchTimer);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kEscSwitchTimer));
    // A second Esc in time asks; with switching barred the answer is no.
    OutputSwitchAllowed = 0;
    const int main = MainDisplayIndex;
    Key(1);
    Key(1);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kEscSwitchTimer));
    EXPECT_EQ(MainDisplayIndex, main);
}

TEST_F(LiveViewKeysTest, EscWithTheQuickMenuShownHidesIt) {
    custom_.preview_key_flags = kPreviewKeyShortcuts;
    SetDisplayDeviceServices({TwoOutputs});
    live_view_state_of(2).quick_menu_shown = 1;
    Key(1);
    EXPECT_EQ(live_view_state_of(2).quick_menu_shown, 0);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
}

} // namespace
