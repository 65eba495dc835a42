// What the live view and the login gate ask of the application's menus,
// dialogs, pages and areas (the live view's mouse, key and pane handlers,
// playback, search, camera and recording calls), and what the window manager
// asks of the application. Until they exist these are seams (seams.cpp);
// the suites read their counts through SeamCalls (base/seam.h).
#pragma once

#include <cstdint>

#include "ov/types.h"

extern "C" {
// Live-view timers and keys that reach other areas.
// The instant playback's close marker, set before it is closed by Esc.
void playback_set_instant_close(int display);
// The display's playback key handler (mode 9, outside instant playback).
void playback_on_key(int display, HWND window, int key);

// The sub-menu frames the menu shortcuts open: each permission routine
// answers the item to open, or -1 after its own message; each frame runs
// modally and opens menu_start_page first.
int exportmenu_permission(HWND owner, int item);
int exportmenu_open(HWND owner);
int vcasearchmenu_permission(HWND owner, int item);
int vcasearchmenu_open(HWND owner);
int manualmenu_permission(HWND owner, int item);
int manualmenu_open(HWND owner);
int diskmenu_permission(HWND owner, int item);
int diskmenu_open(HWND owner);
int recordmenu_permission(HWND owner, int item);
int recordmenu_open(HWND owner);
int systemmenu_permission(HWND owner, int item);
int systemmenu_open(HWND owner);
int maintenancemenu_permission(HWND owner, int item);
int maintenancemenu_open(HWND owner);
// The output resolution's restore countdown after the display page changed it.
int resolution_restore_open(HWND owner);

// Application core: menus, dialogs and windows of its other share.
void leftmenu_open(HWND window);
// Shows or hides the quick menu's volume bar and information line.
void leftmenu_show_extras(HWND quick, int volume, int information);
// Lets the quick menu forget that it holds the mouse.
void leftmenu_clear_capture(HWND quick);
// The window that ends a digital zoom (HWND_INVALID: none).
HWND zoomexit_window(int display);
int mainmenu_open(HWND owner);
int startguide_create(HWND owner);
int resolutionsel_create(HWND owner);
int activation_create(HWND owner);
void clear_activation_done(void);
int riskpasswd_open(HWND owner, int followed_by_ipcmanage);
int alarmexception_create(HWND owner, WPARAM wParam);
void clear_mainmenu_close_marker(void);
int newvertip_create(HWND owner);
int outmodeset_create(HWND owner);
void load_shared_bitmaps(void);
void set_time_zone_index(int index);
// Reloads the item texts of a quick menu after a language change.
void leftmenu_reload_texts(HWND quick);

// Playback.
HWND playback_instant_window(int display);
int playback_instant_on_key(int display, HWND instant, int key);
void playback_load_bitmaps(void);
void playback_aux_load_bitmaps(void);
void playback_reset_smart_play(void);
// What the live view's mouse asks of the display's playback.
struct playback_view_state {
    int32_t mode; // 1 instant playback, 20 multi-channel
    int32_t busy;
    int32_t zoom_stage;  // 7 or 8 while a zoom pane may be chosen, 9 after a failure
    int32_t zoom_choice; // a pane is to be picked for digital zoom
    int32_t zooming;
    int32_t full_screen;
    int32_t split;
    int32_t channel_count; // the sync-play count in mode 20, else the playing count
    int32_t instant_restore_disabled;
};
void playback_get_view_state(int display, struct playback_view_state* out);
void playback_clear_zoom_choice(int display);
void playback_start_zoom(int display, int pane);
void playback_set_split(int display, int split);
void playback_set_zoom_pane(int display, int pane);
void playback_show_window(int display, int show);
void playback_set_video_area(int display, int area);
void playback_restore_view(int display);
void playback_on_dblclick(int display, HWND window, LPARAM point);
void playback_instant_on_dblclick(int display);
int playback_can_seek(int display);
void playback_switch_channel(int display, HWND owner, int channel);
HWND playback_host_window(int display);
// What the live view's playback shortcuts set before playback opens.
int playback_permission(int display, HWND owner, int item);
int playback_mode_of_tab(int item);
void playback_set_mode(int display, int mode);
void playback_init_state(int display, int channel);
// Start and end 0, 0: the search's default time range.
void playback_set_time_window(int display, int start, int end);
void playback_clear_selection(int display);
void playback_set_opened_from_menu(int display);
// Enters playback of channel (-1: none chosen) on the display.
void playback_enter(int display, int channel);
// The main display's playback window, modal; its close path restores the live view.
int playback_open(HWND owner);

// Search, results and logs.
void searchresult_load_bitmaps(void);
void filemanage_forget_windows(void);

// Camera management.
int ipcmanage_create(HWND owner);
int ipcadding_open(HWND owner);
int cameraset_next_free_channel(int start);

// Network: the quick network set-up.
int quicknetset_open(HWND owner);

// The shut-down hint of the window manager's shut-down request, and the
// window the output-switch key closes first (HWND_INVALID: none).
int shutdownhint_create(HWND parent, int kind);
HWND get_output_switch_close_window(int display);

// The live view's PTZ selection (-1: none).
int get_ptz_selection_handle(int display);
// The PTZ status window of a display (created over owner when the PTZ
// panel opens from the live view, shown while the panel hides) and
// the PTZ settings dialog the panel opens.
HWND ptzstatus_create(int display, HWND owner);
void ptzstatus_show(int display, int show);
void ptzstatus_close(int display);
int ptzplay_ptzset_create(HWND owner);
// The PTZ panel's rectangle phase: 0 idle, 1 drawing, 2 drawn, 3 finished.
int get_ptz_rect_phase(void);
void set_ptz_rect_phase(int phase);

// Recording.
void start_all_day_timing_record(int display, HWND owner);
void start_all_day_motion_record(int display, HWND owner);
}
