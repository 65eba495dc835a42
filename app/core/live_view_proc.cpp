// The live view's window procedure: creation, the application's messages,
// commands, the shutdown request and the close that ends the program.
#include <cstdio>
#include <thread>

#include "app/common/device_info.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/core/activation_dialog.h"
#include "app/core/alarm_window.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_mouse.h"
#include "app/core/live_view_panes.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/main_menu.h"
#include "app/core/newver_tip.h"
#include "app/core/outmode_window.h"
#include "app/core/playback_hooks.h"
#include "app/core/quick_menu.h"
#include "app/core/record_hooks.h"
#include "app/core/right_menu.h"
#include "app/core/riskpasswd_dialog.h"
#include "app/core/seams.h"
#include "app/core/shutdown_hint.h"
#include "app/core/tools_hooks.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/gui.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "sim/device.h"

namespace {

LRESULT Default(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return __ov_def_proc[0](window, message, wParam, lParam);
}

bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels > 0;
}

int ChannelCount() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

// Only the full-screen picture: the resource's small one is drawn nowhere, so
// it is left undecoded. False when there is none to paint.
bool LoadBackground() {
    live_view_shared& v = live_view_values();
    layout_bitmap("startmenu", "video_bmp", &v.background_bitmap);
    return v.background_bitmap.bits != nullptr;
}

void OnCreate(HWND window) {
    if (g_dev_ability && g_dev_ability->gui_on && !init_preview_login_state()) return;
    // The simulated middleware has none of the logo pools.
    printf("pal_get_logo_pool PAL_LOGO_TYPE_RECODE error!\n");
    printf("pal_get_logo_pool PAL_LOGO_TYPE_ALARM error!\n");
    printf("pal_get_logo_pool PAL_LOGO_TYPE_REC_ALA error!\n");
    printf("pal_get_logo_pool PAL_LOGO_TYPE_DISP_UNUSUAL error!\n");
    printf("pal_get_logo_pool PAL_LOGO_TYPE_DISP_HOME error!\n");
    fflush(stdout);
    init_preview_globals();
    // The device's identity, which pages read without asking the recorder.
    reload_device_info(display_state_of(MainDisplayIndex).user_handle);
    start_preview_guide_thread();
    leftmenu_open(GetPreviewWindow(MainDisplayIndex), MainDisplayIndex);
    const HWND quick = display_state_of(MainDisplayIndex).quick_menu_window;
    if (IsWindow(quick)) ShowWindow(quick, 0);
    create_pane_buttons();
    LoadBackground();
}

// The live view ends the program: its work buffers and menus go, the window
// leaves both displays' z-order and the main loop is told to stop.
void OnClose(HWND window) {
    area_camera().free_ptz_buffers();
    live_view_shared& v = live_view_values();
    if (v.pane_menu) DestroyMenu(v.pane_menu);
    if (v.output_menu) DestroyMenu(v.output_menu);
    v.pane_menu = v.output_menu = 0;
    preview_closed_before_paint();
    DestroyPreviewWindow(window);
    PostQuitMessage(window);
}

void OnAddIpcButton(HWND window) {
    if (!HasIpChannels()) return;
    hide_pane_buttons(window);
    show_msg_box(window, "cameraset", "addmax_hint", MSGBOX_ICON_INFO);
}

// Commands of the pop-up menus, pane buttons and shortcuts; false when the
// command has no action here.
bool OnCommand(HWND window, WPARAM wParam) {
    const int command = LOWORD(wParam);
    const int item = command & 0xFF;
    const int display = CurrentDisplayIndex;
    const live_view_state& state = live_view_state_of(display);
    switch (command) {
        case kIdPaneExitButton:
            hide_pane_buttons(window);
            return true;
        case kIdAddIpcButton:
            OnAddIpcButton(window);
            return true;
        case kCmdMainMenu:
            if (ensure_login(window)) mainmenu_open(window);
            return true;
        case kCmdSequence:
            rightmenu_start_sequence(window);
            return true;
        case kCmdAddIpc:
        case kCmdAddIpcManual:
            rightmenu_open_ipcmanage(window);
            return true;
        case kCmdPlayAllDay:
            preview_playback_shortcut(display, window, state.selected_pane);
            return true;
        case kCmdPtz:
            rightmenu_open_ptz(display, window, state.selected_pane);
            return true;
        case kCmdQuickNet:
            if (ensure_login(window)) rightmenu_open_quicknet(window);
            return true;
        case kCmdOutputMode:
            outmodeset_create(window);
            return true;
        case kCmdAuxOutput:
            if (confirm_output_switch(window)) SwitchDispDev();
            return true;
        case kCmdRecordTiming:
            area_record().start_all_day_timing(display, window);
            return true;
        case kCmdRecordMotion:
            area_record().start_all_day_motion(display, window);
            return true;
        case kCmdAddIpcAuto:
            rightmenu_add_ipc(window);
            return true;
        default:
            break;
    }
    if (command > kCmdChannelBase && command <= kCmdChannelBase + ChannelCount()) {
        rightmenu_on_command(window, command);
        return true;
    }
    // The screen layouts go to the video layer, which the simulated recorder
    // stands in for.
    if (get_preview_mode(display) == PREVIEW_MODE_LIVE) {
        if (command == kCmdPrevScreen || command == kCmdNextScreen) {
            preview_turn_page(window, display, command == kCmdNextScreen);
            return true;
        }
        for (const screen_division_mode& m : screen_division_modes) {
            if (command != kCmdDivisionBase + m.index) continue;
            preview_show_division(window, display, m.panes);
            return true;
        }
    }
    struct Range {
        int first, last;
        void (*open)(int, HWND, int);
    };
    static const Range kShortcuts[] = {
        {ShortcutCommand(0, 0), ShortcutCommand(0, 7), preview_open_playback_item},
        {ShortcutCommand(1, 0), ShortcutCommand(1, 2), preview_open_export_item},
        {ShortcutCommand(2, 0), ShortcutCommand(2, 4), preview_open_vca_search_item},
        {ShortcutCommand(3, 0), ShortcutCommand(3, 3), preview_open_manual_item},
        {ShortcutCommand(4, 0), ShortcutCommand(4, 2), preview_open_disk_item},
        {ShortcutCommand(5, 0), ShortcutCommand(5, 3), preview_open_record_item},
        {ShortcutCommand(6, 0), ShortcutCommand(6, 9), preview_open_camera_item},
        {ShortcutCommand(7, 0), ShortcutCommand(7, 8), preview_open_system_item},
        {ShortcutCommand(8, 0), ShortcutCommand(8, 6), preview_open_maintenance_item},
    };
    for (const Range& r : kShortcuts) {
        if (command >= r.first && command <= r.last) {
            r.open(display, window, item);
            return true;
        }
    }
    return false;
}

LRESULT OnKeyDown(HWND window, WPARAM wParam, LPARAM lParam) {
    const int display = CurrentDisplayIndex;
    const HWND instant = area_playback().instant_window(display);
    if (IsWindow(instant)) {
        if (area_playback().instant_on_key(display, instant, static_cast<int>(wParam)) == 0)
            return 0;
    } else {
        preview_on_key(display, window, static_cast<int>(wParam));
    }
    return Default(window, WMSG_KEY_DOWN, wParam, lParam);
}

} // namespace

extern "C" {

int prepare_live_view(void) {
    // The full-screen background takes as long as all the others together:
    // it is decoded beside them (picture look-ups may run on any thread).
    bool background = false;
    std::thread decode([&background] { background = LoadBackground(); });
    rightmenu_load_resources();
    leftmenu_load_pictures();
    decode.join();
    return background ? 0 : -1;
}

void preview_on_shutdown_request(HWND window) {
    const int display = CurrentDisplayIndex;
    display_state& s = display_state_of(display);
    if (get_preview_mode(display) == PREVIEW_MODE_ZOOM) end_preview_zoom(display, window);
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    if (!ensure_login(window)) {
        SetPowerKeyDownFlag(0);
        return;
    }
    s.login_succeeded = 1;
    refresh_display_context(display);
    refresh_user_table_copy();
    if (s.user_slot != 0 && !check_user_right(kRightShutdown, -1)) {
        show_no_permission_box(window);
        revalidate_display_login(display, s.user_handle);
        return;
    }
    SetPowerKeyDownFlag(1);
    if (ask_yes_no(window, "shutdown", "shutdownhint") == MSGBOX_RESULT_YES)
        shutdownhint_create(window, 0);
    else
        SetPowerKeyDownFlag(0);
}

void preview_on_activation_request(HWND window, WPARAM kind) {
    const int display = CurrentDisplayIndex;
    if (!IsWindowEnabled(window)) EnableWindow(window, 1);
    set_preview_mode(display, PREVIEW_MODE_ACTIVATION);
    set_idle_close_allowed(display, 0);
    OutputSwitchAllowed = 0;
    EnableSwitchDispDev(0);
    switch (kind) {
        case 0:
            set_activation_device_mode();
            activation_create(window);
            break;
        case 1:
            SetPowerKeyDownFlag(1);
            riskpasswd_open(window, kRiskDefaultPassword);
            SetPowerKeyDownFlag(0);
            break;
        case 2:
            SetPowerKeyDownFlag(1);
            if (riskpasswd_open(window, kRiskCameraPasswords) == 1 &&
                (display_state_of(display).user_handle >= 0 || ensure_login(window))) {
                if (check_user_right(kRightLocalCamera, -1)) {
                    area_camera().open_ipc_manage(window);
                    SetPowerKeyDownFlag(0);
                } else {
                    show_no_permission_box(window);
                }
            } else {
                SetPowerKeyDownFlag(0);
            }
            break;
        default:
            break;
    }
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    OutputSwitchAllowed = 1;
    EnableSwitchDispDev(1);
    set_idle_close_allowed(display, 1);
}

LRESULT preview_win_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            preview_on_lbutton_down(window, wParam, lParam);
            break;
        case WMSG_LBUTTON_UP:
            preview_on_lbutton_up(window, wParam, lParam);
            break;
        case WMSG_LBUTTON_DBLCLK:
            preview_on_double_click(CurrentDisplayIndex, window, lParam);
            break;
        case WMSG_MOUSE_MOVE:
            preview_on_mouse_move(window, wParam, lParam);
            return 0;
        case WMSG_RBUTTON_UP:
            preview_on_rbutton_up(window, wParam, lParam);
            break;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            preview_on_wheel(window, message, wParam, lParam);
            break;
        case WMSG_KEY_DOWN:
            return OnKeyDown(window, wParam, lParam);
        case WMSG_SHUTDOWN_REQUEST:
            preview_on_shutdown_request(window);
            return 0;
        case WMSG_CREATE:
            OnCreate(window);
            break;
        case WMSG_CLOSE:
            OnClose(window);
            return 0;
        case WMSG_ERASE_BACKGROUND:
            preview_erase_background(window, static_cast<HDC>(wParam),
                                     reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_PAINT: {
            const HDC dc = BeginPaint(window);
            preview_on_paint(window, dc);
            EndPaint(window, dc);
            preview_first_paint_done();
            // Not on to the default procedure: it would take the work and
            // empty the region of an invalidation that came during this
            // paint, erasing that part without painting it.
            return 0;
        }
        case WMSG_COMMAND:
            OnCommand(window, wParam);
            break;
        case WMSG_IDLE:
            preview_on_idle(window, wParam);
            break;
        case WMSG_TIMER:
            preview_on_timer(CurrentDisplayIndex, window, static_cast<int>(wParam));
            break;
        case WMSG_IDLE_20S:
            preview_on_desktop_idle(window, static_cast<int>(wParam));
            break;
        case kMsgStartGuide:
            preview_on_start_guide(window);
            break;
        case kMsgSmartGrid:
            smart_grid_command(window);
            PrevInvalidateRect(window, nullptr, 1);
            return 0;
        case kMsgReady:
            preview_on_ready(CurrentDisplayIndex);
            area_tools().on_live_view_ready(window);
            break;
        case kMsgStringCheck:
            area_tools().open_string_check(window);
            break;
        case kMsgAlarmWindow:
            clear_mainmenu_close_marker();
            alarmexception_create(window, wParam);
            return 0;
        case kMsgActivation:
            preview_on_activation_request(window, wParam);
            break;
        case kMsgNewVersionTip:
            newvertip_create(window);
            break;
        default:
            break;
    }
    return Default(window, message, wParam, lParam);
}

} // extern "C"
