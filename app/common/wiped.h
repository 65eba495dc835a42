// A record or buffer that may hold a secret (a password, a key) for a
// moment: its bytes are wiped when it goes, so no copy stays behind in
// freed stack or heap memory.
#pragma once

#include <string.h>

template <typename T> class wiped {
  public:
    wiped() = default;
    ~wiped() { explicit_bzero(&value, sizeof value); }
    wiped(const wiped&) = delete;
    wiped& operator=(const wiped&) = delete;

    T value{};
};
