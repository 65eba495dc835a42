// The buffer of a surface that an operation addressed to a display writes.
#pragma once

#include "ov/surface.h"

namespace engine {

struct DisplayBuffer {
    uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
};

// The main buffer for MainDisplayIndex, the auxiliary one for any other index.
DisplayBuffer BufferForDisplay(const Surface* surface, int display);

// rect cut to the buffer's own size as well, so a buffer smaller than the clip
// rectangle (an empty auxiliary buffer) is never written past; false when
// nothing is left.
bool ClipToBuffer(const DisplayBuffer& buffer, SurfaceRect* rect);

} // namespace engine

// The screen size of a display index: the host window's for the main display,
// 0 x 0 for the auxiliary one; other indexes leave width and height alone.
void GetDisplayScreenSize(int display, int* width, int* height);
