// Row and buffer sizes of surfaces, computed without wrapping.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/pixelformat.h"

namespace engine {

// Bytes per row of a buffer width pixels wide in the format, rounded up to a
// multiple of 4; false when width is negative or the row does not fit the
// signed 32-bit pitch field.
bool RowPitch(const PixelFormat* format, int width, int32_t* pitch);
// pitch x height as a byte count; false when negative or past what one
// allocation can address.
bool BufferBytes(int32_t pitch, int height, size_t* bytes);

} // namespace engine
