// The caret's pixels: the buffer geometry in the screen's format and the
// image combined from the saved screen pixels.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"

namespace ctrl {

// Bytes of one line of width pixels at bitsPerPixel, rounded up to 4.
int CaretPitch(int width, int bitsPerPixel, int bytesPerPixel);

// The caret image from the saved pixels: XOR with the pattern's bytes when
// there is a pattern, else inverted (XOR 0x0F below 8 bits per pixel, so
// palette screens of 1 and 4 bits keep to their low entries).
void ComputeCaretImage(const uint8_t* saved, uint8_t* image, int pitch, int height,
                       int bitsPerPixel, const Bitmap* pattern);

} // namespace ctrl
