#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/pixel_memory.h"

namespace {

// Small blocks, a frame of 1024 x 768 x 4 and a size just past a huge page:
// each comes zeroed, can be written whole and is given back with free().
TEST(PixelMemoryTest, BlocksComeZeroedAndGoBackWithFree) {
    const size_t sizes[] = {1, 4096, (size_t(1) << 20) - 1, 1024 * 768 * 4, (size_t(2) << 20) + 1};
    for (const size_t size : sizes) {
        SCOPED_TRACE(size);
        auto* block = static_cast<uint8_t*>(AllocatePixelMemory(size));
        ASSERT_NE(block, nullptr);
        size_t nonZero = 0;
        for (size_t i = 0; i < size; ++i)
            nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        memset(block, 0xA5, size);
        EXPECT_EQ(block[size - 1], 0xA5);
        free(block);
    }
}

} // namespace
