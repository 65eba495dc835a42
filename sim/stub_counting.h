// Counting one middleware call in the stub counter table.
#pragma once

#include "sim/stub_counters.h"

namespace sim {

// Indexes of the counted entries in stub_call_counters.
enum class Counted {
    DevAbility = 0,
    HardDevinfo = 1,
    BspAbility = 2,
    DirPath = 33,
    NetportPath = 39,
};

// Counts a call on construction and its return on destruction, so every exit
// path is counted exactly once.
class CountedCall {
  public:
    explicit CountedCall(Counted entry);
    ~CountedCall();
    CountedCall(const CountedCall&) = delete;
    CountedCall& operator=(const CountedCall&) = delete;

    void Error();
    void Failure();

  private:
    stub_counter& entry_;
};

} // namespace sim
