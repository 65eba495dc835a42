// What the live view and the login gate ask of the application's menus,
// dialogs, pages and areas (the live view's mouse, key and pane handlers,
// playback, search, camera and recording calls), and what the window manager
// asks of the application. Until they exist these are seams (seams.cpp);
// the suites read their counts through SeamCalls (base/seam.h).
#pragma once

#include "ov/types.h"

extern "C" {
// Live-view mouse handling.
void preview_on_lbutton_down(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_lbutton_up(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_double_click(int display, HWND window, LPARAM lParam);
void preview_on_mouse_move(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_rbutton_up(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_wheel(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Live-view keys, timers, idle handling and menu shortcuts.
void preview_on_key(int display, HWND window, int key);
void preview_on_timer(int display, HWND window, int id);
void preview_on_idle(HWND window, WPARAM wParam);
void preview_on_desktop_idle(HWND window, int display);
void preview_playback_shortcut(int display, HWND window, int channel);
void preview_ptz_shortcut(int display, HWND window, int channel);
void preview_open_playback_item(int display, HWND window, int item);
void preview_open_export_item(int display, HWND window, int item);
void preview_open_vca_search_item(int display, HWND window, int item);
void preview_open_manual_item(int display, HWND window, int item);
void preview_open_disk_item(int display, HWND window, int item);
void preview_open_record_item(int display, HWND window, int item);
void preview_open_camera_item(int display, HWND window, int item);
void preview_open_system_item(int display, HWND window, int item);
void preview_open_maintenance_item(int display, HWND window, int item);

// Live-view panes and the smart-search grid.
void end_preview_zoom(int display, HWND window);
void reset_smart_search_state(void);
void smart_grid_command(HWND window);

// String-check tool.
void strcheck_open(HWND window);

// Right-click menu and its commands.
void rightmenu_load_resources(void);
HMENU rightmenu_track(HWND window);
HMENU rightmenu_track_output(HWND window);
void rightmenu_on_command(HWND window, WPARAM wParam);
void rightmenu_pane_action(HWND window, int command);
void rightmenu_ipc_action(HWND window);
void rightmenu_further_action(HWND window);
void uses_sequence_hint(HWND window);

// Application core: menus, dialogs and windows of its other share.
void leftmenu_open(HWND window);
int mainmenu_open(HWND owner);
int login_open(HWND owner);
int startguide_create(HWND owner);
int resolutionsel_create(HWND owner);
int activation_create(HWND owner);
void clear_activation_done(void);
int riskpasswd_open(HWND owner, int followed_by_ipcmanage);
int alarmexception_create(HWND owner, WPARAM wParam);
void clear_mainmenu_close_marker(void);
int newvertip_create(HWND owner);
int outmodeset_create(HWND owner);
void digit_entry_reset(void);
void menu_usage_init(void);
void load_shared_bitmaps(void);
void set_time_zone_index(int index);

// Playback.
HWND playback_instant_window(int display);
int playback_instant_on_key(int display, HWND instant, int key);
void playback_load_bitmaps(void);
void playback_aux_load_bitmaps(void);
void playback_reset_smart_play(void);

// Search, results and logs.
void searchresult_load_bitmaps(void);
void filemanage_forget_windows(void);

// Camera management.
int ipcmanage_create(HWND owner);

// The shut-down hint of the window manager's shut-down request, and the
// window the output-switch key closes first (HWND_INVALID: none).
int shutdownhint_create(HWND parent, int kind);
HWND get_output_switch_close_window(int display);

// The live view's PTZ panel (0: none open) and its selection (-1: none).
HWND get_ptz_panel_window(void);
int get_ptz_selection_handle(int display);

// Recording.
void start_all_day_timing_record(int display, HWND owner);
void start_all_day_motion_record(int display, HWND owner);
}
