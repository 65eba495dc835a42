// Memory DCs: the four constructors over a surface of their own, and their
// release. Surfaces are made under the main display's screen lock.
#include "gui/gdi/memdc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ov/bitmap.h"
#include "ov/image.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

struct Masks {
    uint32_t r, g, b, a;
};

HDC Refused() {
    return HDC_INVALID;
}

template <typename Make> Surface* MakeSurfaceLocked(Make make) {
    std::lock_guard guard(ScreenLockOfSlot(0));
    return make();
}

// The logical palette of an indexed surface, from as many entries as both have.
void CopyPalette(Surface* to, const Palette* from, int bits) {
    if (!from || !to->format->palette || bits > 8) return;
    const int count = std::min(from->count, 1 << bits);
    SetLogicalColors(to, from->colors, 0, count);
}

// Kind, device rectangle and the effective region of a memory DC over its
// surface; the drawing state as a window DC gets it.
HDC FinishMemoryDC(DeviceContext* dc, Surface* surface, int width, int height) {
    dc->dataType = kDataTypeDC;
    dc->kind = kKindMemoryDC;
    dc->inUse = 1;
    dc->surface = surface;
    dc->devRect = RECT{0, 0, width, height};
    SetUpWindowDC(dc, WindowServices().desktop(), 0);
    dc->clipInfo = nullptr;
    dc->clipAge = 0;
    SetClipRgn(&dc->effClip, &dc->devRect);
    return HandleOfDC(dc);
}

bool FitsInt(uint32_t v) {
    return v <= uint32_t(INT32_MAX);
}

// Masks of a bitmap with an alpha channel, by depth.
bool AlphaChannelMasks(int bits, Masks* m) {
    switch (bits) {
        case 4:
        case 8:
            *m = {0, 0, 0, 0};
            return true;
        case 16:
            *m = {0xF000, 0x0F00, 0x00F0, 0x000F};
            return true;
        case 24:
            *m = {0xFC0000, 0x3F000, 0xFC0, 0x3F};
            return true;
        case 32:
            *m = {0xFF000000, 0xFF0000, 0xFF00, 0xFF};
            return true;
        default:
            return false;
    }
}

// Masks of a decoded picture by depth and byte order: IMAGE_RGB keeps red in
// the high bits, every other order in the low bits.
bool ImageMasks(const MyBitmap* image, Masks* m) {
    const bool rgb = (image->flags & IMAGE_BYTE_ORDER_MASK) == IMAGE_RGB;
    const bool alpha = image->flags & IMAGE_ALPHA_CHANNEL;
    switch (image->depth) {
        case 4:
        case 8:
            *m = {0, 0, 0, 0};
            return true;
        case 24:
            if (alpha)
                *m = {rgb ? 0xFC0000u : 0xFC0u, 0x3F000, rgb ? 0xFC0u : 0xFC0000u, 0x3F};
            else
                *m = {rgb ? 0xFF0000u : 0xFFu, 0xFF00, rgb ? 0xFFu : 0xFF0000u, 0};
            return true;
        case 32:
            *m = {rgb ? 0xFF000000u : 0xFF00u, 0xFF0000, rgb ? 0xFF00u : 0xFF000000u,
                  alpha ? 0xFFu : 0u};
            return true;
        default:
            return false;
    }
}

} // namespace

DeviceContext* NewDCRecord() {
    auto* dc = static_cast<DeviceContext*>(calloc(1, sizeof(DeviceContext)));
    if (!dc) return nullptr;
    InitClipRgn(&dc->localClip, &ClipRectHeap);
    InitClipRgn(&dc->effClip, &ClipRectHeap);
    return dc;
}

void FreeDCRecord(DeviceContext* dc) {
    FreePixelFormat(dc->alphaFormat);
    dc->alphaFormat = nullptr;
    EmptyClipRgn(&dc->localClip);
    EmptyClipRgn(&dc->effClip);
    dc->dataType = 0;
    dc->inUse = 0;
    free(dc);
}

DeviceContext* MemoryDCFromHandle(HDC handle) {
    DeviceContext* dc = DCFromHandle(handle);
    return dc && IsMemoryDC(dc) ? dc : nullptr;
}

extern "C" HDC CreateCompatibleDCEx(HDC handle, int width, int height) {
    const DeviceContext* source = DCFromHandle(handle);
    if (!source) return Refused();
    if (width < 1 || height < 1) {
        width = RectWidth(&source->devRect);
        height = RectHeight(&source->devRect);
    }
    auto* dc = static_cast<DeviceContext*>(malloc(sizeof(DeviceContext)));
    if (!dc) return Refused();
    const PixelFormat* f = source->surface->format;
    Surface* surface = MakeSurfaceLocked([&] {
        return CreateSurface(SURFACE_HW, width, height, f->bits_per_pixel, f->r_mask, f->g_mask,
                             f->b_mask, f->a_mask);
    });
    if (!surface) {
        free(dc);
        return Refused();
    }
    CopyPalette(surface, f->palette, f->bits_per_pixel);

    // Colours, modes, font, mapping and raster operation come from the source;
    // regions, alpha format and drawing state are the copy's own.
    memcpy(static_cast<void*>(dc), source, sizeof *dc);
    InitClipRgn(&dc->localClip, &ClipRectHeap);
    InitClipRgn(&dc->effClip, &ClipRectHeap);
    dc->alphaFormat = nullptr;
    dc->dataType = kDataTypeDC;
    dc->kind = kKindMemoryDC;
    dc->inUse = 1;
    // Like every memory DC it belongs to the desktop: the source's window
    // may be gone long before the copy is.
    dc->window = WindowServices().desktop();
    dc->surface = surface;
    dc->devRect = RECT{0, 0, width, height};
    dc->clipInfo = nullptr;
    dc->clipAge = 0;
    dc->clipCursor = nullptr;
    dc->writePos = surface->pixels;
    dc->buffer = nullptr;
    dc->pitch = 0;
    dc->lockedSlot = 0;
    dc->pixelsLocked = false;
    SelectPixelOps(dc);
    SetClipRgn(&dc->effClip, &dc->devRect);
    return HandleOfDC(dc);
}

extern "C" HDC CreateMemDC(int width, int height, int depth, uint32_t flags, uint32_t r_mask,
                           uint32_t g_mask, uint32_t b_mask, uint32_t a_mask) {
    DeviceContext* dc = NewDCRecord();
    if (!dc) return Refused();
    Surface* surface = MakeSurfaceLocked(
        [&] { return CreateSurface(flags, width, height, depth, r_mask, g_mask, b_mask, a_mask); });
    if (!surface) {
        FreeDCRecord(dc);
        return Refused();
    }
    return FinishMemoryDC(dc, surface, width, height);
}

extern "C" HDC CreateMemDCFromBitmap(HDC handle, const Bitmap* bitmap) {
    const DeviceContext* source = DCFromHandle(handle);
    if (!source || !bitmap) return Refused();
    if (!FitsInt(bitmap->width) || !FitsInt(bitmap->height) || !FitsInt(bitmap->pitch))
        return Refused();
    const int bits = bitmap->bits_per_pixel;
    const PixelFormat* f = source->surface->format;
    Masks m{f->r_mask, f->g_mask, f->b_mask, f->a_mask};
    if ((bitmap->type & BITMAP_ALPHA_CHANNEL) && !AlphaChannelMasks(bits, &m)) return Refused();
    const int width = static_cast<int>(bitmap->width);
    const int height = static_cast<int>(bitmap->height);
    DeviceContext* dc = NewDCRecord();
    if (!dc) return Refused();
    Surface* surface = MakeSurfaceLocked([&] {
        return CreateSurfaceFrom(bitmap->bits, width, height, bits, static_cast<int>(bitmap->pitch),
                                 m.r, m.g, m.b, m.a);
    });
    if (!surface) {
        FreeDCRecord(dc);
        return Refused();
    }
    CopyPalette(surface, f->palette, bits);
    if (bitmap->type & BITMAP_ALPHA)
        SetSurfaceAlpha(surface, SURFACE_ALPHA | SURFACE_RLE, bitmap->alpha);
    if (bitmap->type & BITMAP_COLOR_KEY)
        SetSurfaceColorKey(surface, SURFACE_COLOR_KEY | SURFACE_RLE, bitmap->color_key);
    return FinishMemoryDC(dc, surface, width, height);
}

// Bottom-up pictures cannot be drawn into as a surface; a negative height
// would give a device rectangle turned inside out.
extern "C" HDC CreateMemDCFromMyBitmap(const MyBitmap* image, const PaletteEntry* palette) {
    if (!image || (image->flags & IMAGE_BOTTOM_UP)) return Refused();
    Masks m;
    if (!ImageMasks(image, &m)) return Refused();
    if (!FitsInt(image->width) || image->height < 0 || !FitsInt(image->pitch)) return Refused();
    const int width = static_cast<int>(image->width);
    DeviceContext* dc = NewDCRecord();
    if (!dc) return Refused();
    Surface* surface = MakeSurfaceLocked([&] {
        return CreateSurfaceFrom(image->bits, width, image->height, image->depth,
                                 static_cast<int>(image->pitch), m.r, m.g, m.b, m.a);
    });
    if (!surface) {
        FreeDCRecord(dc);
        return Refused();
    }
    if (image->depth <= 8 && palette && surface->format->palette)
        SetLogicalColors(surface, const_cast<PaletteEntry*>(palette), 0, 1 << image->depth);
    if (image->flags & IMAGE_ALPHA)
        SetSurfaceAlpha(surface, SURFACE_ALPHA | SURFACE_RLE, image->alpha);
    if (image->flags & IMAGE_TRANSPARENT)
        SetSurfaceColorKey(surface, SURFACE_COLOR_KEY | SURFACE_RLE, image->transparent);
    return FinishMemoryDC(dc, surface, width, image->height);
}

extern "C" void DeleteMemDC(HDC handle) {
    DeviceContext* dc = MemoryDCFromHandle(handle);
    if (!dc) return;
    FreeSurface(dc->surface);
    dc->surface = nullptr;
    FreeDCRecord(dc);
}
