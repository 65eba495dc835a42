// A second screen on an engine of its own. Nothing in the toolkit starts one;
// with the windib engine it cannot start while the main screen holds the one
// host window.
#include <cstdlib>
#include <cstring>

#include "gui/engine/palette_util.h"
#include "gui/engine/surface_size.h"
#include "ov/video.h"

namespace {

// "<width>x<height>-<depth>"; false without the letter x or a hyphen.
bool ParseMode(const char* text, int* width, int* height, int* depth) {
    if (!text) return false;
    // The first x and the last hyphen split the text, and atoi stops at the first character that
    // is no digit, so "640x480-16" gives 640, 480 and 16 without copying. A part without digits
    // gives 0; a depth of 0 is refused later by SetSlaveScreenMode.
    const char* x = strchr(text, 'x');
    const char* hyphen = strrchr(text, '-');
    if (!x || !hyphen) return false;
    *width = atoi(text);
    *height = atoi(x + 1);
    *depth = atoi(hyphen + 1);
    return true;
}

} // namespace

Surface* InitSlaveVideo(const char* engineName, const char* mode) {
    int width = 0, height = 0, depth = 0;
    if (!ParseMode(mode, &width, &height, &depth)) return nullptr;
    VideoEngineDevice* dev = CreateVideoDevice(engineName);
    if (!dev) return nullptr;
    // Cleared before video_init, so that QuitSlaveVideoDevice finds no surface to free when that
    // call fails.
    dev->screen_surface = nullptr;
    PixelFormat format{};
    if (dev->video_init(dev, &format) < 0) {
        QuitSlaveVideoDevice(dev);
        return nullptr;
    }
    // SetSlaveScreenMode refuses a device without a screen surface, so an empty one in the
    // engine's own format has to be there first.
    if (!CreateSlaveScreenSurface(dev, format.bits_per_pixel, format.r_mask, format.g_mask,
                                  format.b_mask)) {
        QuitSlaveVideoDevice(dev);
        return nullptr;
    }
    Surface* screen = SetSlaveScreenMode(dev, width, height, depth);
    if (!screen) {
        QuitSlaveVideoDevice(dev);
        return nullptr;
    }
    return screen;
}

Surface* CreateSlaveScreenSurface(VideoEngineDevice* dev, int depth, uint32_t r_mask,
                                  uint32_t g_mask, uint32_t b_mask) {
    auto* s = static_cast<Surface*>(calloc(1, sizeof(Surface)));
    if (s) {
        s->flags = SURFACE_HW;
        s->device = dev;
        s->format = AllocPixelFormat(depth, r_mask, g_mask, b_mask, 0);
        s->map = AllocBlitPlan();
    }
    // The device is linked to the surface only after this check, so a failure here leaves dev as
    // it was.
    if (!s || !s->format || !s->map) {
        if (s) {
            FreePixelFormat(s->format);
            FreeBlitPlan(s->map);
            free(s);
        }
        fputs("Out of memory\n", stderr);
        return nullptr;
    }
    engine::RowPitch(s->format, 0, &s->pitch);
    s->refcount = 1;
    // The device borrows the surface's format; only the surface frees it.
    dev->screen_format = s->format;
    dev->screen_surface = s;
    return s;
}

int FindNearestSlaveScreenMode(VideoEngineDevice* dev, int* width, int* height, int* depth) {
    if (!dev) return 1;
    return FindNearestScreenMode(width, height, depth, SURFACE_HW_PALETTE);
}

Surface* SetSlaveScreenMode(VideoEngineDevice* dev, int width, int height, int depth) {
    if (depth == 0 || !dev->screen_surface) return nullptr;
    if (!FindNearestSlaveScreenMode(dev, &width, &height, &depth)) return nullptr;
    // Tested after the search, which may have changed the depth.
    const uint32_t flags = depth <= 8 ? SURFACE_HW_PALETTE : 0;
    // Cleared as well as freed: if the mode fails below, QuitSlaveVideoDevice frees this field
    // again and must find null.
    engine::FreePalette(dev->physical_palette);
    dev->physical_palette = nullptr;
    Surface* mode = dev->set_video_mode(dev, dev->screen_surface, width, height, depth, flags);
    if (!mode || mode->width < width || mode->height < height) return nullptr;
    engine::LoadModePalette(dev, mode);
    // The engine may answer with a larger surface, say 800x600 for 640x480. Only the top-left part
    // of the wanted size is used, while the pitch stays the engine's.
    mode->offset = 0;
    mode->width = width;
    mode->height = height;
    mode->clip_rect = SurfaceRect{0, 0, width, height};
    dev->screen_surface = mode;
    dev->screen_format = mode->format;
    mode->device = dev;
    return mode;
}

// Frees at once, whatever the refcount says.
void FreeSlaveScreenSurface(Surface* surface) {
    if (!surface) return;
    if ((surface->flags & SURFACE_HW) && surface->device && surface->device->free_hw_surface)
        surface->device->free_hw_surface(surface->device, surface);
    FreePixelFormat(surface->format);
    FreeBlitPlan(surface->map);
    // Pixels marked SURFACE_PREALLOC belong to someone else and stay.
    if (!(surface->flags & SURFACE_PREALLOC)) {
        free(surface->pixels);
        free(surface->aux_pixels);
    }
    free(surface);
}

void QuitSlaveVideoDevice(VideoEngineDevice* dev) {
    if (!dev) return;
    Surface* screen = dev->screen_surface;
    // Unlinked before the engine quits, so the engine never touches freed memory.
    dev->screen_surface = nullptr;
    // The surface goes before video_quit because freeing it may call the engine's free_hw_surface.
    // delete_device comes last, as the steps before it still read dev.
    FreeSlaveScreenSurface(screen);
    if (dev->video_quit) dev->video_quit(dev);
    engine::FreePalette(dev->physical_palette);
    dev->physical_palette = nullptr;
    dev->delete_device(dev);
}
