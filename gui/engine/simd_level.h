// Which vector instructions the blenders and block fills use: SSE2 on every
// x86-64 processor, AVX2 or AVX-512 (its byte and word instructions) where the
// processor has them, plain loops elsewhere.
#pragma once

namespace engine {

enum class SimdLevel : int { Scalar = 0, Sse2 = 1, Avx2 = 2, Avx512 = 3 };

// The best level this processor and build offer.
SimdLevel BestSimdLevel();

// The level in use (the best one unless forced).
SimdLevel ActiveSimdLevel();

// Test hook: makes the given level the active one, capped at the best level;
// returns the level that was active before.
SimdLevel ForceSimdLevel(SimdLevel level);

} // namespace engine
