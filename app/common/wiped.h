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
#include <type_traits>
#include <vector>

#include "base/wiped_text.h"

template <typename T> struct wiped {
    static_assert(std::is_trivially_copyable_v<T>, "a record of bytes");
    T value{};

    wiped() = default;
    ~wiped() { explicit_bzero(&value, sizeof value); }
    // A copy is wiped storage too; an assignment overwrites in place.
    wiped(const wiped& other) { std::memcpy(&value, &other.value, sizeof value); }
    wiped& operator=(const wiped& other) {
        if (this != &other) std::memcpy(&value, &other.value, sizeof value);
        return *this;
    }
};

// Zeroes a buffer that held a secret.
inline void wipe_secret(void* data, size_t size) {
    if (data && size > 0) explicit_bzero(data, size);
}

// Bytes that may hold a secret (a record with a password): every block they
// give up is zeroed.
using wiped_bytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;
