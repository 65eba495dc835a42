// The SSE2 row kernels (every x86-64 processor has SSE2).
#define OV_KERNEL_TARGET
#include "gui/engine/row_kernels_impl.h"

namespace engine::simd {

const RowKernels* Sse2RowKernels() {
#ifdef OV_ENGINE_SIMD
    static constexpr RowKernels kernels = KernelsOf<Vec128>();
    return &kernels;
#else
    return nullptr;
#endif
}

} // namespace engine::simd
