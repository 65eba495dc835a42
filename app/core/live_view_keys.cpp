// The live view's front-panel and remote keys, its digit entry and its
// timers. A key passes a filter first (a running digit entry, a pending
// second Esc, the display's preview mode, a shown quick menu) and then the
// key table below.
#include "app/common/message_box.h"
#include "app/core/alarm_window.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_mouse.h"
#include "app/core/live_view_panes.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/main_menu.h"
#include "app/core/playback_hooks.h"
#include "app/core/quick_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "sim/device.h"

namespace {

// The display index that asks only whether a channel exists.
constexpr int kAnyDisplay = 4;

// Without a device ability record this answers false, which turns off the Esc output switch and
// the arrow shortcuts.
bool ShortcutKeys() {
    return g_dev_ability && (g_dev_ability->preview_key_flags & kPreviewKeyShortcuts);
}

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// Analog and IP channels share one numbering here: 16 analog and 8 IP channels give 24. No ability
// record gives 0, so a range check against it accepts no channel.
int ChannelCount() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

void SetArrow() {
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// The two key families keep separate entry states, and one of them being busy is enough.
// preview_on_key uses this to drop a half-typed number when some other key arrives.
bool DigitEntryRunning() {
    const digit_entry_state& e = digit_entry_values();
    return e.keys[kDigitFamilyPanel] != kDigitEntryIdle ||
           e.keys[kDigitFamilyRemote] != kDigitEntryIdle;
}

// A box over the live view; in PTZ mode the panel steps aside while it shows.
void ShowBox(int display, HWND window, const char* section, const char* key) {
    const HWND panel = area_camera().ptz_panel_window();
    // The answer is kept for both halves of the function, so a panel disabled before the box is
    // enabled again after it even if the preview mode has changed in between.
    const bool ptz = get_preview_mode(display) == PREVIEW_MODE_SELECTING && IsWindow(panel);
    if (ptz) {
        EnableWindow(panel, FALSE);
        SendMessage(panel, kMsgPtzHidePanel, 0, 0);
    }
    show_msg_box(window, section, key, static_cast<int>(MSGBOX_ICON_INFO));
    if (ptz) {
        EnableWindow(panel, TRUE);
        SendMessage(panel, kMsgPtzShowPanel, 0, 0);
    }
}

void HideQuickMenuByEsc(int display, HWND window) {
    hide_quick_menu(window);
    SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, 0, 0);
    leftmenu_clear_capture(get_left_menu_window(display));
    // The login is checked again with the user handle the display already holds, as the
    // right-click path does when it closes the menu.
    revalidate_display_login(display, display_state_of(display).user_handle);
    SetArrow();
}

// First Esc arms a one-second wait; a second one inside it offers to move
// the menus to the other output.
void EscSwitch(HWND window) {
    live_view_shared& v = live_view_values();
    if (!v.esc_switch_pending) {
        // With fewer than two GUI outputs, or no main output, nothing is armed and Esc has no
        // effect here.
        if (HasTwoGuiOutputs() && HasMainOutput()) {
            v.esc_switch_pending = 1;
            SetTimer(window, kEscSwitchTimer, kEscSwitchInterval);
        }
        return;
    }
    // The timer and the flag are cleared before the question is asked. Whatever the answer, the
    // next Esc starts a new wait, and an old timer cannot end it early.
    KillTimer(window, kEscSwitchTimer);
    v.esc_switch_pending = 0;
    if (confirm_output_switch(window)) SwitchDispDev();
}

void OnEsc(int display, HWND window, int mode) {
    switch (mode) {
        case PREVIEW_MODE_ZOOM:
            end_preview_zoom(display, window);
            break;
        case PREVIEW_MODE_LIVE:
            // A shown quick menu takes the Esc for itself. That press does not arm the output
            // switch, so closing the menu and then switching outputs takes three presses.
            if (live_view_state_of(display).quick_menu_shown)
                HideQuickMenuByEsc(display, window);
            else if (ShortcutKeys())
                EscSwitch(window);
            break;
        case PREVIEW_MODE_COLOR_PANEL:
        case PREVIEW_MODE_COPY_DIALOG: {
            const HWND popup = preview_popup_window(mode);
            if (IsWindow(popup)) SendMessage(popup, WMSG_CLOSE, 0, 0);
            break;
        }
        default:
            break;
    }
}

void MoveZoomRegion(int display, HWND window, int dx, int dy) {
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    live_view_drag_state& d = live_view_drag();
    // The moved region replaces the stored one, so repeated key presses add up. The display's
    // present extent is passed with the step, and the zoom box is then repainted at once instead
    // of waiting for the idle handler.
    d.zoom_region = move_zoom_region(d.zoom_region, dx, dy, width, height);
    RECT box{};
    get_zoom_box(display, &box);
    PrevInvalidateRect(window, &box, TRUE);
}

void OnDigitKey(HWND window, int key) {
    digit_entry_on_key(window, key, kLiveViewDigits);
    // Until the entry is done the digits just collect. A number left short is finished by
    // kDigitEntryTimer in preview_on_timer, which takes the same reset and go-to steps.
    if (!digit_entry_values().done) return;
    // The value is copied out before the reset, which ends the entry that holds it.
    const int channel = digit_entry_values().value;
    digit_entry_reset(window);
    digit_entry_go_to_channel(window, channel);
}

void KeyTable(int display, HWND window, int key) {
    // The mode is read once, after RouteByMode has run, so the table works with the state that the
    // filter left behind.
    const int mode = get_preview_mode(display);
    const bool live = mode == PREVIEW_MODE_LIVE;
    live_view_shared& v = live_view_values();
    switch (key) {
        case SCANCODE_ESCAPE:
            OnEsc(display, window, mode);
            return;
        case SCANCODE_ENTER:
            if (live) refresh_display_context(display);
            return;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKDOWN:
            if (mode == PREVIEW_MODE_ZOOM) {
                // Screen y grows downwards, so the up key is the negative step. The left key is
                // negative for x in the same way.
                const int dy = key == SCANCODE_CURSORBLOCKUP ? -kZoomKeyStepY : kZoomKeyStepY;
                MoveZoomRegion(display, window, 0, dy);
            } else if (live && key == SCANCODE_CURSORBLOCKDOWN && ShortcutKeys()) {
                preview_playback_shortcut(display, window, -1);
            }
            return;
        case SCANCODE_CURSORBLOCKLEFT:
        case SCANCODE_CURSORBLOCKRIGHT:
            if (mode == PREVIEW_MODE_ZOOM) {
                const int dx = key == SCANCODE_CURSORBLOCKLEFT ? -kZoomKeyStepX : kZoomKeyStepX;
                MoveZoomRegion(display, window, dx, 0);
            } else if (live && key == SCANCODE_CURSORBLOCKLEFT && ShortcutKeys()) {
                // The direct item is set back to 0 before the manual page opens, just as the
                // record key does below.
                v.menu_direct_item = 0;
                preview_open_manual_item(display, window, 0);
            }
            return;
        case SCANCODE_NVR_MENU:
            // The mode is asked for again after ensure_login, because the display may have left
            // live mode while the login was going on. The main menu opens just when both checks
            // find it live.
            if (live && display == MainDisplayIndex && ensure_login(window) &&
                get_preview_mode(display) == PREVIEW_MODE_LIVE)
                mainmenu_open(window);
            return;
        case SCANCODE_NVR_PLAYBACK:
            if (live) preview_playback_shortcut(display, window, -1);
            return;
        case SCANCODE_NVR_RECORD:
            // There is no live test on this key, so it acts in each mode whose keys RouteByMode
            // lets through, including zoom.
            v.menu_direct_item = 0;
            preview_open_manual_item(display, window, 0);
            return;
        case SCANCODE_NVR_PTZ:
            if (live) preview_ptz_shortcut(display, window, -1);
            return;
        case SCANCODE_NVR_ALARM:
            if (live && preview_event_hint_on(display)) {
                // The rectangle starts at zero, so a hint that has been given no position keeps
                // top at 0 and the key does not open the alarm window.
                RECT hint{0, 0, 0, 0};
                GetEventHintRect(display, &hint);
                if (hint.top > 0) alarmexception_create(window, static_cast<WPARAM>(-1));
            }
            return;
        default:
            break;
    }
    // Digits count in live mode and in PTZ mode. In zoom, for example, they fall out of the table
    // without starting an entry.
    if (is_digit_key(key) && (live || mode == PREVIEW_MODE_SELECTING)) OnDigitKey(window, key);
}

// True when the key goes on to the key table.
bool RouteByMode(int display, HWND window, int key) {
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_LIVE:
            // A key in live mode takes the pane buttons off even if a shown quick menu then keeps
            // that key from the table.
            hide_pane_buttons(window);
            return true;
        case PREVIEW_MODE_PLAYBACK: {
            playback_view_state s{};
            area_playback().get_view_state(display, &s);
            // In this playback mode the keys stop here. Esc closes the instant window and the
            // others are dropped.
            if (s.mode == 1) {
                if (key == SCANCODE_ESCAPE) {
                    // The close mark is set before the message, since SendMessage returns only
                    // after the window has handled WMSG_CLOSE.
                    area_playback().set_instant_close(display);
                    const HWND instant = area_playback().instant_window(display);
                    if (IsWindow(instant)) SendMessage(instant, WMSG_CLOSE, 0, 0);
                }
                return false;
            }
            // The playback sees the key first, and the key still goes on to the table, where the
            // cases that need live mode ignore it.
            area_playback().on_key(display, window, key);
            return true;
        }
        case PREVIEW_MODE_SELECTING: {
            const int phase = area_camera().ptz_rect_phase();
            // An area that does not say claims no digit keys for its panel.
            const auto claims = area_camera().ptz_panel_claims_digits;
            const bool panelTakesDigits = claims && claims() != 0;
            // In phases 0 and 3 a digit goes on to the channel entry unless the panel claims it.
            // In phase 1 or 2 the same digit goes to the panel, as do keys that are not digits in
            // each phase.
            if (is_digit_key(key) && (phase == 0 || phase == 3) && !panelTakesDigits) return true;
            const HWND panel = area_camera().ptz_panel_window();
            if (IsWindow(panel)) area_camera().ptz_panel_key(panel, key);
            return false;
        }
        case PREVIEW_MODE_AREA_DRAWING:
            return false;
        default:
            return true;
    }
}

} // namespace

extern "C" {

void preview_on_key(int display, HWND window, int key) {
    // This runs before the routing, so a key that is later swallowed still cancels the number
    // being typed.
    if (DigitEntryRunning() && !is_digit_key(key)) digit_entry_reset(window);
    live_view_shared& v = live_view_values();
    // The two Esc presses must follow each other directly. Esc, Enter, Esc leaves the second Esc
    // arming a new wait instead of asking about the switch.
    if (ShortcutKeys() && key != SCANCODE_ESCAPE && v.esc_switch_pending) {
        KillTimer(window, kEscSwitchTimer);
        v.esc_switch_pending = 0;
    }
    if (!RouteByMode(display, window, key)) return;
    // While the quick menu is up, Esc is the one key that reaches the table, where OnEsc closes
    // the menu in live mode.
    if (live_view_state_of(display).quick_menu_shown && key != SCANCODE_ESCAPE) return;
    KeyTable(display, window, key);
}

void preview_on_timer(int display, HWND window, int id) {
    if (id == kDigitEntryTimer) {
        // Stopping the timer first makes it fire once per entry. The number typed so far is then
        // used as it stands, so 1 followed by a pause goes to channel 1.
        KillTimer(window, kDigitEntryTimer);
        const int channel = digit_entry_values().value;
        digit_entry_reset(window);
        digit_entry_go_to_channel(window, channel);
    } else if (id == kEscSwitchTimer) {
        if (!ShortcutKeys()) return;
        KillTimer(window, kEscSwitchTimer);
        // The wait ran out without a second Esc, so the next one counts as a first press again.
        live_view_values().esc_switch_pending = 0;
    } else if (id >= kLoginLockoutTimerFirst) {
        // The lockout timers are a range of ids from kLoginLockoutTimerFirst upwards, and the id
        // is passed on to tell them apart.
        login_lock_tick(get_login_dialog_window(display), id);
    }
}

int check_channel_choice(int display, HWND window, int channel) {
    // This form checks the range alone and shows no box. With 24 channels, 1 and 24 give 1, while
    // 0 and 25 give 0.
    if (display == kAnyDisplay) return channel >= 1 && channel <= ChannelCount() ? 1 : 0;
    if (!is_channel_viewable(channel)) {
        ShowBox(display, window, "preview", "chanhint_notexist");
        return 0;
    }
    // The PTZ right is asked for after the channel is known to be viewable, and just in PTZ mode.
    // In live mode a viewable channel is accepted without it.
    if (get_preview_mode(display) == PREVIEW_MODE_SELECTING &&
        !check_user_right(static_cast<int>(kRightLocalPtz), channel)) {
        ShowBox(display, window, "commons", "permission");
        SetPowerKeyDownFlag(0);
        return 0;
    }
    return 1;
}

int digit_entry_go_to_channel(HWND window, int channel) {
    digit_entry_state& entry = digit_entry_values();
    if (entry.output_select_entry) {
        // A refused number leaves output_select_entry set, so the next number typed is still taken
        // as an output choice. An accepted one ends that state and touches no display.
        if (!check_channel_choice(kAnyDisplay, window, channel)) return 0;
        entry.output_select_entry = 0;
        return 1;
    }
    const int display = CurrentDisplayIndex;
    if (!check_channel_choice(display, window, channel)) return 0;
    // Outside PTZ mode this call does nothing, so a viewable number typed in live mode returns 1
    // without changing the view.
    digit_entry_select_ptz_channel(display, window, channel);
    return 1;
}

void digit_entry_select_ptz_channel(int display, HWND window, int channel) {
    if (get_preview_mode(display) != PREVIEW_MODE_SELECTING) return;
    // The upper bound is the smaller of the two limits. With 4 IP channels, a channel above 4 +
    // kIpChannelOffset is refused even if it is within kPtzChannelLimit.
    if (channel >= 1 && channel <= kPtzChannelLimit && channel <= IpChannels() + kIpChannelOffset) {
        area_camera().set_ptz_channel(display, channel);
        return;
    }
    ShowBox(display, window, "commons", "chan_not_sup");
}

} // extern "C"
