#include "base/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr uintptr_t kPage = 4096;
// Below this a block's pages are left to fault in as they are written.
constexpr size_t kLargeBlock = size_t(1) << 20;

} // namespace

void* AllocatePixelMemory(size_t size) {
    void* block = calloc(size, 1);
    if (!block || size < kLargeBlock) return block;
    // The whole pages inside the block are made present in one call. Huge
    // pages would fault fewer times, but making one may stall for
    // milliseconds while the system compacts memory.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(kPage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    return block; // advice only: a refused one leaves the pages to fault in
}
