// The palette calls: reading and setting the colour table of a DC's surface,
// the 3-3-2 cube of 8-bit surfaces, and copies of palette records. The
// built-in 16-colour palette is kDefaultPalette16 (bitmap_expand.cpp).
#include "ov/palette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/gdi/device_context.h"
#include "ov/video.h"

namespace {

// Null covers a bad handle, a DC without a surface and a surface without a format alike, so
// callers test one pointer and may then read the format.
Surface* SurfaceOf(HDC handle) {
    const DeviceContext* dc = DCFromHandle(handle);
    return dc && dc->surface && dc->surface->format ? dc->surface : nullptr;
}

} // namespace

extern "C" {

int GetPalette(HDC dc, int start, int count, PaletteEntry* entries) {
    const Surface* surface = SurfaceOf(dc);
    const Palette* palette = surface ? surface->format->palette : nullptr;
    if (!palette || !palette->colors || !entries || count <= 0) return 0;
    // A negative start is raised to 0 without shortening count: start -2 with count 4 reads
    // entries 0 to 3.
    start = std::max(start, 0);
    if (start >= palette->count) return 0;
    // Clipping against what remains after start avoids a sum that could overflow. With 256
    // colours, start 250 and count 10 yield 6 entries, and 6 is returned.
    count = std::min(count, palette->count - start);
    memcpy(entries, palette->colors + start, size_t(count) * sizeof(PaletteEntry));
    return count;
}

int SetPalette(HDC dc, int start, int count, PaletteEntry* entries) {
    Surface* surface = SurfaceOf(dc);
    if (!surface || !surface->format->palette || !entries || count <= 0 || start < 0) return 0;
    // The choice goes by the handle itself, not by the DC it resolves to.
    const int which = dc == HDC_SCREEN ? 2 : 1;
    return SetSurfacePalette(surface, which, entries, start, count);
}

int SetColorfulPalette(HDC dc) {
    Surface* surface = SurfaceOf(dc);
    if (!surface || surface->format->bits_per_pixel != 8) return 0;
    PaletteEntry cube[256];
    Fill332Palette(cube); // red and green repeat their 3 bits, blue is 0..3 x 85
    SetSurfacePalette(surface, 3, cube, 0, 256);
    return 0;
}

Palette* CreatePalette(const Palette* palette) {
    if (!palette) return nullptr;
    auto* copy = static_cast<Palette*>(calloc(1, sizeof(Palette)));
    if (!copy) return nullptr;
    // A record without colours, or with a negative count, is copied as an empty palette: count 0
    // and a null colour pointer.
    const int count = palette->colors ? std::max(palette->count, 0) : 0;
    if (count > 0) {
        copy->colors = static_cast<PaletteEntry*>(malloc(size_t(count) * sizeof(PaletteEntry)));
        if (!copy->colors) {
            free(copy);
            return nullptr;
        }
        memcpy(copy->colors, palette->colors, size_t(count) * sizeof(PaletteEntry));
    }
    // Only the colours and their count are carried over; the other fields keep the zeros of
    // calloc.
    copy->count = count;
    return copy;
}

// Hands out the screen format's own palette, not a copy, so the caller must not free it.
Palette* GetDefaultPalette(void) {
    return ScreenSurface && ScreenSurface->format ? ScreenSurface->format->palette : nullptr;
}

} // extern "C"
