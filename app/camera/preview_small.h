// The small preview window: the live video of one analog channel in a small
// dialog over the camera settings page.
#pragma once

#include "ov/types.h"

constexpr const char* kPreviewSmallSection = "preview_small";

extern "C" {
// Runs the window over parent for analog channel n (1-based).
void preview_small_create(HWND parent, int n);
}
// The open window, HWND_INVALID when none.
HWND preview_small_window();
// The video rectangle of window on display, in screen coordinates: false
// without the layout's "previewarea".
bool preview_small_video_rect(HWND window, int display, RECT* out);
