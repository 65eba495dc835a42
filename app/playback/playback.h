// The playback screen's entry points: what the live view reaches through the
// playback table (app/core/area_hooks.h, which says what each does). Seams
// until the screen is written (seams.cpp).
#pragma once

#include "app/core/area_hooks.h"
#include "ov/types.h"

extern "C" {
void playback_set_instant_close(int display);
void playback_on_key(int display, HWND window, int key);
HWND playback_instant_window(int display);
int playback_instant_on_key(int display, HWND instant, int key);
void playback_load_bitmaps(void);
void playback_aux_load_bitmaps(void);
void playback_reset_smart_play(void);
void playback_get_view_state(int display, playback_view_state* out);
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
int playback_permission(int display, HWND owner, int item);
int playback_mode_of_tab(int item);
void playback_set_mode(int display, int mode);
void playback_init_state(int display, int channel);
void playback_set_time_window(int display, int start, int end);
void playback_clear_selection(int display);
void playback_set_opened_from_menu(int display);
void playback_enter(int display, int channel);
int playback_open(HWND owner);
}
