#include "base/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Below this the rounding up to a whole huge page would waste too much.
constexpr size_t kLargeBlock = size_t(1) << 20;

} // namespace

void* AllocatePixelMemory(size_t size) {
    if (size < kLargeBlock || size > SIZE_MAX - kHugePage) return calloc(size, 1);
    const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* block = aligned_alloc(kHugePage, rounded);
    if (!block) return calloc(size, 1);
    madvise(block, rounded, MADV_HUGEPAGE); // advice only: fine if refused
    memset(block, 0, size);
    return block;
}
