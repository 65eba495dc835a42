// The live view's per-display and shared state, its create record and the
// start values it sets at creation.
#include <cstdlib>
#include <cstring>

#include "app/common/dates.h"
#include "app/common/layout.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/playback_hooks.h"
#include "app/core/right_menu.h"
#include "app/core/seams.h"
#include "app/core/search_hooks.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/popupmenu.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "sim/device.h"

// The device's settings record is the toolkit's display settings, and its
// clock record a date and time with its zone.
static_assert(sizeof(output_config) == sizeof(DisplaySettingsRecord));
static_assert(sizeof(date_time_record) == SIM_DEVICE_TIME_SIZE);

namespace {

live_view_state g_main_view;
live_view_state g_aux_view;
live_view_shared g_shared;

RECT ZoomBoxOf(int display) {
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    return RECT{width * 3 / 4 - 8, height * 3 / 4 - 2, width, height};
}

void LoadNamed(const char* window, const char* name, Bitmap* out) {
    layout_bitmap(window, name, out);
}

} // namespace

live_view_state& live_view_state_of(int display) {
    return display == MainDisplayIndex ? g_main_view : g_aux_view;
}

live_view_shared& live_view_values() {
    return g_shared;
}

void reset_live_view_state() {
    for (live_view_state* s : {&g_main_view, &g_aux_view}) {
        s->selected_pane = 1;
        s->selected_channel = -2;
        s->quick_menu_shown = 0;
        s->quick_menu_pane = 0;
        s->idle_close_allowed = 1;
        s->menu_open_flag = 0;
        s->zoom_box = RECT{0, 0, 0, 0};
    }
    g_shared = live_view_shared{};
    live_view_drag() = live_view_drag_state{};
}

void set_idle_close_allowed(int display, int allowed) {
    if (display == MainDisplayIndex)
        g_main_view.idle_close_allowed = allowed;
    else if (display == AuxDisplayIndex)
        g_aux_view.idle_close_allowed = allowed;
}

extern "C" {

int get_idle_close_flag(int display) {
    return live_view_state_of(display).idle_close_allowed.load();
}

void init_preview_create_info(MainWindowCreateInfo* info) {
    if (!info) return;
    *info = MainWindowCreateInfo{};
    info->dwStyle = WSTYLE_VISIBLE;
    info->dwExStyle = WEXSTYLE_OVER_PREVIEW;
    info->spCaption = "";
    info->hMenu = 0;
    info->hCursor = GetSystemCursor(IDC_ARROW);
    info->hIcon = 0;
    info->hHosting = __ov_hwnd_desktop;
    info->MainWindowProc = preview_win_proc;
    info->lx = 0;
    info->ty = 0;
    GetScreenExtentEx(CurrentDisplayIndex, &info->rx, &info->by);
    info->iBkColor = SysPixelIndex[0];
    info->dwAddData = 0;
}

// Every display starts logged out: the device's settings say the
// administrator is logged in at start-up, but nobody has typed a password,
// so the first menu asks for one.
int init_preview_login_state(void) {
    refresh_display_context(MainDisplayIndex);
    output_config settings{};
    sim_get_output_config(0, &settings);
    StoreDisplaySettings(&settings, sizeof settings);
    refresh_user_table_copy();
    for (int display : {MainDisplayIndex, AuxDisplayIndex})
        set_display_login(display, kNoUser, kNoUser);
    g_shared.login_fail_count[0] = g_shared.login_fail_count[1] = 0;
    // A mouse speed the settings keep goes to the input layer; one it would
    // refuse leaves the configured speed.
    if (IsValidMouseSpeed(settings.mouse_scale, settings.mouse_threshold))
        SetMouseSpeed(settings.mouse_scale, settings.mouse_threshold);
    refresh_display_context(MainDisplayIndex);
    // The recorder's time zone is its clock's; its date format, the settings'.
    date_time_record deviceTime{};
    sim_get_device_time(&deviceTime);
    set_time_zone_index(deviceTime);
    DateFormat = settings.date_format;
    // The toolkit's today follows the recorder's clock and zone from here on.
    set_date_clock(nullptr);
    return 1;
}

void build_live_view_menus(void) {
    for (HMENU* menu : {&g_shared.pane_menu, &g_shared.output_menu}) {
        if (*menu) DestroyMenu(*menu);
        *menu = 0;
    }
    g_shared.pane_menu = rightmenu_track();
    if (g_dev_ability && g_dev_ability->gui_on > 1) g_shared.output_menu = rightmenu_track_output();
}

void init_preview_globals(void) {
    reset_smart_search_state();
    g_main_view.zoom_box = ZoomBoxOf(MainDisplayIndex);
    g_aux_view.zoom_box = ZoomBoxOf(AuxDisplayIndex);
    g_shared.zoom_channel = 0;
    digit_entry_reset(GetPreviewWindow(MainDisplayIndex));
    rightmenu_load_resources();
    g_shared.dblclick_latch = 0;
    const int guiOn = g_dev_ability ? g_dev_ability->gui_on : 0;
    const bool variant = g_dev_ability && g_dev_ability->ui_variant;
    area_playback().load_bitmaps();
    if (guiOn > 1) area_playback().aux_load_bitmaps();
    LoadNamed("preview", "add_ipc_bmp", &g_shared.add_ipc_bitmaps[0]);
    LoadNamed("preview", "add_ipc_hover_bmp", &g_shared.add_ipc_bitmaps[1]);
    if (variant) LoadNamed("preview", "addipc_exit_bmp", &g_shared.add_ipc_exit_bitmap);
    area_search().load_result_bitmaps();
    load_shared_bitmaps();
    const HWND window = GetPreviewWindow(MainDisplayIndex);
    build_live_view_menus();

    const ControlResource* scale = layout_record("commons", "zaduv_ctrl_scale");
    const bool shares = scale && scale->x > 0 && scale->y > 0;
    g_shared.ctrl_scale_label = shares ? scale->x : 3;
    g_shared.ctrl_scale_control = shares ? scale->y : 7;
    g_shared.ctrl_scale_width = scale && scale->w > 0 ? scale->w : 200;

    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
    set_preview_mode(AuxDisplayIndex, PREVIEW_MODE_LIVE);
    const int channels =
        g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
    area_camera().alloc_ptz_buffers(channels);
    g_shared.esc_switch_pending = 0;
    if (IsTimerInstalled(window, kEscSwitchTimer)) KillTimer(window, kEscSwitchTimer);
    area_search().forget_file_windows();
    menu_usage_init();
    area_playback().reset_smart_play();
}

} // extern "C"
