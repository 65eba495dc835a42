// Word-wide blends shared by the fixed alpha blitters and the run-length
// encoded blits. Unsigned 32-bit arithmetic; the wrapping of a negative
// difference is part of the method, every field keeps d + floor((s - d) x a /
// 2^bits) and the gaps between fields absorb the spill.
#pragma once

#include <cstdint>

namespace engine {

// 565 and 555 pixels spread so that green sits in the high half.
inline constexpr uint32_t kSpread565 = 0x07E0F81F;
inline constexpr uint32_t kSpread555 = 0x03E07C1F;

inline uint32_t Spread16(uint32_t pixel, uint32_t mask) {
    return (pixel * 0x10001) & mask;
}

// s is already spread, d is the 16-bit destination pixel; a5 is 0..31.
inline uint32_t BlendSpread16(uint32_t s, uint32_t d, uint32_t a5, uint32_t mask) {
    uint32_t dd = Spread16(d, mask);
    dd = (dd + ((s - dd) * a5 >> 5)) & mask;
    return (dd | dd >> 16) & 0xFFFF;
}

// Red/blue pair and green of 8-bit channels in bytes 0 to 2; the top byte of
// the result is 0.
inline uint32_t Blend888(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t rb = d & 0xFF00FF;
    rb = (rb + (((s & 0xFF00FF) - rb) * a >> 8)) & 0xFF00FF;
    uint32_t g = d & 0xFF00;
    g = (g + (((s & 0xFF00) - g) * a >> 8)) & 0xFF00;
    return rb | g;
}

// The per-pixel rules of the fixed paths, shared by their plain loops and the
// ends of rows that the vector loops leave over.

// 888 per-pixel alpha in the top byte; the destination keeps its top byte.
inline uint32_t Blend888PixelAlpha(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return (d & 0xFF000000u) | (s & 0xFFFFFF);
    return Blend888(s, d, a) | (d & 0xFF000000u);
}

// 888 per-surface alpha; the result is opaque.
inline uint32_t Blend888SurfaceAlpha(uint32_t s, uint32_t d, uint32_t a) {
    return Blend888(s, d, a) | 0xFF000000u;
}

// The 50% form: floor((s + d) / 2) per channel, opaque.
inline uint32_t Blend888Half(uint32_t s, uint32_t d) {
    return (((s >> 1) & 0x7F7F7F) + ((d >> 1) & 0x7F7F7F) + (s & d & 0x010101)) | 0xFF000000u;
}

// The 16-bit 50% form; mask clears the lowest bit of every field.
inline uint16_t BlendHalf16(uint32_t s, uint32_t d, uint32_t mask) {
    return static_cast<uint16_t>((((s & mask) + (d & mask)) >> 1) + (s & d & ~mask));
}

// A 32-bit source with 8-bit alpha (colour bytes 0 to 2) onto 565 and 555.
inline uint32_t BlendArgbTo565(uint32_t s, uint32_t d) {
    const uint32_t a5 = s >> 27;
    if (a5 == 31) return ((s >> 8) & 0xF800) + ((s >> 5) & 0x7E0) + ((s >> 3) & 0x1F);
    const uint32_t sp = ((s >> 8) & 0xF800) + ((s & 0xFC00) << 11) + ((s >> 3) & 0x1F);
    return BlendSpread16(sp, d, a5, kSpread565);
}

inline uint32_t BlendArgbTo555(uint32_t s, uint32_t d) {
    const uint32_t a5 = s >> 27;
    if (a5 == 31) return ((s >> 9) & 0x7C00) | ((s >> 6) & 0x3E0) | ((s >> 3) & 0x1F);
    const uint32_t sp = ((s >> 9) & 0x7C00) + ((s & 0xF800) << 10) + ((s >> 3) & 0x1F);
    return BlendSpread16(sp, d, a5, kSpread555);
}

} // namespace engine
