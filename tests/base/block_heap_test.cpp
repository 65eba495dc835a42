/*
 * Exercises an allocator of equal-sized blocks that creates its pool on the first request and
 * turns to the general heap once the pool is full. Each test gets a fresh heap of eight blocks
 * from the fixture, which destroys it afterwards. The tests compare returned addresses with the
 * pool's range and block size to learn where a block came from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ov/blockheap.h"

namespace {

struct Record {
    void* p;
    long value;
};

class BlockHeapTest : public ::testing::Test {
  protected:
    void SetUp() override { InitBlockDataHeap(&heap, sizeof(Record), 8); }
    void TearDown() override { DestroyBlockDataHeap(&heap); }
    BlockDataHeap heap;
};

TEST_F(BlockHeapTest, PoolIsCreatedOnFirstUseOnly) {
    EXPECT_EQ(heap.pool, nullptr);
    void* p = BlockDataAlloc(&heap);
    EXPECT_NE(heap.pool, nullptr);
    BlockDataFree(&heap, p);
}

TEST_F(BlockHeapTest, NinthBlockComesFromTheGeneralHeapAndFreedPoolBlocksAreReused) {
    std::vector<void*> blocks;
    for (int i = 0; i < 9; ++i)
        blocks.push_back(BlockDataAlloc(&heap));
    for (int i = 0; i < 8; ++i) {
        auto* b = static_cast<unsigned char*>(blocks[i]);
        // The lower bound is strict because even the first payload lies past the pool's start.
        EXPECT_TRUE(b > heap.pool && b < heap.pool + heap.blockCount * heap.blockSize) << i;
    }
    auto* extra = static_cast<unsigned char*>(blocks[8]);
    EXPECT_FALSE(extra > heap.pool && extra < heap.pool + heap.blockCount * heap.blockSize);

    BlockDataFree(&heap, blocks[3]);
    // Block 3 is the only free one in the pool, so it must come back. The list therefore still
    // names nine live blocks, and the loop below frees each once.
    EXPECT_EQ(BlockDataAlloc(&heap), blocks[3]);
    for (void* b : blocks)
        BlockDataFree(&heap, b);
}

TEST_F(BlockHeapTest, LowestFreeBlockIsTakenFirst) {
    void* b0 = BlockDataAlloc(&heap);
    void* b1 = BlockDataAlloc(&heap);
    void* b2 = BlockDataAlloc(&heap);
    BlockDataFree(&heap, b1);
    // The hole left by b1 is filled before the untouched block after b2.
    EXPECT_EQ(BlockDataAlloc(&heap), b1);
    void* b3 = BlockDataAlloc(&heap);
    EXPECT_EQ(static_cast<char*>(b3) - static_cast<char*>(b2), static_cast<long>(heap.blockSize));
    EXPECT_EQ(static_cast<char*>(b1) - static_cast<char*>(b0), static_cast<long>(heap.blockSize));
}

TEST_F(BlockHeapTest, FreeingAFreeBlockChangesNothing) {
    void* b0 = BlockDataAlloc(&heap);
    void* b1 = BlockDataAlloc(&heap);
    BlockDataFree(&heap, b0);
    BlockDataFree(&heap, b0); // tag already 0
    EXPECT_EQ(heap.freeHint, 0u);
    EXPECT_EQ(BlockDataAlloc(&heap), b0);
    // b1 is still in use; the second free of b0 must not make it available.
    EXPECT_NE(BlockDataAlloc(&heap), b1);
}

TEST_F(BlockHeapTest, PayloadsAreAlignedForPointers) {
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i) { // pool blocks and general-heap blocks
        void* p = BlockDataAlloc(&heap);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(void*), 0u);
        static_cast<Record*>(p)->p = p; // would trap under the sanitizer if misaligned
        blocks.push_back(p);
    }
    for (void* p : blocks)
        BlockDataFree(&heap, p);
}

} // namespace
