// Bitmap records: set-up in a DC's format, cut-outs, and release together with
// the per-pixel-alpha format a bitmap owns.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "gui/gdi/bitmap_internal.h"

namespace {

// Users of an owned alpha format beyond the first. A format absent from the
// table has exactly one user.
std::mutex SharedFormatsLock;
// The table is created on first use and never destroyed, so it stays usable while static objects
// are torn down. Callers hold SharedFormatsLock for as long as they use the reference.
std::unordered_map<PixelFormat*, int>& SharedFormats() {
    static auto* table = new std::unordered_map<PixelFormat*, int>;
    return *table;
}

} // namespace

// Adds one user. The first call creates the entry at 0 and raises it to 1, which stands for two
// users in total.
void RetainOwnedFormat(PixelFormat* format) {
    if (!format) return;
    std::lock_guard guard(SharedFormatsLock);
    ++SharedFormats()[format];
}

// Drops one user and returns true only when the format was freed. After one RetainOwnedFormat the
// count is 1: the first release erases the entry and returns false, the second finds none and
// frees the format.
bool ReleaseOwnedFormat(PixelFormat* format) {
    if (!format) return false;
    {
        std::lock_guard guard(SharedFormatsLock);
        auto& table = SharedFormats();
        auto it = table.find(format);
        if (it != table.end()) {
            if (--it->second == 0) table.erase(it);
            return false;
        }
    }
    FreePixelFormat(format);
    return true;
}

extern "C" {

// Pixels passed in are adopted without a copy, and UnloadBitmap hands them to free(), so memory
// from elsewhere must not reach that call.
int InitBitmap(HDC dc, uint32_t width, uint32_t height, uint32_t pitch, uint8_t* bits,
               Bitmap* bitmap) {
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface || !bitmap || width == 0 || height == 0) return 0;
    if (width > INT32_MAX || height > INT32_MAX) return 0;
    const PixelFormat* f = d->surface->format;
    // Computed in 64 bits because a width of 2147483647 at 4 bytes a pixel is far beyond 32 bits.
    // A pitch of 0 means tightly packed rows, 400 bytes for 100 such pixels.
    const uint64_t row = uint64_t(width) * f->bytes_per_pixel;
    if (bits) {
        if (pitch != 0 && pitch < row) return 0;
        if (pitch == 0) {
            if (row > UINT32_MAX) return 0;
            pitch = uint32_t(row);
        }
        bitmap->bits = bits;
    } else {
        // The pitch passed in is replaced by the one computed for the surface, and the new pixels
        // start as zero.
        const uint32_t size = ComputeBoxSize(d->surface, int(width), int(height), &pitch);
        if (!size) return 0;
        bitmap->bits = static_cast<uint8_t*>(calloc(size, 1));
        if (!bitmap->bits) return 0;
    }
    bitmap->pitch = pitch;
    bitmap->type = 0;
    bitmap->alpha = 0;
    bitmap->color_key = 0;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bits_per_pixel = f->bits_per_pixel;
    bitmap->bytes_per_pixel = f->bytes_per_pixel;
    bitmap->alpha_format = nullptr;
    bitmap->yuv_buffer = bitmap->u_plane = bitmap->v_plane = nullptr;
    return 1;
}

// Reads the alpha flag from the bitmap's type, so the type must be set before this call. Returns 1
// on success.
int InitBitmapPixelFormat(HDC dc, Bitmap* bitmap) {
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface || !bitmap) return 0;
    PixelFormat* f = d->surface->format;
    bitmap->bits_per_pixel = f->bits_per_pixel;
    bitmap->bytes_per_pixel = f->bytes_per_pixel;
    if (!(bitmap->type & BITMAP_ALPHA_CHANNEL)) {
        bitmap->alpha_format = nullptr;
        return 1;
    }
    // The surface's own format is borrowed here. BITMAP_OWN_FORMAT is not set, so
    // DeleteBitmapAlphaPixel won't release it.
    if (f->a_mask || f->bits_per_pixel <= 8) {
        bitmap->alpha_format = f;
        return 1;
    }
    PixelFormat* own = nullptr;
    switch (f->bits_per_pixel) {
        case 32:
            own = AllocPixelFormat(32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF);
            break;
        case 24:
            // Six bits for each of the four channels fill the 24; the 16-bit case below gives each
            // channel four.
            own = AllocPixelFormat(24, 0xFC0000, 0x03F000, 0x000FC0, 0x00003F);
            break;
        case 16:
            own = AllocPixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F);
            break;
        default:
            return 0;
    }
    if (!own) return 0;
    bitmap->alpha_format = own;
    bitmap->type |= BITMAP_OWN_FORMAT;
    return 1;
}

// Clearing the flag and the pointer makes a second call do nothing. A borrowed format is left in
// place.
void DeleteBitmapAlphaPixel(Bitmap* bitmap) {
    if (!bitmap || !(bitmap->type & BITMAP_OWN_FORMAT)) return;
    ReleaseOwnedFormat(bitmap->alpha_format);
    bitmap->type &= uint8_t(~BITMAP_OWN_FORMAT);
    bitmap->alpha_format = nullptr;
}

// Releases the alpha format and the pixels but not the record itself, which stays with the caller.
// A repeated call is harmless, as both pointers are then null.
void UnloadBitmap(Bitmap* bitmap) {
    if (!bitmap) return;
    DeleteBitmapAlphaPixel(bitmap);
    free(bitmap->bits);
    bitmap->bits = nullptr;
}

// The source header comes by value, so the result may be written over the record it was taken
// from. Pixels the target held before are not freed.
int LoadBitmapPartFromBitmap(HDC dc, Bitmap* bitmap, int x, int y, int width, int height,
                             Bitmap source) {
    const DeviceContext* d = DCFromHandle(dc);
    if (!bitmap || width <= 0 || height <= 0 || x < 0 || y < 0) return IMAGE_ERR_ARGS;
    // The sums are made in 64 bits, so a large x plus width can't wrap round and pass the test.
    if (int64_t(x) + width > source.width || int64_t(y) + height > source.height || !source.bits)
        return IMAGE_ERR_ARGS;
    // Rows are copied in whole pixels, so the source must be in the DC's
    // format and its pixels a byte or more.
    if (!d || !d->surface || d->surface->format->bytes_per_pixel != source.bytes_per_pixel ||
        source.bits_per_pixel < 8)
        return IMAGE_ERR_ARGS;
    uint32_t pitch = 0;
    const uint32_t size = ComputeBoxSize(d->surface, width, height, &pitch);
    uint8_t* bits = size ? static_cast<uint8_t*>(malloc(size)) : nullptr;
    if (!bits) return IMAGE_ERR_MEMORY;
    const int bpp = source.bytes_per_pixel;
    // With x = 3, y = 2, 4 bytes a pixel and a source pitch of 400, the first row is read from
    // byte 812.
    for (int r = 0; r < height; ++r)
        memcpy(bits + size_t(r) * pitch,
               source.bits + size_t(y + r) * source.pitch + size_t(x) * bpp, size_t(width) * bpp);
    *bitmap = source;
    bitmap->width = uint32_t(width);
    bitmap->height = uint32_t(height);
    bitmap->pitch = pitch;
    bitmap->bits = bits;
    bitmap->yuv_buffer = bitmap->u_plane = bitmap->v_plane = nullptr;
    // Both records now point to one format and each will release it. Without this count the first
    // release would free it under the other.
    if (bitmap->type & BITMAP_OWN_FORMAT) RetainOwnedFormat(bitmap->alpha_format);
    return 0;
}

} // extern "C"
