// What the playback screen calls of its painting before that is written:
// it does the least its caller needs.
#pragma once

#include <cstdint>

#include "ov/types.h"

extern "C" {
// Paints the bands of the screen: the top bar, the video area and the
// bottom bars; dc may be 0 and rc a screen rectangle to clip to.
void playback_on_erase_background(HWND window, HDC dc, const RECT* rc);
}
