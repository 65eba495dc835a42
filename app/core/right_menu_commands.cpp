// Commands of the right-click menu whose handlers live with the menu: a
// channel chosen from the channel list, the sequence, quick network set-up
// and adding or managing IP cameras.
#include "app/common/message_box.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/network_hooks.h"
#include "app/core/playback_hooks.h"
#include "app/core/right_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/input.h"
#include "ov/msgbox.h"
#include "ov/popupmenu.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

// The permission box of the quick network and camera rows: the flag the box
// raised for the power key goes down with it.
void PermissionRefused(HWND owner) {
    show_msg_box(owner, "commons", "permission", MSGBOX_ICON_INFO);
    SetPowerKeyDownFlag(0);
}

// The simulated middleware keeps no sequence: its configuration record is
// all zero.
bool SequenceConfigured() {
    return false;
}

// The sequence row takes its stop form while a sequence runs.
void ShowStopTurn(HMENU menu) {
    if (!menu) return;
    Bitmap* normal = nullptr;
    Bitmap* selected = nullptr;
    const char* caption = rightmenu_row_resources(kRightMenuStopTurn, &normal, &selected);
    MenuItemInfo info{};
    info.mask = MENU_INFO_TYPE | MENU_INFO_PICTURES;
    info.type = normal && normal->width ? MENU_TYPE_PICTURE_TEXT : MENU_TYPE_TEXT;
    info.typeData = const_cast<char*>(caption);
    info.picture = normal;
    info.secondPicture = selected;
    SetMenuItemInfo(menu, kCmdSequence, 0, &info);
}

// The login a camera row needs: kept when someone is logged in, else asked.
bool LoggedInFor(HWND owner) {
    return display_state_of(CurrentDisplayIndex).user_handle >= 0 || ensure_login(owner);
}

} // namespace

extern "C" {

void rightmenu_on_command(HWND window, int command) {
    const int channel = command - kCmdChannelBase;
    const int display = CurrentDisplayIndex;
    const int mode = get_preview_mode(display);
    if (mode == PREVIEW_MODE_PLAYBACK) {
        if (area_playback().can_seek(display))
            area_playback().switch_channel(display, area_playback().host_window(display), channel);
        return;
    }
    if (mode != PREVIEW_MODE_LIVE) return;
    digit_entry_select_ptz_channel(display, window, channel);
}

void rightmenu_start_sequence(HWND owner) {
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    if (SequenceConfigured()) {
        const live_view_shared& v = live_view_values();
        ShowStopTurn(display == MainDisplayIndex ? v.pane_menu : v.output_menu);
        return;
    }
    show_msg_box(owner, "preview", "sequence_hint", MSGBOX_ICON_INFO);
}

void rightmenu_open_quicknet(HWND owner) {
    if (check_user_right(kRightLocalParameters, -1))
        area_network().open_quick_setup(owner);
    else
        PermissionRefused(owner);
}

void rightmenu_open_ptz(int display, HWND owner, int channel) {
    if (channel >= 1) {
        preview_ptz_shortcut(display, owner, channel);
        return;
    }
    // Opened beside the panes or on an empty one: the row says why no panel
    // opens rather than doing nothing.
    if (ensure_login(owner)) show_msg_box(owner, "preview", "ptz_nochannel", MSGBOX_ICON_INFO);
    revalidate_display_login(display, display_state_of(display).user_handle);
}

void rightmenu_add_ipc(HWND owner) {
    if (area_camera().next_free_channel(0) == -1) {
        show_msg_box(owner, "cameraset", "addmax_hint", MSGBOX_ICON_INFO);
        return;
    }
    if (!LoggedInFor(owner)) return;
    if (check_user_right(kRightLocalCamera, -1))
        area_camera().open_ipc_adding(owner);
    else
        PermissionRefused(owner);
}

void rightmenu_open_ipcmanage(HWND owner) {
    if (!LoggedInFor(owner)) return;
    if (check_user_right(kRightLocalCamera, -1))
        area_camera().open_ipc_manage(owner);
    else
        PermissionRefused(owner);
}

} // extern "C"
