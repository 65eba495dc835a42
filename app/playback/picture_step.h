// Stepping through the side bar's picture results and their slide show
// (playback modes 10 picture and 11 picture result): the six buttons of
// the picture bar, the slide-show timer and the keys of the picture modes.
// One picture is current at a time; the recorder supplies none here, so
// showing one fails and says so. Main thread only.
#pragma once

#include "ov/types.h"

// The slide show's timer on the playback window: one step a second.
constexpr int kTimerSlideShow = 8205;
constexpr int kSlideShowInterval = 10;

// The slide show runs (one flag for the whole program).
int& picture_autoplay_running();

extern "C" {
// The previous and next buttons' captions of the picture bar.
void playback_set_picture_captions(HWND window);
void picture_update_play_buttons(int display, HWND window);
void picture_update_step_buttons(int display, HWND window, int index);
void picture_update_buttons(int display);
void picture_autoplay_reset(int display);
// Shows the current entry's picture: 0 shown, -1 not.
int picture_show_current(int display);
void picture_step(int display, HWND window, int forward);
void picture_autoplay_stop(int display, HWND window);
void picture_autoplay_start(int display, HWND window);
void picture_autoplay_reverse(int display, HWND window);
void picture_on_play_backward(int display, HWND window);
void picture_on_pause_backward(int display, HWND window);
void picture_on_play(int display, HWND window);
void picture_on_pause(int display, HWND window);
void picture_toggle_full_screen(int display);
void picture_play_stop(int display, HWND window);
void picture_autoplay_tick(int display, HWND window);
void picture_on_key(int display, HWND window, int key);
}
