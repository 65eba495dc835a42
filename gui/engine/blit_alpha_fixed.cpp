// The fixed alpha paths: 32-bit 888 pairs with the red/blue pair blended in
// one word, identical 565 and 555 pairs with the channels spread apart in one
// word, and 32-bit sources with 8-bit alpha onto 565 and 555. All of them work
// in 32-bit unsigned arithmetic where wrapping is part of the method. Where the
// processor has vector instructions the rows go through the kernels of
// row_kernels.h, which give the same bytes.
#include <cstdint>
#include <cstring>

#include "gui/engine/blend_words.h"
#include "gui/engine/blit_alpha.h"
#include "gui/engine/row_kernels.h"

using engine::simd::ActiveRowKernels;
using engine::simd::RowKernels;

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
    if (const RowKernels* k = ActiveRowKernels()) {
        const auto row = spread == engine::kSpread565 ? k->surfaceAlpha565 : k->surfaceAlpha555;
        ForEachRow(job, 2, 2, [row, a5](const uint8_t* s, uint8_t* d, int n) { row(s, d, n, a5); });
        return;
    }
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
    if (const RowKernels* k = ActiveRowKernels()) {
        ForEachRow(job, 4, 4, [k, alpha](const uint8_t* s, uint8_t* d, int n) {
            k->surfaceAlpha888(s, d, n, alpha);
        });
        return;
    }
    ForEachPixel<uint32_t>(
        job, [alpha](uint32_t s, uint32_t d) { return engine::Blend888SurfaceAlpha(s, d, alpha); });
}

void BlendRGB888Half(BlitJob* job) {
    if (const RowKernels* k = ActiveRowKernels()) {
        ForEachRow(job, 4, 4, k->half888);
        return;
    }
    ForEachPixel<uint32_t>(job, [](uint32_t s, uint32_t d) { return engine::Blend888Half(s, d); });
}

void BlendRGB888PixelAlpha(BlitJob* job) {
    if (const RowKernels* k = ActiveRowKernels()) {
        ForEachRow(job, 4, 4, k->pixelAlpha888);
        return;
    }
    ForEachPixel<uint32_t>(job,
                           [](uint32_t s, uint32_t d) { return engine::Blend888PixelAlpha(s, d); });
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
    if (const RowKernels* k = ActiveRowKernels()) {
        ForEachRow(job, 2, 2,
                   [k, mask](const uint8_t* s, uint8_t* d, int n) { k->half16(s, d, n, mask); });
        return;
    }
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
    if (const RowKernels* k = ActiveRowKernels()) {
        ForEachRow(job, 4, 2, k->argbTo565);
        return;
    }
    ForEachPixel<uint16_t>(job,
                           [](uint32_t s, uint32_t d) { return engine::BlendArgbTo565(s, d); });
}

void BlendARGBTo555(BlitJob* job) {
    if (const RowKernels* k = ActiveRowKernels()) {
        ForEachRow(job, 4, 2, k->argbTo555);
        return;
    }
    ForEachPixel<uint16_t>(job,
                           [](uint32_t s, uint32_t d) { return engine::BlendArgbTo555(s, d); });
}
