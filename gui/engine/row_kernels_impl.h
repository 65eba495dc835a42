// The vector loops behind RowKernels, written once over the wrappers of
// simd_vec.h. Included by row_kernels_sse2.cpp, row_kernels_avx2.cpp and
// row_kernels_avx512.cpp, each after defining OV_KERNEL_TARGET to its target
// attribute; the loops have internal linkage so each file keeps its own copy.
//
// The floor blends of the 888 and 16-bit paths work in 16-bit lanes on sums
// that never leave 16 bits: d + floor((s - d) x a / 2^n) = (d x 2^n + (s - d)
// x a) >> n. A per-pixel alpha at its largest value stands for the whole (256
// or 32), which is how those paths copy an opaque pixel.
#pragma once

#include <cstring>

#include "gui/engine/blend_words.h"
#include "gui/engine/row_kernels.h"
#include "gui/engine/simd_vec.h"

#ifndef OV_KERNEL_TARGET
#error "define OV_KERNEL_TARGET before including row_kernels_impl.h"
#endif

#ifdef OV_ENGINE_SIMD
namespace engine::simd {
namespace {

inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

inline void Store32(uint8_t* p, uint32_t v) {
    memcpy(p, &v, 4);
}

inline uint32_t Load16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

inline void Store16(uint8_t* p, uint32_t v) {
    const uint16_t w = static_cast<uint16_t>(v);
    memcpy(p, &w, 2);
}

// The 8-bit channels of 32-bit pixels are worked on in 16-bit lanes, the even
// bytes (0 and 2) apart from the odd ones (1 and 3), each pair with its own
// weights, so no unpacking across pixels is needed.

// d + floor((s - d) x a / 256) = (d x 256 + (s - d) x a) >> 8 per byte, with a
// in 0..256 per 16-bit lane. The sum always lies in 0..65280, so the wrapping
// of the 16-bit product on the way does no harm.
template <class V>
OV_KERNEL_TARGET inline typename V::T Mix256(typename V::T s, typename V::T d, typename V::T aEven,
                                             typename V::T aOdd) {
    const typename V::T low = V::set16(0x00FF), high = V::set16(0xFF00);
    const typename V::T dEven = V::and_(d, low), dOdd = V::template srli16<8>(d);
    const typename V::T even =
        V::add16(V::template slli16<8>(dEven), V::mullo16(V::sub16(V::and_(s, low), dEven), aEven));
    const typename V::T odd =
        V::add16(V::and_(d, high), V::mullo16(V::sub16(V::template srli16<8>(s), dOdd), aOdd));
    return V::or_(V::template srli16<8>(even), V::and_(odd, high));
}

template <class V> OV_KERNEL_TARGET void PixelAlpha888(const uint8_t* src, uint8_t* dst, int n) {
    constexpr int step = V::kBytes / 4;
    const typename V::T opaque = V::set16(255);
    int i = 0;
    for (; i + step <= n; i += step, src += V::kBytes, dst += V::kBytes) {
        const typename V::T s = V::load(src), d = V::load(dst);
        // Alpha in the low 16 bits of each pixel, 255 taken as 256 (a copy).
        typename V::T a = V::template srli32<24>(s);
        a = V::sub16(a, V::cmpeq16(a, opaque));
        // Weight 0 on the top byte keeps the destination's.
        V::store(dst, Mix256<V>(s, d, V::or_(a, V::template slli32<16>(a)), a));
    }
    for (; i < n; ++i, src += 4, dst += 4)
        Store32(dst, Blend888PixelAlpha(Load32(src), Load32(dst)));
}

template <class V>
OV_KERNEL_TARGET void SurfaceAlpha888(const uint8_t* src, uint8_t* dst, int n, uint32_t alpha) {
    constexpr int step = V::kBytes / 4;
    const typename V::T a = V::set16(uint16_t(alpha)), top = V::set32(0xFF000000u);
    int i = 0;
    for (; i + step <= n; i += step, src += V::kBytes, dst += V::kBytes)
        V::store(dst, V::or_(Mix256<V>(V::load(src), V::load(dst), a, a), top));
    for (; i < n; ++i, src += 4, dst += 4)
        Store32(dst, Blend888SurfaceAlpha(Load32(src), Load32(dst), alpha));
}

template <class V> OV_KERNEL_TARGET void Half888(const uint8_t* src, uint8_t* dst, int n) {
    constexpr int step = V::kBytes / 4;
    const typename V::T one = V::set8(1), top = V::set32(0xFF000000u);
    int i = 0;
    for (; i + step <= n; i += step, src += V::kBytes, dst += V::kBytes) {
        const typename V::T s = V::load(src), d = V::load(dst);
        // The average rounds up; odd sums give back the half.
        const typename V::T floorAvg = V::sub8(V::avgU8(s, d), V::and_(V::xor_(s, d), one));
        V::store(dst, V::or_(floorAvg, top));
    }
    for (; i < n; ++i, src += 4, dst += 4)
        Store32(dst, Blend888Half(Load32(src), Load32(dst)));
}

// A run-time shift count.
inline __m128i Count(uint32_t n) {
    return _mm_cvtsi32_si128(int(n));
}

// Byte-shuffle controls, where the level has a byte shuffle: the source
// channels moved to the destination's bytes, and the alpha byte put in both
// bytes of both 16-bit lanes of its pixel (a x 257).
template <class V> struct ShuffleMaps { typename V::T reorder, alpha; };

// The controls of the first pixel, repeated with each pixel's byte offset
// added (a zeroing 0x80 stays 0x80 or more).
template <class V> OV_KERNEL_TARGET ShuffleMaps<V> ShuffleMapsOf(const ExactBlend& e) {
    uint32_t reorder = 0x80808080u;
    for (int c = 0; c < 3; ++c) {
        const uint32_t at = 8 * (e.dstShift[c] / 8);
        reorder = (reorder & ~(0xFFu << at)) | (e.srcShift[c] / 8) << at;
    }
    const uint32_t alpha = (e.alphaShift / 8) * 0x01010101u;
    const typename V::T pixelOffsets = V::pixelByteOffsets();
    return {V::add8(V::set32(reorder), pixelOffsets), V::add8(V::set32(alpha), pixelOffsets)};
}

// The blended channels and the destination bits around them, from the mixed
// channels.
template <class V, bool colourOnly>
OV_KERNEL_TARGET inline typename V::T FinishExact(typename V::T mixed, typename V::T d,
                                                  typename V::T colour, typename V::T keep,
                                                  typename V::T set) {
    typename V::T out = V::and_(mixed, colour);
    if (!colourOnly) out = V::or_(V::or_(out, V::and_(d, keep)), set);
    return out;
}

// The weight of alpha a for the division below: a x 257 + 1 in 16 bits.
constexpr uint16_t ExactWeight(uint32_t a) {
    return uint16_t(a * 257 + 1);
}

// d + trunc((s - d) x a / 255) per byte: the size of the difference x times
// alpha, divided by 255 in one step as floor(x x (a x 257 + 1) / 2^16), which
// is exact for every x and every a below 255 (DeltaOf() gets the same
// quotients its own way); the sign put back by subtracting where s < d.
// Alpha 255, whose weight does not fit 16 bits, is the source as it stands
// and is put back by the caller.
template <class V>
OV_KERNEL_TARGET inline typename V::T MixExact(typename V::T s, typename V::T d,
                                               typename V::T weight) {
    const typename V::T low = V::set16(0x00FF);
    if constexpr (V::kMaskRegisters) {
        const typename V::M8 falling = V::ltU8m(s, d);
        const typename V::T size = V::sub8Where(V::sub8(s, d), falling, d, s);
        const typename V::T divEven = V::mulhiU16(V::and_(size, low), weight);
        const typename V::T divOdd = V::mulhiU16(V::template srli16<8>(size), weight);
        const typename V::T delta = V::or_(divEven, V::template slli16<8>(divOdd));
        return V::sub8Where(V::add8(d, delta), falling, d, delta);
    } else {
        const typename V::T up = V::subsU8(s, d), down = V::subsU8(d, s);
        const typename V::T size = V::or_(up, down);
        const typename V::T divEven = V::mulhiU16(V::and_(size, low), weight);
        const typename V::T divOdd = V::mulhiU16(V::template srli16<8>(size), weight);
        const typename V::T delta = V::or_(divEven, V::template slli16<8>(divOdd));
        // d - x = ~(~d + x) where s <= d.
        const typename V::T falling = V::cmpeq8(up, V::zero());
        return V::xor_(V::add8(V::xor_(d, falling), delta), falling);
    }
}

template <class V, bool perPixel, bool keyed, bool reorder, bool colourOnly>
OV_KERNEL_TARGET void ExactRow(const uint8_t* src, uint8_t* dst, int n, const ExactBlend& e) {
    constexpr int step = V::kBytes / 4;
    const typename V::T byte = V::set32(0xFF), one = V::set16(1);
    const typename V::T colour = V::set32(e.colourMask), keep = V::set32(e.keepMask),
                        set = V::set32(e.setBits), key = V::set32(e.key);
    const typename V::T surfaceWeight = V::set16(ExactWeight(e.alpha));
    const bool surfaceWhole = !perPixel && e.alpha == 255;
    const __m128i aShift = Count(e.alphaShift);
    const __m128i from[3] = {Count(e.srcShift[0]), Count(e.srcShift[1]), Count(e.srcShift[2])};
    const __m128i to[3] = {Count(e.dstShift[0]), Count(e.dstShift[1]), Count(e.dstShift[2])};
    ShuffleMaps<V> maps{};
    if constexpr (V::kByteShuffle) maps = ShuffleMapsOf<V>(e);
    const typename V::T alphaBits = V::set32(perPixel ? 0xFFu << (e.alphaShift & 31) : 0u);
    int i = 0;
    for (; i + step <= n; i += step, src += V::kBytes, dst += V::kBytes) {
        const typename V::T raw = V::load(src), d = V::load(dst);
        typename V::T s = raw, weight = surfaceWeight;
        if constexpr (V::kByteShuffle) {
            if (reorder) s = V::shuffle8(raw, maps.reorder);
        } else if (reorder) {
            s = V::zero();
            for (int c = 0; c < 3; ++c)
                s = V::or_(s, V::sll32(V::and_(V::srl32(raw, from[c]), byte), to[c]));
        }
        typename V::M32 opaque{};
        if constexpr (perPixel) {
            opaque = V::eq32m(V::and_(raw, alphaBits), alphaBits);
            if constexpr (!keyed) {
                // Runs of opaque or clear pixels (most of a control's
                // picture) need no arithmetic: the blend of alpha 255 is the
                // source, of alpha 0 the destination.
                if (V::all32(opaque)) {
                    V::store(dst, FinishExact<V, colourOnly>(s, d, colour, keep, set));
                    continue;
                }
                if (V::noneOf(raw, alphaBits)) {
                    V::store(dst, FinishExact<V, colourOnly>(d, d, colour, keep, set));
                    continue;
                }
            }
            if constexpr (V::kByteShuffle) {
                weight = V::add16(V::shuffle8(raw, maps.alpha), one);
            } else {
                typename V::T a = V::and_(V::srl32(raw, aShift), byte);
                a = V::or_(a, V::template slli32<16>(a));
                weight = V::add16(V::or_(a, V::template slli16<8>(a)), one);
            }
        }
        typename V::T mixed = MixExact<V>(s, d, weight);
        if constexpr (perPixel) mixed = V::select32(opaque, s, mixed);
        if (surfaceWhole) mixed = s;
        typename V::T out = FinishExact<V, colourOnly>(mixed, d, colour, keep, set);
        if (keyed) out = V::select32(V::eq32m(raw, key), d, out);
        V::store(dst, out);
    }
    for (; i < n; ++i, src += 4, dst += 4)
        Store32(dst, BlendExactPixel(Load32(src), Load32(dst), e));
}

// The loop for the blend's kind, the channels' order and whether any
// destination bits besides the channels survive or get set.
template <class V, bool perPixel, bool keyed>
OV_KERNEL_TARGET void ExactOfKind(const uint8_t* src, uint8_t* dst, int n, const ExactBlend& e) {
    const bool reorder = e.srcShift[0] != e.dstShift[0] || e.srcShift[1] != e.dstShift[1] ||
                         e.srcShift[2] != e.dstShift[2];
    const bool colourOnly = e.keepMask == 0 && e.setBits == 0;
    if (reorder) {
        if (colourOnly)
            ExactRow<V, perPixel, keyed, true, true>(src, dst, n, e);
        else
            ExactRow<V, perPixel, keyed, true, false>(src, dst, n, e);
    } else {
        if (colourOnly)
            ExactRow<V, perPixel, keyed, false, true>(src, dst, n, e);
        else
            ExactRow<V, perPixel, keyed, false, false>(src, dst, n, e);
    }
}

template <class V>
OV_KERNEL_TARGET void Exact(const uint8_t* src, uint8_t* dst, int n, const ExactBlend& e) {
    if (e.perPixel)
        ExactOfKind<V, true, false>(src, dst, n, e);
    else if (e.keyed)
        ExactOfKind<V, false, true>(src, dst, n, e);
    else
        ExactOfKind<V, false, false>(src, dst, n, e);
}

// (d x (32 - a) + s x a) >> 5 on 16-bit lanes holding one field each.
template <class V>
OV_KERNEL_TARGET inline typename V::T Mix32(typename V::T s, typename V::T d, typename V::T a,
                                            typename V::T rest) {
    return V::template srli16<5>(V::add16(V::mullo16(d, rest), V::mullo16(s, a)));
}

// The three fields of 16-bit pixels (red, green, blue), each in its own lanes.
template <class V, bool is565> struct Fields16 { typename V::T r, g, b; };

template <class V, bool is565> OV_KERNEL_TARGET inline Fields16<V, is565> Split16(typename V::T p) {
    const typename V::T five = V::set16(0x1F), six = V::set16(0x3F);
    if (is565)
        return {V::template srli16<11>(p), V::and_(V::template srli16<5>(p), six),
                V::and_(p, five)};
    return {V::and_(V::template srli16<10>(p), five), V::and_(V::template srli16<5>(p), five),
            V::and_(p, five)};
}

template <class V, bool is565>
OV_KERNEL_TARGET inline typename V::T Join16(typename V::T r, typename V::T g, typename V::T b) {
    const typename V::T high = is565 ? V::template slli16<11>(r) : V::template slli16<10>(r);
    return V::or_(V::or_(high, V::template slli16<5>(g)), b);
}

template <class V, bool is565>
OV_KERNEL_TARGET inline typename V::T MixFields(const Fields16<V, is565>& s, typename V::T d,
                                                typename V::T a) {
    const Fields16<V, is565> df = Split16<V, is565>(d);
    const typename V::T rest = V::sub16(V::set16(32), a);
    return Join16<V, is565>(Mix32<V>(s.r, df.r, a, rest), Mix32<V>(s.g, df.g, a, rest),
                            Mix32<V>(s.b, df.b, a, rest));
}

template <class V, bool is565>
OV_KERNEL_TARGET void SurfaceAlpha16(const uint8_t* src, uint8_t* dst, int n, uint32_t a5) {
    constexpr int step = V::kBytes / 2;
    const uint32_t spread = is565 ? kSpread565 : kSpread555;
    const typename V::T a = V::set16(uint16_t(a5));
    int i = 0;
    for (; i + step <= n; i += step, src += V::kBytes, dst += V::kBytes)
        V::store(dst, MixFields<V, is565>(Split16<V, is565>(V::load(src)), V::load(dst), a));
    for (; i < n; ++i, src += 2, dst += 2)
        Store16(dst, BlendSpread16(Spread16(Load16(src), spread), Load16(dst), a5, spread));
}

template <class V>
OV_KERNEL_TARGET void Half16(const uint8_t* src, uint8_t* dst, int n, uint32_t mask) {
    constexpr int step = V::kBytes / 2;
    const typename V::T m = V::set16(uint16_t(mask));
    int i = 0;
    for (; i + step <= n; i += step, src += V::kBytes, dst += V::kBytes) {
        const typename V::T s = V::load(src), d = V::load(dst);
        const typename V::T halves =
            V::add16(V::template srli16<1>(V::and_(s, m)), V::template srli16<1>(V::and_(d, m)));
        V::store(dst, V::add16(halves, V::andnot(m, V::and_(s, d))));
    }
    for (; i < n; ++i, src += 2, dst += 2)
        Store16(dst, BlendHalf16(Load16(src), Load16(dst), mask));
}

template <class V, bool is565>
OV_KERNEL_TARGET void ArgbTo16(const uint8_t* src, uint8_t* dst, int n) {
    constexpr int step = V::kBytes / 2; // destination pixels a round
    const typename V::T five = V::set16(0x1F), opaque = V::set16(31);
    int i = 0;
    for (; i + step <= n; i += step, src += 2 * V::kBytes, dst += V::kBytes) {
        const typename V::T s0 = V::load(src), s1 = V::load(src + V::kBytes);
        // Low halves (green, blue) and high halves (alpha, red) of the
        // source pixels, sign-extended so the saturating pack keeps them.
        const typename V::T low = V::pack32to16(V::template srai32<16>(V::template slli32<16>(s0)),
                                                V::template srai32<16>(V::template slli32<16>(s1)));
        const typename V::T high =
            V::pack32to16(V::template srai32<16>(s0), V::template srai32<16>(s1));
        typename V::T a = V::template srli16<11>(high);
        a = V::sub16(a, V::cmpeq16(a, opaque)); // 31 copies the source
        const Fields16<V, is565> s{V::and_(V::template srli16<3>(high), five),
                                   is565 ? V::template srli16<10>(low)
                                         : V::template srli16<11>(low),
                                   V::and_(V::template srli16<3>(low), five)};
        V::store(dst, MixFields<V, is565>(s, V::load(dst), a));
    }
    for (; i < n; ++i, src += 4, dst += 2)
        Store16(dst, is565 ? BlendArgbTo565(Load32(src), Load16(dst))
                           : BlendArgbTo555(Load32(src), Load16(dst)));
}

inline uint32_t Rotate(uint32_t pattern, size_t offset) {
    const unsigned r = unsigned(offset % 4) * 8;
    return r ? (pattern >> r) | (pattern << (32 - r)) : pattern;
}

// Blocks from this size on are filled with string stores, which write whole
// cache lines without reading them first, as memset does.
constexpr size_t kStringFillBytes = 4096;

// Vector stores from the first aligned address on; the unaligned head and
// the last vector overlap the rest with the same bytes.
template <class V> OV_KERNEL_TARGET void Fill(uint8_t* dst, size_t bytes, uint32_t pattern) {
#if defined(__x86_64__)
    if (bytes >= kStringFillBytes) {
        void* at = dst;
        size_t words = bytes / 8;
        const uint64_t wide = pattern | uint64_t(pattern) << 32;
        asm volatile("rep stosq" : "+D"(at), "+c"(words) : "a"(wide) : "memory");
        for (size_t i = bytes & ~size_t(7); i < bytes; ++i) // the pattern restarts at every 8
            dst[i] = uint8_t(pattern >> (8 * (i % 4)));
        return;
    }
#endif
    if (bytes < size_t(2 * V::kBytes)) {
        for (size_t i = 0; i < bytes; ++i)
            dst[i] = uint8_t(pattern >> (8 * (i % 4)));
        return;
    }
    V::store(dst, V::set32(pattern));
    size_t i = V::kBytes - (reinterpret_cast<uintptr_t>(dst) % V::kBytes);
    const typename V::T body = V::set32(Rotate(pattern, i));
    for (; i + 4 * V::kBytes <= bytes; i += 4 * V::kBytes) {
        V::store(dst + i, body);
        V::store(dst + i + V::kBytes, body);
        V::store(dst + i + 2 * V::kBytes, body);
        V::store(dst + i + 3 * V::kBytes, body);
    }
    for (; i + V::kBytes <= bytes; i += V::kBytes)
        V::store(dst + i, body);
    const size_t last = bytes - V::kBytes;
    V::store(dst + last, V::set32(Rotate(pattern, last)));
}

template <class V> constexpr RowKernels KernelsOf() {
    return RowKernels{PixelAlpha888<V>, SurfaceAlpha888<V>,      Half888<V>,
                      Exact<V>,         SurfaceAlpha16<V, true>, SurfaceAlpha16<V, false>,
                      Half16<V>,        ArgbTo16<V, true>,       ArgbTo16<V, false>,
                      Fill<V>};
}

} // namespace
} // namespace engine::simd
#endif
