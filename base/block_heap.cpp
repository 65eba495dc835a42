// Block data heaps: small fixed-size records from a lazily created pool.
#include "ov/blockheap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The tag is a 32-bit word, but it occupies a whole alignment unit so that
// payloads holding pointers stay aligned on 64-bit machines.
constexpr size_t kTagSpace = alignof(std::max_align_t);

// For example, 20 rounded to 16 is 35 / 16 * 16 = 32.
size_t RoundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

uint32_t* TagOf(void* payload) {
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(payload) - kTagSpace);
}

struct HeapLock {
    explicit HeapLock(BlockDataHeap* h) : heap(h) { pthread_mutex_lock(&heap->lock); }
    ~HeapLock() { pthread_mutex_unlock(&heap->lock); }
    BlockDataHeap* heap;
};

} // namespace

extern "C" void InitBlockDataHeap(BlockDataHeap* heap, size_t payloadSize, size_t blockCount) {
    pthread_mutex_init(&heap->lock, nullptr);
    // An empty payload counts as one byte. Both parts are multiples of kTagSpace, so every block
    // in the pool starts aligned: with a unit of 16, a payload of 20 takes 16 + 32 = 48 bytes.
    heap->blockSize = kTagSpace + RoundUp(payloadSize ? payloadSize : 1, kTagSpace);
    heap->blockCount = blockCount;
    heap->freeHint = 0;
    heap->pool = nullptr;
}

extern "C" void* BlockDataAlloc(BlockDataHeap* heap) {
    HeapLock guard(heap);
    // The pool is made on first use, and calloc's zeroed tags must read as BDH_TAG_FREE for the
    // scan below. After a failure the next call tries again.
    if (!heap->pool) {
        heap->pool = static_cast<unsigned char*>(calloc(heap->blockCount, heap->blockSize));
        if (!heap->pool) return nullptr;
        heap->freeHint = 0;
    }
    // No block below freeHint is free, so the scan may start there.
    for (size_t i = heap->freeHint; i < heap->blockCount; ++i) {
        unsigned char* block = heap->pool + i * heap->blockSize;
        auto* tag = reinterpret_cast<uint32_t*>(block);
        if (*tag == BDH_TAG_FREE) {
            *tag = BDH_TAG_POOL;
            heap->freeHint = i + 1;
            // A reused pool block still holds its former payload; only fresh memory is zeroed.
            return block + kTagSpace;
        }
    }
    // With the pool full, the block comes from the heap by itself, and its tag tells BlockDataFree
    // to release it singly.
    auto* block = static_cast<unsigned char*>(calloc(1, heap->blockSize));
    if (!block) return nullptr;
    *reinterpret_cast<uint32_t*>(block) = BDH_TAG_HEAP;
    return block + kTagSpace;
}

extern "C" void BlockDataFree(BlockDataHeap* heap, void* payload) {
    if (!payload) return;
    HeapLock guard(heap);
    uint32_t* tag = TagOf(payload);
    switch (*tag) {
        case BDH_TAG_HEAP:
            free(tag);
            break;
        case BDH_TAG_POOL: {
            *tag = BDH_TAG_FREE;
            size_t index = (reinterpret_cast<unsigned char*>(tag) - heap->pool) / heap->blockSize;
            // Keeps the hint at or below the lowest free block: freeing block 2 with the hint at 5
            // moves it to 2.
            if (heap->freeHint > index) heap->freeHint = index;
            break;
        }
        default:
            break;
    }
}

// Takes no lock, so no other thread may still be using the heap, and pool payloads die with it.
extern "C" void DestroyBlockDataHeap(BlockDataHeap* heap) {
    pthread_mutex_destroy(&heap->lock);
    free(heap->pool);
    heap->pool = nullptr;
    heap->freeHint = 0;
}
