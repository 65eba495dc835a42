// The AVX-512 row kernels (its byte and word instructions), compiled for it
// function by function and only ever called where the processor reported it
// (see simd_level.cpp).
#define OV_KERNEL_TARGET __attribute__((target("avx512f,avx512bw")))
#if defined(__GNUC__) && !defined(__clang__)
// GCC's own AVX-512 header seeds its unmasked forms with a self-initialised
// value, which older releases take for an uninitialised read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "gui/engine/row_kernels_impl.h"

namespace engine::simd {

const RowKernels* Avx512RowKernels() {
#ifdef OV_ENGINE_SIMD
    // Block fills keep the AVX2 stores: large blocks take string stores
    // either way, and the narrower vectors start on smaller blocks.
    static constexpr RowKernels kernels = [] {
        RowKernels k = KernelsOf<Vec512>();
        k.fill = Fill<Vec256>;
        return k;
    }();
    return &kernels;
#else
    return nullptr;
#endif
}

} // namespace engine::simd
