// Mode switching of the playback screen: the switch itself, the screen
// areas computed from the layout, the mode menu of the top bar's mode
// button, the draw-frame button and the front-panel keys.
#pragma once

#include "ov/types.h"

// Key presses that complete a channel number on the playback screen.
constexpr int kPlaybackDigits = 2;

// The display's mode menu, built when its window initialises.
HMENU& playback_mode_menu(int display);

extern "C" {
void playback_switch_mode(int display, HWND window, int mode);
void playback_layout_areas(int display, HWND window, int mode);
void playback_layout_left_area(int display, HWND window);
HMENU playback_build_mode_menu(void);
void playback_show_mode_menu(int display, HWND window);
void playback_on_draw_frame(int display, HWND window, HWND control);
void playback_on_enter(int display, HWND window);
void playback_toggle_key_lock(int display);
void playback_on_step_key(int display, HWND window, int forward);
// The digit keys choose the channel played; the clip and tag keys of the
// main display start or stop a clip and add the default tag.
void playback_on_digit_key(int display, HWND window, int key);
void playback_on_clip_key(int display, HWND window);
void playback_on_tag_key(int display, HWND window);
}
