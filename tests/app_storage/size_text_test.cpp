// The disk list's own size and number texts against format_size and printf.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/common/formatting.h"
#include "app/storage/size_text.h"

namespace {

std::string Megabytes(uint64_t mb, size_t size = 64) {
    char text[64] = "unchanged";
    format_megabytes(text, size, mb);
    return text;
}

std::string Reference(uint64_t mb, int size = 64) {
    char text[64] = "unchanged";
    format_size(text, size, mb, "MB");
    return text;
}

TEST(SizeText, MatchesFormatSizeOverEveryForm) {
    struct Range {
        uint64_t from, to, step;
    };
    // Every value around the form changes (1,000 MB, 10 GB, 10 TB), runs where
    // a size ends exactly on a hundredth (multiples of 256 and of 2^18), and a
    // sweep over the whole 32-bit range of a disk's megabytes.
    const Range ranges[] = {
        {0, 12000, 1},
        {0x9FF000, 0xA01000, 1},
        {10240, 4000000, 256},
        {0xA00000, 0x40000000, 1u << 18},
        {0, UINT32_MAX, 999983},
        {UINT32_MAX - 2000, UINT32_MAX, 1},
        {1907729, 1907729 + 129 * 1024, 1024},
    };
    for (const Range& r : ranges) {
        for (uint64_t mb = r.from; mb <= r.to; mb += r.step)
            ASSERT_EQ(Megabytes(mb), Reference(mb)) << mb;
    }
    // Past the 32-bit range the text still matches.
    for (const uint64_t mb : {uint64_t{1} << 40, (uint64_t{1} << 40) + 12345, UINT64_MAX})
        EXPECT_EQ(Megabytes(mb), Reference(mb)) << mb;
}

TEST(SizeText, CutsToTheRoomGiven) {
    const struct {
        uint64_t mb;
        size_t size;
        const char* text;
    } cases[] = {
        {1907729, 5, "1863"}, {1907729, 1, ""}, {20000000, 7, "19.08T"},
        {5000, 4, "5,0"},     {7, 3, "7M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Megabytes(c.mb, c.size), c.text) << c.mb << " in " << c.size;
        EXPECT_EQ(Megabytes(c.mb, c.size), Reference(c.mb, static_cast<int>(c.size)));
    }
    char untouched[4] = "abc";
    format_megabytes(untouched, 0, 1000);
    EXPECT_STREQ(untouched, "abc");
}

TEST(SizeText, CountsAsPrintfWritesThem) {
    for (const int value : {0, 1, 9, 10, 129, 65535, -1, INT32_MIN, INT32_MAX}) {
        char ours[16], theirs[16];
        format_count(ours, sizeof ours, value);
        snprintf(theirs, sizeof theirs, "%d", value);
        EXPECT_STREQ(ours, theirs);
    }
    char cut[3];
    format_count(cut, sizeof cut, 129);
    EXPECT_STREQ(cut, "12");
}

} // namespace
