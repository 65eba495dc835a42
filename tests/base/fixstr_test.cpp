#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ov/fixstr.h"

namespace {

class FixStrTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(CreateFixStrPools(), 1); }
    void TearDown() override { DestroyFixStrPools(); }

    // Distance between two strings of the same pool is a multiple of its block size.
    static bool SamePoolBlock(char* a, char* b, size_t block) {
        return a != b && (static_cast<size_t>(b > a ? b - a : a - b) % block) == 0;
    }
};

struct PoolCase {
    int len;
    size_t block; // 0: general heap
};

TEST_F(FixStrTest, LengthChoosesTheSmallestPoolHoldingTheTerminator) {
    const std::vector<PoolCase> cases = {
        {1, 4},     {3, 4},       {4, 8},       {7, 8},       {8, 16},
        {100, 128}, {1023, 1024}, {1024, 2048}, {2047, 2048},
    };
    for (const auto& c : cases) {
        char* a = FixStrAlloc(c.len);
        char* b = FixStrAlloc(c.len);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(SamePoolBlock(a, b, c.block)) << c.len;
        // A neighbouring block holds the whole string.
        memset(a, 'x', c.len);
        a[c.len] = 0;
        EXPECT_EQ(strlen(a), static_cast<size_t>(c.len));
        FreeFixStr(a);
        FreeFixStr(b);
    }
}

TEST_F(FixStrTest, FullPoolFallsBackAndFreedBlockIsReused) {
    std::vector<char*> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(FixStrAlloc(1500));
    char* ninth = FixStrAlloc(1500);
    // Pool 0 holds eight blocks and the first string took its lowest block.
    EXPECT_TRUE(ninth < held[0] || ninth >= held[0] + 8 * 2048);
    FreeFixStr(held[5]);
    char* again = FixStrAlloc(1500);
    EXPECT_EQ(again, held[5]);
    for (char* h : held)
        FreeFixStr(h);
    FreeFixStr(ninth);
}

// Blocks are handed out lowest first, also across the map bytes of a larger
// pool once it is full and blocks come back out of order.
TEST_F(FixStrTest, LowestFreeBlockIsTakenFirst) {
    constexpr int kBlocks = 512; // the pool of 32-byte blocks, 64 map bytes
    std::vector<char*> held;
    for (int i = 0; i < kBlocks; ++i)
        held.push_back(FixStrAlloc(20));
    for (int i = 1; i < kBlocks; ++i)
        ASSERT_EQ(held[i], held[0] + i * 32) << i;
    for (const int i : {300, 9, 17, 511})
        FreeFixStr(held[i]);
    for (const int i : {9, 17, 300, 511})
        EXPECT_EQ(FixStrAlloc(20), held[i]) << i;
    char* spill = FixStrAlloc(20);
    EXPECT_TRUE(spill < held[0] || spill > held[kBlocks - 1]);
    FreeFixStr(spill);
    for (char* h : held)
        FreeFixStr(h);
}

TEST_F(FixStrTest, EmptyStringIsSharedAndNeverFreed) {
    char* e = FixStrAlloc(0);
    EXPECT_EQ(e, FixStrDup(""));
    EXPECT_STREQ(e, "");
    FreeFixStr(e); // nothing happens
    EXPECT_EQ(FixStrAlloc(0), e);
    EXPECT_EQ(FixStrAlloc(-1), nullptr);
    EXPECT_EQ(FixStrDup(nullptr), nullptr);
}

TEST_F(FixStrTest, BlockCutToEmptyTextIsStillReturnedToItsPool) {
    char* s = FixStrDup("abc");
    s[0] = 0; // a caller cut the text
    FreeFixStr(s);
    EXPECT_EQ(FixStrDup("xyz"), s);
    FreeFixStr(s);
}

TEST_F(FixStrTest, LongStringsComeFromTheGeneralHeap) {
    std::string text(3000, 'q');
    char* s = FixStrDup(text.c_str());
    EXPECT_EQ(text, s);
    FreeFixStr(s);
}

TEST(SysText, BuiltInWordsAreReturnedAsTheyAre) {
    local_SysText = SysText;
    EXPECT_STREQ(GetSysText("OK"), "OK");
    const char* translated[10] = {"C", "O", "N", "Ca", "P", "Y", "No!", "A", "R", "I"};
    local_SysText = translated;
    EXPECT_STREQ(GetSysText("No"), "No!");
    EXPECT_STREQ(GetSysText("Maybe"), "Maybe");
    local_SysText = SysText;
}

} // namespace
