// The per-pixel rules every software blitter and put routine shares: reading
// and writing little-endian pixels of 2 to 4 bytes, taking a pixel apart into
// 8-bit channels (no bit replication), widening alpha fields so that their
// largest value becomes 255, and putting a pixel together again.
#pragma once

#include <cstdint>
#include <cstring>

#include "ov/pixelformat.h"

namespace engine {

inline uint32_t ReadPixel(const uint8_t* p, int bytes) {
    switch (bytes) {
        case 2: {
            uint16_t v;
            memcpy(&v, p, 2);
            return v;
        }
        case 3:
            return p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16;
        case 4: {
            uint32_t v;
            memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0;
    }
}

inline void WritePixel(uint8_t* p, int bytes, uint32_t v) {
    switch (bytes) {
        case 2: {
            const uint16_t w = static_cast<uint16_t>(v);
            memcpy(p, &w, 2);
            break;
        }
        case 3:
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v >> 16);
            break;
        case 4:
            memcpy(p, &v, 4);
            break;
        default:
            break;
    }
}

inline uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t shift, uint8_t loss) {
    return static_cast<uint8_t>(((pixel & mask) >> shift) << loss);
}

// An alpha field of 8 - loss bits widened to 8 bits.
inline uint8_t WidenAlphaValue(uint32_t a, uint8_t loss) {
    switch (loss) {
        case 1:
            a *= 2;
            return static_cast<uint8_t>(a == 254 ? 255 : a);
        case 2:
            a *= 4;
            return static_cast<uint8_t>(a == 252 ? 255 : a);
        case 3:
            a *= 8;
            return static_cast<uint8_t>(a == 248 ? 255 : a);
        case 4:
            return static_cast<uint8_t>(a * 17);
        case 5:
            a *= 36;
            return static_cast<uint8_t>(a == 252 ? 255 : a);
        case 6:
            return static_cast<uint8_t>(a * 85);
        case 7:
            return static_cast<uint8_t>(a * 255);
        default:
            return static_cast<uint8_t>(a);
    }
}

inline uint8_t WidenAlpha(uint32_t pixel, const PixelFormat* f) {
    return WidenAlphaValue((pixel & f->a_mask) >> f->a_shift, f->a_loss);
}

struct Rgba {
    uint8_t r, g, b, a;
};

inline Rgba TakeApart(uint32_t pixel, const PixelFormat* f) {
    return Rgba{Channel(pixel, f->r_mask, f->r_shift, f->r_loss),
                Channel(pixel, f->g_mask, f->g_shift, f->g_loss),
                Channel(pixel, f->b_mask, f->b_shift, f->b_loss), 0};
}

inline uint32_t PutTogether(const PixelFormat* f, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (static_cast<uint32_t>(r >> f->r_loss) << f->r_shift) |
           (static_cast<uint32_t>(g >> f->g_loss) << f->g_shift) |
           (static_cast<uint32_t>(b >> f->b_loss) << f->b_shift) |
           (static_cast<uint32_t>(a >> f->a_loss) << f->a_shift);
}

inline uint8_t Index332(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint8_t>((r & 0xE0) | ((g >> 5) << 2) | (b >> 6));
}

// 16-bit writes on platform kind 2 mark pixels that would read as the key
// colour; decided once per blit.
struct KeyMark16 {
    bool active;
    uint32_t key15;
    uint32_t Apply(uint32_t v) const { return active && (v & 0x7FFF) == key15 ? v | 0x8000 : v; }
};
KeyMark16 KeyMarkFor(const PixelFormat* dst);

} // namespace engine
