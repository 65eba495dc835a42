// Format versions are drawn from one counter for all surfaces, so a plan made
// for a surface that was freed never matches a new surface that happens to
// get the same address.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

inline uint32_t NextFormatVersion() {
    static std::atomic<uint32_t> counter{0};
    uint32_t v = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    if (v == UINT32_MAX) // the mark of an invalid plan
        v = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return v;
}

} // namespace engine
