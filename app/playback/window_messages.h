// The playback window's timers and the private messages it queues to
// itself: the typed channel number, the thumbnail refresh, the day end of a
// playing day and the day the time bar shows.
#pragma once

#include <cstdint>

#include "ov/types.h"

extern "C" {
void playback_on_timer(int display, HWND window, int timer);
void playback_on_day_end(int display);
void playback_on_thumb_update(int display, HWND window);
void playback_on_set_day(HWND window, int display, int64_t time);
}
