// Tables of which row blitter a source/destination pair gets, shared by the
// blitter suites.
#pragma once

#include <cstdint>
#include <ostream>

#include "engine_test_util.h"
#include "gui/engine/blitters.h"
#include "ov/pixelformat.h"

namespace engine_test {

inline constexpr uint32_t kNoKey = 0xDEADBEEF;
inline constexpr int kNoAlpha = -1; // per-surface alpha left alone

struct ChoiceCase {
    const char* name;
    Fmt src, dst;
    uint32_t key;
    int alpha;
    RowBlitter expected; // null: the blit fails
};

inline void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// A 256-entry destination gets the 3-3-2 cube; the source its key and alpha.
inline void ApplyKeyAndAlpha(Surface* src, Surface* dst, uint32_t key, int alpha) {
    if (dst->format->palette && dst->format->palette->count == 256)
        Fill332Palette(dst->format->palette->colors);
    if (key != kNoKey) SetSurfaceColorKey(src, SURFACE_COLOR_KEY, key);
    if (alpha != kNoAlpha) SetSurfaceAlpha(src, SURFACE_ALPHA, uint8_t(alpha));
}

} // namespace engine_test
