// A memory DC's surface after creation: conversion to another DC's pixel
// format, per-surface alpha and the colour key.
#include "gui/gdi/memdc.h"
#include "ov/video.h"

namespace {

// Pixels are stored little-endian in 1 to 4 bytes.
void StoreLE(uint8_t* p, int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t LoadLE(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

bool SameFormat(const PixelFormat* a, const PixelFormat* b) {
    return a->bits_per_pixel == b->bits_per_pixel && a->r_mask == b->r_mask &&
           a->g_mask == b->g_mask && a->b_mask == b->b_mask && a->a_mask == b->a_mask &&
           !a->palette && !b->palette;
}

constexpr int kColorAttrs[] = {DC_ATTR_BK_COLOR, DC_ATTR_PEN_COLOR, DC_ATTR_BRUSH_COLOR,
                               DC_ATTR_TEXT_COLOR};
constexpr int kColorCount = 4;

// Colour attributes are pixel values, so they follow the pixels into the new
// format: converted by the very blit that converted the pixels, they stay the
// colours of what was drawn before. Without memory for that, by their RGBA.
void MoveColorsToFormat(DeviceContext* dc, const Surface* old) {
    const PixelFormat* from = old->format;
    const PixelFormat* to = dc->surface->format;
    // Packed pixels of 1 and 4 bits are not stored one to a byte.
    const bool wholeBytes = from->bits_per_pixel >= 8 && to->bits_per_pixel >= 8;
    Surface* probe = wholeBytes
                         ? CreateSurface(0, kColorCount, 1, from->bits_per_pixel, from->r_mask,
                                         from->g_mask, from->b_mask, from->a_mask)
                         : nullptr;
    Surface* moved = nullptr;
    if (probe && probe->pixels) {
        if (from->palette && probe->format->palette)
            SetLogicalColors(probe, from->palette->colors, 0, from->palette->count);
        for (int i = 0; i < kColorCount; ++i)
            StoreLE(probe->pixels + i * from->bytes_per_pixel, from->bytes_per_pixel,
                    dc->attr[kColorAttrs[i]]);
        moved = ConvertSurface(probe, to, 0);
    }
    for (int i = 0; i < kColorCount; ++i) {
        uint32_t& attr = dc->attr[kColorAttrs[i]];
        if (moved && moved->pixels) {
            attr = LoadLE(moved->pixels + i * to->bytes_per_pixel, to->bytes_per_pixel);
        } else {
            uint8_t r, g, b, a;
            GetRGBAFromPixel(attr, from, &r, &g, &b, &a);
            attr = MapRGBAColor(to, r, g, b, a);
        }
    }
    FreeSurface(moved);
    FreeSurface(probe);
}

} // namespace

extern "C" int ConvertMemDC(HDC memdc, HDC refdc, uint32_t flags) {
    DeviceContext* dc = MemoryDCFromHandle(memdc);
    const DeviceContext* ref = DCFromHandle(refdc);
    if (!dc || !ref) return 0;
    Surface* made;
    {
        std::lock_guard guard(ScreenLockOfSlot(0));
        made = ConvertSurface(dc->surface, ref->surface->format, flags | SURFACE_RLE);
    }
    if (!made) return 0;
    Surface* old = dc->surface;
    dc->surface = made;
    if (!SameFormat(old->format, made->format)) {
        MoveColorsToFormat(dc, old);
        // The alpha format of text is made for the old depth.
        if (old->format->bits_per_pixel != made->format->bits_per_pixel) {
            FreePixelFormat(dc->alphaFormat);
            dc->alphaFormat = nullptr;
        }
        PrepareTextColorRamp(dc);
        PrepareTextAlphaRamp(dc);
    }
    // Later drawing must write whole pixels of the new format.
    if (old->format->bytes_per_pixel != made->format->bytes_per_pixel) SelectPixelOps(dc);
    FreeSurface(old);
    return 1;
}

extern "C" int SetMemDCAlpha(HDC memdc, uint32_t flags, uint8_t alpha) {
    DeviceContext* dc = MemoryDCFromHandle(memdc);
    return dc && SetSurfaceAlpha(dc->surface, flags, alpha) == 0 ? 1 : 0;
}

extern "C" int SetMemDCColorKey(HDC memdc, uint32_t flags, uint32_t key) {
    DeviceContext* dc = MemoryDCFromHandle(memdc);
    return dc && SetSurfaceColorKey(dc->surface, flags, key) == 0 ? 1 : 0;
}
