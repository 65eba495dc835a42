// A cursor (.CUR) file as stored: a 32 x 32 image of 1 or 4 bits per pixel
// and its 1-bit AND mask. Every size the file states is checked against
// width, height and bit count before anything is read on its word.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "ov/cursor.h"

struct CursorFileImage {
    uint16_t hotX = 0;
    uint16_t hotY = 0;
    int bitCount = 0;
    std::vector<uint8_t> data; // XOR rows, then the AND mask; bottom-up
};

// Bytes of one stored row of a 32-pixel image: rounded up to 4.
uint32_t CursorStoredRowBytes(int bitCount);

// Reads the directory entry, the image header and the rows; false when
// anything is off. The file stays open.
bool ReadCursorFileImage(FILE* f, CursorFileImage* out);
