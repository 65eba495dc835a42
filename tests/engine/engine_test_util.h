// Formats and pixel access shared by the engine suites.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "ov/surface.h"

namespace engine_test {

// Describes pixel formats as a depth plus channel masks and builds surfaces from them for the
// suites. Make passes a format to CreateSurface and returns an owning pointer that frees the
// surface; Get, Put and FillAll then work on raw pixel values, all finding their bytes through At.
// A mask of 0 means that the channel is absent.
struct Fmt {
    const char* name;
    int depth;
    uint32_t r, g, b, a;
};

inline constexpr Fmt kXRGB8888{"xrgb8888", 32, 0xFF0000, 0xFF00, 0xFF, 0};
inline constexpr Fmt kARGB8888{"argb8888", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
inline constexpr Fmt kXBGR8888{"xbgr8888", 32, 0xFF, 0xFF00, 0xFF0000, 0};
inline constexpr Fmt kABGR8888{"abgr8888", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
inline constexpr Fmt kRGBA8888{"rgba8888", 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF};
inline constexpr Fmt kRGBX8888{"rgbx8888", 32, 0xFF000000, 0xFF0000, 0xFF00, 0};
inline constexpr Fmt kBGRX8888{"bgrx8888", 32, 0xFF00, 0xFF0000, 0xFF000000, 0};
// Only four alpha bits, 0xF0; the low four bits belong to no channel.
inline constexpr Fmt kBGRA4{"bgra8888/a4", 32, 0xFF00, 0xFF0000, 0xFF000000, 0xF0};
inline constexpr Fmt kRGB888{"rgb888", 24, 0xFF0000, 0xFF00, 0xFF, 0};
inline constexpr Fmt kRGB565{"rgb565", 16, 0xF800, 0x7E0, 0x1F, 0};
inline constexpr Fmt kRGB555{"rgb555", 15, 0x7C00, 0x3E0, 0x1F, 0};
inline constexpr Fmt kARGB1555{"argb1555", 16, 0x7C00, 0x3E0, 0x1F, 0x8000};
inline constexpr Fmt kARGB4444{"argb4444", 16, 0xF00, 0xF0, 0xF, 0xF000};
inline constexpr Fmt kIndex8{"index8", 8, 0, 0, 0, 0};
inline constexpr Fmt kIndex4{"index4", 4, 0, 0, 0, 0};

struct SurfaceDeleter {
    void operator()(Surface* s) const { FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

inline SurfacePtr Make(const Fmt& f, int w, int h) {
    return SurfacePtr(CreateSurface(0, w, h, f.depth, f.r, f.g, f.b, f.a));
}

// Steps by pitch because rows may be padded. Coordinates aren't checked, so they must lie inside
// the surface.
inline uint8_t* At(const Surface* s, int x, int y) {
    return s->pixels + y * s->pitch + x * s->format->bytes_per_pixel;
}

inline uint32_t Get(const Surface* s, int x, int y) {
    // Starting from 0 clears the bytes a narrower pixel doesn't fill.
    uint32_t v = 0;
    memcpy(&v, At(s, x, y), s->format->bytes_per_pixel);
    return v;
}

inline void Put(Surface* s, int x, int y, uint32_t v) {
    memcpy(At(s, x, y), &v, s->format->bytes_per_pixel);
}

inline void FillAll(Surface* s, uint32_t v) {
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
            Put(s, x, y, v);
}

} // namespace engine_test
