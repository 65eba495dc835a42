// The digit entry, a typed channel number reaching the PTZ panel, the
// playback, PTZ and menu shortcuts, the idle handlers, the output-switch
// question and the facts pages ask for. Boxes are answered by script; the
// frames are counted (counted_frames.h) and the playback is the seam that
// stands in for it, and a test swaps in its own frame source where it needs a
// refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/camera/ptz_panel.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/right_menu.h"
#include "app/core/stand_in.h"
#include "app/core/status_windows.h"
#include "base/display_model.h"
#include "base/seam.h"
#include "counted_frames.h"
#include "live_view_fixture.h"
#include "login_script.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "sim/device.h"
#include "support/box_script.h"
#include "support/wiring.h"

namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::PostNextStep;
using dialogs_test::Seen;
using dialogs_test::Steps;

// Calls the live view's key, timer, shortcut and idle functions directly on a host window and
// checks the boxes, logins, frames and state that result. The fixture starts from an administrator
// login, live view mode and counted frames; a test then narrows one condition to provoke a
// refusal. Boxes and logins come up inside the call under test, so their answers are set up before
// it. Display, live view and digit entry state is global, which is why it is reset both before and
// after a test.
constexpr int kNoResult = kDigitEntryIdle;

class ShortcutsTest : public BoxScriptTest {
  protected:
    // The login follows the reset of the display states, so that reset cannot undo it. Clearing
    // the seam calls comes last, so nothing done during set-up counts in a test.
    void SetUp() override {
        BoxScriptTest::SetUp();
        display_ = CurrentDisplayIndex;
        reset_display_states();
        reset_live_view_state();
        ptzplay_reset_state();
        digit_entry_reset(host_);
        UseChannels(20, 0);
        // With no capability bits set, panel key 140 counts as the digit 0 and not as the number
        // 10.
        custom_.preview_key_flags = 0;
        set_display_login(display_, 0, 1); // the administrator
        counted_frames::Install();
        ResetSeamCalls();
    }
    void TearDown() override {
        // The stand-ins the frames' seams opened go with the test.
        for (const char* key : {"win_backup", "win_vcasearch", "win_manual", "win_disk",
                                "win_record", "win_system", "win_maintenance", "win_playback"}) {
            const HWND w = stand_in_window(key);
            if (IsMainWindow(w)) SendMessage(w, WMSG_CLOSE, 0, 0);
        }
        digit_entry_reset(host_);
        ov_test::WireAllServices(); // back to the frames the areas registered
        reset_preview_popups();
        // Undoes UseRestrictedUser, which writes slot 1 of the simulated recorder.
        sim_set_user_record(1, nullptr);
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    // A user in slot 1 with exactly these rights words on no channel.
    void UseRestrictedUser() {
        // The empty braces zero the record, so only the name is filled in and no right is granted.
        // The tests that expect the permission box depend on this.
        user_record user{};
        snprintf(user.name, sizeof user.name, "%s", "guest");
        ASSERT_EQ(sim_set_user_record(1, &user), 0);
        set_display_login(display_, 1, 2);
    }
    // The keys take the same path as on the live view, so the preview mode decides what a finished
    // number does. A number left short stays pending on the digit timer.
    void Keys(const std::vector<int>& keys) {
        for (int key : keys)
            preview_on_key(display_, host_, key);
    }
    // Runs f with the next box answered by letter (0: Esc); what it showed.
    template <typename F> Seen Answered(int letter, F f) {
        // The answer is queued before f runs, because the box opens inside f. If no box comes up,
        // shown stays false, which the tests use to prove that a call was silent.
        Seen* seen = Expect(letter);
        f();
        Drain();
        return *seen;
    }

    // CameraOpen checks the flag of MainDisplayIndex while the shortcut is given this display, so
    // the two must be the same.
    int display_ = 0;
};

// ---- The digit entry.

struct EntryCase {
    const char* name;
    uint32_t flags;
    // The length at which a number is complete. The cases use 2 and 3, and 4 as a length the entry
    // refuses.
    int digits;
    // A panel key's number is its scancode less 130, a remote key's its scancode less 193: 133 is
    // 3, 142 is 12 and 196 is 3. The exceptions are 140, which gives 0 unless the capability makes
    // it 10, and 203, the remote 0.
    std::vector<int> keys;
    // kNoResult marks a key after which the entry has no finished number to hand over.
    std::vector<int> results; // per key
    int value;                // the last value afterwards
    bool timer;               // the one-second wait still runs
};

// Two cases show when earlier digits are dropped. With 131 then 144 the second key is already a
// whole number, so the result is 14 and not 114. With 131 then 196 the panel's 1 is discarded
// because the remote's 3 begins a new entry, and the timer keeps running for it.
TEST_F(ShortcutsTest, DigitEntryCollectsNumbersPerKeyFamily) {
    const std::vector<EntryCase> cases = {
        {"1 then 2 completes at two keys", 0, 2, {131, 132}, {kNoResult, 12}, 12, false},
        {"with three digits it waits", 0, 3, {131, 132}, {kNoResult, kNoResult}, 12, true},
        {"the third key completes", 0, 3, {131, 132, 133}, {kNoResult, kNoResult, 123}, 123, false},
        {"a panel key above 10 completes at once", 0, 2, {142}, {12}, 12, false},
        {"a panel 10 starts with 0", 0, 2, {140, 133}, {kNoResult, 3}, 3, false},
        {"unless the capability makes it 10", kPreviewKeyTenIsTen, 2, {140}, {10}, 10, false},
        {"the capability's other bits leave it 0",
         ~kPreviewKeyTenIsTen,
         2,
         {140, 133},
         {kNoResult, 3},
         3,
         false},
        {"a second key above 10 replaces the value", 0, 3, {131, 144}, {kNoResult, 14}, 14, false},
        {"remote digits", 0, 2, {194, 195}, {kNoResult, 12}, 12, false},
        {"remote 0 then 7", 0, 2, {203, 200}, {kNoResult, 7}, 7, false},
        {"another family restarts the entry", 0, 2, {131, 196}, {kNoResult, kNoResult}, 3, true},
        {"a non-digit key is not counted", 0, 2, {28, 131}, {kNoResult, kNoResult}, 1, true},
        {"four digits are refused", 0, 4, {131}, {kNoResult}, kDigitEntryIdle, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.preview_key_flags = c.flags;
        // Without this reset, digits left pending by the previous case would lead the next number.
        digit_entry_reset(host_);
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(digit_entry_on_key(host_, c.keys[i], c.digits), c.results[i]) << i;
        // The stored value can be ahead of the returned one: 1 and 2 with three digits return no
        // result, yet 12 is already stored for the timer to use.
        EXPECT_EQ(digit_entry_values().value, c.value);
        EXPECT_EQ(IsTimerInstalled(host_, kDigitEntryTimer) != 0, c.timer);
    }
    digit_entry_reset(host_);
    EXPECT_FALSE(IsTimerInstalled(host_, kDigitEntryTimer));
    EXPECT_EQ(digit_entry_values().keys[0], kDigitEntryIdle);
    EXPECT_EQ(digit_entry_values().key_count, 0);
}

// The collecting step is called directly, so nothing takes the finished number away between keys.
// Appending forty nines without a bound would run far past the range of an int; the value has to
// stay positive and below a million instead.
TEST_F(ShortcutsTest, KeysAfterACompleteNumberNeverOverflow) {
    for (int i = 0; i < 40; ++i)
        digit_entry_collect(host_, 139, 3);
    EXPECT_EQ(digit_entry_values().done, 1);
    EXPECT_GT(digit_entry_values().value, 0);
    EXPECT_LT(digit_entry_values().value, 1000000);
}

// ---- A typed number on the live view.

TEST_F(ShortcutsTest, ATypedNumberInPtzModeSwitchesThePanelsChannel) {
    set_preview_mode(display_, PREVIEW_MODE_SELECTING);
    // The digits 1 and 5 make 15, which completes at the second key, so the panel switches without
    // waiting and no timer is left.
    Keys({SCANCODE_NVR_DIGIT_FIRST, SCANCODE_NVR_DIGIT_FIRST + 4});
    EXPECT_EQ(ptzplay_channel(), 15);
    EXPECT_FALSE(IsTimerInstalled(host_, kDigitEntryTimer));
    // One key and the pause.
    Keys({SCANCODE_NVR_DIGIT_FIRST + 2});
    EXPECT_TRUE(IsTimerInstalled(host_, kDigitEntryTimer));
    // The timer handler is called by hand instead of waiting out the second. It takes the lone 3
    // as the whole number and then clears the entry for the next one.
    preview_on_timer(display_, host_, kDigitEntryTimer);
    EXPECT_EQ(ptzplay_channel(), 3);
    EXPECT_EQ(digit_entry_values().keys[0], kDigitEntryIdle);
}

// The keys spell 17, 99, 99 and 12. The same 99 is tried in both modes because a missing channel
// is reported in live view too, whereas 12 exists and live view has no use for it. In all four
// cases the PTZ panel's channel must stay as it was.
TEST_F(ShortcutsTest, ATypedNumberTheRecorderCannotTakeShowsWhy) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> keys;
        const char* section;
        const char* key; // null: no box
    } const cases[] = {
        {"a channel past the PTZ limit",
         PREVIEW_MODE_SELECTING,
         {131, 137},
         "commons",
         "chan_not_sup"},
        {"a channel that does not exist",
         PREVIEW_MODE_SELECTING,
         {139, 139},
         "preview",
         "chanhint_notexist"},
        {"the same in live view", PREVIEW_MODE_LIVE, {139, 139}, "preview", "chanhint_notexist"},
        {"a good channel in live view goes nowhere",
         PREVIEW_MODE_LIVE,
         {131, 132},
         nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_preview_mode(display_, c.mode);
        const int before = ptzplay_channel();
        // Esc is queued even for the case that expects no box, so an unexpected box would be
        // answered and show up in seen.
        const Seen seen = Answered(0, [&] { Keys(c.keys); });
        EXPECT_EQ(seen.shown, c.key != nullptr);
        if (c.key) {
            EXPECT_EQ(seen.text, Caption(c.section, c.key));
        }
        EXPECT_EQ(ptzplay_channel(), before);
    }
}

TEST_F(ShortcutsTest, APtzNumberWithoutTheRightIsRefused) {
    UseRestrictedUser();
    set_preview_mode(display_, PREVIEW_MODE_SELECTING);
    const int before = ptzplay_channel();
    const Seen seen = Answered(0, [&] {
        // The digits give 12, which is below the 17 refused as past the PTZ limit, so the missing
        // right is what has to stop it.
        Keys({SCANCODE_NVR_DIGIT_FIRST, SCANCODE_NVR_DIGIT_FIRST + 1});
    });
    EXPECT_EQ(seen.text, Caption("commons", "permission"));
    EXPECT_EQ(ptzplay_channel(), before);
}

// ---- The PTZ shortcut.

TEST_F(ShortcutsTest, ThePtzShortcutOpensThePanelForAChannelItMaySteer) {
    bool opened = false;
    Steps().clear();
    // The step is posted to the host before the shortcut is called and runs while the panel is
    // open. It checks the panel and the mode from inside, then closes the panel, so the checks
    // after the call see the state left behind. The opened flag also proves that the step ran.
    Steps().push_back([&] {
        const HWND panel = get_ptz_panel_window();
        opened = IsMainWindow(panel);
        EXPECT_EQ(get_preview_mode(display_), PREVIEW_MODE_SELECTING);
        if (panel) SendMessage(panel, WMSG_CLOSE, 0, 0);
    });
    PostNextStep(host_);
    preview_ptz_shortcut(display_, host_, 3);
    EXPECT_TRUE(opened);
    EXPECT_EQ(ptzstatus_window(display_), HWND_INVALID);       // closed with the panel
    EXPECT_TRUE(IsMainWindow(get_left_menu_window(display_))); // no quick menu existed
    EXPECT_EQ(get_preview_mode(display_), PREVIEW_MODE_LIVE);
}

// Channels outside the range, here -1, 0 and 65, are dropped without a word. Channel 17 is in
// range but past the PTZ limit and gets a box, as does a missing right. In each case no status
// window may appear and the mode has to stay live view.
TEST_F(ShortcutsTest, ThePtzShortcutRefusesWhatItCannotOpen) {
    struct Case {
        const char* name;
        bool restricted;
        bool loggedIn;
        int channel;
        const char* key; // the box, or null
        int logins;
    } const cases[] = {
        {"no channel", false, true, -1, nullptr, 0},
        {"channel 0", false, true, 0, nullptr, 0},
        {"past the IP channels", false, true, 65, nullptr, 0},
        {"past the PTZ limit", false, true, 17, "chan_not_sup", 0},
        {"without the right", true, true, 3, "permission", 0},
        {"nobody logged in and the login cancelled", false, false, 3, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The administrator is logged in again first, because an earlier case may have left the
        // restricted user or nobody; the two lines below then override it where the case asks.
        set_display_login(display_, 0, 1);
        if (c.restricted) UseRestrictedUser();
        if (!c.loggedIn) set_display_login(display_, kNoUser, kNoUser);
        ResetSeamCalls();
        Seen seen;
        int logins = 0;
        if (c.loggedIn) {
            seen = Answered(0, [&] { preview_ptz_shortcut(display_, host_, c.channel); });
        } else {
            // This object has to exist before the call, since the login is asked for inside it.
            // Its count shows that exactly one login came up.
            login_test::LoginAnswer cancel;
            preview_ptz_shortcut(display_, host_, c.channel);
            logins = cancel.Answered();
        }
        EXPECT_EQ(seen.shown, c.key != nullptr);
        if (c.key) {
            EXPECT_EQ(seen.text, Caption("commons", c.key));
        }
        EXPECT_EQ(logins, c.logins);
        EXPECT_EQ(ptzstatus_window(display_), HWND_INVALID);
        EXPECT_EQ(get_preview_mode(display_), PREVIEW_MODE_LIVE);
    }
}

// The right-click menu's PTZ row opened beside the panes or on an empty one
// has no channel: after the login a box says why no panel opens.
TEST_F(ShortcutsTest, ThePtzRowWithoutAChannelSaysWhy) {
    // Both -2 for an empty pane and -1 for no pane lead to the same box. The last case has no
    // channel either, but the login comes first, and cancelling it ends the request.
    struct Case {
        const char* name;
        bool loggedIn;
        int channel;
        bool box;
        int logins;
    } const cases[] = {
        {"an empty pane", true, -2, true, 0},
        {"no pane", true, -1, true, 0},
        {"nobody logged in and the login cancelled", false, -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_display_login(display_, c.loggedIn ? 0 : kNoUser, c.loggedIn ? 1 : kNoUser);
        ResetSeamCalls();
        Seen seen;
        int logins = 0;
        if (c.loggedIn) {
            seen = Answered(0, [&] { rightmenu_open_ptz(display_, host_, c.channel); });
        } else {
            login_test::LoginAnswer cancel;
            rightmenu_open_ptz(display_, host_, c.channel);
            logins = cancel.Answered();
        }
        EXPECT_EQ(seen.shown, c.box);
        if (c.box) {
            EXPECT_EQ(seen.text, Caption("preview", "ptz_nochannel"));
        }
        EXPECT_EQ(logins, c.logins);
        EXPECT_EQ(ptzstatus_window(display_), HWND_INVALID);
    }
}

// ---- The playback shortcut.

TEST_F(ShortcutsTest, ThePlaybackShortcutEntersPlaybackWithTheRight) {
    // For the administrator, entering playback takes three calls: the old selection is cleared, a
    // time window is set and playback is entered, each once.
    preview_playback_shortcut(display_, host_, 2);
    EXPECT_EQ(counted_frames::Calls("playback_clear_selection"), 1);
    EXPECT_EQ(counted_frames::Calls("playback_set_time_window"), 1);
    EXPECT_EQ(counted_frames::Calls("playback_enter"), 1);

    UseRestrictedUser();
    // The counters are cleared because the run above already entered playback once; otherwise the
    // zero expected below could not hold.
    counted_frames::Reset();
    const Seen seen = Answered(0, [&] { preview_playback_shortcut(display_, host_, -1); });
    EXPECT_EQ(seen.text, Caption("commons", "permission"));
    EXPECT_EQ(counted_frames::Calls("playback_enter"), 0);

    set_display_login(display_, kNoUser, kNoUser);
    counted_frames::Reset();
    login_test::LoginAnswer cancel;
    // With nobody logged in the shortcut asks for a login before anything else can happen, and a
    // cancelled login must not enter playback.
    preview_playback_shortcut(display_, host_, -1);
    EXPECT_EQ(cancel.Answered(), 1);
    EXPECT_EQ(counted_frames::Calls("playback_enter"), 0);
}

// ---- The menu shortcuts.

struct FrameCase {
    const char* name;
    // The shortcuts share one signature of display, window and item, so a single loop can run
    // them.
    void (*shortcut)(int, HWND, int);
    // This and the frame below are the names under which counted_frames records the calls; they
    // must match its spelling, or the count read would be that of another name.
    const char* permission;
    const char* frame;
    int group; // the frame's group; -1 for playback, which is no frame
};

TEST_F(ShortcutsTest, MenuShortcutsOpenTheirFrameAtTheItem) {
    const std::vector<FrameCase> cases = {
        {"export", preview_open_export_item, "exportmenu_permission", "exportmenu_open",
         kGroupExport},
        {"VCA search", preview_open_vca_search_item, "vcasearchmenu_permission",
         "vcasearchmenu_open", kGroupVcaSearch},
        {"manual", preview_open_manual_item, "manualmenu_permission", "manualmenu_open",
         kGroupManual},
        {"disk", preview_open_disk_item, "diskmenu_permission", "diskmenu_open", kGroupDisk},
        {"record", preview_open_record_item, "recordmenu_permission", "recordmenu_open",
         kGroupRecord},
        {"system", preview_open_system_item, "systemmenu_permission", "systemmenu_open",
         kGroupSystem},
        {"maintenance", preview_open_maintenance_item, "maintenancemenu_permission",
         "maintenancemenu_open", kGroupMaintenance},
        {"playback", preview_open_playback_item, "playback_permission", "playback_open", -1},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Main display in live view: opened at the item, the flags back after.
        counted_frames::Reset();
        c.shortcut(display_, host_, 2);
        EXPECT_EQ(counted_frames::Calls(c.permission), 1);
        EXPECT_EQ(counted_frames::Calls(c.frame), 1);
        // The item arrives by two routes: it is kept in menu_direct_item, and a real frame also
        // reports it as its start. Playback has no group, so only the first is checked for it.
        EXPECT_EQ(live_view_values().menu_direct_item, 2);
        if (c.group >= 0) EXPECT_EQ(counted_frames::StartOf(c.group), 2);
        // The flag is up only while the frame is open, as CameraOpen checks further down, and has
        // to be down again once the shortcut returns.
        EXPECT_EQ(live_view_state_of(display_).menu_open_flag, 0);
        EXPECT_EQ(get_preview_mode(display_), PREVIEW_MODE_LIVE);
        // Another mode, or the auxiliary display: nothing.
        counted_frames::Reset();
        set_preview_mode(display_, PREVIEW_MODE_ZOOM);
        c.shortcut(display_, host_, 1);
        // The mode goes back to live view before the auxiliary display is tried, so that the
        // display alone is the reason for the second refusal. Neither attempt may even ask for the
        // permission.
        set_preview_mode(display_, PREVIEW_MODE_LIVE);
        c.shortcut(AuxDisplayIndex, host_, 1);
        EXPECT_EQ(counted_frames::Calls(c.permission), 0);
        EXPECT_EQ(counted_frames::Calls(c.frame), 0);
    }
}

// The camera frame as the camera area registers it, recorded.
int g_camera_asked = 0;
int g_camera_opened = 0;
// The answer -1 makes CameraPermission refuse; with any other value it passes the item through
// unchanged.
int g_camera_answer = 0;
int CameraPermission(HWND, int item) {
    ++g_camera_asked;
    return g_camera_answer == -1 ? -1 : item;
}
int CameraOpen(HWND, int) {
    ++g_camera_opened;
    // This runs while the frame is being opened, the one moment at which the flag can be seen set.
    EXPECT_EQ(live_view_state_of(MainDisplayIndex).menu_open_flag, 1);
    return 0;
}

// With answer 0 the frame is asked and opened once; with -1 it is asked but not opened. The menu
// flag has to be down afterwards on both paths, or a refusal would leave the display marked as
// having a menu open.
TEST_F(ShortcutsTest, TheCameraShortcutUsesTheRegisteredFrameAndHonoursARefusal) {
    struct Case {
        int answer;
        int opened;
    } const cases[] = {{0, 1}, {-1, 0}};
    for (const Case& c : cases) {
        set_menu_frame_source(kGroupCamera, menu_frame_source{CameraPermission, CameraOpen});
        g_camera_asked = g_camera_opened = 0;
        g_camera_answer = c.answer;
        preview_open_camera_item(display_, host_, 4);
        EXPECT_EQ(g_camera_asked, 1);
        EXPECT_EQ(g_camera_opened, c.opened);
        EXPECT_EQ(live_view_state_of(display_).menu_open_flag, 0);
    }
    // The program's own registration is the camera menu's.
    ov_test::WireAllServices();
}

// Item 9 belongs to no playback mode, so the shortcut has to give up after it has begun. Mode,
// menu flag and idle closing must all be back at their live view values, with idle closing on
// again.
TEST_F(ShortcutsTest, APlaybackItemWithoutAModeGivesTheLiveViewBack) {
    preview_open_playback_item(display_, host_, 9);
    EXPECT_EQ(counted_frames::Calls("playback_open"), 0);
    EXPECT_EQ(get_preview_mode(display_), PREVIEW_MODE_LIVE);
    EXPECT_EQ(live_view_state_of(display_).menu_open_flag, 0);
    EXPECT_EQ(get_idle_close_flag(display_), 1);
}

TEST_F(ShortcutsTest, TheSystemShortcutSavesALanguageChangeAndRestoresTheResolution) {
    // Both requests are left pending by hand, as if a language and a resolution change had just
    // been made; opening the system item has to use up both.
    live_view_values().language_changing_flag[kLanguageChangeRunning] = 1;
    live_view_values().resolution_restore_requested = 1;
    // The countdown opens over the display's live view, which this suite has
    // not (the countdown's own suite runs it): the request is used up.
    preview_open_system_item(display_, host_, 0);
    EXPECT_EQ(live_view_values().language_changing_flag[kLanguageChangeRunning], 0);
    EXPECT_EQ(live_view_values().resolution_restore_requested, 0);
    // Nothing pending: the language is not saved again.
    preview_open_system_item(display_, host_, 0);
}

// ---- Idle handling.

TEST_F(ShortcutsTest, IdleClearsAWaitingRepaintInEveryMode) {
    for (int mode : {PREVIEW_MODE_LIVE, PREVIEW_MODE_ZOOM, PREVIEW_MODE_SELECTING,
                     PREVIEW_MODE_AREA_DRAWING}) {
        SCOPED_TRACE(mode);
        set_preview_mode(display_, mode);
        live_view_drag().redraw_pending = 1;
        // The zoom drag and the area drawing are marked as running in all four modes, so a mode
        // whose repaint depends on one of them finds it set.
        live_view_drag().zoom_dragging = 1;
        smart_search_values().area_drawing = 1;
        // A step value of 2 must leave the request waiting, while 0 serves it. Checking both shows
        // that the step value, and not just any idle call, triggers the repaint.
        preview_on_idle(host_, 2); // not an idle step of its own
        EXPECT_EQ(live_view_drag().redraw_pending, 1);
        preview_on_idle(host_, 0);
        EXPECT_EQ(live_view_drag().redraw_pending, 0);
    }
    set_preview_mode(display_, PREVIEW_MODE_LIVE);
    reset_smart_search_state();
}

// The menu starts out shown in each case and is hidden only for live view on the current display.
// Zoom and playback keep it, and so does an idle call for the auxiliary display, although that one
// is in live view.
TEST_F(ShortcutsTest, DesktopIdleHidesTheQuickMenuOnlyInLiveView) {
    struct Case {
        int mode;
        bool current;
        int shownAfter;
    } const cases[] = {
        {PREVIEW_MODE_LIVE, true, 0},
        {PREVIEW_MODE_ZOOM, true, 1},
        {PREVIEW_MODE_PLAYBACK, true, 1},
        {PREVIEW_MODE_LIVE, false, 1},
    };
    for (const Case& c : cases) {
        const int display = c.current ? display_ : AuxDisplayIndex;
        set_preview_mode(display, c.mode);
        live_view_state_of(display).quick_menu_shown = 1;
        preview_on_desktop_idle(host_, display);
        EXPECT_EQ(live_view_state_of(display).quick_menu_shown, c.shownAfter)
            << c.mode << " " << c.current;
        // Both fields are put back by hand because the cases reuse the same displays.
        live_view_state_of(display).quick_menu_shown = 0;
        set_preview_mode(display, PREVIEW_MODE_LIVE);
    }
}

// ---- The output switch.

// A pop-up of the live view that counts the closes it is sent.
int g_popup_closes = 0;
// Swallowing the close keeps the panel's handle valid, so the same window serves both answers of
// the test below.
LRESULT PopupProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_CLOSE) {
        ++g_popup_closes;
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

TEST_F(ShortcutsTest, TheOutputSwitchAsksOnlyWithASecondOutput) {
    // Before gui_on is changed there is no second output to switch to, so the call returns 0
    // without asking.
    const Seen none = Answered('Y', [&] { EXPECT_EQ(confirm_output_switch(host_), 0); });
    EXPECT_FALSE(none.shown);

    custom_.gui_on = 2;
    const HWND panel = live_view_test::MakeHostedWindow(host_, PopupProc, RECT{600, 100, 900, 400});
    ASSERT_TRUE(IsMainWindow(panel));
    // The panel has to be registered and its mode set as well, so that the question finds it as
    // the pop-up in use.
    set_preview_popup_window(PREVIEW_MODE_COLOR_PANEL, panel);
    set_preview_mode(display_, PREVIEW_MODE_COLOR_PANEL);

    // Barring the switch is the desktop's business, not the question's.
    OutputSwitchAllowed = 0;
    struct Case {
        int letter;
        int result;
    } const cases[] = {{'Y', 1}, {'N', 0}};
    for (const Case& c : cases) {
        // The previous round hid the panel, so it is shown again; otherwise the hidden check would
        // pass without proving anything.
        ShowWindow(panel, SW_SHOW);
        g_popup_closes = 0;
        bool hiddenDuringBox = false;
        Seen* seen = Expect(c.letter);
        // This step goes in front of the scripted answer and so runs while the box is still open,
        // the only time at which hiding can be told apart from the close that follows.
        Steps().push_front([&] { hiddenDuringBox = !IsWindowVisible(panel); });
        EXPECT_EQ(confirm_output_switch(host_), c.result);
        Drain();
        EXPECT_TRUE(seen->shown);
        EXPECT_EQ(seen->text, Caption("preview", "outputswitch_hint"));
        EXPECT_TRUE(hiddenDuringBox);
        // The panel is sent one close whichever way the question is answered, so a No does not
        // bring it back.
        EXPECT_EQ(g_popup_closes, 1);
    }
    OutputSwitchAllowed = 1;
    set_preview_mode(display_, PREVIEW_MODE_LIVE);
    // The panel ignores WMSG_CLOSE, so it has to be destroyed directly.
    if (DestroyMainWindow(panel)) MainWindowThreadCleanup(panel);
}

TEST_F(ShortcutsTest, TheOutputSwitchAsksOverTheRunningPlayback) {
    custom_.gui_on = 2;
    // No playback really runs: the mode, the state and the window are set by hand to look like
    // one. The call is given the live view's window, yet the box has to come up over the playback
    // window.
    display_state& main = display_state_of(MainDisplayIndex);
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_PLAYBACK);
    main.playback_state = 1;
    main.playback_window = host_; // the box is looked for over the host
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    const Seen seen = Answered('N', [&] { EXPECT_EQ(confirm_output_switch(live), 0); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, Caption("preview", "outputswitch_hint"));
}

// ---- Facts pages ask for.

TEST(PageFacts, CharsetKindsVideoSizesAndThePlateOption) {
    struct Kind {
        // The value 22 occurs in both columns: as a charset it maps to kind 19, as a kind it is
        // the fallback that 5, 0 and -1 receive.
        int charset, kind;
    } const kinds[] = {{1, 17}, {17, 21}, {22, 19}, {23, 18}, {5, 22}, {0, 22}, {-1, 22}};
    for (const Kind& k : kinds)
        EXPECT_EQ(charset_to_input_kind(k.charset), k.kind) << k.charset;

    struct Size {
        // Displays 2 and 3 share the larger size, 0 and 1 the smaller.
        int display, width, height;
    } const sizes[] = {{2, 264, 200}, {3, 264, 200}, {0, 232, 192}, {1, 232, 192}};
    for (const Size& s : sizes) {
        int w = 0, h = 0;
        EXPECT_EQ(get_page_video_size(&w, &h, s.display), 0);
        EXPECT_EQ(w, s.width) << s.display;
        EXPECT_EQ(h, s.height) << s.display;
    }
    int h = 0;
    // A null pointer for one dimension is skipped and the other is still filled in; only when both
    // are null does the call fail with -1.
    EXPECT_EQ(get_page_video_size(nullptr, &h, 2), 0);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(get_page_video_size(nullptr, nullptr, 2), -1);

    // The ability record has to be loaded before it is copied through g_dev_ability, so a failure
    // here ends the test.
    ASSERT_EQ(zaduv_get_dev_ability(), 0);
    const dev_ability* saved = g_dev_ability;
    dev_ability custom = *saved;
    // The global now points at a local copy, so the recorder's own record stays unchanged. It must
    // be pointed back before the test returns, or it would dangle; an ASSERT that left early in
    // between would skip that.
    g_dev_ability = &custom;
    const int language = SystemInfo.language;
    struct Plate {
        uint32_t features;
        int language, enabled;
    } const plates[] = {{SIM_FEATURE_PLATES, 2, 1}, {SIM_FEATURE_PLATES, 1, 0}, {0, 2, 0}};
    // The option needs the plates feature and language 2 together: the feature with language 1
    // gives 0, and so does language 2 without the feature.
    for (const Plate& p : plates) {
        custom.features1 = p.features;
        SystemInfo.language = p.language;
        EXPECT_EQ(is_plate_extra_option_enabled(), p.enabled) << p.features << " " << p.language;
    }
    SystemInfo.language = language;
    g_dev_ability = saved;
}

} // namespace
