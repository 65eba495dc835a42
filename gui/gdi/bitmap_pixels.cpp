// Pixel-level calls on bitmaps: reading and writing one pixel, replacing a
// value, mirroring and flipping in place.
#include <algorithm>
#include <cstring>

#include "gui/gdi/bitmap_internal.h"

// The address moves on by bytesPerPixel even for a size outside 1 to 4, where nothing is stored.
// 0x112233 in 3 bytes is stored as 33 22 11.
uint8_t* WritePixelBytes(uint8_t* address, int bytesPerPixel, uint32_t value) {
    if (bytesPerPixel >= 1 && bytesPerPixel <= 4) {
        for (int i = 0; i < bytesPerPixel; ++i)
            address[i] = uint8_t(value >> (8 * i));
    }
    return address + bytesPerPixel;
}

// Bytes the pixel does not have read as zero, so a 2-byte pixel gives at most 0xFFFF.
uint32_t ReadPixelBytes(const uint8_t* address, int bytesPerPixel) {
    uint32_t v = 0;
    for (int i = 0; i < bytesPerPixel && i < 4; ++i)
        v |= uint32_t(address[i]) << (8 * i);
    return v;
}

namespace {

// The signs are tested before the casts, which would turn -1 into a huge unsigned number.
bool Inside(const Bitmap* b, int x, int y) {
    return b && b->bits && x >= 0 && y >= 0 && uint32_t(x) < b->width && uint32_t(y) < b->height;
}

// Does no range check, so Inside must have accepted the point first.
uint8_t* PixelAddress(const Bitmap* b, int x, int y) {
    return b->bits + size_t(y) * b->pitch + size_t(x) * b->bytes_per_pixel;
}

} // namespace

// rowBuffer must hold a full pitch, not just width pixels, because the whole pitch is copied back.
void MirrorBitmapRows(uint8_t* rowBuffer, Bitmap* bitmap) {
    const int bpp = bitmap->bytes_per_pixel;
    for (uint32_t y = 0; y < bitmap->height; ++y) {
        uint8_t* row = bitmap->bits + size_t(y) * bitmap->pitch;
        if (bpp >= 1 && bpp <= 4) {
            // Built in the buffer because writing within the row would overwrite pixels still to
            // be read. With width 4, target pixels 0 to 3 take source pixels 3, 2, 1, 0.
            for (uint32_t x = 0; x < bitmap->width; ++x)
                memcpy(rowBuffer + size_t(x) * bpp, row + size_t(bitmap->width - 1 - x) * bpp,
                       size_t(bpp));
        }
        memcpy(row, rowBuffer, bitmap->pitch);
    }
}

void FlipBitmapRows(uint8_t* rowBuffer, Bitmap* bitmap) {
    if (bitmap->height <= 1) return;
    const size_t pitch = bitmap->pitch;
    // Swaps pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (uint32_t k = 0; k < bitmap->height / 2; ++k) {
        uint8_t* top = bitmap->bits + size_t(k) * pitch;
        uint8_t* bottom = bitmap->bits + size_t(bitmap->height - 1 - k) * pitch;
        memcpy(rowBuffer, top, pitch);
        memcpy(top, bottom, pitch);
        memcpy(bottom, rowBuffer, pitch);
    }
}

extern "C" {

// 0 is also a valid pixel value, so the result alone does not tell a point outside the bitmap from
// such a pixel.
uint32_t GetPixelInBitmap(const Bitmap* bitmap, int x, int y) {
    if (!Inside(bitmap, x, y) || bitmap->bytes_per_pixel < 1 || bitmap->bytes_per_pixel > 4)
        return 0;
    return ReadPixelBytes(PixelAddress(bitmap, x, y), bitmap->bytes_per_pixel);
}

// The const covers only the record; the pixels it points to are changed.
int SetPixelInBitmap(const Bitmap* bitmap, int x, int y, uint32_t pixel) {
    if (!Inside(bitmap, x, y)) return 0;
    WritePixelBytes(PixelAddress(bitmap, x, y), bitmap->bytes_per_pixel, pixel);
    return 1;
}

// Pixels are taken in the DC format's size; a row never reads past its pitch.
void ReplaceBitmapColor(HDC dc, Bitmap* bitmap, uint32_t oldPixel, uint32_t newPixel) {
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface || !bitmap || !bitmap->bits) return;
    const int bpp = d->surface->format->bytes_per_pixel;
    if (bpp < 1 || bpp > 4) return;
    // Width 100 with pitch 300 and 4-byte pixels gives 75 pixels a row. The size check above also
    // keeps this division from dividing by zero.
    const uint32_t count = std::min<uint32_t>(bitmap->width, bitmap->pitch / uint32_t(bpp));
    for (uint32_t y = 0; y < bitmap->height; ++y) {
        uint8_t* p = bitmap->bits + size_t(y) * bitmap->pitch;
        for (uint32_t x = 0; x < count; ++x, p += bpp) {
            // The whole pixel is compared, so an oldPixel with bits above the pixel size matches
            // nothing: 0x1F800 is never found among 2-byte pixels.
            if (ReadPixelBytes(p, bpp) == oldPixel) WritePixelBytes(p, bpp, newPixel);
        }
    }
}

} // extern "C"
