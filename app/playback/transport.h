// The transport bars of the playback screen: which bar a mode shows, every
// button's shown, hidden, enabled or disabled state recomputed from the
// display's play state, the speed texts, the mode button and the small
// handlers of the transport buttons and keys.
#pragma once

#include "ov/types.h"

// Speed codes: -1 asks for the normal speed, shown as "X1".
constexpr int kSpeedNormal = -1;
constexpr int kSpeedTextSize = 32;

extern "C" {
void playback_speed_text(int speed, char* out);
void playback_show_speed(int display, HWND window, int speed);
void playback_show_mode_tab(HWND window, int mode);
void playback_show_bar_of_mode(HWND window, int mode, int how);
void playback_update_buttons(int display, HWND window);
// The hide button: usable unless the display's pane 1 is stopped.
void playback_update_hide_button(int display, HWND window);
void playback_update_device_buttons(int display, HWND window);
void playback_update_smart_buttons(int display, HWND window);
// The clip start and stop buttons of the display's bar (the smart bar's in
// smart mode) for its play state and clip.
void playback_update_clip_buttons(int display, HWND window);
// The summary players' play/pause, stop and clip-save buttons.
void playback_update_summary_buttons(int display, HWND window);
// The face filter button: usable while playing with a line or area drawn.
void playback_update_smart_filter_button(int display, HWND window);
// The smart tools: usable while a channel plays over a video area.
void playback_update_smart_tool_buttons(int display, HWND window);
void playback_update_step_buttons(int display, HWND window, int entry);
void playback_set_step_captions(int display, HWND window, int mode);
int playback_sound_check(int display);
void playback_play_backward(int display, HWND window);
void playback_play_forward(int display, HWND window);
void playback_on_backward_key(int display, HWND window);
void playback_report_backward_error(HWND window, int code);
void playback_on_transport_command(int display, HWND window, int id);
}
