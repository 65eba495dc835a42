// Where the live view finds its pop-ups.
#include "app/core/live_view_popups.h"
#include "app/core/playback_hooks.h"

#include <array>
#include <cstdio>

#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/quick_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Keeps a table of the live view's pop-up windows, keyed by preview mode or pop-up id, and uses it
// to decide which one to hide, to close or to show a question over. Windows enter it through
// set_preview_popup_window and are tested with IsWindow before they are acted on, since a slot may
// be empty or stale. An output switch hides the current pop-up, asks, then closes it. A language
// change comes in two halves: apply_language_change raises the flags and the wait cursor, and
// save_language_setting stores the value and ends the wait.
struct PopupSlot {
    int mode;
    HWND window;
};

// A pop-up needs a row here: for a mode without one, set_preview_popup_window drops the window and
// the lookup answers HWND_INVALID.
std::array<PopupSlot, 7> g_popups{{
    {PREVIEW_MODE_COLOR_PANEL, HWND_INVALID},
    {PREVIEW_MODE_OUTPUT_MODE, HWND_INVALID},
    {PREVIEW_MODE_COPY_DIALOG, HWND_INVALID},
    {PREVIEW_MODE_STRATEGY, HWND_INVALID},
    {kPopupIpcInfo, HWND_INVALID},
    {kPopupLoginMain, HWND_INVALID},
    {kPopupLoginAux, HWND_INVALID},
}};

// -1 means no language change since the last reset.
int g_last_language_change = -1;
constexpr int kWaitCursor = 13;

PopupSlot* Find(int mode) {
    for (PopupSlot& slot : g_popups)
        if (slot.mode == mode) return &slot;
    return nullptr;
}

bool IsLiveViewPopup(HWND window) {
    if (!IsWindow(window)) return false;
    // Counts only slots whose id is at least kPopupIpcInfo, so the numeric value of a new id
    // decides whether it belongs here. The quick menu is not in the table and is compared
    // separately.
    for (const PopupSlot& slot : g_popups)
        if (slot.mode >= kPopupIpcInfo && slot.window == window) return true;
    return window == get_left_menu_window(CurrentDisplayIndex);
}

// The window the output-switch question shows over: the live view for its
// own pop-ups, the playback's windows for the playback, else the owner.
HWND OutputSwitchBoxOwner(HWND owner) {
    const int display = CurrentDisplayIndex;
    const HWND live = GetPreviewWindow(display);
    HWND chosen = owner;
    // Looks at the main display even when the current one is the auxiliary.
    const bool playing = get_preview_mode(MainDisplayIndex) == PREVIEW_MODE_PLAYBACK &&
                         display_state_of(MainDisplayIndex).playback_state == 1;
    if (IsLiveViewPopup(owner))
        chosen = live;
    else if (owner == live && playing)
        chosen = get_playback_window(MainDisplayIndex);
    else if (IsWindow(owner) && owner == get_playback_window(display))
        chosen = area_playback().host_window(display);
    // The chosen window may not exist, and the question then falls back to the caller's own.
    return IsWindow(chosen) ? chosen : owner;
}

} // namespace

extern "C" {

HWND preview_popup_window(int mode) {
    const PopupSlot* slot = Find(mode);
    return slot ? slot->window : HWND_INVALID;
}

void set_preview_popup_window(int mode, HWND window) {
    if (PopupSlot* slot = Find(mode)) slot->window = window;
}

HWND get_login_dialog_window(int display) {
    return preview_popup_window(display == MainDisplayIndex ? kPopupLoginMain : kPopupLoginAux);
}

void reset_preview_popups(void) {
    for (PopupSlot& slot : g_popups)
        slot.window = HWND_INVALID;
    g_last_language_change = -1;
}

// Handles the first thing it finds and returns: the add-camera button, the IPC information window,
// the current mode's pop-up, and last the quick menu. A nonzero argument closes, zero only hides.
void close_preview_popups(int close) {
    const int display = CurrentDisplayIndex;
    const auto act = [close](HWND popup, WPARAM wParam) {
        if (!IsWindow(popup)) return;
        if (close)
            PostMessage(popup, WMSG_CLOSE, wParam, 0);
        else
            ShowWindow(popup, SW_HIDE);
    };
    if (g_dev_ability && g_dev_ability->ip_channels > 0) {
        if (is_add_ipc_button_visible()) {
            // The buttons are hidden for either argument, and nothing behind them is touched.
            hide_pane_buttons(GetPreviewWindow(display));
            return;
        }
        if (IsWindow(preview_popup_window(kPopupIpcInfo))) {
            act(preview_popup_window(kPopupIpcInfo), 0);
            return;
        }
    }
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_COLOR_PANEL:
            act(preview_popup_window(PREVIEW_MODE_COLOR_PANEL), 1);
            return;
        case PREVIEW_MODE_COPY_DIALOG:
            act(preview_popup_window(PREVIEW_MODE_COPY_DIALOG), 0);
            // The colour panel goes with the copy dialog on a close, but stays as it is on a mere
            // hide.
            if (close) act(preview_popup_window(PREVIEW_MODE_COLOR_PANEL), 1);
            return;
        case PREVIEW_MODE_OUTPUT_MODE:
        case PREVIEW_MODE_STRATEGY:
            act(preview_popup_window(get_preview_mode(display)), 0);
            return;
        default:
            break;
    }
    // During running playback the quick menu is left alone.
    if (get_preview_mode(display) == PREVIEW_MODE_PLAYBACK &&
        display_state_of(display).playback_state == 1)
        return;
    if (!live_view_state_of(display).quick_menu_shown) return;
    // The quick menu always closes, even when the others would only hide.
    const HWND quick = get_left_menu_window(display);
    if (IsWindow(quick)) PostMessage(quick, WMSG_CLOSE, 0, 0);
}

int confirm_output_switch(HWND owner) {
    // Only a recorder with a second output has anything to switch to.
    if (!HasTwoGuiOutputs()) return 0;
    // Hidden first so that the pop-up does not cover the question; the second call closes it
    // whatever the answer.
    close_preview_popups(0);
    const HWND box_owner = OutputSwitchBoxOwner(owner);
    const int answer = ask_yes_no(box_owner, "preview", "outputswitch_hint");
    close_preview_popups(1);
    // Any result other than Yes counts as a refusal.
    return answer == MSGBOX_RESULT_YES ? 1 : 0;
}

void close_all_windows_and_repaint(void) {
    const HWND live = GetPreviewWindow(CurrentDisplayIndex);
    if (IsMainWindow(live)) SendMessage(__ov_hwnd_desktop, WMSG_SET_ACTIVE_MAIN, live, 0);
    // Sent messages finish before the next line runs, so the live view is repainted after the
    // windows have handled the close.
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
    SendMessage(__ov_hwnd_desktop, WMSG_REPAINT_LIVE_VIEW, 0, 0);
}

void apply_language_change(void) {
    SetCursorEx(GetSystemCursor(kWaitCursor), FALSE);
    g_last_language_change = SystemInfo.language;
    // Runs before the flags go up, so windows closing here still see their old values.
    CloseAllWinsByChangeLang();
    live_view_shared& v = live_view_values();
    v.language_changing_flag[kLanguageChangeRunning] = 1;
    v.language_changing_flag[kLanguageMenuReload] = 1;
}

int save_language_setting(void) {
    char value[16];
    snprintf(value, sizeof value, "%d", static_cast<int>(SystemInfo.language));
    const int result = SetValueToOvEtc("menuinfo", "language", value);
    // Both menus are refreshed even when storing failed; the caller learns of that from the
    // returned result.
    leftmenu_refresh_captions(get_left_menu_window(MainDisplayIndex));
    leftmenu_refresh_captions(get_left_menu_window(AuxDisplayIndex));
    // Only the running flag is lowered; kLanguageMenuReload keeps its value.
    live_view_values().language_changing_flag[kLanguageChangeRunning] = 0;
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    return result;
}

int get_last_language_change(void) {
    return g_last_language_change;
}

} // extern "C"
