// The time bar's hover thumbnail: a small picture of the recording under
// the pointer, shown above the bar in general mode on the main display and
// refreshed by the window's thumbnail timer.
#pragma once

#include <cstdint>

#include "ov/types.h"

// What the timer and the bar's notifications share per display index 0..3.
struct playback_thumb_state {
    int32_t loaded = 0;      // a picture is loaded into the work buffer
    int32_t refresh_now = 0; // the bar moved: show the picture of its place
    int32_t hover = 0;       // the pointer is over the bar
    int32_t ticks = 0;       // timer ticks since the last refresh
};
// The state of an index 0..3, null for any other.
playback_thumb_state* playback_thumb_state_of(int display);
// Back to the start values, every display (tests).
void reset_playback_thumbs();

// Ticks of the thumbnail timer after which a playing screen hides a
// thumbnail the pointer has left.
constexpr int kThumbHideTicks = 10;

extern "C" {
// Window set-up: the thumbnail timer and the display's flag.
void playback_thumb_init(int display, HWND window);
// Window close: the timer, the picture and the flag go.
void playback_thumb_release(int display, HWND window);
// The thumbnail shows only in general mode on the playback screen, not
// full screen; answers whether the mode seeks by time.
int playback_update_thumb_flag(int display, int mode);
void playback_thumb_hide(int display);
// The thumbnail's left edge for a pointer at x on the time bar: centred on
// it, kept inside the screen.
int playback_thumb_x(int display, HWND window, int x);
void playback_thumb_show(int display, int channel, int64_t time, int x);
// The thumbnail timer's tick.
void playback_thumb_tick(int display, HWND window);
}
