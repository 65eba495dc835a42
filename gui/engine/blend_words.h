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

} // namespace engine
