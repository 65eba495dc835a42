// The time bar's hover thumbnail: a small picture of the recording under
// the pointer, shown above the bar in general mode on the main display and
// refreshed by the window's thumbnail timer.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/types.h"
#include "sim/device.h"

// The picture the recorder gives: 240 x 176 pixels of 32 bits.
constexpr int kThumbPictureWidth = 240;
constexpr int kThumbPictureHeight = 176;
constexpr int kThumbBufferSize = kThumbPictureWidth * kThumbPictureHeight * 4;
static_assert(kThumbBufferSize == SIM_PLAYBACK_PICTURE_SIZE);

// What the timer, the bar's notifications and the picture requests share
// per display index 0..3.
struct playback_thumb_state {
    int32_t loaded = 0;      // the picture was loaded into the record below
    int32_t refresh_now = 0; // the bar moved: show the picture of its place
    int32_t hover = 0;       // the pointer is over the bar
    int32_t ticks = 0;       // timer ticks since the last refresh
    // The request's answer and the span it asks in.
    int32_t answer_kind = -1;
    int32_t answer_status = 0;
    int32_t answer_size = 0;
    int64_t start = 0;
    int64_t end = 0;
    Bitmap picture{};
};
// The state of an index 0..3, null for any other.
playback_thumb_state* playback_thumb_state_of(int display);
// Back to the start values, every display (tests).
void reset_playback_thumbs();

// The picture work buffer, one for the process: made when a playback
// window starts and freed when it closes; null while there is none.
void playback_thumb_alloc_buffer();
void playback_thumb_free_buffer();
const uint8_t* playback_thumb_buffer();

// What fetches a thumbnail picture: the recorder's picture request by
// default (null puts it back). Answers 0 with the request's answer kind set.
using playback_picture_fetch = int (*)(playback_request* request);
void playback_set_picture_fetch(playback_picture_fetch fetch);

// Ticks of the thumbnail timer after which a playing screen hides a
// thumbnail the pointer has left.
constexpr int kThumbHideTicks = 10;

extern "C" {
// Window set-up: the request's day, the thumbnail timer and the display's
// flag.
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
// The picture of channel at the caller's value (record mode) and extra
// value (the time): 0 with the picture in the display's record.
int playback_thumb_fetch(int display, int channel, int value, int64_t extra);
void playback_thumb_show(int display, int channel, int64_t time, int x);
// The thumbnail timer's tick.
void playback_thumb_tick(int display, HWND window);
}
