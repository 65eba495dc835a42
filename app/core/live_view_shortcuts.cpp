// The live view's shortcuts: playback and PTZ for a channel, and the menu
// shortcuts that open one page of a sub-menu frame directly (from the keys,
// the right-click menu and its frequently used pages).
#include "app/common/message_box.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/playback_hooks.h"
#include "app/core/quick_menu.h"
#include "app/core/resolution_select.h"
#include "app/core/right_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/msgbox.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

void RevalidateLogin(int display) {
    revalidate_display_login(display, display_state_of(display).user_handle);
}

// The checks every menu shortcut passes: the main display in live view, and
// somebody logged in.
bool ShortcutAllowed(int display, HWND window) {
    if (display != MainDisplayIndex || get_preview_mode(display) != PREVIEW_MODE_LIVE) return false;
    return ensure_login(window) != 0;
}

// The frame of group opened modally at item; false when it was refused.
bool OpenFrame(int display, HWND window, int group, int item) {
    if (!ShortcutAllowed(display, window)) return false;
    if (!menu_group_has_frame(group)) return false;
    const int accepted = menu_group_permission(group, display, window, item);
    if (accepted == -1) {
        RevalidateLogin(display);
        return false;
    }
    live_view_state& state = live_view_state_of(display);
    state.menu_open_flag = 1;
    live_view_values().menu_direct_item = accepted;
    menu_group_open(group, window, accepted);
    state.menu_open_flag = 0;
    RevalidateLogin(display);
    return true;
}

} // namespace

extern "C" {

void preview_playback_shortcut(int display, HWND window, int channel) {
    if (!ensure_login(window)) return;
    if (!check_user_right(static_cast<int>(kRightLocalPlayback), channel)) {
        show_no_permission_box(window);
        RevalidateLogin(display);
        return;
    }
    area_playback().clear_selection(display);
    area_playback().set_time_window(display, 0, 0);
    area_playback().enter(display, channel);
}

void open_ptz_panel(int display, HWND owner) {
    ptzstatus_create(display, GetPreviewWindow(CurrentDisplayIndex));
    area_camera().open_ptz_panel(display, kPtzOpenedFromLiveView, owner);
}

void preview_ptz_shortcut(int display, HWND window, int channel) {
    if (channel < 1 || channel > IpChannels() + kIpChannelOffset) return;
    if (!ensure_login(window)) return;
    if (!check_user_right(static_cast<int>(kRightLocalPtz), channel)) {
        show_no_permission_box(window);
    } else if (channel > kPtzChannelLimit) {
        show_msg_box(window, "commons", "chan_not_sup", MSGBOX_ICON_INFO);
    } else {
        set_preview_mode(display, PREVIEW_MODE_SELECTING);
        if (!IsWindow(get_left_menu_window(display))) leftmenu_open(window, display);
        const HWND quick = get_left_menu_window(display);
        open_ptz_panel(display, IsWindow(quick) ? quick : window);
    }
    RevalidateLogin(display);
}

void preview_open_playback_item(int display, HWND window, int item) {
    if (!ShortcutAllowed(display, window)) return;
    if (area_playback().permission(display, window, item) == -1) {
        RevalidateLogin(display);
        return;
    }
    live_view_state_of(display).menu_open_flag = 1;
    set_preview_mode(display, PREVIEW_MODE_PLAYBACK);
    set_idle_close_allowed(display, 0);
    area_playback().init_state(display, -1);
    area_playback().clear_selection(display);
    const int mode = area_playback().mode_of_tab(item);
    if (mode == -1) {
        // No playback opens, so nothing would bring the live view back.
        live_view_state_of(display).menu_open_flag = 0;
        set_preview_mode(display, PREVIEW_MODE_LIVE);
        set_idle_close_allowed(display, 1);
        RevalidateLogin(display);
        return;
    }
    area_playback().set_mode(display, mode);
    area_playback().set_entry_source(display, kPlaybackFromPopUpMenu);
    live_view_values().menu_direct_item = item;
    area_playback().open(window);
}

void preview_open_export_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupExport, item);
}

void preview_open_vca_search_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupVcaSearch, item);
}

void preview_open_manual_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupManual, item);
}

void preview_open_disk_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupDisk, item);
}

void preview_open_record_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupRecord, item);
}

void preview_open_camera_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupCamera, item);
}

void preview_open_system_item(int display, HWND window, int item) {
    if (!OpenFrame(display, window, kGroupSystem, item)) return;
    live_view_shared& v = live_view_values();
    if (v.language_changing_flag[kLanguageChangeRunning]) save_language_setting();
    if (v.resolution_restore_requested) {
        resolution_restore_open(GetPreviewWindow(display));
        v.resolution_restore_requested = 0;
    }
}

void preview_open_maintenance_item(int display, HWND window, int item) {
    OpenFrame(display, window, kGroupMaintenance, item);
}

} // extern "C"
