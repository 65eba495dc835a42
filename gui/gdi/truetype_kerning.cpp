/*
 * Parses the bytes of a TrueType "kern" table into a sorted vector and answers pair look-ups by
 * binary search on it. ParseKerningTable must fill the directory first; KerningPairValue relies on
 * the KerningKey order that its sort leaves behind. Both sides use the same key, so a change to it
 * keeps sort and search in step.
 */
#include "gui/gdi/truetype_kerning.h"

#include <algorithm>

namespace {

// TrueType data is big-endian: the bytes 0x01 0x02 give 258.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// The directory, table 0's header and its format-0 header come first.
constexpr size_t kPairsAt = 4 + 6 + 8;
constexpr size_t kPairBytes = 6;

} // namespace

bool ParseKerningTable(const uint8_t* table, size_t length, KerningDirectory* dir) {
    *dir = KerningDirectory{};
    if (!table || length < 4) return false;
    dir->version = U16(&table[0]);
    dir->table_count = U16(&table[2]);
    // The length test covers the fixed-offset reads below and keeps length - kPairsAt from
    // wrapping.
    if (dir->version != 0 || dir->table_count < 1 || length < kPairsAt) return false;
    dir->table0_version = U16(&table[4]);
    const int format = U16(&table[8]) >> 8;
    if (dir->table0_version != 0 || format != 0) return false;
    // A length of 30 with a stated count of 500 gives min(500, (30 - 18) / 6) = 2.
    const size_t pairs = std::min<size_t>(U16(&table[10]), (length - kPairsAt) / kPairBytes);
    dir->table0.reserve(pairs);
    for (size_t i = 0; i < pairs; ++i) {
        const uint8_t* p = &table[kPairsAt + kPairBytes * i];
        dir->table0.push_back({U16(p), U16(p + 2), static_cast<int16_t>(U16(p + 4))});
    }
    // Sorted for the look-up; the first of equal pairs stays first.
    std::stable_sort(dir->table0.begin(), dir->table0.end(),
                     [](const KerningPair& a, const KerningPair& b) {
                         return KerningKey(a.left, a.right) < KerningKey(b.left, b.right);
                     });
    return !dir->table0.empty();
}

int KerningPairValue(const KerningDirectory& dir, uint16_t left, uint16_t right) {
    const uint32_t key = KerningKey(left, right);
    const auto it = std::lower_bound(
        dir.table0.begin(), dir.table0.end(), key,
        [](const KerningPair& p, uint32_t k) { return KerningKey(p.left, p.right) < k; });
    // lower_bound stops at the next larger key when the pair is absent, so both glyphs are
    // checked.
    if (it == dir.table0.end() || it->left != left || it->right != right) return 0;
    return it->value;
}
