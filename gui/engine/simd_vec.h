// Thin wrappers over the SSE2, AVX2 and AVX-512 integer instructions, so one
// kernel template serves every width. The AVX2 and AVX-512 wrappers carry
// their own target, so the build needs no global -mavx2 or -mavx512bw; they
// may only be called from functions compiled for the same target (see
// row_kernels_impl.h).
//
// Byte shuffles and packs work within 128-bit lanes on AVX2 and AVX-512;
// pack32to16() puts the lanes back in order itself.
//
// A per-pixel condition is an M32: a vector of all-ones or all-zero 32-bit
// lanes up to AVX2, a mask register on AVX-512.
#pragma once

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#define OV_ENGINE_SIMD 1
#include <immintrin.h>

#include <cstdint>

namespace engine::simd {

#define OV_SSE2_FN __attribute__((always_inline)) static inline
#define OV_AVX2_FN __attribute__((target("avx2"), always_inline)) static inline
#define OV_AVX512_FN __attribute__((target("avx512f,avx512bw"), always_inline)) static inline

struct Vec128 {
    using T = __m128i;
    static constexpr int kBytes = 16;
    static constexpr bool kByteShuffle = false; // SSSE3 and later
    static constexpr bool kMaskRegisters = false;
    using M32 = T;
    OV_SSE2_FN T load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    OV_SSE2_FN void store(uint8_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    OV_SSE2_FN T zero() { return _mm_setzero_si128(); }
    OV_SSE2_FN T set8(uint8_t v) { return _mm_set1_epi8(char(v)); }
    OV_SSE2_FN T set16(uint16_t v) { return _mm_set1_epi16(short(v)); }
    OV_SSE2_FN T set32(uint32_t v) { return _mm_set1_epi32(int(v)); }
    OV_SSE2_FN T and_(T a, T b) { return _mm_and_si128(a, b); }
    OV_SSE2_FN T andnot(T a, T b) { return _mm_andnot_si128(a, b); } // ~a & b
    OV_SSE2_FN T or_(T a, T b) { return _mm_or_si128(a, b); }
    OV_SSE2_FN T xor_(T a, T b) { return _mm_xor_si128(a, b); }
    OV_SSE2_FN T add8(T a, T b) { return _mm_add_epi8(a, b); }
    OV_SSE2_FN T sub8(T a, T b) { return _mm_sub_epi8(a, b); }
    OV_SSE2_FN T subsU8(T a, T b) { return _mm_subs_epu8(a, b); }
    OV_SSE2_FN T avgU8(T a, T b) { return _mm_avg_epu8(a, b); }
    OV_SSE2_FN T cmpeq8(T a, T b) { return _mm_cmpeq_epi8(a, b); }
    OV_SSE2_FN T add16(T a, T b) { return _mm_add_epi16(a, b); }
    OV_SSE2_FN T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    OV_SSE2_FN T mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
    OV_SSE2_FN T mulhiU16(T a, T b) { return _mm_mulhi_epu16(a, b); }
    OV_SSE2_FN T cmpeq16(T a, T b) { return _mm_cmpeq_epi16(a, b); }
    OV_SSE2_FN T cmpeq32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
    // Whether every byte of a has its top bit set.
    OV_SSE2_FN bool allSet8(T a) { return _mm_movemask_epi8(a) == 0xFFFF; }
    OV_SSE2_FN M32 eq32m(T a, T b) { return _mm_cmpeq_epi32(a, b); }
    OV_SSE2_FN bool all32(M32 m) { return allSet8(m); }
    // Whether a has none of bits set.
    OV_SSE2_FN bool noneOf(T a, T bits) { return allSet8(_mm_cmpeq_epi32(and_(a, bits), zero())); }
    // a where m holds, else b.
    OV_SSE2_FN T select32(M32 m, T a, T b) { return or_(and_(m, a), andnot(m, b)); }
    template <int n> OV_SSE2_FN T srli16(T a) { return _mm_srli_epi16(a, n); }
    template <int n> OV_SSE2_FN T slli16(T a) { return _mm_slli_epi16(a, n); }
    template <int n> OV_SSE2_FN T srli32(T a) { return _mm_srli_epi32(a, n); }
    template <int n> OV_SSE2_FN T slli32(T a) { return _mm_slli_epi32(a, n); }
    template <int n> OV_SSE2_FN T srai32(T a) { return _mm_srai_epi32(a, n); }
    // Shifts by a count known only at run time.
    OV_SSE2_FN T srl32(T a, __m128i count) { return _mm_srl_epi32(a, count); }
    OV_SSE2_FN T sll32(T a, __m128i count) { return _mm_sll_epi32(a, count); }
    // 32-bit lanes holding values of -32768..32767 into 16-bit lanes, a's first.
    OV_SSE2_FN T pack32to16(T a, T b) { return _mm_packs_epi32(a, b); }
};

struct Vec256 {
    using T = __m256i;
    static constexpr int kBytes = 32;
    static constexpr bool kByteShuffle = true;
    static constexpr bool kMaskRegisters = false;
    using M32 = T;
    OV_AVX2_FN T load(const uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const T*>(p));
    }
    OV_AVX2_FN void store(uint8_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    OV_AVX2_FN T zero() { return _mm256_setzero_si256(); }
    OV_AVX2_FN T set8(uint8_t v) { return _mm256_set1_epi8(char(v)); }
    OV_AVX2_FN T set16(uint16_t v) { return _mm256_set1_epi16(short(v)); }
    OV_AVX2_FN T set32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    OV_AVX2_FN T and_(T a, T b) { return _mm256_and_si256(a, b); }
    OV_AVX2_FN T andnot(T a, T b) { return _mm256_andnot_si256(a, b); }
    OV_AVX2_FN T or_(T a, T b) { return _mm256_or_si256(a, b); }
    OV_AVX2_FN T xor_(T a, T b) { return _mm256_xor_si256(a, b); }
    OV_AVX2_FN T add8(T a, T b) { return _mm256_add_epi8(a, b); }
    OV_AVX2_FN T sub8(T a, T b) { return _mm256_sub_epi8(a, b); }
    OV_AVX2_FN T subsU8(T a, T b) { return _mm256_subs_epu8(a, b); }
    OV_AVX2_FN T avgU8(T a, T b) { return _mm256_avg_epu8(a, b); }
    OV_AVX2_FN T cmpeq8(T a, T b) { return _mm256_cmpeq_epi8(a, b); }
    OV_AVX2_FN T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    OV_AVX2_FN T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    OV_AVX2_FN T mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    OV_AVX2_FN T mulhiU16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
    OV_AVX2_FN T cmpeq16(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
    OV_AVX2_FN T cmpeq32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    OV_AVX2_FN bool allSet8(T a) { return _mm256_movemask_epi8(a) == -1; }
    OV_AVX2_FN M32 eq32m(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    OV_AVX2_FN bool all32(M32 m) { return allSet8(m); }
    OV_AVX2_FN bool noneOf(T a, T bits) { return _mm256_testz_si256(a, bits) != 0; }
    OV_AVX2_FN T select32(M32 m, T a, T b) { return _mm256_blendv_epi8(b, a, m); }
    template <int n> OV_AVX2_FN T srli16(T a) { return _mm256_srli_epi16(a, n); }
    template <int n> OV_AVX2_FN T slli16(T a) { return _mm256_slli_epi16(a, n); }
    template <int n> OV_AVX2_FN T srli32(T a) { return _mm256_srli_epi32(a, n); }
    template <int n> OV_AVX2_FN T slli32(T a) { return _mm256_slli_epi32(a, n); }
    template <int n> OV_AVX2_FN T srai32(T a) { return _mm256_srai_epi32(a, n); }
    OV_AVX2_FN T srl32(T a, __m128i count) { return _mm256_srl_epi32(a, count); }
    OV_AVX2_FN T sll32(T a, __m128i count) { return _mm256_sll_epi32(a, count); }
    // Byte i of each 128-bit lane takes byte control[i] of the same lane
    // (0x80: zero).
    OV_AVX2_FN T shuffle8(T a, T control) { return _mm256_shuffle_epi8(a, control); }
    // 4 x i in every byte of pixel i of each 128-bit lane.
    OV_AVX2_FN T pixelByteOffsets() {
        return _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4,
                                4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    }
    OV_AVX2_FN T pack32to16(T a, T b) {
        // The lane-wise pack gives a0 b0 a1 b1 (in 64-bit quarters); reorder.
        return _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
    }
};

struct Vec512 {
    using T = __m512i;
    static constexpr int kBytes = 64;
    static constexpr bool kByteShuffle = true;
    static constexpr bool kMaskRegisters = true;
    using M32 = __mmask16;
    using M8 = __mmask64;
    OV_AVX512_FN T load(const uint8_t* p) { return _mm512_loadu_si512(p); }
    OV_AVX512_FN void store(uint8_t* p, T v) { _mm512_storeu_si512(p, v); }
    OV_AVX512_FN T zero() { return _mm512_setzero_si512(); }
    OV_AVX512_FN T set8(uint8_t v) { return _mm512_set1_epi8(char(v)); }
    OV_AVX512_FN T set16(uint16_t v) { return _mm512_set1_epi16(short(v)); }
    OV_AVX512_FN T set32(uint32_t v) { return _mm512_set1_epi32(int(v)); }
    OV_AVX512_FN T and_(T a, T b) { return _mm512_and_si512(a, b); }
    OV_AVX512_FN T andnot(T a, T b) { return _mm512_andnot_si512(a, b); }
    OV_AVX512_FN T or_(T a, T b) { return _mm512_or_si512(a, b); }
    OV_AVX512_FN T xor_(T a, T b) { return _mm512_xor_si512(a, b); }
    OV_AVX512_FN T add8(T a, T b) { return _mm512_add_epi8(a, b); }
    OV_AVX512_FN T sub8(T a, T b) { return _mm512_sub_epi8(a, b); }
    OV_AVX512_FN T subsU8(T a, T b) { return _mm512_subs_epu8(a, b); }
    OV_AVX512_FN T avgU8(T a, T b) { return _mm512_avg_epu8(a, b); }
    OV_AVX512_FN T add16(T a, T b) { return _mm512_add_epi16(a, b); }
    OV_AVX512_FN T sub16(T a, T b) { return _mm512_sub_epi16(a, b); }
    OV_AVX512_FN T mullo16(T a, T b) { return _mm512_mullo_epi16(a, b); }
    OV_AVX512_FN T mulhiU16(T a, T b) { return _mm512_mulhi_epu16(a, b); }
    // Comparisons as vectors of all-ones lanes, for the loops shared with the
    // narrower levels.
    OV_AVX512_FN T cmpeq8(T a, T b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
    OV_AVX512_FN T cmpeq16(T a, T b) { return _mm512_movm_epi16(_mm512_cmpeq_epi16_mask(a, b)); }
    OV_AVX512_FN T cmpeq32(T a, T b) {
        return _mm512_maskz_mov_epi32(_mm512_cmpeq_epi32_mask(a, b), _mm512_set1_epi32(-1));
    }
    OV_AVX512_FN bool allSet8(T a) { return _mm512_movepi8_mask(a) == ~M8(0); }
    OV_AVX512_FN M32 eq32m(T a, T b) { return _mm512_cmpeq_epi32_mask(a, b); }
    OV_AVX512_FN bool all32(M32 m) { return m == M32(0xFFFF); }
    OV_AVX512_FN bool noneOf(T a, T bits) { return _mm512_test_epi32_mask(a, bits) == 0; }
    OV_AVX512_FN T select32(M32 m, T a, T b) { return _mm512_mask_blend_epi32(m, b, a); }
    // Bytes of a below those of b, unsigned.
    OV_AVX512_FN M8 ltU8m(T a, T b) { return _mm512_cmplt_epu8_mask(a, b); }
    // a - b where m holds, else keep.
    OV_AVX512_FN T sub8Where(T keep, M8 m, T a, T b) { return _mm512_mask_sub_epi8(keep, m, a, b); }
    template <int n> OV_AVX512_FN T srli16(T a) { return _mm512_srli_epi16(a, n); }
    template <int n> OV_AVX512_FN T slli16(T a) { return _mm512_slli_epi16(a, n); }
    template <int n> OV_AVX512_FN T srli32(T a) { return _mm512_srli_epi32(a, n); }
    template <int n> OV_AVX512_FN T slli32(T a) { return _mm512_slli_epi32(a, n); }
    template <int n> OV_AVX512_FN T srai32(T a) { return _mm512_srai_epi32(a, n); }
    OV_AVX512_FN T srl32(T a, __m128i count) { return _mm512_srl_epi32(a, count); }
    OV_AVX512_FN T sll32(T a, __m128i count) { return _mm512_sll_epi32(a, count); }
    OV_AVX512_FN T shuffle8(T a, T control) { return _mm512_shuffle_epi8(a, control); }
    OV_AVX512_FN T pixelByteOffsets() {
        return _mm512_set4_epi32(0x0C0C0C0C, 0x08080808, 0x04040404, 0);
    }
    OV_AVX512_FN T pack32to16(T a, T b) {
        // The lane-wise pack gives a0 b0 a1 b1 a2 b2 a3 b3 (in 64-bit quarters).
        return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7),
                                        _mm512_packs_epi32(a, b));
    }
};

#undef OV_SSE2_FN
#undef OV_AVX2_FN
#undef OV_AVX512_FN

} // namespace engine::simd

#endif
