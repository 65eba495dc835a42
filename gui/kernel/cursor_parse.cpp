// Reading a cursor (.CUR) file's directory entry, image header and rows.
#include "gui/kernel/cursor_parse.h"

#include <cstdint>

namespace {

// Parses a .CUR file from front to back: a few byte readers feed ReadCursorFileImage, which checks
// the directory entry, jumps to the image it names and checks that header. It then reads colour
// rows and mask as one block into out->data. The hot spot is stored before the later checks, so
// out counts only when the result is true.
constexpr uint16_t kCursorResource = 2;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int kMaskBytes = CURSOR_SIZE * CURSOR_SIZE / 8; // 32 rows of 4 bytes

bool ReadU16(FILE* f, uint16_t* v) {
    uint8_t b[2];
    if (fread(b, 1, 2, f) != 2) return false;
    *v = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool ReadU32(FILE* f, uint32_t* v) {
    uint8_t b[4];
    if (fread(b, 1, 4, f) != 4) return false;
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool Skip(FILE* f, long bytes) {
    return fseek(f, bytes, SEEK_CUR) == 0;
}

} // namespace

// Rounds the row's bits up to whole 32-bit words: 1 bit per pixel gives (32 + 31) / 32 * 4 = 4
// bytes, 4 bits give (128 + 31) / 32 * 4 = 16.
uint32_t CursorStoredRowBytes(int bitCount) {
    return (uint32_t(CURSOR_SIZE * bitCount) + 31) / 32 * 4;
}

bool ReadCursorFileImage(FILE* f, CursorFileImage* out) {
    uint16_t reserved, type, count;
    if (!ReadU16(f, &reserved) || !ReadU16(f, &type) || !ReadU16(f, &count)) return false;
    // Further entries are accepted but not read; the first one must be the 32 x 32 image.
    if (type != kCursorResource || count < 1) return false;
    uint8_t size[2];
    if (fread(size, 1, 2, f) != 2 || size[0] != CURSOR_SIZE || size[1] != CURSOR_SIZE) return false;
    uint32_t resourceBytes, offset;
    if (!Skip(f, 2) || !ReadU16(f, &out->hotX) || !ReadU16(f, &out->hotY) ||
        !ReadU32(f, &resourceBytes) || !ReadU32(f, &offset))
        return false;
    if (offset > uint32_t(INT32_MAX) || fseek(f, long(offset), SEEK_SET) != 0) return false;

    uint32_t headerSize, width, height, compression, imageSize;
    uint16_t planes, bitCount;
    if (!ReadU32(f, &headerSize) || !ReadU32(f, &width) || !ReadU32(f, &height) ||
        !ReadU16(f, &planes) || !ReadU16(f, &bitCount) || !ReadU32(f, &compression) ||
        !ReadU32(f, &imageSize))
        return false;
    // The image is stored with its mask: twice the cursor's height.
    if (headerSize != kInfoHeaderSize || width != CURSOR_SIZE || height != 2 * CURSOR_SIZE ||
        planes != 1 || compression != 0 || (bitCount != 1 && bitCount != 4))
        return false;
    // 1 bit: 4 * 32 + 128 = 256 bytes; 4 bits: 16 * 32 + 128 = 640.
    const uint32_t dataBytes = CursorStoredRowBytes(bitCount) * CURSOR_SIZE + kMaskBytes;
    const uint32_t paletteBytes = 4u << bitCount;
    // Uncompressed images may leave the image size 0; any other value must
    // be the size that width, height and bit count give.
    if (imageSize != 0 && imageSize != dataBytes) return false;
    if (resourceBytes != kInfoHeaderSize + paletteBytes + dataBytes) return false;
    // 24 of the 40 header bytes are read by now, so 16 remain before the palette.
    if (!Skip(f, 16 + long(paletteBytes))) return false;
    out->bitCount = bitCount;
    out->data.resize(dataBytes);
    return fread(out->data.data(), 1, dataBytes, f) == dataBytes;
}
