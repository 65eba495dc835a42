// Running the engine at each vector level the processor has, shared by the
// suites that compare the vector code with the plain loops.
#pragma once

#include <vector>

#include "gui/engine/simd_level.h"

namespace engine_test {

using engine::SimdLevel;

// The blitters run at one vector level while it lives.
class LevelScope {
  public:
    explicit LevelScope(SimdLevel level) : before_(engine::ForceSimdLevel(level)) {}
    ~LevelScope() { engine::ForceSimdLevel(before_); }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

  private:
    SimdLevel before_;
};

inline const char* LevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::Scalar:
            return "Scalar";
        case SimdLevel::Sse2:
            return "Sse2";
        case SimdLevel::Avx2:
            return "Avx2";
        case SimdLevel::Avx512:
            return "Avx512";
    }
    return "?";
}

// Every level up to the processor's best, plain loops first.
inline std::vector<SimdLevel> AvailableLevels() {
    std::vector<SimdLevel> levels;
    for (SimdLevel l : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Avx512})
        if (int(l) <= int(engine::BestSimdLevel())) levels.push_back(l);
    return levels;
}

} // namespace engine_test
