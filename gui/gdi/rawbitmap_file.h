// Raw bitmap font files: fixed-size 1-bit glyphs, (width + 7) / 8 bytes a
// row, one glyph after the other in the order of the charset's offsets, with
// width, height and charset given by the font's name.
#pragma once

#include <cstddef>

#include "ov/font.h"

struct RawBitmapFontShape {
    int width = 0;
    int height = 0;
    char charset[LEN_FONT_NAME + 1] = {};
};

// Width, height and first charset of a font name; false when one is missing
// or a size is not positive.
bool ReadRawBitmapFontShape(const char* name, RawBitmapFontShape* shape);

// Bytes of one glyph, and of count glyphs; 0 when the product does not fit.
size_t RawBitmapGlyphBytes(int width, int height);
size_t RawBitmapFontDataSize(int width, int height, int count);

// The first size bytes of a regular file in a block of their own (free()),
// or null when the file is shorter or cannot be read.
unsigned char* ReadRawBitmapFontData(const char* path, size_t size);
