// A record or text that holds a secret (a password, a key) only for as long
// as it lives: zeroed when it goes, so no copy of the secret stays behind in
// freed stack or heap memory.
//
//   wiped<wan_config> work;
//   wireless().read_wan(&work.value);
#pragma once

#include <cstdint>
#include <cstring>
#include <strings.h>
#include <vector>

#include "base/wiped_text.h"

template <typename T> struct wiped {
    T value{};

    wiped() = default;
    ~wiped() { explicit_bzero(&value, sizeof value); }
    wiped(const wiped&) = delete;
    wiped& operator=(const wiped&) = delete;
};

// Zeroes a buffer that held a secret.
inline void wipe_secret(void* data, size_t size) {
    if (data && size > 0) explicit_bzero(data, size);
}

// Bytes that may hold a secret (a record with a password): every block they
// give up is zeroed.
using wiped_bytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;
