// Small code tables made by the tests: letters a..z are keys 1..26, items
// given as letters and a GB2312 character or a phrase number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ime_test {

struct FixtureItem {
    std::string letters;
    uint16_t value; // above 0xA1A0 a character, else a phrase number
};

struct FixtureTable {
    std::vector<FixtureItem> items;
    std::vector<std::string> phrases;
    int blockSize = 10;

    // The ".tab" bytes (items sorted by their keys, first-item index filled)
    // and the ".phr" bytes.
    std::vector<uint8_t> TabBytes() const;
    std::vector<uint8_t> PhraseBytes() const;
    // Writes name.tab, name.tab.phr and name.tab.lx into dir (the last two only
    // with phrases, unless withCompanions is false).
    void WriteFiles(const std::string& dir, const std::string& name,
                    bool withCompanions = true) const;
};

// A GB2312 character's value: the first byte low.
inline uint16_t Gb(uint8_t first, uint8_t second) {
    return uint16_t(first | second << 8);
}

// A fresh temporary folder (ending in "/").
std::string TempFolder();

} // namespace ime_test
