// Bitmaps from image files and memory images (decoded one scan line at a
// time), zoomed bitmaps, and bitmaps written out as image files.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "gui/gdi/bitmap_internal.h"
#include "base/startup_fault.h"

namespace {

// The result points into path, so it lives only as long as path does. The last dot counts:
// "a.b.bmp" gives "bmp". A null path or one without a dot gives null, which LoadBitmapFromFile
// turns into IMAGE_ERR_NO_TYPE.
const char* ExtensionOf(const char* path) {
    const char* dot = path ? strrchr(path, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

// Travels through the decoder as its untyped data pointer and comes back in ExpandRow. It sits on
// LoadBitmapEx's stack, so it is valid only while LoadMyBitmapSL runs.
struct RowTarget {
    HDC dc;
    Bitmap* bitmap;
    const PaletteEntry* palette;
};

// Rows outside the bitmap (a decoder that miscounts) are dropped.
void ExpandRow(void* data, MyBitmap* my, int row) {
    const auto* t = static_cast<const RowTarget*>(data);
    if (row < 0 || uint32_t(row) >= t->bitmap->height) return;
    // A copy, because the decoder goes on using its own record. The row number already says where
    // the line belongs, so the bottom-up flag must not reverse it a second time.
    MyBitmap one = *my;
    one.flags &= ~uint32_t(IMAGE_BOTTOM_UP);
    ExpandMyBitmapRows(t->dc, t->bitmap, t->bitmap->bits + size_t(row) * t->bitmap->pitch, &one,
                       my->bits, 1, t->palette);
}

// Frees the pixels and any owned alpha format of a bitmap made here.
void Discard(Bitmap* b) {
    UnloadBitmap(b);
}

// Needed after a whole-struct copy as well: the copy would otherwise carry the source's plane
// pointers along.
void ClearYuv(Bitmap* b) {
    b->yuv_buffer = b->u_plane = b->v_plane = nullptr;
}

} // namespace

extern "C" {

// The record is cleared first, so UnloadBitmap is safe after any result.
int LoadBitmapEx(HDC dc, Bitmap* bitmap, RWStream* stream, const char* extension) {
    if (!bitmap) return IMAGE_ERR_ARGS;
    bitmap->bits = nullptr;
    bitmap->alpha_format = nullptr;
    bitmap->type = 0;
    ClearYuv(bitmap);
    if (!DCFromHandle(dc) || !stream) return IMAGE_ERR_ARGS;
    MyBitmap my{};
    PaletteEntry palette[IMAGE_PALETTE_SIZE] = {};
    void* load = InitMyBitmapSL(stream, extension, &my, palette);
    if (!load) return IMAGE_ERR_DECODER_START;
    // Asks for the pixels of the whole picture, because ExpandRow stores each line at row * pitch
    // in them.
    int result = ConvertMyBitmapToBitmap(dc, bitmap, &my, palette, 1);
    if (result == 0) {
        const int d = my.depth;
        // By now the bitmap may own its pixels. This error, like a failed decode, leaves them in
        // the record, and the caller unloads them as ZoomBitmapFromMem does.
        if (d != 1 && d != 4 && d != 8 && d != 24 && d != 32) {
            result = IMAGE_ERR_DEPTH;
        } else {
            RowTarget target{dc, bitmap, palette};
            result = LoadMyBitmapSL(stream, load, &my, ExpandRow, &target);
        }
    }
    // Reached after a failed conversion too, since the decoder has been started by then and its
    // state must be released.
    CleanupMyBitmapSL(&my, load);
    return result;
}

// The extension picks the decoder, so a path without one fails before the file is opened. The two
// early returns leave the bitmap untouched, because the clearing is done in LoadBitmapEx.
int LoadBitmapFromFile(HDC dc, Bitmap* bitmap, const char* path) {
    const char* extension = ExtensionOf(path);
    if (!extension) return IMAGE_ERR_NO_TYPE;
    RWStream* stream = ORVL_RWFromFile(path, "rb");
    if (!stream) return IMAGE_ERR_OPEN;
    const int result = LoadBitmapEx(dc, bitmap, stream, extension);
    // The bitmap may still be null here; LoadBitmapEx has then returned IMAGE_ERR_ARGS.
    if (bitmap) ClearYuv(bitmap);
    stream->close(stream);
    if (result != 0) NoteStartupFault("file", path, "cannot be decoded");
    return result;
}

int LoadBitmapFromMem(HDC dc, Bitmap* bitmap, const void* memory, size_t size,
                      const char* extension) {
    RWStream* stream = ORVL_RWFromMem(const_cast<void*>(memory), size);
    if (!stream) return IMAGE_ERR_MEMORY;
    const int result = LoadBitmapEx(dc, bitmap, stream, extension);
    // A result of 0 implies a non-null bitmap, so no separate check is needed.
    if (result == 0) ClearYuv(bitmap);
    stream->close(stream);
    return result;
}

int ZoomBitmapFromBmp(HDC dc, Bitmap* bitmap, const Bitmap* source, int width, int height) {
    if (!bitmap || !source || width <= 0 || height <= 0) return IMAGE_ERR_ARGS;
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface) return IMAGE_ERR_ARGS;
    // The pixels are scaled byte for byte: the source must be in the DC's format.
    if (d->surface->format->bytes_per_pixel != source->bytes_per_pixel) return IMAGE_ERR_ARGS;
    uint32_t pitch = 0;
    const uint32_t size = ComputeBoxSize(d->surface, width, height, &pitch);
    // A computed size of 0 is reported like a failed allocation. The memory starts zeroed, so
    // bytes the scaler does not write stay 0.
    uint8_t* bits = size ? static_cast<uint8_t*>(calloc(size, 1)) : nullptr;
    if (!bits) return IMAGE_ERR_MEMORY;
    // Starts from the source's record to keep its type and alpha format, then replaces size, pitch
    // and pixels. The caller's bitmap is assigned only once all steps that can fail are past.
    Bitmap zoomed = *source;
    zoomed.bits_per_pixel = d->surface->format->bits_per_pixel;
    zoomed.width = uint32_t(width);
    zoomed.height = uint32_t(height);
    zoomed.pitch = pitch;
    zoomed.bits = bits;
    ClearYuv(&zoomed);
    ScaleBitmap(&zoomed, source);
    // Both records now point to the same format, so a further use is counted. Without it,
    // unloading one bitmap would free the format under the other.
    if (zoomed.type & BITMAP_OWN_FORMAT) RetainOwnedFormat(zoomed.alpha_format);
    *bitmap = zoomed;
    return 0;
}

// Decodes at full size into a temporary bitmap, then scales that. With allocate zero, the caller's
// bitmap must already have pixels, and they receive the result.
int ZoomBitmapFromMem(HDC dc, Bitmap* bitmap, const void* memory, size_t size,
                      const char* extension, int width, int height, int allocate, int* sourceWidth,
                      int* sourceHeight) {
    if (!bitmap || width <= 0 || height <= 0) return IMAGE_ERR_ARGS;
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface) return IMAGE_ERR_ARGS;
    if (!allocate && !bitmap->bits) return IMAGE_ERR_ARGS;
    RWStream* stream = ORVL_RWFromMem(const_cast<void*>(memory), size);
    if (!stream) return IMAGE_ERR_MEMORY;
    Bitmap temp{};
    const int loaded = LoadBitmapEx(dc, &temp, stream, extension);
    stream->close(stream);
    if (loaded < 0) {
        Discard(&temp);
        return loaded;
    }
    // Set before the target is allocated, so the caller learns the picture's size even if that
    // allocation fails.
    if (sourceWidth) *sourceWidth = int(temp.width);
    if (sourceHeight) *sourceHeight = int(temp.height);

    uint32_t pitch = 0;
    const uint32_t bytes = ComputeBoxSize(d->surface, width, height, &pitch);
    uint8_t* bits = bitmap->bits;
    if (allocate) {
        bits = bytes ? static_cast<uint8_t*>(calloc(bytes, 1)) : nullptr;
        if (!bits) {
            Discard(&temp);
            return IMAGE_ERR_MEMORY;
        }
    } else if (bitmap->pitch >= uint64_t(width) * temp.bytes_per_pixel) {
        // Taken only if a row fits: 10 pixels of 4 bytes need a pitch of at least 40. With less,
        // the pitch from ComputeBoxSize stays.
        pitch = bitmap->pitch; // the caller's rows, as the caller laid them out
    }
    Bitmap zoomed = temp;
    zoomed.width = uint32_t(width);
    zoomed.height = uint32_t(height);
    zoomed.pitch = pitch;
    zoomed.bits = bits;
    ClearYuv(&zoomed);
    ScaleBitmap(&zoomed, &temp);
    // Frees the pixels alone, as UnloadBitmap would also give up the format. Its single use passes
    // on, so none is added here, unlike in ZoomBitmapFromBmp.
    free(temp.bits); // the alpha format moves on to the zoomed bitmap
    *bitmap = zoomed;
    return loaded;
}

// Wraps the bitmap's own pixels in a MyBitmap without copying them. Depth and palette come from
// the DC's surface, so the bitmap must be in that format.
int SaveBitmapToFile(HDC dc, Bitmap* bitmap, const char* path) {
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface || !bitmap) return IMAGE_ERR_ARGS;
    const PixelFormat* f = d->surface->format;
    MyBitmap my{};
    my.flags = 0;
    my.frames = 1;
    my.depth = f->bits_per_pixel;
    my.width = bitmap->width;
    my.height = int32_t(bitmap->height);
    my.pitch = bitmap->pitch;
    my.frame_size = int32_t(uint64_t(bitmap->pitch) * bitmap->height);
    my.bits = bitmap->bits;
    PaletteEntry palette[IMAGE_PALETTE_SIZE] = {};
    if ((my.depth == 4 || my.depth == 8) && f->palette && f->palette->colors) {
        // Bounded by both the format's palette and the depth. An 8-bit format with 20 colours
        // fills 20 entries, and the others stay zero.
        const int count = std::min(f->palette->count, my.depth == 4 ? 16 : 256);
        for (int i = 0; i < count; ++i)
            palette[i] = f->palette->colors[i];
    }
    return SaveMyBitmapToFile(&my, palette, path);
}

} // extern "C"
