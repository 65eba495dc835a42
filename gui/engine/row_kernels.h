// Row blenders and block fills of one vector level (internal to the engine).
// Each blender gives exactly the bytes of the plain loop it stands in for;
// the plain per-pixel rules live here and in blend_words.h, and the vector
// loops use them for the pixels at the end of a row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// trunc(diff x a / 255) for diff in -255..255, a in 0..255, without division:
// floor(q / 255) = (q + 1 + (q >> 8)) >> 8 for every product q of two bytes.
inline int DeltaOf(int diff, uint32_t a) {
    const int sign = diff >> 31; // 0 or -1
    const uint32_t q = uint32_t((diff ^ sign) - sign) * a;
    const int div = int((q + 1 + (q >> 8)) >> 8);
    return (div ^ sign) - sign;
}

// A blend of 32-bit pixels whose colour channels are whole bytes, in any byte
// order on either side: per channel d + trunc((s - d) x a / 255).
struct ExactBlend {
    uint32_t srcShift[3]; // red, green, blue
    uint32_t dstShift[3];
    bool perPixel; // alpha is the source byte at alphaShift, else alpha
    uint32_t alphaShift;
    uint32_t alpha;
    bool keyed; // a source pixel equal to key leaves its destination
    uint32_t key;
    uint32_t colourMask; // destination bits that take the blended channels
    uint32_t keepMask;   // destination bits that keep their value
    uint32_t setBits;    // bits set in every blended pixel
};

inline uint32_t BlendExactPixel(uint32_t s, uint32_t d, const ExactBlend& e) {
    if (e.keyed && s == e.key) return d;
    const uint32_t a = e.perPixel ? (s >> e.alphaShift) & 0xFF : e.alpha;
    uint32_t v = 0;
    for (int c = 0; c < 3; ++c) {
        const int dc = int((d >> e.dstShift[c]) & 0xFF);
        const int sc = int((s >> e.srcShift[c]) & 0xFF);
        v |= uint32_t(dc + DeltaOf(sc - dc, a)) << e.dstShift[c];
    }
    return (v & e.colourMask) | (d & e.keepMask) | e.setBits;
}

namespace simd {

// One row of n pixels each; src and dst may have any alignment.
struct RowKernels {
    void (*pixelAlpha888)(const uint8_t* src, uint8_t* dst, int n);
    void (*surfaceAlpha888)(const uint8_t* src, uint8_t* dst, int n, uint32_t alpha);
    void (*half888)(const uint8_t* src, uint8_t* dst, int n);
    void (*exact)(const uint8_t* src, uint8_t* dst, int n, const ExactBlend& blend);
    void (*surfaceAlpha565)(const uint8_t* src, uint8_t* dst, int n, uint32_t a5);
    void (*surfaceAlpha555)(const uint8_t* src, uint8_t* dst, int n, uint32_t a5);
    void (*half16)(const uint8_t* src, uint8_t* dst, int n, uint32_t mask);
    void (*argbTo565)(const uint8_t* src, uint8_t* dst, int n);
    void (*argbTo555)(const uint8_t* src, uint8_t* dst, int n);
    // bytes bytes of the 4-byte pattern, its first byte at dst.
    void (*fill)(uint8_t* dst, size_t bytes, uint32_t pattern);
};

const RowKernels* Sse2RowKernels();   // null when the build has no SSE2 code
const RowKernels* Avx2RowKernels();   // null when the build has no AVX2 code
const RowKernels* Avx512RowKernels(); // null when the build has no AVX-512 code

// The kernels of the active level; null at the scalar level.
const RowKernels* ActiveRowKernels();

} // namespace simd

} // namespace engine
