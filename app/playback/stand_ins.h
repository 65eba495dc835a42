// What the playback screen calls of its time bar, painting and side bar
// before those are written: each does the least its caller needs.
#pragma once

#include "ov/types.h"

extern "C" {
void playback_build_segments(int display);
void playback_time_bar_channels(int display, HWND window);
void playback_reset_segment_query(int display);
void playback_refresh_time_bar(int display, HWND window);
// Paints the bands of the screen: the top bar, the video area and the
// bottom bars; dc may be 0 and rc a screen rectangle to clip to.
void playback_on_erase_background(HWND window, HDC dc, const RECT* rc);
}
