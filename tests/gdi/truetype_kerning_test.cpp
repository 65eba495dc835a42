// The "kern" table reader: table 0's pairs, sorted for the look-up, with the
// high glyph numbers of large (Chinese) fonts, a damaged pair count and the
// tables it does not use.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gui/gdi/truetype_kerning.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

struct Pair {
    uint16_t left, right;
    int16_t value;
};

// A version-0 "kern" table with one format-0 table of the pairs, as stored
// (big-endian); count overrides the stated number of pairs.
Bytes KernTable(const std::vector<Pair>& pairs, int count = -1, uint16_t format = 0) {
    Bytes b;
    Put16(b, 0); // version
    Put16(b, 1); // tables
    Put16(b, 0); // table 0: version, length, coverage (format in the high byte)
    Put16(b, uint32_t(6 + 8 + 6 * pairs.size()));
    Put16(b, uint32_t(format) << 8);
    Put16(b, count < 0 ? uint32_t(pairs.size()) : uint32_t(count));
    for (int i = 0; i < 3; ++i)
        Put16(b, 0); // search range, entry selector, range shift
    for (const Pair& p : pairs) {
        Put16(b, p.left);
        Put16(b, p.right);
        Put16(b, uint16_t(p.value));
    }
    return b;
}

Bytes Cut(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

TEST(TrueTypeKerning, PairsAreFoundWhateverTheirGlyphNumbers) {
    const std::vector<Pair> pairs = {
        {0x9000, 2, -7}, {1, 2, 5}, {0x8000, 0xFFFF, 3}, {40, 0x8001, -2}, {1, 3, 9},
    };
    KerningDirectory dir;
    const Bytes table = KernTable(pairs);
    ASSERT_TRUE(ParseKerningTable(table.data(), table.size(), &dir));
    EXPECT_EQ(dir.table0.size(), pairs.size());
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.left << "," << p.right);
        EXPECT_EQ(KerningPairValue(dir, p.left, p.right), p.value);
    }
    EXPECT_EQ(KerningPairValue(dir, 2, 1), 0);
    EXPECT_EQ(KerningPairValue(dir, 0x9000, 3), 0);
}

TEST(TrueTypeKerning, DamagedAndUnusedTables) {
    const std::vector<Pair> two = {{1, 2, 5}, {3, 4, 6}};
    struct Case {
        const char* what;
        Bytes table;
        bool usable;
        size_t pairs;
    } const cases[] = {
        {"a count past the table", KernTable(two, 500), true, 2},
        {"a count of none", KernTable(two, 0), false, 0},
        {"format 2", KernTable(two, -1, 2), false, 0},
        {"cut in the headers", Cut(KernTable(two), 12), false, 0},
        {"cut inside a pair", Cut(KernTable(two), KernTable(two).size() - 1), true, 1},
        {"the directory alone", Bytes{0, 0, 0, 1}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KerningDirectory dir;
        EXPECT_EQ(ParseKerningTable(c.table.data(), c.table.size(), &dir), c.usable);
        EXPECT_EQ(dir.table0.size(), c.pairs);
    }
}

} // namespace
