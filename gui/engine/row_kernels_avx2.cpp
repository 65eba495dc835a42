// The AVX2 row kernels, compiled for AVX2 function by function and only ever
// called where the processor reported AVX2 (see simd_level.cpp).
#define OV_KERNEL_TARGET __attribute__((target("avx2")))
#include "gui/engine/row_kernels_impl.h"

namespace engine::simd {

const RowKernels* Avx2RowKernels() {
#ifdef OV_ENGINE_SIMD
    static constexpr RowKernels kernels = KernelsOf<Vec256>();
    return &kernels;
#else
    return nullptr;
#endif
}

} // namespace engine::simd
