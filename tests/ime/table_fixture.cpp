/*
 * Builds small input tables for tests, from a list of letters with values and a list of phrases.
 * The table is a 416-byte header followed by 12-byte records sorted by packed letters; phrases go
 * to a companion file. Numbers are written byte by byte, lowest first, whatever the host's order.
 */
#include "table_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ime_test {

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void Append32(std::vector<uint8_t>& b, uint32_t v) {
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

// Five letters go in each word, six bits apart, with a as 1 and 0 for no letter: "ba" gives w1 =
// 0x02040000 and w2 = 0. Letters past the tenth are dropped.
void Pack(const std::string& letters, uint32_t* w1, uint32_t* w2) {
    uint32_t k[10] = {};
    for (size_t i = 0; i < std::min<size_t>(letters.size(), 10); ++i)
        k[i] = uint32_t(letters[i] - 'a' + 1);
    *w1 = k[0] << 24 | k[1] << 18 | k[2] << 12 | k[3] << 6 | k[4];
    *w2 = k[5] << 24 | k[6] << 18 | k[7] << 12 | k[8] << 6 | k[9];
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

} // namespace

std::vector<uint8_t> FixtureTable::TabBytes() const {
    struct Packed {
        uint32_t w1, w2;
        uint16_t value;
    };
    std::vector<Packed> packed;
    for (const FixtureItem& it : items) {
        Packed p{0, 0, it.value};
        Pack(it.letters, &p.w1, &p.w2);
        packed.push_back(p);
    }
    // Stable, so items with the same letters keep the order in which they were listed.
    std::stable_sort(packed.begin(), packed.end(), [](const Packed& a, const Packed& b) {
        return a.w1 != b.w1 ? a.w1 < b.w1 : a.w2 < b.w2;
    });
    std::vector<uint8_t> b(416, 0);
    memcpy(b.data(), "CCEGB", 6);
    Put32(b, 72, uint32_t(blockSize));
    Put32(b, 76, uint32_t(packed.size()));
    for (char c = 'a'; c <= 'z'; ++c) {
        b[80 + size_t(c)] = uint8_t(c - 'a' + 1);
        b[208 + size_t(c - 'a' + 1)] = uint8_t(c - 'a' + 'A');
    }
    // Entry k is the index of the first record whose first letter is k or later. With records
    // starting a, a, c, the entries for 1 to 4 are 0, 2, 2, 3; two equal neighbours mean no
    // record.
    for (int k = 0; k < 64; ++k) {
        const auto first = std::count_if(packed.begin(), packed.end(),
                                         [k](const Packed& p) { return int(p.w1 >> 24) < k; });
        b[272 + 2 * size_t(k)] = uint8_t(first);
        b[273 + 2 * size_t(k)] = uint8_t(first >> 8);
    }
    Put32(b, 400, uint32_t(phrases.size()));
    for (const Packed& p : packed) {
        Append32(b, p.w1);
        Append32(b, p.w2);
        b.push_back(uint8_t(p.value));
        b.push_back(uint8_t(p.value >> 8));
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

std::vector<uint8_t> FixtureTable::PhraseBytes() const {
    std::vector<uint8_t> b;
    Append32(b, uint32_t(phrases.size()));
    uint32_t at = 4;
    for (const std::string& p : phrases) {
        Append32(b, at);
        at += uint32_t(p.size());
    }
    // One offset more than there are phrases, so the last has an end too: lengths 4 and 6 give 4,
    // 8, 14.
    Append32(b, at);
    for (const std::string& p : phrases)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// The folder must end in a slash, as the names are simply joined.
void FixtureTable::WriteFiles(const std::string& dir, const std::string& name,
                              bool withCompanions) const {
    WriteBytes(dir + name + ".tab", TabBytes());
    if (phrases.empty() || !withCompanions) return;
    WriteBytes(dir + name + ".tab.phr", PhraseBytes());
    WriteBytes(dir + name + ".tab.lx", {0, 0, 0, 0});
}

std::string TempFolder() {
    // A writable array, because mkdtemp fills in the name in place.
    char path[] = "/tmp/ov_ime_XXXXXX";
    const char* made = mkdtemp(path);
    return made ? std::string(made) + "/" : std::string("/tmp/");
}

} // namespace ime_test
