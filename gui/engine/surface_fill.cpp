// Filling a rectangle of a surface with one pixel value, and the box copy of
// a surface area into a bitmap.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "gui/engine/display_buffer.h"
#include "base/display_model.h"
#include "gui/engine/fill_watch.h"
#include "gui/engine/row_kernels.h"
#include "ov/surface.h"
#include "ov/video.h"

namespace {

std::atomic<const engine::FillWatch*> g_fillWatch{nullptr};

} // namespace

namespace engine {

void SetFillWatch(const FillWatch* watch) {
    g_fillWatch.store(watch, std::memory_order_release);
}

DisplayBuffer BufferForDisplay(const Surface* s, int display) {
    if (display == MainDisplayIndex) return DisplayBuffer{s->pixels, s->width, s->height, s->pitch};
    return DisplayBuffer{s->aux_pixels, s->aux_width, s->aux_height, s->aux_pitch};
}

bool ClipToBuffer(const DisplayBuffer& buffer, SurfaceRect* rect) {
    if (!buffer.pixels) return false;
    const SurfaceRect whole{0, 0, buffer.width, buffer.height};
    return IntersectBlitRects(rect, &whole, rect) != 0;
}

} // namespace engine

namespace {

// Rows of 32-bit pixels up to this wide are written pixel by pixel.
constexpr int kNarrowPixels = 8;

// One row of len bytes of the value: the first pixel written bytewise, then
// the row doubled with block copies, which keeps the copies wide.
void FillRow(uint8_t* row, size_t len, int bpp, uint32_t pixel) {
    for (int i = 0; i < bpp; ++i)
        row[i] = static_cast<uint8_t>(pixel >> (8 * i));
    size_t filled = size_t(bpp);
    while (filled < len) {
        const size_t n = std::min(filled, len - filled);
        memcpy(row + filled, row, n);
        filled += n;
    }
}

// Rows that span the whole pitch are one block: one memset when every byte
// of the pixel is the same, otherwise the vector fill of 2- and 4-byte
// pixels, or the doubling copies over the whole block.
void FillBlock(uint8_t* block, size_t len, int bpp, uint32_t pixel) {
    bool sameBytes = true;
    for (int i = 1; i < bpp; ++i)
        sameBytes = sameBytes && uint8_t(pixel >> (8 * i)) == uint8_t(pixel);
    if (sameBytes) {
        memset(block, int(pixel & 0xFF), len);
        return;
    }
    const engine::simd::RowKernels* k = engine::simd::ActiveRowKernels();
    if (k && bpp == 4) {
        k->fill(block, len, pixel);
    } else if (k && bpp == 2) {
        const uint32_t half = pixel & 0xFFFF;
        k->fill(block, len, half | half << 16);
    } else {
        FillRow(block, len, bpp, pixel);
    }
}

} // namespace

int FillSurfaceRect(Surface* surface, const SurfaceRect* rect, uint32_t pixel, int display) {
    const engine::DisplayBuffer buffer = engine::BufferForDisplay(surface, display);
    SurfaceRect r = surface->clip_rect;
    if (rect && !IntersectBlitRects(rect, &surface->clip_rect, &r)) return 0;
    if (r.w <= 0 || r.h <= 0) return 0;

    if (surface->flags & SURFACE_HW) {
        VideoEngineDevice* dev = surface->device ? surface->device : CurrentVideoDevice;
        if (dev && (dev->engine_caps & VIDEO_CAP_HW_FILL) && dev->fill_hw_rect)
            return dev->fill_hw_rect(dev, surface, &r, pixel);
    }
    if (!engine::ClipToBuffer(buffer, &r)) return 0;

    const int bpp = surface->format->bytes_per_pixel;
    // Pixels of less than a byte are not addressed by byte; nothing is written.
    if (bpp < 1 || bpp > 4 || surface->format->bits_per_pixel < 8) return 0;
    uint8_t* first = buffer.pixels + ptrdiff_t(r.y) * buffer.pitch + ptrdiff_t(r.x) * bpp;
    const size_t rowBytes = size_t(r.w) * bpp;
    if (r.x == 0 && rowBytes == size_t(buffer.pitch)) {
        FillBlock(first, rowBytes * size_t(r.h), bpp, pixel);
    } else if (bpp == 4 && r.w <= kNarrowPixels) {
        // Lines and frames a few pixels wide: a store per pixel costs less
        // than a call to copy each short row.
        uint8_t one[4];
        FillRow(one, sizeof one, bpp, pixel);
        for (int y = 0; y < r.h; ++y) {
            uint8_t* row = first + ptrdiff_t(y) * buffer.pitch;
            for (int x = 0; x < r.w; ++x)
                memcpy(row + 4 * x, one, sizeof one);
        }
    } else if (const engine::simd::RowKernels* k = engine::simd::ActiveRowKernels();
               k && (bpp == 4 || bpp == 2)) {
        // Each row stored from registers. Copying the first row into the
        // others reads it back at the same offset in every 4 KiB page as the
        // row written (the screen's pitch is a multiple of that), which the
        // processor takes for a store it must wait on: several times slower.
        const uint32_t pattern = bpp == 4 ? pixel : (pixel & 0xFFFF) | (pixel & 0xFFFF) << 16;
        for (int y = 0; y < r.h; ++y)
            k->fill(first + ptrdiff_t(y) * buffer.pitch, rowBytes, pattern);
    } else {
        // The first row is built once and every further row is a copy of it.
        FillRow(first, rowBytes, bpp, pixel);
        for (int y = 1; y < r.h; ++y)
            memcpy(first + ptrdiff_t(y) * buffer.pitch, first, rowBytes);
    }
    if (const engine::FillWatch* watch = g_fillWatch.load(std::memory_order_acquire))
        watch->filled(surface, r, watch->context);
    AddDirtyRect(display, r.x, r.y, r.w, r.h);
    return 0;
}

uint32_t ComputeBoxSize(const Surface* surface, int width, int height, uint32_t* pitch) {
    const PixelFormat* f = surface->format;
    uint64_t row = uint64_t(f->bytes_per_pixel) * uint64_t(width > 0 ? width : 0);
    if (f->bits_per_pixel == 1)
        row = (row + 7) / 8;
    else if (f->bits_per_pixel == 4)
        row = (row + 1) / 2;
    uint64_t p = (row + 3) & ~uint64_t(3);
    uint64_t size = p * uint64_t(height > 0 ? height : 0);
    // A box too large for 32 bits reports 0 instead of a wrapped, too small size.
    if (p > UINT32_MAX || size > UINT32_MAX) p = size = 0;
    if (pitch) *pitch = static_cast<uint32_t>(p);
    return static_cast<uint32_t>(size);
}

int CopySurfaceBox(Surface* surface, const SurfaceRect* rect, Bitmap* bitmap) {
    if (rect->w < 1 || rect->h < 1) return -1;
    const PixelFormat* f = surface->format;
    bitmap->type = 0;
    bitmap->bits_per_pixel = f->bits_per_pixel;
    bitmap->bytes_per_pixel = f->bytes_per_pixel;
    bitmap->width = uint32_t(rect->w);
    bitmap->height = uint32_t(rect->h);
    bitmap->alpha_format = nullptr;

    const engine::DisplayBuffer buffer = engine::BufferForDisplay(surface, CurrentDisplayIndex);
    SurfaceRect vis;
    const SurfaceRect whole{0, 0, surface->width, surface->height};
    if (!IntersectBlitRects(rect, &whole, &vis)) return 0;

    if (!bitmap->pitch || !bitmap->bits) {
        uint32_t pitch = 0;
        const uint32_t size = ComputeBoxSize(surface, rect->w, rect->h, &pitch);
        bitmap->bits = size ? static_cast<uint8_t*>(calloc(size, 1)) : nullptr;
        if (!bitmap->bits) {
            fputs("Out of memory\n", stderr);
            return -1;
        }
        bitmap->pitch = pitch;
    }
    const int bpp = f->bytes_per_pixel;
    if (bpp < 1 || bpp > 4 || f->bits_per_pixel < 8 || !engine::ClipToBuffer(buffer, &vis))
        return 0;
    const uint8_t* src = buffer.pixels + ptrdiff_t(vis.y) * buffer.pitch + ptrdiff_t(vis.x) * bpp;
    uint8_t* dst =
        bitmap->bits + size_t(vis.y - rect->y) * bitmap->pitch + size_t(vis.x - rect->x) * bpp;
    const size_t rowBytes = size_t(vis.w) * bpp;
    // Whole rows on both sides are one block.
    if (rowBytes == size_t(buffer.pitch) && rowBytes == bitmap->pitch) {
        memcpy(dst, src, rowBytes * size_t(vis.h));
        return 0;
    }
    for (int y = 0; y < vis.h; ++y, src += buffer.pitch, dst += bitmap->pitch)
        memcpy(dst, src, rowBytes);
    return 0;
}

int64_t ReadPixelValue(const uint8_t* address, int bytes_per_pixel) {
    if (!address) return -1;
    switch (bytes_per_pixel) {
        case 2:
            return address[0] | address[1] << 8;
        case 3:
            return address[0] | address[1] << 8 | address[2] << 16;
        case 4:
            return int64_t(address[0] | address[1] << 8 | address[2] << 16) | int64_t(address[3])
                                                                                  << 24;
        default:
            return 0;
    }
}
