// The kerning pairs of a TrueType face's "kern" table, read from the table's
// bytes as the font file holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KerningPair {
    uint16_t left;
    uint16_t right;
    int16_t value; // font units
};

// The face's "kern" table: its directory and table 0 (format 0), pairs sorted.
struct KerningDirectory {
    uint16_t version = 0;
    uint16_t table_count = 0;
    uint16_t table0_version = 0;
    std::vector<KerningPair> table0;
};

// The pair's place in the sorted table: left glyph, then right glyph.
inline uint32_t KerningKey(uint16_t left, uint16_t right) {
    return uint32_t{left} << 16 | right;
}

// Reads table 0 of a "kern" table of length bytes into dir; true (usable)
// when the directory is version 0 with a table and table 0 is a version-0
// list of pairs (format 0) with at least one pair. A damaged pair count is
// cut to the pairs the table really holds.
bool ParseKerningTable(const uint8_t* table, size_t length, KerningDirectory* dir);

// The value of the pair (left, right) in font units, 0 when there is none.
int KerningPairValue(const KerningDirectory& dir, uint16_t left, uint16_t right);
