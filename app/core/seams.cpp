// Seams of the application core: what the live view and the login gate ask
// of the menus, dialogs, pages and areas that do not exist yet. Each answers
// as a dialog that is closed at once: nothing changed. The windows a user
// reaches from the right-click menu open their stand-in (stand_in.h) instead
// of nothing, so a click shows where it leads.
#include "app/core/seams.h"

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/right_menu.h"
#include "app/core/stand_in.h"
#include "base/display_model.h"
#include "base/seam.h"
#include "ov/preview.h"
#include "sim/dev_ability.h"

#define OV_SEAM_OWNER "app/core"

extern "C" {

// ---- Live-view timers and keys that reach other areas.
OV_SEAM(void, playback_set_instant_close, (int), )
OV_SEAM(void, playback_on_key, (int, HWND, int), )

// ---- The sub-menu frames: every item is allowed; the frame is its stand-in.
OV_SEAM(int, exportmenu_permission, (HWND, int item), return item;)
OV_SEAM(int, exportmenu_open, (HWND owner), open_stand_in(owner, "win_backup"); return 0;)
OV_SEAM(int, vcasearchmenu_permission, (HWND, int item), return item;)
OV_SEAM(int, vcasearchmenu_open, (HWND owner), open_stand_in(owner, "win_vcasearch"); return 0;)
OV_SEAM(int, manualmenu_permission, (HWND, int item), return item;)
OV_SEAM(int, manualmenu_open, (HWND owner), open_stand_in(owner, "win_manual"); return 0;)
OV_SEAM(int, diskmenu_permission, (HWND, int item), return item;)
OV_SEAM(int, diskmenu_open, (HWND owner), open_stand_in(owner, "win_disk"); return 0;)
OV_SEAM(int, recordmenu_permission, (HWND, int item), return item;)
OV_SEAM(int, recordmenu_open, (HWND owner), open_stand_in(owner, "win_record"); return 0;)
OV_SEAM(int, systemmenu_permission, (HWND, int item), return item;)
OV_SEAM(int, systemmenu_open, (HWND owner), open_stand_in(owner, "win_system"); return 0;)
OV_SEAM(int, maintenancemenu_permission, (HWND, int item), return item;)
OV_SEAM(int, maintenancemenu_open, (HWND owner), open_stand_in(owner, "win_maintenance"); return 0;)
OV_SEAM(int, resolution_restore_open, (HWND), return 0;)

// ---- Application core: every dialog closes at once.
OV_SEAM(void, leftmenu_open, (HWND), )
OV_SEAM(void, leftmenu_show_extras, (HWND, int, int), )
OV_SEAM(void, leftmenu_clear_capture, (HWND), )
OV_SEAM(HWND, zoomexit_window, (int), return HWND_INVALID;)
OV_SEAM(int, mainmenu_open, (HWND owner), open_stand_in(owner, "win_mainmenu"); return 0;)
OV_SEAM(int, startguide_create, (HWND), return 0;)
OV_SEAM(int, resolutionsel_create, (HWND), return 0;)
OV_SEAM(int, activation_create, (HWND), return 0;)
OV_SEAM(void, clear_activation_done, (void), )
OV_SEAM(int, riskpasswd_open, (HWND, int), return 0;)
OV_SEAM(int, alarmexception_create, (HWND, WPARAM), return 0;)
OV_SEAM(void, clear_mainmenu_close_marker, (void), )
OV_SEAM(int, newvertip_create, (HWND), return 0;)
OV_SEAM(int, outmodeset_create, (HWND owner), open_stand_in(owner, "win_outmodeset"); return 0;)
OV_SEAM(void, load_shared_bitmaps, (void), )
OV_SEAM(void, set_time_zone_index, (int), )
OV_SEAM(void, leftmenu_reload_texts, (HWND), )

// ---- Playback: no instant playback runs.
OV_SEAM(HWND, playback_instant_window, (int), return HWND_INVALID;)
OV_SEAM(int, playback_instant_on_key, (int, HWND, int), return 1;)
OV_SEAM(void, playback_load_bitmaps, (void), )
OV_SEAM(void, playback_aux_load_bitmaps, (void), )
OV_SEAM(void, playback_reset_smart_play, (void), )
OV_SEAM(void, playback_get_view_state, (int, playback_view_state* out),
        if (out) * out = playback_view_state{};)
OV_SEAM(void, playback_clear_zoom_choice, (int), )
OV_SEAM(void, playback_start_zoom, (int, int), )
OV_SEAM(void, playback_set_split, (int, int), )
OV_SEAM(void, playback_set_zoom_pane, (int, int), )
OV_SEAM(void, playback_show_window, (int, int), )
OV_SEAM(void, playback_set_video_area, (int, int), )
OV_SEAM(void, playback_restore_view, (int), )
OV_SEAM(void, playback_on_dblclick, (int, HWND, LPARAM), )
OV_SEAM(void, playback_instant_on_dblclick, (int), )
OV_SEAM(int, playback_can_seek, (int), return 0;)
OV_SEAM(void, playback_switch_channel, (int, HWND, int), )
OV_SEAM(HWND, playback_host_window, (int), return HWND_INVALID;)
OV_SEAM(int, playback_permission, (int, HWND, int item), return item;)
OV_SEAM(int, playback_mode_of_tab, (int item), return item >= 0 && item <= 7 ? 2 : -1;)
OV_SEAM(void, playback_set_mode, (int, int), )
OV_SEAM(void, playback_init_state, (int, int), )
OV_SEAM(void, playback_set_time_window, (int, int, int), )
OV_SEAM(void, playback_clear_selection, (int), )
OV_SEAM(void, playback_set_opened_from_menu, (int), )
OV_SEAM(void, playback_enter, (int display, int),
        open_stand_in(GetPreviewWindow(display), "win_playback");)
// The playback closes at once, and its close path gives the live view back.
OV_SEAM(int, playback_open, (HWND owner), open_stand_in(owner, "win_playback");
        const int display = MainDisplayIndex; set_preview_mode(display, PREVIEW_MODE_LIVE);
        live_view_state_of(display).menu_open_flag = 0; set_idle_close_allowed(display, 1);
        return 0;)

// ---- Search, results and logs.
OV_SEAM(void, searchresult_load_bitmaps, (void), )
OV_SEAM(void, filemanage_forget_windows, (void), )

// ---- Camera management.
OV_SEAM(int, ipcmanage_create, (HWND owner), open_stand_in(owner, "win_ipcmanage"); return 0;)
OV_SEAM(int, ipcadding_open, (HWND owner), open_stand_in(owner, "win_ipcadding"); return 0;)
// The first IP channel is free; -1 only without IP channels.
OV_SEAM(int, cameraset_next_free_channel, (int start),
        return g_dev_ability && g_dev_ability->ip_channels > 0 ? (start > 0 ? start : 1) : -1;)

// ---- Network.
OV_SEAM(int, quicknetset_open, (HWND owner), open_stand_in(owner, "win_quicknetset"); return 0;)

// ---- The shut-down hint shows nothing; no window is closed first on a switch.
OV_SEAM(int, shutdownhint_create, (HWND, int), return 0;)
OV_SEAM(HWND, get_output_switch_close_window, (int), return HWND_INVALID;)

// ---- Recording.
OV_SEAM(void, start_all_day_timing_record, (int, HWND), )
OV_SEAM(void, start_all_day_motion_record, (int, HWND), )

// ---- The PTZ selection, status window and settings dialog: none shown.
OV_SEAM(HWND, ptzstatus_create, (int, HWND), return HWND_INVALID;)
OV_SEAM(void, ptzstatus_show, (int, int), )
OV_SEAM(void, ptzstatus_close, (int), )
OV_SEAM(int, ptzplay_ptzset_create, (HWND), return 0;)
OV_SEAM(int, get_ptz_selection_handle, (int), return -1;)
OV_SEAM(int, get_ptz_rect_phase, (void), return 0;)
OV_SEAM(void, set_ptz_rect_phase, (int), )
}
