// Writes the toolkit's character-set conversion tables (see
// gui/gdi/charset_tables.h) as a C++ source file, taking every mapping from the
// C library's iconv. Run by the build: gen_charset_tables <output.cpp>.
//
// The Chinese tables follow GB 18030-2000 throughout: iconv implements a later
// edition, which moved 25 two-byte codes out of the Private Use Area (some of
// them beyond 16 bits) and with them two four-byte codes. Those 25 codes are set
// back here, and the result is checked to be the one-to-one 2000 mapping.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

[[noreturn]] void Fail(const std::string& what) {
    fprintf(stderr, "gen_charset_tables: %s\n", what.c_str());
    exit(1);
}

// One iconv converter from a charset to UCS-4.
class Decoder {
  public:
    explicit Decoder(const char* charset) {
        cd_ = iconv_open("UCS-4LE", charset);
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            Fail(std::string("iconv does not know ") + charset);
    }
    ~Decoder() { iconv_close(cd_); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The code point of exactly these bytes, kNone when they are no character.
    uint32_t Decode(const unsigned char* bytes, size_t n) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char in[8];
        memcpy(in, bytes, n);
        unsigned char out[16] = {};
        char* ip = in;
        size_t il = n;
        char* op = reinterpret_cast<char*>(out);
        size_t ol = sizeof out;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return kNone;
        if (sizeof out - ol != 4) return kNone;
        return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
    }

  private:
    iconv_t cd_;
};

int TwoByteIndex(int first, int second) {
    return (first - 0x81) * 192 + (second - 0x40);
}
bool ValidTwoByte(int first, int second) {
    return first >= 0x81 && first <= 0xFE && second >= 0x40 && second <= 0xFE && second != 0x7F;
}

// GB 18030-2000 values of the two-byte codes that later editions changed.
const std::pair<int, uint16_t> kGb18030Edition2000[] = {
    {0xA6D9, 0xE78D}, {0xA6DA, 0xE78E}, {0xA6DB, 0xE78F}, {0xA6DC, 0xE790}, {0xA6DD, 0xE791},
    {0xA6DE, 0xE792}, {0xA6DF, 0xE793}, {0xA6EC, 0xE794}, {0xA6ED, 0xE795}, {0xA6F3, 0xE796},
    {0xA8BC, 0xE7C7}, {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818}, {0xFE59, 0xE81E},
    {0xFE61, 0xE826}, {0xFE66, 0xE82B}, {0xFE67, 0xE82C}, {0xFE6C, 0xE831}, {0xFE6D, 0xE832},
    {0xFE76, 0xE83B}, {0xFE7E, 0xE843}, {0xFE90, 0xE854}, {0xFE91, 0xE855}, {0xFEA0, 0xE864},
};

struct Tables {
    std::vector<uint16_t> gb18030; // 63612 entries
    std::vector<uint16_t> gbk;     // 24192 entries
    std::vector<uint16_t> gb2312;  // 8836 entries
    std::vector<std::vector<uint16_t>> iso;
    int fourByteDifferences = 0;
};

void BuildGb18030(Tables& t) {
    Decoder gb18030("GB18030");
    t.gb18030.assign(63612, 0x3F);
    std::vector<uint8_t> used(0x10000, 0);
    for (int first = 0x81; first <= 0xFE; ++first) {
        for (int second = 0x40; second <= 0xFE; ++second) {
            if (!ValidTwoByte(first, second)) continue;
            const unsigned char b[2] = {static_cast<unsigned char>(first),
                                        static_cast<unsigned char>(second)};
            uint32_t cp = gb18030.Decode(b, 2);
            for (const auto& [code, value] : kGb18030Edition2000)
                if (code == (first << 8 | second)) cp = value;
            if (cp == kNone || cp > 0xFFFF) Fail("GB18030 two-byte code without a 16-bit value");
            if (used[cp]++) Fail("GB18030 two-byte mapping is not one-to-one");
            t.gb18030[TwoByteIndex(first, second)] = static_cast<uint16_t>(cp);
        }
    }
    // The 2000 edition numbers the holes of GBK E766..E864 in code order (a hole
    // filled by a real character keeps its number unused).
    uint32_t previous = 0xE765;
    for (int i = 0; i < 126 * 192; ++i) {
        const uint16_t v = t.gb18030[i];
        if (v >= 0xE766 && v <= 0xE864) {
            if (v <= previous) Fail("GB18030 private-use numbering out of order");
            previous = v;
        }
    }
    if (previous != 0xE864) Fail("GB18030 private-use numbering incomplete");

    // Four-byte codes of the BMP: every code point that is neither ASCII, a
    // surrogate nor a two-byte character, in ascending order.
    int index = 126 * 192;
    for (uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || used[cp]) continue;
        if (index >= 63612) Fail("GB18030 four-byte range overflows");
        t.gb18030[index++] = static_cast<uint16_t>(cp);
    }
    if (index != 63612 || t.gb18030[63611] != 0xFFFF)
        Fail("GB18030 four-byte range has the wrong size");

    // iconv differs from 2000 in a handful of four-byte codes; count them.
    for (int linear = 0; linear < 63612 - 126 * 192; ++linear) {
        const unsigned char b[4] = {static_cast<unsigned char>(0x81 + linear / 12600),
                                    static_cast<unsigned char>(0x30 + linear / 1260 % 10),
                                    static_cast<unsigned char>(0x81 + linear / 10 % 126),
                                    static_cast<unsigned char>(0x30 + linear % 10)};
        if (gb18030.Decode(b, 4) != t.gb18030[126 * 192 + linear]) ++t.fourByteDifferences;
    }
    if (t.fourByteDifferences > 64)
        Fail("iconv's GB18030 four-byte codes differ too much from the 2000 edition");
}

void BuildGb2312(Tables& t) {
    t.gb2312.resize(94 * 94);
    for (int first = 0xA1; first <= 0xFE; ++first)
        for (int second = 0xA1; second <= 0xFE; ++second)
            t.gb2312[(first - 0xA1) * 94 + (second - 0xA1)] =
                t.gb18030[TwoByteIndex(first, second)];
}

void BuildGbk(Tables& t) {
    Decoder gbk("GBK");
    t.gbk.assign(126 * 192, 0x3000);
    for (int first = 0x81; first <= 0xFE; ++first) {
        for (int second = 0x40; second <= 0xFF; ++second) {
            if (!ValidTwoByte(first, second)) continue;
            const unsigned char b[2] = {static_cast<unsigned char>(first),
                                        static_cast<unsigned char>(second)};
            const uint32_t cp = gbk.Decode(b, 2);
            if (cp != kNone && cp <= 0xFFFF)
                t.gbk[TwoByteIndex(first, second)] = static_cast<uint16_t>(cp);
        }
    }
}

void BuildIso(Tables& t) {
    const char* parts[] = {"ISO-8859-3",  "ISO-8859-6",  "ISO-8859-8",  "ISO-8859-10",
                           "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16"};
    for (const char* part : parts) {
        Decoder d(part);
        std::vector<uint16_t> high(96);
        for (int b = 0xA0; b <= 0xFF; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            const uint32_t cp = d.Decode(&byte, 1);
            // Bytes the standard leaves undefined keep their own value.
            high[b - 0xA0] = static_cast<uint16_t>(cp == kNone ? b : cp);
        }
        if (strcmp(part, "ISO-8859-6") == 0)
            for (int b = 0xC1; b <= 0xF2; ++b)
                high[b - 0xA0] = static_cast<uint16_t>(0x0621 + (b - 0xC1));
        t.iso.push_back(high);
    }
}

void WriteArray(FILE* f, const std::vector<uint16_t>& v) {
    for (size_t i = 0; i < v.size(); ++i)
        fprintf(f, "0x%04X,%s", v[i], (i % 12 == 11 || i + 1 == v.size()) ? "\n" : " ");
}

void Write(const Tables& t, const char* path) {
    std::string tmp = std::string(path) + ".tmp";
    FILE* f = fopen(tmp.c_str(), "w");
    if (!f) Fail(std::string("cannot write ") + tmp);
    fprintf(f,
            "// Generated by tools/gen_charset_tables.cpp from iconv; do not edit.\n"
            "// iconv's GB18030 four-byte codes that differ from the 2000 edition: %d.\n"
            "#include \"gui/gdi/charset_tables.h\"\n\nnamespace ov_charset {\n\n",
            t.fourByteDifferences);

    fprintf(f, "const uint16_t kGb2312ToUnicode[kGb2312Cells] = {\n");
    WriteArray(f, t.gb2312);
    fprintf(f, "};\n\n");

    // Reverse GB2312: code points sorted, split into runs of consecutive ones.
    std::vector<std::pair<uint16_t, uint16_t>> pairs; // code point, code
    for (int i = 0; i < 94 * 94; ++i)
        pairs.emplace_back(t.gb2312[i],
                           static_cast<uint16_t>((0xA1 + i / 94) << 8 | (0xA1 + i % 94)));
    std::sort(pairs.begin(), pairs.end());
    std::vector<uint16_t> codes;
    std::vector<std::pair<size_t, size_t>> runs; // first, one past the last index
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0 && pairs[i].first == pairs[i - 1].first)
            Fail("GB2312 reverse mapping is not one-to-one");
        if (runs.empty() || pairs[i].first != pairs[i - 1].first + 1) runs.emplace_back(i, i);
        runs.back().second = i + 1;
        codes.push_back(pairs[i].second);
    }
    fprintf(f, "namespace {\nconst uint16_t kGb2312Codes[%zu] = {\n", codes.size());
    WriteArray(f, codes);
    fprintf(f, "};\n} // namespace\n\n");
    fprintf(f, "const Gb2312Range kGb2312Ranges[] = {\n");
    for (const auto& [begin, end] : runs)
        fprintf(f, "{0x%04X, 0x%04X, kGb2312Codes + %zu},\n", pairs[begin].first,
                pairs[end - 1].first, begin);
    fprintf(f, "};\nconst int kGb2312RangeCount = %zu;\n\n", runs.size());

    fprintf(f, "const uint16_t kGbkToUnicode[kGbkEntries] = {\n");
    WriteArray(f, t.gbk);
    fprintf(f, "};\n\n");

    fprintf(f, "const uint16_t kGb18030ToUnicode[kGb18030Entries] = {\n");
    WriteArray(f, t.gb18030);
    fprintf(f, "};\n\n");

    fprintf(f, "const uint16_t kIso8859High[kIsoParts][96] = {\n");
    for (const auto& part : t.iso) {
        fprintf(f, "{\n");
        WriteArray(f, part);
        fprintf(f, "},\n");
    }
    fprintf(f, "};\n\n} // namespace ov_charset\n");
    if (fclose(f) != 0) Fail(std::string("cannot write ") + tmp);
    if (rename(tmp.c_str(), path) != 0) Fail(std::string("cannot create ") + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: gen_charset_tables <output.cpp>");
    Tables t;
    BuildGb18030(t);
    BuildGb2312(t);
    BuildGbk(t);
    BuildIso(t);
    Write(t, argv[1]);
    return 0;
}
