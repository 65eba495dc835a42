// Surfaces: creation and release, colour key and per-surface alpha.
#include <cstdint>
#include <cstdlib>

#include "gui/engine/format_version.h"
#include "gui/engine/rle.h"
#include "gui/engine/surface_size.h"
#include "ov/surface.h"
#include "ov/video.h"

namespace engine {

// Bytes of a row, rounded up to a multiple of four. Five pixels of 3 bytes take 15, so 16; 33
// pixels at 1 bit take 5, so 8; 5 pixels at 4 bits take 3, so 4. The packed depths count on
// bytes_per_pixel being 1. On false, pitch is left untouched.
bool RowPitch(const PixelFormat* format, int width, int32_t* pitch) {
    if (width < 0) return false;
    uint64_t p = uint64_t(format->bytes_per_pixel) * uint64_t(width);
    if (format->bits_per_pixel == 1)
        p = (p + 7) / 8;
    else if (format->bits_per_pixel == 4)
        p = (p + 1) / 2;
    p = (p + 3) & ~uint64_t(3);
    // At 4 bytes a pixel the widest row that fits is 536870911 pixels (2147483644 bytes); one more
    // is refused.
    if (p > INT32_MAX) return false;
    *pitch = static_cast<int32_t>(p);
    return true;
}

bool BufferBytes(int32_t pitch, int height, size_t* bytes) {
    if (pitch < 0 || height < 0) return false;
    // Both factors are below 2^31, so the 64-bit product cannot wrap. The limit matters where
    // pointers are 32 bits wide: 65536 x 32768 is refused there.
    const uint64_t n = uint64_t(pitch) * uint64_t(height);
    if (n > uint64_t(PTRDIFF_MAX)) return false;
    *bytes = static_cast<size_t>(n);
    return true;
}

} // namespace engine

namespace {

void ReportOutOfMemory() {
    fputs("Out of memory\n", stderr);
}

// Whether a surface of the request is held by the video engine.
uint32_t EngineHoldingFlags(uint32_t requested) {
    const VideoEngineDevice* dev = CurrentVideoDevice;
    if (!dev || !dev->screen_surface || !(dev->screen_surface->flags & SURFACE_HW))
        return requested & ~uint32_t(SURFACE_HW);
    // Asking for a key or alpha also asks for the engine, even without SURFACE_HW. The next test
    // takes that back if the engine lacks any one of the wanted abilities: key and alpha together
    // on an engine that only blits with a key end up in plain memory.
    if (requested & (SURFACE_COLOR_KEY | SURFACE_ALPHA)) requested |= SURFACE_HW;
    if (((requested & SURFACE_COLOR_KEY) && !(dev->engine_caps & VIDEO_CAP_HW_BLIT_KEY)) ||
        ((requested & SURFACE_ALPHA) && !(dev->engine_caps & VIDEO_CAP_HW_BLIT_ALPHA)))
        requested &= ~uint32_t(SURFACE_HW);
    return requested;
}

// Also takes half-built surfaces: calloc left the parts not yet made null.
void ReleaseSurfaceParts(Surface* s) {
    FreeBlitPlan(s->map);
    FreePixelFormat(s->format);
    if (!(s->flags & SURFACE_PREALLOC)) free(s->pixels);
    free(s->aux_pixels);
    free(s);
}

} // namespace

// Answers 0 for a pitch that does not fit, but also for a width of 0.
uint32_t ComputeSurfacePitch(const Surface* surface) {
    int32_t pitch = 0;
    return engine::RowPitch(surface->format, surface->width, &pitch) ? uint32_t(pitch) : 0;
}

Surface* CreateSurface(uint32_t flags, int width, int height, int depth, uint32_t r_mask,
                       uint32_t g_mask, uint32_t b_mask, uint32_t a_mask) {
    flags = EngineHoldingFlags(flags);
    auto* s = static_cast<Surface*>(calloc(1, sizeof(Surface)));
    if (!s) {
        ReportOutOfMemory();
        return nullptr;
    }
    // Only the SURFACE_HW bit is carried over. A requested key or alpha just helped choose the
    // place; SURFACE_ALPHA is set below from the format's alpha mask.
    s->flags = flags & SURFACE_HW;
    VideoEngineDevice* dev = (flags & SURFACE_HW) ? CurrentVideoDevice : nullptr;
    if (dev) {
        // A surface held by the engine takes the screen's format, and the caller's depth and masks
        // are dropped. EngineHoldingFlags keeps SURFACE_HW only when there is a screen surface, so
        // the pointer is not null here.
        const PixelFormat* screen = dev->screen_surface->format;
        depth = screen->bits_per_pixel;
        r_mask = screen->r_mask;
        g_mask = screen->g_mask;
        b_mask = screen->b_mask;
        a_mask = screen->a_mask;
    }
    s->device = dev;
    s->format = AllocPixelFormat(depth, r_mask, g_mask, b_mask, a_mask);
    if (!s->format) {
        free(s);
        return nullptr;
    }
    if (s->format->a_mask) s->flags |= SURFACE_ALPHA;

    int32_t pitch = 0;
    size_t bytes = 0;
    if (!engine::RowPitch(s->format, width, &pitch) ||
        !engine::BufferBytes(pitch, height, &bytes)) {
        // Refused rather than wrapped: a wrapped pitch would under-allocate.
        ReleaseSurfaceParts(s);
        ReportOutOfMemory();
        return nullptr;
    }
    s->width = s->aux_width = width;
    s->height = s->aux_height = height;
    s->pitch = s->aux_pitch = pitch;
    s->clip_rect = SurfaceRect{0, 0, width, height};
    s->format_version = engine::NextFormatVersion();

    // Size, pitch and format are filled in before this call, so the engine can read them. When it
    // declines, the surface falls back to plain memory.
    const bool held = dev && dev->alloc_hw_surface && dev->alloc_hw_surface(dev, s) >= 0;
    // An empty surface gets no buffers: calloc of 0 bytes may answer null, which would look like
    // running out of memory. CreateSurfaceFrom relies on this.
    if (!held && width != 0 && height != 0) {
        s->pixels = static_cast<uint8_t*>(calloc(bytes, 1));
        // A second buffer of the same size, so a 640x480 surface at 32 bits takes twice 1228800
        // bytes.
        s->aux_pixels = static_cast<uint8_t*>(calloc(bytes, 1));
        // Otherwise FreeSurface would hand memory from calloc to the engine's free_hw_surface.
        s->flags &= ~uint32_t(SURFACE_HW);
        if (!s->pixels || !s->aux_pixels) {
            ReleaseSurfaceParts(s);
            ReportOutOfMemory();
            return nullptr;
        }
    }
    s->map = AllocBlitPlan();
    if (!s->map) {
        ReleaseSurfaceParts(s);
        return nullptr;
    }
    s->refcount = 1;
    return s;
}

Surface* CreateSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                           uint32_t r_mask, uint32_t g_mask, uint32_t b_mask, uint32_t a_mask) {
    // Made empty and without flags, so neither the engine nor calloc provides pixels.
    // SURFACE_PREALLOC then keeps the caller's buffer from being freed; it must outlive the
    // surface. The size and pitch are taken as given, unchecked.
    Surface* s = CreateSurface(0, 0, 0, depth, r_mask, g_mask, b_mask, a_mask);
    if (!s) return nullptr;
    s->flags |= SURFACE_PREALLOC;
    s->pixels = static_cast<uint8_t*>(pixels);
    s->width = width;
    s->height = height;
    s->pitch = pitch;
    s->clip_rect = SurfaceRect{0, 0, width, height};
    return s;
}

void FreeSurface(Surface* surface) {
    // The current screen surface is left alone, its refcount included.
    if (!surface || (CurrentVideoDevice && surface == CurrentVideoDevice->screen_surface)) return;
    if (--surface->refcount > 0) return;
    if (surface->flags & SURFACE_RLE) {
        ClearSurfaceRLE(surface, 0);
        surface->flags &= ~uint32_t(SURFACE_RLE);
    }
    if ((surface->flags & SURFACE_HW) && surface->device && surface->device->free_hw_surface)
        surface->device->free_hw_surface(surface->device, surface);
    // This still frees pixels unless SURFACE_PREALLOC is set, so free_hw_surface must not leave a
    // pointer there that free cannot take.
    ReleaseSurfaceParts(surface);
}

int SetSurfaceColorKey(Surface* surface, uint32_t flag, uint32_t key) {
    uint32_t requested = 0;
    if (flag & SURFACE_COLOR_KEY) {
        requested = SURFACE_COLOR_KEY;
        // Either RLE flag counts as permission, but only along with SURFACE_COLOR_KEY.
        if (flag & (SURFACE_RLE_OK | SURFACE_RLE)) requested |= SURFACE_RLE_OK;
    }
    PixelFormat* f = surface->format;
    if (requested == (surface->flags & (SURFACE_COLOR_KEY | SURFACE_RLE_OK)) && key == f->color_key)
        return 0;
    // Undone while the format still holds the old key.
    if (surface->flags & SURFACE_RLE) ClearSurfaceRLE(surface, 1);
    if (requested) {
        surface->flags |= SURFACE_COLOR_KEY;
        f->color_key = key;
        if (surface->flags & SURFACE_HW_ACCEL) {
            VideoEngineDevice* dev = CurrentVideoDevice;
            // An engine that cannot take the key costs the surface its acceleration, not the call:
            // the key is set and 0 returned.
            if (!dev || !dev->set_hw_color_key || dev->set_hw_color_key(dev, surface, key) < 0)
                surface->flags &= ~uint32_t(SURFACE_HW_ACCEL);
        }
        if (requested & SURFACE_RLE_OK)
            surface->flags |= SURFACE_RLE_OK;
        else
            surface->flags &= ~uint32_t(SURFACE_RLE_OK);
    } else {
        surface->flags &= ~uint32_t(SURFACE_COLOR_KEY | SURFACE_RLE_OK);
        f->color_key = 0;
    }
    InvalidateBlitPlan(surface->map);
    return 0;
}

int SetSurfaceAlpha(Surface* surface, uint32_t flag, uint8_t value) {
    uint32_t requested = 0;
    if (flag & SURFACE_ALPHA) {
        requested = SURFACE_ALPHA;
        if (flag & (SURFACE_RLE_OK | SURFACE_RLE)) requested |= SURFACE_RLE_OK;
    }
    PixelFormat* f = surface->format;
    const uint32_t oldFlags = surface->flags;
    const uint8_t oldAlpha = f->alpha;
    // Without alpha the value is ignored, so switching off what is already off changes nothing.
    if (requested == (oldFlags & (SURFACE_ALPHA | SURFACE_RLE_OK)) &&
        (requested == 0 || value == oldAlpha))
        return 0;
    // Unlike a new colour key, a new alpha keeps the encoding as long as RLE stays allowed.
    if (!(requested & SURFACE_RLE_OK) && (surface->flags & SURFACE_RLE))
        ClearSurfaceRLE(surface, 1);
    if (requested) {
        surface->flags |= SURFACE_ALPHA;
        f->alpha = value;
        if (surface->flags & SURFACE_HW_ACCEL) {
            VideoEngineDevice* dev = CurrentVideoDevice;
            if (!dev || !dev->set_hw_alpha || dev->set_hw_alpha(dev, surface, value) < 0)
                surface->flags &= ~uint32_t(SURFACE_HW_ACCEL);
        }
        if (requested & SURFACE_RLE_OK)
            surface->flags |= SURFACE_RLE_OK;
        else
            surface->flags &= ~uint32_t(SURFACE_RLE_OK);
    } else {
        // SURFACE_RLE_OK is shared with the colour key and stays set here, so a keyed surface
        // keeps its permission.
        surface->flags &= ~uint32_t(SURFACE_ALPHA);
        f->alpha = 255;
    }
    // The blitter choice only tells an alpha of 255 from the rest.
    const bool planStillValid = !(surface->flags & SURFACE_HW_ACCEL) &&
                                surface->flags == oldFlags &&
                                (oldAlpha == 255) == (f->alpha == 255);
    // Going from 128 to 64 with the same flags keeps the plan; going from 128 to 255 drops it, and
    // so does any change on an accelerated surface.
    if (!planStillValid) InvalidateBlitPlan(surface->map);
    return 0;
}

void AddDirtyRect(int, int, int, int, int) {
    // The host is brought up to date by the explicit screen updates instead.
}
