// The live view's keys per preview mode, its digit entry and its timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/camera/ptz_panel.h"
#include "app/core/alarm_window.h"
#include "app/core/camera_hooks.h"
#include "app/core/live_view_mouse.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "base/seam.h"
#include "live_view_fixture.h"
#include "login_script.h"
#include "main_menu_script.h"
#include "ov/keyboard.h"
#include "ov/timer.h"
#include "popup_answer.h"
#include "sim/device.h"

namespace {

using live_view_test::LiveViewTest;

// Runs the live view on a private copy of the device abilities, so a test changes a limit or flag
// by writing to custom_ and the next key already sees it. The base TearDown points g_dev_ability
// back to the saved record.
class LiveViewKeysTest : public LiveViewTest {
  protected:
    void SetUp() override {
        LiveViewTest::SetUp();
        // Must follow the base SetUp, which fills saved_, and precede Create, so the start-up runs
        // on the copy as well. With the flags at 0, the shortcut keys are off until a test turns
        // them on.
        custom_ = *saved_;
        custom_.preview_key_flags = 0;
        g_dev_ability = &custom_;
        Create();
        // The digit entry and the seam counts live outside the fixture. They are cleared after
        // Create, so that neither an earlier test nor the start-up shows up in a test's counts.
        digit_entry_reset(live_);
        set_display_login(2, 0, 1); // the administrator
        ResetSeamCalls();
    }
    void TearDown() override {
        OutputSwitchAllowed = 1;
        LiveViewTest::TearDown();
    }
    // Calls the key handler directly instead of going through the event queue, so its effects can
    // be checked as soon as it returns. Display 2 is the main display here, 1 the auxiliary one.
    void Key(int key, int display = 2) { preview_on_key(display, live_, key); }
};

// One row of the key table: the state set up before a single key press, and how often the watched
// effect must follow.
struct KeyCase {
    const char* name;
    int mode;
    uint32_t flags;
    bool quick_menu;
    int key;
    const char* seam; // the call the key must make, or must not make (count 0);
                      // kDigitEntry: the key presses the digit entry counted;
                      // kMainMenu: the main menus opened;
                      // kPtzStatus: PTZ status windows left open
    int count;
};
// The loop tells these markers from seam names by comparing pointers, not text. A row must
// therefore use the constant itself; an equal literal could have another address and be looked up
// as a seam name.
constexpr const char* kDigitEntry = "digit entry";
constexpr const char* kMainMenu = "the main menu";
constexpr const char* kPtzStatus = "the PTZ status window";

// Presses one key per row in a fresh state. Several rows differ from a neighbour in one condition
// only: left with flags 0 must open the manual menu 0 times, with flags 8 once.
TEST_F(LiveViewKeysTest, KeyTableByPreviewMode) {
    const std::vector<KeyCase> cases = {
        {"playback key in live view", PREVIEW_MODE_LIVE, 0, false, SCANCODE_NVR_PLAYBACK,
         "playback_enter", 1},
        // The PTZ key has no channel, so no panel opens.
        {"PTZ key in live view", PREVIEW_MODE_LIVE, 0, false, SCANCODE_NVR_PTZ, kPtzStatus, 0},
        {"record key in live view", PREVIEW_MODE_LIVE, 0, false, SCANCODE_NVR_RECORD,
         "manualmenu_open", 1},
        // The manual menu opens only from the live view.
        {"record key in zoom", PREVIEW_MODE_ZOOM, 0, false, SCANCODE_NVR_RECORD, "manualmenu_open",
         0},
        {"record key in the colour panel", PREVIEW_MODE_COLOR_PANEL, 0, false, SCANCODE_NVR_RECORD,
         "manualmenu_open", 0},
        {"playback key in zoom", PREVIEW_MODE_ZOOM, 0, false, SCANCODE_NVR_PLAYBACK,
         "playback_enter", 0},
        {"area drawing drops keys", PREVIEW_MODE_AREA_DRAWING, 0, false, SCANCODE_NVR_RECORD,
         "manualmenu_open", 0},
        {"quick menu lets only Esc through", PREVIEW_MODE_LIVE, 0, true, SCANCODE_NVR_PLAYBACK,
         "playback_enter", 0},
        {"left without the shortcut flag", PREVIEW_MODE_LIVE, 0, false, SCANCODE_CURSORBLOCKLEFT,
         "manualmenu_open", 0},
        {"left with the shortcut flag", PREVIEW_MODE_LIVE, 8, false, SCANCODE_CURSORBLOCKLEFT,
         "manualmenu_open", 1},
        {"down with the shortcut flag", PREVIEW_MODE_LIVE, 8, false, SCANCODE_CURSORBLOCKDOWN,
         "playback_enter", 1},
        {"PTZ mode keeps arrows for the panel", PREVIEW_MODE_SELECTING, 8, false,
         SCANCODE_CURSORBLOCKLEFT, "manualmenu_permission", 0},
        {"PTZ mode keeps other keys too", PREVIEW_MODE_SELECTING, 0, false, SCANCODE_NVR_RECORD,
         "manualmenu_permission", 0},
        {"PTZ mode lets digits through", PREVIEW_MODE_SELECTING, 0, false, SCANCODE_NVR_DIGIT_FIRST,
         kDigitEntry, 1},
        {"digit in live view", PREVIEW_MODE_LIVE, 0, false, SCANCODE_NVR_PAD_DIGIT_FIRST,
         kDigitEntry, 1},
        {"digit in zoom", PREVIEW_MODE_ZOOM, 0, false, SCANCODE_NVR_DIGIT_FIRST, kDigitEntry, 0},
        {"playback gets the key first", PREVIEW_MODE_PLAYBACK, 0, false, SCANCODE_NVR_RECORD,
         "playback_on_key", 1},
        {"menu key opens the main menu", PREVIEW_MODE_LIVE, 0, false, SCANCODE_NVR_MENU, kMainMenu,
         1},
        {"menu key outside live view", PREVIEW_MODE_ZOOM, 0, false, SCANCODE_NVR_MENU, kMainMenu,
         0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.preview_key_flags = c.flags;
        set_preview_mode(2, c.mode);
        live_view_state_of(2).quick_menu_shown = c.quick_menu ? 1 : 0;
        // Counts are cleared for each row, so c.count is what this one key caused and not a
        // running total.
        counted_frames::Reset();
        // Made before the key press, since it has to be in place when the key opens the menu, and
        // gone again at the end of the row.
        login_test::MainMenuAnswer menu;
        Key(c.key);
        // Picks where the effect is read: the digit entry's own counter, the menus opened, whether
        // a PTZ status window exists (1 or 0), or else the calls counted under the seam's name.
        const int seen = c.seam == kDigitEntry  ? digit_entry_values().key_count
                         : c.seam == kMainMenu  ? menu.Opened()
                         : c.seam == kPtzStatus ? IsWindow(ptzstatus_window(2))
                                                : counted_frames::Calls(c.seam);
        EXPECT_EQ(seen, c.count);
        // A quick menu left shown would swallow the next row's key, and a digit left over would
        // add to its key count.
        live_view_state_of(2).quick_menu_shown = 0;
        digit_entry_reset(live_);
    }
    // The last row leaves the display in zoom mode; the view goes back to live before it is
    // closed.
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

// The same key on display 2 opens the main menu in the table above. Here a login prompt is ruled
// out too, since the menu might otherwise be held up behind one.
TEST_F(LiveViewKeysTest, MenuKeyOnTheAuxiliaryDisplayDoesNothing) {
    login_test::LoginAnswer login;
    login_test::MainMenuAnswer menu;
    Key(SCANCODE_NVR_MENU, 1);
    EXPECT_EQ(login.Answered(), 0);
    EXPECT_EQ(menu.Opened(), 0);
}

// The first digit key stands for 1, so one press leaves 1 collected and the timer running. Enter
// must undo both: a timer left behind would fire later on an entry that is already over.
TEST_F(LiveViewKeysTest, ANonDigitKeyCancelsARunningDigitEntry) {
    Key(SCANCODE_NVR_DIGIT_FIRST);
    EXPECT_EQ(digit_entry_values().keys[kDigitFamilyPanel], 1);
    EXPECT_TRUE(IsTimerInstalled(live_, kDigitEntryTimer));
    Key(SCANCODE_ENTER);
    EXPECT_EQ(digit_entry_values().keys[kDigitFamilyPanel], kDigitEntryIdle);
    EXPECT_FALSE(IsTimerInstalled(live_, kDigitEntryTimer));
}

TEST_F(LiveViewKeysTest, ACompleteNumberGoesToItsChannel) {
    // With 16 channels a number has two digits, so 1 and then 2 complete 1 * 10 + 2 = 12 at once,
    // without waiting for the timer.
    custom_.analog_channels = 16;
    set_preview_mode(2, PREVIEW_MODE_SELECTING);
    Key(SCANCODE_NVR_DIGIT_FIRST);
    Key(SCANCODE_NVR_DIGIT_FIRST + 1);
    EXPECT_EQ(ptzplay_channel(), 12);
    // The entry is idle again after the jump, so the next digit starts a new number instead of
    // extending 12.
    EXPECT_EQ(digit_entry_values().done, 0);
    EXPECT_EQ(digit_entry_values().value, kDigitEntryIdle);
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewKeysTest, TheOutputChoiceOnlyTestsThatTheChannelExists) {
    custom_.analog_channels = 16;
    set_preview_mode(2, PREVIEW_MODE_SELECTING);
    const int before = ptzplay_channel();
    digit_entry_values().output_select_entry = 1;
    // 9999 is beyond the 16 channels: the call returns 0 and the output choice stays open for
    // another number.
    EXPECT_EQ(digit_entry_go_to_channel(live_, 9999), 0);
    EXPECT_EQ(digit_entry_values().output_select_entry, 1);
    // Takes a channel other than the current one, so that an unchanged PTZ channel afterwards
    // proves the number was only tested and not passed on.
    EXPECT_EQ(digit_entry_go_to_channel(live_, before == 5 ? 6 : 5), 1);
    EXPECT_EQ(digit_entry_values().output_select_entry, 0);
    EXPECT_EQ(ptzplay_channel(), before); // no pane or panel takes it
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewKeysTest, TheDigitTimerTakesTheCollectedNumber) {
    custom_.analog_channels = 16;
    set_preview_mode(2, PREVIEW_MODE_SELECTING);
    // A lone 3 could still become a longer number, so it is held until the timer ends the wait.
    Key(SCANCODE_NVR_DIGIT_FIRST + 2);
    EXPECT_TRUE(IsTimerInstalled(live_, kDigitEntryTimer));
    // The tick is delivered by hand; the clock does not move. It must stop the timer, clear the
    // entry and go to channel 3.
    preview_on_timer(2, live_, kDigitEntryTimer);
    EXPECT_FALSE(IsTimerInstalled(live_, kDigitEntryTimer));
    EXPECT_EQ(digit_entry_values().keys[kDigitFamilyPanel], kDigitEntryIdle);
    EXPECT_EQ(ptzplay_channel(), 3);
    set_preview_mode(2, PREVIEW_MODE_LIVE);
}

// Slot n's countdown runs on timer kLoginLockoutTimerFirst + n, also while no
// login dialog is open.
TEST_F(LiveViewKeysTest, LockOutTimersReachTheLoginCountdown) {
    reset_login_locks();
    for (int slot : {0, 5, 6}) {
        // Slots 0 and 5 each get a tick, slot 6 gets none. Its count staying at 10 shows that a
        // tick reaches its own slot alone.
        login_lock_of(slot)->locked = 1;
        login_lock_of(slot)->elapsed = 10;
    }
    preview_on_timer(2, live_, kLoginLockoutTimerFirst);
    preview_on_timer(2, live_, kLoginLockoutTimerFirst + 5);
    // One below the first lock-out timer, to test the lower end of the range: slot 0 must end at
    // 11, not 12.
    preview_on_timer(2, live_, kLoginLockoutTimerFirst - 1);
    EXPECT_EQ(login_lock_of(0)->elapsed, 11);
    EXPECT_EQ(login_lock_of(5)->elapsed, 11);
    EXPECT_EQ(login_lock_of(6)->elapsed, 10);
    reset_login_locks();
}

// Each arrow shifts the zoom region by 8 pixels sideways or 2 up or down, without resizing it,
// until it meets the overview's edge.
TEST_F(LiveViewKeysTest, ArrowsMoveTheZoomRegionInsideTheOverview) {
    set_selected_channel(1, 2);
    start_digital_zoom(2);
    const RECT start = live_view_drag().zoom_region;
    struct Step {
        int key, dx, dy;
    };
    for (const Step& s :
         {Step{SCANCODE_CURSORBLOCKLEFT, -8, 0}, Step{SCANCODE_CURSORBLOCKRIGHT, 8, 0},
          Step{SCANCODE_CURSORBLOCKUP, 0, -2}, Step{SCANCODE_CURSORBLOCKDOWN, 0, 2}}) {
        // Read again for each key, because the region stays where the previous arrow put it. Left
        // comes before right and up before down, so the second of each pair has room to move back.
        const RECT before = live_view_drag().zoom_region;
        Key(s.key);
        const RECT r = live_view_drag().zoom_region;
        EXPECT_EQ(r.left - before.left, s.dx) << s.key;
        EXPECT_EQ(r.top - before.top, s.dy) << s.key;
        EXPECT_EQ(r.right - r.left, start.right - start.left);
    }
    // 100 presses ask for 800 pixels, far more than there is room for; the left edge must stop at
    // 1024 * 3 / 4 = 768.
    for (int i = 0; i < 100; ++i)
        Key(SCANCODE_CURSORBLOCKLEFT);
    EXPECT_EQ(live_view_drag().zoom_region.left, 1024 * 3 / 4);
    // 200 presses ask for 400 pixels downwards, and the bottom edge must stop at 768.
    for (int i = 0; i < 200; ++i)
        Key(SCANCODE_CURSORBLOCKDOWN);
    EXPECT_EQ(live_view_drag().zoom_region.bottom, 768);
    Key(SCANCODE_ESCAPE);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
}

TEST_F(LiveViewKeysTest, EscTwiceWithinTheWaitAsksForTheOutputSwitch) {
    custom_.preview_key_flags = kPreviewKeyShortcuts;
    // One output: Esc arms nothing.
    Key(SCANCODE_ESCAPE);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    // The output count is read at each Esc. With two outputs the first Esc switches nothing yet:
    // it only marks the wait and starts its timer.
    custom_.gui_on = 2;
    Key(SCANCODE_ESCAPE);
    EXPECT_EQ(live_view_values().esc_switch_pending, 1);
    EXPECT_TRUE(IsTimerInstalled(live_, kEscSwitchTimer));
    // Another key ends the wait.
    Key(SCANCODE_ENTER);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kEscSwitchTimer));
    // So does the timer.
    Key(SCANCODE_ESCAPE);
    preview_on_timer(2, live_, kEscSwitchTimer);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kEscSwitchTimer));
    // A second Esc in time asks; with the second output gone meanwhile the
    // answer is no, without a box.
    const int main = MainDisplayIndex;
    Key(SCANCODE_ESCAPE);
    // The count drops between the two presses, so the second Esc ends the wait but finds nothing
    // to switch to, and the main display stays the same.
    custom_.gui_on = 1;
    Key(SCANCODE_ESCAPE);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kEscSwitchTimer));
    EXPECT_EQ(MainDisplayIndex, main);
}

// Flags and outputs are set so that Esc would otherwise start the output switch wait. No wait
// pending afterwards shows that hiding the menu used up the key.
TEST_F(LiveViewKeysTest, EscWithTheQuickMenuShownHidesIt) {
    custom_.preview_key_flags = kPreviewKeyShortcuts;
    custom_.gui_on = 2;
    live_view_state_of(2).quick_menu_shown = 1;
    Key(SCANCODE_ESCAPE);
    EXPECT_EQ(live_view_state_of(2).quick_menu_shown, 0);
    EXPECT_EQ(live_view_values().esc_switch_pending, 0);
}

// The alarm key opens the alarm window only when the settings' event hint is
// on and its box is shown on the display.
TEST_F(LiveViewKeysTest, TheAlarmKeyFollowsTheEventHint) {
    const int savedShown = HintShownFlags[0];
    struct Case {
        uint8_t flag;
        // The four combinations of hint and box; only 1 and 1 together give an alarm window.
        int shown;
        int alarms;
    } const cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.shown));
        output_config settings{};
        // Reads the whole record first, so that writing it back changes the event hint and nothing
        // else.
        sim_get_output_config(0, &settings);
        settings.event_hint = c.flag;
        sim_set_output_config(0, &settings);
        HintShownFlags[0] = c.shown;
        popup_test::PopupAnswer<alarmexception_window> alarm;
        Key(SCANCODE_NVR_ALARM);
        EXPECT_EQ(alarm.Opened(), c.alarms);
    }
    output_config settings{};
    sim_get_output_config(0, &settings);
    settings.event_hint = 0;
    sim_set_output_config(0, &settings);
    HintShownFlags[0] = savedShown;
}

// In PTZ mode a digit chooses a channel unless the panel claims the digits.
int g_claims = 0;
TEST_F(LiveViewKeysTest, PtzModeDigitsHonourThePanelsClaim) {
    const camera_hooks* saved = &area_camera();
    // A copy of the current hooks with one entry replaced, so the other camera calls work as
    // before. It is local to this test, which is why the saved hooks go back at the end.
    camera_hooks claiming = *saved;
    // The lambda captures nothing and reads g_claims at each call, so the loop can change the
    // answer without setting the hooks again.
    claiming.ptz_panel_claims_digits = [] { return g_claims; };
    set_camera_hooks(&claiming);
    set_preview_mode(2, PREVIEW_MODE_SELECTING);
    for (int claims : {0, 1}) {
        SCOPED_TRACE(claims);
        g_claims = claims;
        digit_entry_reset(live_);
        Key(SCANCODE_NVR_DIGIT_FIRST);
        // A claimed digit never reaches the digit entry, so its count stays 0; an unclaimed one
        // counts 1.
        EXPECT_EQ(digit_entry_values().key_count, claims ? 0 : 1);
    }
    digit_entry_reset(live_);
    set_preview_mode(2, PREVIEW_MODE_LIVE);
    set_camera_hooks(saved);
}

} // namespace
