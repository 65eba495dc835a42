// How the playback screen paints itself: the bars and the video area on
// erase, the record band and the dynamic band under the time bar, and on
// paint the pane mark and the legend's colour squares.
#pragma once

#include "ov/types.h"

extern "C" {
// The left and right x of the display's progress bar in its playback
// window's client: the time bar's axis in the modes that seek by time, else
// the progress bar inside its margins. Either output may be null.
void playback_get_progress_span(int display, int* left, int* right);
// The record, dynamic-result and time-bar bands of the display, from the
// time bar's axis and the layout's band rows; once the controls exist.
void playback_compute_bands(int display, HWND window);
// dc may be 0 (the window's client DC is used) and rc a screen rectangle
// to clip to (null: the client area).
void playback_on_erase_background(int display, HWND window, HDC dc, const RECT* rc);
void playback_on_paint(int display, HWND window);
// The band under the bottom bar's controls, along the client's bottom: the
// bar's picture, or the thin interval of the picture and device modes.
void playback_paint_bottom_band(int display, HDC dc, int left, int top, int right, int bottom);
}
