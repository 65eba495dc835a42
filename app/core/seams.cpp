// Seams of the application core: what the live view and the login gate ask
// of the menus, dialogs, pages and areas that do not exist yet. Each answers
// as a dialog that is closed at once: nothing shown, nothing changed.
#include "app/core/seams.h"

#include "base/seam.h"

#define OV_SEAM_OWNER "app/core"

extern "C" {

// ---- Live-view mouse handling.
OV_SEAM(void, preview_on_lbutton_down, (HWND, WPARAM, LPARAM), )
OV_SEAM(void, preview_on_lbutton_up, (HWND, WPARAM, LPARAM), )
OV_SEAM(void, preview_on_double_click, (int, HWND, LPARAM), )
OV_SEAM(void, preview_on_mouse_move, (HWND, WPARAM, LPARAM), )
OV_SEAM(void, preview_on_rbutton_up, (HWND, WPARAM, LPARAM), )
OV_SEAM(void, preview_on_wheel, (HWND, int, WPARAM, LPARAM), )

// ---- Live-view keys, timers, idle handling and menu shortcuts.
OV_SEAM(void, preview_on_key, (int, HWND, int), )
OV_SEAM(void, preview_on_timer, (int, HWND, int), )
OV_SEAM(void, preview_on_idle, (HWND, WPARAM), )
OV_SEAM(void, preview_on_desktop_idle, (HWND, int), )
OV_SEAM(void, preview_playback_shortcut, (int, HWND, int), )
OV_SEAM(void, preview_ptz_shortcut, (int, HWND, int), )
OV_SEAM(void, preview_open_playback_item, (int, HWND, int), )
OV_SEAM(void, preview_open_export_item, (int, HWND, int), )
OV_SEAM(void, preview_open_vca_search_item, (int, HWND, int), )
OV_SEAM(void, preview_open_manual_item, (int, HWND, int), )
OV_SEAM(void, preview_open_disk_item, (int, HWND, int), )
OV_SEAM(void, preview_open_record_item, (int, HWND, int), )
OV_SEAM(void, preview_open_camera_item, (int, HWND, int), )
OV_SEAM(void, preview_open_system_item, (int, HWND, int), )
OV_SEAM(void, preview_open_maintenance_item, (int, HWND, int), )

// ---- Live-view panes and the smart-search grid.
OV_SEAM(void, end_preview_zoom, (int, HWND), )
OV_SEAM(void, reset_smart_search_state, (void), )
OV_SEAM(void, smart_grid_command, (HWND), )

// ---- String-check tool.
OV_SEAM(void, strcheck_open, (HWND), )

// ---- Right-click menu: no menu is built until menus exist.
OV_SEAM(void, rightmenu_load_resources, (void), )
OV_SEAM(HMENU, rightmenu_track, (HWND), return 0;)
OV_SEAM(HMENU, rightmenu_track_output, (HWND), return 0;)
OV_SEAM(void, rightmenu_on_command, (HWND, WPARAM), )
OV_SEAM(void, rightmenu_pane_action, (HWND, int), )
OV_SEAM(void, rightmenu_ipc_action, (HWND), )
OV_SEAM(void, rightmenu_further_action, (HWND), )
OV_SEAM(void, uses_sequence_hint, (HWND), )

// ---- Application core: every dialog closes at once; the login is cancelled.
OV_SEAM(void, leftmenu_open, (HWND), )
OV_SEAM(int, mainmenu_open, (HWND), return 0;)
OV_SEAM(int, login_open, (HWND), return 0;)
OV_SEAM(int, startguide_create, (HWND), return 0;)
OV_SEAM(int, resolutionsel_create, (HWND), return 0;)
OV_SEAM(int, activation_create, (HWND), return 0;)
OV_SEAM(void, clear_activation_done, (void), )
OV_SEAM(int, riskpasswd_open, (HWND, int), return 0;)
OV_SEAM(int, alarmexception_create, (HWND, WPARAM), return 0;)
OV_SEAM(void, clear_mainmenu_close_marker, (void), )
OV_SEAM(int, newvertip_create, (HWND), return 0;)
OV_SEAM(int, outmodeset_create, (HWND), return 0;)
OV_SEAM(void, digit_entry_reset, (void), )
OV_SEAM(void, menu_usage_init, (void), )
OV_SEAM(void, load_shared_bitmaps, (void), )
OV_SEAM(void, set_time_zone_index, (int), )

// ---- Playback: no instant playback runs.
OV_SEAM(HWND, playback_instant_window, (int), return HWND_INVALID;)
OV_SEAM(int, playback_instant_on_key, (int, HWND, int), return 1;)
OV_SEAM(void, playback_load_bitmaps, (void), )
OV_SEAM(void, playback_aux_load_bitmaps, (void), )
OV_SEAM(void, playback_reset_smart_play, (void), )

// ---- Search, results and logs.
OV_SEAM(void, searchresult_load_bitmaps, (void), )
OV_SEAM(void, filemanage_forget_windows, (void), )

// ---- Camera management.
OV_SEAM(int, ipcmanage_create, (HWND), return 0;)

// ---- The shut-down hint shows nothing; no window is closed first on a switch.
OV_SEAM(int, shutdownhint_create, (HWND, int), return 0;)
OV_SEAM(HWND, get_output_switch_close_window, (int), return HWND_INVALID;)

// ---- Recording.
OV_SEAM(void, start_all_day_timing_record, (int, HWND), )
OV_SEAM(void, start_all_day_motion_record, (int, HWND), )

// ---- PTZ panel of the live view: none is open.
OV_SEAM(HWND, get_ptz_panel_window, (void), return 0;)
OV_SEAM(int, get_ptz_selection_handle, (int), return -1;)
}
