// What the toolkit asks of the recorder application and of the simulated
// device: per-display live-view state, contexts and the questions the default
// procedures put to the user.
#pragma once

#include "ov/types.h"
#include "sim/output_config.h"

struct DisplaySettingsRecord;

extern "C" {
// Application: live-view state per display.
int get_preview_mode(int display);
void set_preview_mode(int display, int mode);
int get_design_screen_size(int display, int* size, const void* settings);
void* get_display_context(int display);
void refresh_display_context(int display);
HWND get_playback_window(int display);
HWND get_ptz_panel_window(void);
int get_ptz_selection_handle(int display);
int is_rtl_language(void);
}
