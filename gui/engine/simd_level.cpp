// Picking the vector level once, from what the processor reports.
#include "gui/engine/simd_level.h"

#include "gui/engine/row_kernels.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

SimdLevel Detect() {
#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
    // Also false when the operating system does not save the wide registers.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return SimdLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    return SimdLevel::Sse2;
#else
    return SimdLevel::Scalar;
#endif
}

// -1 until the first query.
std::atomic<int> active{-1};

} // namespace

SimdLevel BestSimdLevel() {
    static const SimdLevel best = Detect();
    return best;
}

SimdLevel ActiveSimdLevel() {
    int level = active.load(std::memory_order_relaxed);
    if (level < 0) {
        level = int(BestSimdLevel());
        int unset = -1;
        active.compare_exchange_strong(unset, level, std::memory_order_relaxed);
        level = active.load(std::memory_order_relaxed);
    }
    return SimdLevel(level);
}

SimdLevel ForceSimdLevel(SimdLevel level) {
    const SimdLevel before = ActiveSimdLevel();
    active.store(std::min(int(level), int(BestSimdLevel())), std::memory_order_relaxed);
    return before;
}

namespace simd {

const RowKernels* ActiveRowKernels() {
    switch (ActiveSimdLevel()) {
        case SimdLevel::Avx512:
            return Avx512RowKernels();
        case SimdLevel::Avx2:
            return Avx2RowKernels();
        case SimdLevel::Sse2:
            return Sse2RowKernels();
        default:
            return nullptr;
    }
}

} // namespace simd

} // namespace engine
