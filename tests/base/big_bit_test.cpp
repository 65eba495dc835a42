// 256-bit sets: the operations and their diagnostic lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/big_bit.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The same "%p" conversion makes the expected text, so a null pointer compares equal however the C
// library spells it. 32 bytes hold "0x", 16 digits and the terminator of a 64-bit address.
std::string Ptr(const void* p) {
    char text[32];
    snprintf(text, sizeof text, "%p", p);
    return text;
}

// Starts from an all-zero set because big_bit_set only adds bits; without the braces the other
// bits would be undefined.
big_bit With(std::initializer_list<uint32_t> bits) {
    big_bit s{};
    for (uint32_t b : bits)
        big_bit_set(&s, b);
    return s;
}

TEST(BigBit, SetGetCheckAndUmaskAddressBitsLowFirst) {
    struct Case {
        uint32_t idx;
        int word;
        uint32_t mask;
    };
    // The word is idx / 32 and the bit within it idx % 32. For 255 that is word 7 and bit 31,
    // hence 0x80000000; 31 and 32 sit on either side of the first word boundary.
    const Case cases[] = {{0, 0, 0x1}, {31, 0, 0x80000000u}, {32, 1, 0x1}, {255, 7, 0x80000000u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        big_bit s{};
        big_bit_set(&s, c.idx);
        EXPECT_EQ(s.word[c.word], c.mask);
        EXPECT_EQ(big_bit_get(&s, c.idx), c.mask); // the masked word, not 1
        EXPECT_EQ(big_bit_check(&s, c.idx), 1);
        // Flipping the lowest index bit picks a neighbour in the same word (31 gives 30, 32 gives
        // 33), so the index stays below 256 and a check that ignored the bit position would fail.
        EXPECT_EQ(big_bit_check(&s, c.idx ^ 1), 0);
        big_bit_umask(&s, c.idx);
        // Only one bit was set, so an empty set proves that the umask cleared exactly that
        // position.
        EXPECT_EQ(big_bit_empty(&s), 1);
    }
}

TEST(BigBit, ZeroIzeroEmptyAndOr) {
    big_bit s = With({3, 200});
    // Fills every word with ones whatever the set held before, the opposite of big_bit_zero.
    big_bit_izero(&s);
    for (uint32_t w : s.word)
        EXPECT_EQ(w, 0xffffffffu);
    big_bit_zero(&s);
    EXPECT_EQ(big_bit_empty(&s), 1);
    // Bit 255 lies in the last word, so a scan that stopped early would wrongly report an empty
    // set.
    const big_bit last = With({255});
    EXPECT_EQ(big_bit_empty(&last), 0);

    const big_bit a = With({0, 40});
    const big_bit b = With({40, 255});
    // Bit 7 is in neither input. It must be gone afterwards, which shows that the result
    // overwrites the out set instead of merging into it.
    big_bit out = With({7});
    EXPECT_EQ(big_bit_or(&a, &b, &out), &out);
    const big_bit expected = With({0, 40, 255});
    EXPECT_EQ(big_bit_cmp(&out, &expected), 0);
}

TEST(BigBit, OrAccumulatesIntoOneOfItsInputs) {
    big_bit acc = With({1});
    const big_bit more = With({100});
    // The out set is the first input here and the second input below. Clearing it before reading
    // the inputs would lose bit 1.
    big_bit_or(&acc, &more, &acc);
    EXPECT_EQ(big_bit_check(&acc, 1), 1);
    EXPECT_EQ(big_bit_check(&acc, 100), 1);
    big_bit_or(&more, &acc, &acc);
    EXPECT_EQ(big_bit_check(&acc, 1), 1);
}

// The order is that of memcmp, not of the sets as 256-bit numbers. On a little-endian machine bit
// 0 makes byte 0 equal to 1 while bit 255 only changes byte 31, so the set with bit 0 compares
// greater.
TEST(BigBit, CmpOrdersLikeTheBytes) {
    const big_bit low = With({0});
    const big_bit high = With({255});
    const big_bit none{};
    EXPECT_NE(big_bit_cmp(&none, &high), 0); // differ only in bit 255
    EXPECT_LT(big_bit_cmp(&none, &low), 0);
    EXPECT_GT(big_bit_cmp(&low, &high), 0); // byte 0 decides first
    EXPECT_EQ(big_bit_cmp(&high, &high), 0);
}

TEST(BigBit, SetIgnoresBadArgumentsSilently) {
    big_bit s{};
    CaptureStdout();
    big_bit_set(&s, 256);
    // As an unsigned index -1 is 0xffffffff, so the same upper limit that refuses 256 refuses it
    // too.
    big_bit_set(&s, static_cast<uint32_t>(-1));
    big_bit_set(nullptr, 3);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(big_bit_empty(&s), 1);
}

TEST(BigBit, IndexErrorsPrintTheirOwnLineAndYieldZero) {
    big_bit s;
    // With every bit set, a result of 0 can only come from the refused index and not from a clear
    // bit.
    big_bit_izero(&s);
    const std::string p = Ptr(&s);
    struct Case {
        const char* name;
        uint32_t (*run)(big_bit*, uint32_t);
        uint32_t idx;
        // Compared whole, with function name, line number and newline, so the number inside the
        // message is fixed text that must survive edits to the library. The index is printed
        // signed: 0xffffffff appears as -1.
        std::string line;
    };
    const Case cases[] = {
        {"get", [](big_bit* b, uint32_t i) { return big_bit_get(b, i); }, 256,
         "big_bit_get p[" + p + "], idx[256] error!func[big_bit_get],line[102]\n"},
        {"check", [](big_bit* b, uint32_t i) { return uint32_t(big_bit_check(b, i)); }, 256,
         "big_bit_check p[" + p + "], idx[256] error!func[big_bit_check],line[122]\n"},
        {"check negative", [](big_bit* b, uint32_t i) { return uint32_t(big_bit_check(b, i)); },
         static_cast<uint32_t>(-1),
         "big_bit_check p[" + p + "], idx[-1] error!func[big_bit_check],line[122]\n"},
        {"umask",
         [](big_bit* b, uint32_t i) {
             big_bit_umask(b, i);
             return 0u;
         },
         300, "big_bit_umask p[" + p + "], idx[300] error!func[big_bit_umask],line[82]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureStdout();
        EXPECT_EQ(c.run(&s, c.idx), 0u);
        EXPECT_EQ(GetCapturedStdout(), c.line);
    }
    for (uint32_t w : s.word) // umask changed nothing
        EXPECT_EQ(w, 0xffffffffu);
}

TEST(BigBit, NullSetsPrintTheirOwnLine) {
    const std::string nil = Ptr(nullptr);
    const big_bit a = With({5});
    // Bit 9 lets the check after the loop tell a cleared set from one that was never touched.
    big_bit out = With({9});
    struct Case {
        const char* name;
        int (*run)(const big_bit*, big_bit*);
        // The cmp row folds any non-zero answer into 1, since only "not equal" is required, and
        // the or row gives 1 when the out pointer comes back.
        int result;
        std::string line;
    };
    const Case cases[] = {
        {"zero",
         [](const big_bit*, big_bit*) {
             big_bit_zero(nullptr);
             return 0;
         },
         0, "big_bit_zero p is NULL!func[big_bit_zero],line[23]\n"},
        {"izero",
         [](const big_bit*, big_bit*) {
             big_bit_izero(nullptr);
             return 0;
         },
         0, "big_bit_izero p is NULL!func[big_bit_izero],line[42]\n"},
        {"get", [](const big_bit*, big_bit*) { return int(big_bit_get(nullptr, 1)); }, 0,
         "big_bit_get p[" + nil + "], idx[1] error!func[big_bit_get],line[102]\n"},
        {"check", [](const big_bit*, big_bit*) { return big_bit_check(nullptr, 2); }, 0,
         "big_bit_check p[" + nil + "], idx[2] error!func[big_bit_check],line[122]\n"},
        {"umask",
         [](const big_bit*, big_bit*) {
             big_bit_umask(nullptr, 3);
             return 0;
         },
         0, "big_bit_umask p[" + nil + "], idx[3] error!func[big_bit_umask],line[82]\n"},
        {"empty", [](const big_bit*, big_bit*) { return big_bit_empty(nullptr); }, 0,
         "big_bit_empty p[" + nil + "] error!func[big_bit_empty],line[269]\n"},
        {"cmp", [](const big_bit* x, big_bit*) { return big_bit_cmp(x, nullptr) != 0 ? 1 : 0; }, 1,
         "big_bit_cmp arg1[" + Ptr(&a) + "], arg2[" + nil +
             "] error!func[big_bit_cmp],line[246]\n"},
        {"or", [](const big_bit* x, big_bit* o) { return big_bit_or(nullptr, x, o) == o ? 1 : 0; },
         1,
         "big_bit_or arg1[" + nil + "], arg2[" + Ptr(&a) + "] error!func[big_bit_or],line[221]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureStdout();
        EXPECT_EQ(c.run(&a, &out), c.result);
        EXPECT_EQ(GetCapturedStdout(), c.line);
    }
    EXPECT_EQ(big_bit_empty(&out), 1); // the failed or cleared it

    // Without an out set there is nothing to clear; the line names both inputs.
    CaptureStdout();
    EXPECT_EQ(big_bit_or(&a, &a, nullptr), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "big_bit_or arg1[" + Ptr(&a) + "], arg2[" + Ptr(&a) +
                                       "] error!func[big_bit_or],line[221]\n");
}

} // namespace
