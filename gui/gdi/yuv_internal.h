// The bitmap-to-YUV 4:2:0 conversion behind GetYUVFromBitmap and
// LoadGetYUVFromBitmap, open to the tests with any pixel format and layout.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/pixelformat.h"

// The platform kind whose chroma comes as interleaved U, V pairs.
constexpr int kPlatformInterleavedChroma = 17;
// Companion buffers exist from this platform kind on.
constexpr int kPlatformYuvCompanions = 16;

struct YuvOptions {
    bool interleaved; // U, V pairs instead of a U plane and a V plane
    bool systemKey;   // without a colour key, systemKeyPixel is transparent
    uint32_t systemKeyPixel;
    bool oneByteReadsZero; // 1-byte pixels read as 0
};

// Bytes of the picture of a w x h bitmap: w * h + 2 * (w / 2) * (h / 2).
uint64_t YuvPictureSize(uint32_t width, uint32_t height);

// Converts bitmap (pixels in `format`) into buffer. Chroma is taken from the
// top-left pixel of every whole 2 x 2 block.
void ConvertBitmapToYuv(const Bitmap* bitmap, const PixelFormat* format, uint8_t* buffer,
                        const YuvOptions& options);
