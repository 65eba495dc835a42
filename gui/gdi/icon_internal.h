// Icon records and the reading of icon (ICO) data, shared by the loaders,
// the drawing and the fuzz target. The reader needs nothing but a stream.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/image.h"
#include "ov/pixelformat.h"
#include "ov/types.h"

// What an HICON points to: both images in the pixel format of the DC the
// icon was made for.
struct IconRecord {
    int width;
    int height;
    uint32_t pitch;
    uint8_t bitsPerPixel; // of the format the images are in
    uint8_t bytesPerPixel;
    uint8_t* andImage; // all bits set where the screen is kept, 0 elsewhere
    uint8_t* xorImage;
};

// The record of a live icon (made by CreateIconEx and not destroyed), or
// null for any other handle.
IconRecord* FindIcon(HICON icon);

// One image of icon data as stored: bottom-up XOR rows, then the AND rows.
struct IconImage {
    int width;
    int height;
    int bitCount; // 1, 4 or 8
    PaletteEntry palette[IMAGE_PALETTE_SIZE];
    uint32_t xorRowBytes;
    uint32_t andRowBytes;
    uint8_t* rows; // xorRowBytes x height, then andRowBytes x height
};

// Stored row sizes of a width, rounded up to 4 bytes.
uint32_t IconXorRowBytes(int width, int bitCount);
uint32_t IconAndRowBytes(int width);

// Reads image `index` of the icon data that `stream` holds from its current
// position to its end; every offset and size is checked against that length
// before anything is allocated or read. False, with nothing held, when the
// data is not an accepted icon or memory runs out.
bool ReadIconImage(RWStream* stream, int index, IconImage* image);
void FreeIconImage(IconImage* image);
