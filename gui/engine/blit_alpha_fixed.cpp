// The fixed alpha paths: 32-bit 888 pairs with the red/blue pair blended in
// one word, identical 565 and 555 pairs with the channels spread apart in one
// word, and 32-bit sources with 8-bit alpha onto 565 and 555. All of them work
// in 32-bit unsigned arithmetic where wrapping is part of the method.
#include <cstdint>
#include <cstring>

#include "gui/engine/blit_alpha.h"
#include "gui/engine/blend_words.h"

namespace {

template <typename Pixel, typename PerPixel> void ForEachPixel(BlitJob* job, PerPixel blend) {
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 4, dst += sizeof(Pixel)) {
            uint32_t s;
            Pixel d;
            memcpy(&s, src, 4);
            memcpy(&d, dst, sizeof(Pixel));
            const Pixel v = static_cast<Pixel>(blend(s, uint32_t(d)));
            memcpy(dst, &v, sizeof(Pixel));
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// Both sides 16-bit.
template <typename PerPixel> void ForEachPixel16(BlitJob* job, PerPixel blend) {
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 2, dst += 2) {
            uint16_t s, d;
            memcpy(&s, src, 2);
            memcpy(&d, dst, 2);
            const uint16_t v = static_cast<uint16_t>(blend(s, d));
            memcpy(dst, &v, 2);
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

void Blend16SurfaceAlpha(BlitJob* job, uint16_t halfMask, uint32_t spread) {
    const uint32_t alpha = job->src_format->alpha;
    if (alpha == 128) {
        Blend16Half(job, halfMask);
        return;
    }
    const uint32_t a5 = alpha >> 3;
    ForEachPixel16(job, [a5, spread](uint32_t s, uint32_t d) {
        return engine::BlendSpread16(engine::Spread16(s, spread), d, a5, spread);
    });
}

} // namespace

void BlendRGB888SurfaceAlpha(BlitJob* job) {
    const uint32_t alpha = job->src_format->alpha;
    if (alpha == 128) {
        BlendRGB888Half(job);
        return;
    }
    ForEachPixel<uint32_t>(job, [alpha](uint32_t s, uint32_t d) {
        return engine::Blend888(s, d, alpha) | 0xFF000000u;
    });
}

void BlendRGB888Half(BlitJob* job) {
    ForEachPixel<uint32_t>(job, [](uint32_t s, uint32_t d) {
        return (((s >> 1) & 0x7F7F7F) + ((d >> 1) & 0x7F7F7F) + (s & d & 0x010101)) | 0xFF000000u;
    });
}

void BlendRGB888PixelAlpha(BlitJob* job) {
    ForEachPixel<uint32_t>(job, [](uint32_t s, uint32_t d) {
        const uint32_t a = s >> 24;
        if (a == 255) return (d & 0xFF000000u) | (s & 0xFFFFFF);
        return engine::Blend888(s, d, a) | (d & 0xFF000000u);
    });
}

void Blend565SurfaceAlpha(BlitJob* job) {
    Blend16SurfaceAlpha(job, 0xF7DE, engine::kSpread565);
}

void Blend555SurfaceAlpha(BlitJob* job) {
    Blend16SurfaceAlpha(job, 0xFBDE, engine::kSpread555);
}

// Two pixels a word where the destination allows it. The mask clears the
// lowest bit of every field, so halving each masked word before the sum loses
// nothing and no field carries into its neighbour (or into the other pixel).
void Blend16Half(BlitJob* job, uint16_t mask) {
    const uint32_t m = mask;
    const uint32_t m2 = m | m << 16;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    auto one = [&](const uint8_t* s8, uint8_t* d8) {
        uint16_t s, d;
        memcpy(&s, s8, 2);
        memcpy(&d, d8, 2);
        const uint16_t v = static_cast<uint16_t>((((s & m) + (d & m)) >> 1) + (s & d & ~m));
        memcpy(d8, &v, 2);
    };
    for (int row = 0; row < job->dst_height; ++row) {
        int n = job->dst_width;
        if (n > 0 && (reinterpret_cast<uintptr_t>(dst) & 2)) {
            one(src, dst);
            src += 2;
            dst += 2;
            --n;
        }
        for (; n >= 2; n -= 2, src += 4, dst += 4) {
            uint32_t s, d;
            memcpy(&s, src, 4); // any alignment: assembled from two halves if need be
            memcpy(&d, dst, 4);
            const uint32_t v = ((s & m2) >> 1) + ((d & m2) >> 1) + (s & d & ~m2);
            memcpy(dst, &v, 4);
        }
        if (n == 1) {
            one(src, dst);
            src += 2;
            dst += 2;
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

void BlendARGBTo565(BlitJob* job) {
    ForEachPixel<uint16_t>(job, [](uint32_t s, uint32_t d) {
        const uint32_t a5 = s >> 27;
        if (a5 == 31) return ((s >> 8) & 0xF800) + ((s >> 5) & 0x7E0) + ((s >> 3) & 0x1F);
        const uint32_t sp = ((s >> 8) & 0xF800) + ((s & 0xFC00) << 11) + ((s >> 3) & 0x1F);
        return engine::BlendSpread16(sp, d, a5, engine::kSpread565);
    });
}

void BlendARGBTo555(BlitJob* job) {
    ForEachPixel<uint16_t>(job, [](uint32_t s, uint32_t d) {
        const uint32_t a5 = s >> 27;
        if (a5 == 31) return ((s >> 9) & 0x7C00) | ((s >> 6) & 0x3E0) | ((s >> 3) & 0x1F);
        const uint32_t sp = ((s >> 9) & 0x7C00) + ((s & 0xF800) << 10) + ((s >> 3) & 0x1F);
        return engine::BlendSpread16(sp, d, a5, engine::kSpread555);
    });
}
