// The playback area's entries that the live view reaches through the
// playback table (app/core/playback_hooks.h, which says what each does): the
// zoom's pane choice, the double click and the view state are the screen's
// tools (view_tools.cpp); instant playback is instant_playback.h.
#pragma once

#include "app/core/playback_hooks.h"
#include "app/playback/pane_select.h"
#include "app/playback/playback_state.h"
#include "ov/types.h"

extern "C" {
void playback_get_view_state(int display, playback_view_state* out);
void playback_clear_zoom_choice(int display);
void playback_start_zoom(int display, int pane);
void playback_set_zoom_pane(int display, int pane);
void playback_show_window(int display, int show);
void playback_set_video_area(int display, int area);
void playback_restore_view(int display);
void playback_on_dblclick(int display, HWND window, LPARAM point);
}
