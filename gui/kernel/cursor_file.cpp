// Cursor (.CUR) files: a 32 x 32 image of 1 or 4 bits per pixel with its
// 1-bit AND mask, expanded into the screen's pixel format. Every size the
// file states is checked against width, height and bit count before anything
// is read on its word.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/gdi/bitmap_internal.h"
#include "base/startup_fault.h"
#include "base/config.h"
#include "base/regular_file.h"
#include "gui/kernel/cursor_internal.h"
#include "ov/dc.h"
#include "ov/image.h"
#include "ov/video.h"

namespace {

constexpr uint16_t kCursorResource = 2;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int kMaskBytes = CURSOR_SIZE * CURSOR_SIZE / 8; // 32 rows of 4 bytes

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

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

// Bytes of one stored row of a 32-pixel image: rounded up to 4.
uint32_t StoredRowBytes(int bitCount) {
    return (uint32_t(CURSOR_SIZE * bitCount) + 31) / 32 * 4;
}

struct CursorImage {
    uint16_t hotX = 0;
    uint16_t hotY = 0;
    int bitCount = 0;
    std::vector<uint8_t> data; // XOR rows, then the AND mask; bottom-up
};

// The directory entry and the image header; false when anything is off.
bool ReadCursorImage(FILE* f, CursorImage* out) {
    uint16_t reserved, type, count;
    if (!ReadU16(f, &reserved) || !ReadU16(f, &type) || !ReadU16(f, &count)) return false;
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
    const uint32_t dataBytes = StoredRowBytes(bitCount) * CURSOR_SIZE + kMaskBytes;
    const uint32_t paletteBytes = 4u << bitCount;
    // Uncompressed images may leave the image size 0; any other value must
    // be the size that width, height and bit count give.
    if (imageSize != 0 && imageSize != dataBytes) return false;
    if (resourceBytes != kInfoHeaderSize + paletteBytes + dataBytes) return false;
    if (!Skip(f, 16 + long(paletteBytes))) return false;
    out->bitCount = bitCount;
    out->data.resize(dataBytes);
    return fread(out->data.data(), 1, dataBytes, f) == dataBytes;
}

} // namespace

void FreeCursor(Cursor* cursor) {
    free(cursor);
}

Cursor* LoadCursorFile(FILE* file) {
    if (!file) return nullptr;
    CursorImage image;
    {
        File owned(file);
        if (!ReadCursorImage(file, &image)) return nullptr;
    }
    const PixelFormat* format = ScreenSurface ? ScreenSurface->format : nullptr;
    if (!format) return nullptr;
    const int pitch = CursorBlockPitch(format);
    const size_t block = size_t(pitch) * CURSOR_SIZE;
    auto* c = static_cast<Cursor*>(calloc(1, sizeof(Cursor) + 2 * block));
    if (!c) return nullptr;
    c->hot_x = image.hotX;
    c->hot_y = image.hotY;
    c->width = CURSOR_SIZE;
    c->height = CURSOR_SIZE;
    c->pitch = pitch;
    c->and_bits = reinterpret_cast<uint8_t*>(c + 1);
    c->xor_bits = c->and_bits + block;

    const uint8_t* xorRows = image.data.data();
    const int xorPitch = int(StoredRowBytes(image.bitCount));
    const uint8_t* maskRows = xorRows + size_t(xorPitch) * CURSOR_SIZE;
    // Set mask bits keep the screen (every pixel bit set), clear bits clear it.
    ExpandOneBitImage(HDC_SCREEN, c->and_bits, pitch, maskRows, 4, CURSOR_SIZE, CURSOR_SIZE,
                      IMAGE_BOTTOM_UP, 0, 0xFFFFFFFFu);
    if (image.bitCount == 1) {
        ExpandOneBitImage(HDC_SCREEN, c->xor_bits, pitch, xorRows, xorPitch, CURSOR_SIZE,
                          CURSOR_SIZE, IMAGE_BOTTOM_UP, MapRGBColor(format, 0, 0, 0),
                          MapRGBColor(format, 255, 255, 255));
    } else {
        ExpandFourBitImage(HDC_SCREEN, c->xor_bits, pitch, xorRows, xorPitch, CURSOR_SIZE,
                           CURSOR_SIZE, IMAGE_BOTTOM_UP, nullptr);
    }
    return c;
}

Cursor* LoadCursorFromConfig(int n) {
    char path[1024];
    char name[256];
    char key[32];
    snprintf(key, sizeof key, "cursor%d", n);
    if (GetOvEtcValue("cursorinfo", "cursorpath", path, sizeof path) != 0 ||
        GetOvEtcValue("cursorinfo", key, name, sizeof name) != 0)
        return nullptr;
    const std::string file = std::string(path) + name;
    // A pipe or a device named as the cursor would block or feed start-up.
    FILE* opened = OpenRegularFile(file.c_str(), "rb");
    Cursor* cursor = LoadCursorFile(opened);
    if (opened && !cursor) NoteStartupFault("file", file.c_str(), "cannot be decoded");
    return cursor;
}
