// A copy of a surface in another pixel format.
#include <algorithm>
#include <cstring>

#include "ov/surface.h"

namespace {

// A palette with a count of 0 also passes as all black, since no entry speaks against it.
bool AllBlack(const Palette* palette) {
    for (int i = 0; i < palette->count; ++i) {
        const PaletteEntry& e = palette->colors[i];
        if (e.r || e.g || e.b) return false;
    }
    return true;
}

} // namespace

// The source is altered for the length of the call and then restored, so nothing else may use it
// meanwhile. Returns nullptr for an all-black target palette or when the new surface cannot be
// made; both exits come before the source is touched.
Surface* ConvertSurface(Surface* surface, const PixelFormat* format, uint32_t flags) {
    if (format->palette && AllBlack(format->palette)) return nullptr;
    Surface* made = CreateSurface(flags, surface->width, surface->height, format->bits_per_pixel,
                                  format->r_mask, format->g_mask, format->b_mask, format->a_mask);
    if (!made) return nullptr;
    Palette* own = made->format->palette;
    if (format->palette && own) {
        // The smaller count keeps the copy inside both tables: 256 entries into a table of 16
        // copies 16.
        const int count = std::min(format->palette->count, own->count);
        memcpy(own->colors, format->palette->colors, size_t(count) * sizeof(PaletteEntry));
        own->count = count;
    }

    // The key and the alpha are taken off the source for the copy and given
    // back afterwards; the copy gets them in its own format.
    const uint32_t keyBits = surface->flags & (SURFACE_COLOR_KEY | SURFACE_RLE_OK);
    const uint32_t key = surface->format->color_key;
    bool movedKey = false;
    // When this fails for a keyed source, the key stays active during the blit and the copy
    // receives none.
    if ((surface->flags & SURFACE_COLOR_KEY) &&
        ((flags & SURFACE_COLOR_KEY) || format->a_mask == 0)) {
        movedKey = true;
        SetSurfaceColorKey(surface, 0, 0);
    }
    const uint32_t alphaBits = surface->flags & (SURFACE_ALPHA | SURFACE_RLE_OK);
    const uint8_t alpha = surface->format->alpha;
    const bool movedAlpha = (surface->flags & SURFACE_ALPHA) != 0;
    if (movedAlpha) SetSurfaceAlpha(surface, 0, 0);

    SurfaceRect whole{0, 0, surface->width, surface->height};
    SurfaceRect to = whole;
    RunSurfaceBlit(surface, &whole, made, &to); // a failed plan leaves the copy blank

    const SurfaceRect bounds{0, 0, made->width, made->height};
    IntersectBlitRects(&surface->clip_rect, &bounds, &made->clip_rect);

    if (movedKey) {
        uint8_t r, g, b;
        // A key is a pixel value, so it has to travel as a colour: 0xF800 is red in a 5-6-5 layout
        // but green in 0xRRGGBB.
        GetRGBFromPixel(key, surface->format, &r, &g, &b);
        SetSurfaceColorKey(made, keyBits | (flags & SURFACE_RLE_OK),
                           MapRGBColor(made->format, r, g, b));
        SetSurfaceColorKey(surface, keyBits, key);
    }
    if (movedAlpha) {
        SetSurfaceAlpha(made, alphaBits | (flags & SURFACE_RLE_OK), alpha);
        SetSurfaceAlpha(surface, alphaBits, alpha);
    }
    return made;
}
