// Exact fast paths of the general alpha loops for 32-bit formats whose
// channels are whole bytes (any byte order, alpha absent or a whole byte).
// They give the bytes the general loop gives: per channel d + trunc((s - d) x
// A / 255), the same destination alpha, the same skipped pixels. What makes
// them fast is fixed 4-byte reads, byte shifts instead of mask/shift/loss, and
// no division: a per-blit table of the 511 possible deltas for one surface
// alpha, and for per-pixel alpha the identity floor(q / 255) = (q + 1 + (q >>
// 8)) >> 8, which holds for every product q of two bytes. With vector
// instructions the rows go through the exact kernel of row_kernels.h instead.
#include <cstdint>
#include <cstring>

#include "gui/engine/blit_alpha.h"
#include "gui/engine/row_kernels.h"

using engine::DeltaOf;
using engine::ExactBlend;

namespace {

bool ByteField(uint32_t mask) {
    return mask == 0xFF || mask == 0xFF00 || mask == 0xFF0000 || mask == 0xFF000000;
}

bool ServesSurfaceAlpha(const PixelFormat* src, const PixelFormat* dst) {
    return WholeByteChannels(src) && WholeByteChannels(dst);
}

bool ServesPixelAlpha(const PixelFormat* src, const PixelFormat* dst) {
    return WholeByteChannels(src) && src->a_mask != 0 && WholeByteChannels(dst);
}

struct Shifts {
    uint32_t r, g, b;
};

Shifts ShiftsOf(const PixelFormat* f) {
    return Shifts{f->r_shift, f->g_shift, f->b_shift};
}

inline uint32_t Byte(uint32_t pixel, uint32_t shift) {
    return (pixel >> shift) & 0xFF;
}

void ExactRows(BlitJob* job, const engine::simd::RowKernels* k, const ExactBlend& e) {
    ForEachRow(job, 4, 4, [k, &e](const uint8_t* s, uint8_t* d, int n) { k->exact(s, d, n, e); });
}

template <bool keyed> void SurfaceAlpha8888(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const PixelFormat* df = job->dst_format;
    const int alpha = sf->alpha;
    if (const auto* k = engine::simd::ActiveRowKernels()) {
        ExactBlend e = ExactBlendOf(sf, df);
        e.alpha = uint32_t(alpha);
        e.keyed = keyed;
        e.key = sf->color_key;
        e.setBits = df->a_mask; // opaque
        ExactRows(job, k, e);
        return;
    }
    // delta[diff + 255] = trunc(diff x alpha / 255)
    int16_t delta[511];
    for (int diff = -255; diff <= 255; ++diff)
        delta[diff + 255] = static_cast<int16_t>(diff * alpha / 255);
    const int16_t* dz = delta + 255;
    const Shifts ss = ShiftsOf(sf), ds = ShiftsOf(df);
    const uint32_t outAlpha = df->a_mask; // 255 in a whole-byte field
    const uint32_t key = sf->color_key;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 4, dst += 4) {
            uint32_t s, d;
            memcpy(&s, src, 4);
            if (keyed && s == key) continue;
            memcpy(&d, dst, 4);
            const int dr = int(Byte(d, ds.r)), dg = int(Byte(d, ds.g)), db = int(Byte(d, ds.b));
            const uint32_t r = uint32_t(dr + dz[int(Byte(s, ss.r)) - dr]);
            const uint32_t g = uint32_t(dg + dz[int(Byte(s, ss.g)) - dg]);
            const uint32_t b = uint32_t(db + dz[int(Byte(s, ss.b)) - db]);
            const uint32_t v = r << ds.r | g << ds.g | b << ds.b | outAlpha;
            memcpy(dst, &v, 4);
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

} // namespace

bool WholeByteChannels(const PixelFormat* f) {
    return f->bytes_per_pixel == 4 && ByteField(f->r_mask) && ByteField(f->g_mask) &&
           ByteField(f->b_mask) && (f->a_mask == 0 || ByteField(f->a_mask));
}

ExactBlend ExactBlendOf(const PixelFormat* sf, const PixelFormat* df) {
    ExactBlend e{};
    e.srcShift[0] = sf->r_shift;
    e.srcShift[1] = sf->g_shift;
    e.srcShift[2] = sf->b_shift;
    e.dstShift[0] = df->r_shift;
    e.dstShift[1] = df->g_shift;
    e.dstShift[2] = df->b_shift;
    e.colourMask = df->r_mask | df->g_mask | df->b_mask;
    return e;
}

void BlendSurfaceAlpha8888(BlitJob* job) {
    SurfaceAlpha8888<false>(job);
}

void BlendSurfaceAlphaKeyed8888(BlitJob* job) {
    SurfaceAlpha8888<true>(job);
}

void BlendPixelAlpha8888(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const PixelFormat* df = job->dst_format;
    if (const auto* k = engine::simd::ActiveRowKernels()) {
        ExactBlend e = ExactBlendOf(sf, df);
        e.perPixel = true;
        e.alphaShift = sf->a_shift;
        e.keepMask = df->a_mask;
        ExactRows(job, k, e);
        return;
    }
    const Shifts ss = ShiftsOf(sf), ds = ShiftsOf(df);
    const uint32_t aShift = sf->a_shift;
    const uint32_t keepAlpha = df->a_mask; // the destination keeps its own alpha
    const uint32_t colourMask = df->r_mask | df->g_mask | df->b_mask;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 4, dst += 4) {
            uint32_t s, d;
            memcpy(&s, src, 4);
            memcpy(&d, dst, 4);
            const uint32_t a = Byte(s, aShift);
            // The ends, common in pictures, need no arithmetic.
            if (a == 0) {
                const uint32_t v = (d & colourMask) | (d & keepAlpha);
                memcpy(dst, &v, 4);
                continue;
            }
            if (a == 255) {
                const uint32_t v = Byte(s, ss.r) << ds.r | Byte(s, ss.g) << ds.g |
                                   Byte(s, ss.b) << ds.b | (d & keepAlpha);
                memcpy(dst, &v, 4);
                continue;
            }
            const int dr = int(Byte(d, ds.r)), dg = int(Byte(d, ds.g)), db = int(Byte(d, ds.b));
            const uint32_t r = uint32_t(dr + DeltaOf(int(Byte(s, ss.r)) - dr, a));
            const uint32_t g = uint32_t(dg + DeltaOf(int(Byte(s, ss.g)) - dg, a));
            const uint32_t b = uint32_t(db + DeltaOf(int(Byte(s, ss.b)) - db, a));
            const uint32_t v = r << ds.r | g << ds.g | b << ds.b | (d & keepAlpha);
            memcpy(dst, &v, 4);
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

const AlphaFastPath* AlphaFastPaths() {
    static constexpr AlphaFastPath kTable[] = {
        {BlendSurfaceAlphaNToN, ServesSurfaceAlpha, BlendSurfaceAlpha8888},
        {BlendSurfaceAlphaKeyedNToN, ServesSurfaceAlpha, BlendSurfaceAlphaKeyed8888},
        {BlendPixelAlphaNToN, ServesPixelAlpha, BlendPixelAlpha8888},
        {nullptr, nullptr, nullptr},
    };
    return kTable;
}

RowBlitter FastAlphaPathFor(RowBlitter generic, const PixelFormat* src, const PixelFormat* dst) {
    for (const AlphaFastPath* p = AlphaFastPaths(); p->fast; ++p)
        if (p->generic == generic && p->serves(src, dst)) return p->fast;
    return generic;
}
