// The screen's depth (and palette) as the hint every image load starts with.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "gui/gdi/device_context.h"
#include "gui/gdi/image_codecs.h"

// Before the screen exists, pictures are decoded at full colour.
void PresetImageDepth(MyBitmap* my, PaletteEntry* palette) {
    my->depth = 32;
    DeviceContext* dc = DCFromHandle(HDC_SCREEN);
    if (!dc || !dc->surface) return;
    std::lock_guard guard(ScreenLockOf(GetDCDisplay(dc)));
    const PixelFormat* format = dc->surface->format;
    my->depth = format->bits_per_pixel;
    if (my->depth > 8 || !palette || !format->palette || !format->palette->colors) return;
    const int count = std::clamp(format->palette->count, 0, IMAGE_PALETTE_SIZE);
    memcpy(palette, format->palette->colors, sizeof(PaletteEntry) * size_t(count));
}
