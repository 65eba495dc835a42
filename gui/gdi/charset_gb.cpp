// The Chinese multi-byte sets GB2312, GBK and GB18030.
#include "gui/gdi/charset_internal.h"
#include "gui/gdi/charset_tables.h"

namespace ov_charset {
namespace {

// Two-byte sets share everything but the validity of a byte pair.
bool Gb2312Byte(unsigned char c) {
    return c >= 0xA1 && c <= 0xFE;
}
bool Gb2312Pair(const unsigned char* t) {
    return Gb2312Byte(t[0]) && Gb2312Byte(t[1]);
}
bool GbkPair(const unsigned char* t) {
    return t[0] >= 0x81 && t[0] <= 0xFE && t[1] >= 0x40 && t[1] <= 0xFE && t[1] != 0x7F;
}

// The length test comes first because valid reads two bytes. The result is 2 for a valid pair at
// the start of the text and 0 otherwise.
template <bool (*valid)(const unsigned char*)> int PairLen(const unsigned char* text, int len) {
    return len >= 2 && text[0] != 0 && valid(text) ? 2 : 0;
}

// Counts bytes, not characters, in the unbroken run of valid pairs. An odd last byte stays
// outside: five bytes give at most 4.
template <bool (*valid)(const unsigned char*)> int PairRunLen(const unsigned char* text, int len) {
    int i = 0;
    while (len - i >= 2 && text[i] != 0 && valid(text + i))
        i += 2;
    return i;
}

// Steps one byte at a time, so a pair may start at an odd position: 0x41 0xB0 0xA1 gives 1. A zero
// byte ends the search.
template <bool (*valid)(const unsigned char*)> int PairPos(const unsigned char* text, int len) {
    for (int i = 0; i + 1 < len && text[i] != 0; ++i)
        if (valid(text + i)) return i;
    return -1;
}

// Counts pairs without looking at them; an odd last byte is dropped, so 5 bytes are 2 characters.
int HalfLength(const unsigned char*, int len) {
    return len > 0 ? len / 2 : 0;
}

// Every character is a word of its own.
const unsigned char* PairWord(const unsigned char* text, int len, WordInfo* info) {
    *info = WordInfo{0, 0, 0};
    if (len < 2) return nullptr;
    info->len = 2;
    return text + 2;
}

// Returns 0 for a match, like strcmp, which is what MatchCharsetOperations tests for.
int GbName(const char* name, const char* number) {
    const UpperName n(name);
    return n.Has("GB") && n.Has(number) ? 0 : 1;
}

// ---- GB2312

unsigned int Gb2312Offset(const unsigned char* m) {
    // Rows of 94 cells: 0xB0A1 gives 15 * 94 + 0 = 1410. The bytes are not checked here, so the
    // pair must already be valid.
    return (m[0] - 0xA1) * 94 + (m[1] - 0xA1);
}

unsigned short Gb2312ToUnicode(const unsigned char* m) {
    // With both bytes in 0xA1..0xFE the index is at most 93 * 94 + 93 = 8835, the last cell of the
    // table.
    if (!Gb2312Pair(m)) return 0x3000;
    return kGb2312ToUnicode[Gb2312Offset(m)];
}

int Gb2312FromUnicode(unsigned short wc, unsigned char* m) {
    int lo = 0, hi = kGb2312RangeCount - 1;
    // Binary search, which relies on the ranges being sorted and not overlapping. An empty table
    // starts with hi at -1 and falls straight through to 0.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const Gb2312Range& r = kGb2312Ranges[mid];
        if (wc < r.first) {
            hi = mid - 1;
        } else if (wc > r.last) {
            lo = mid + 1;
        } else {
            // The codes of a range are stored by distance from its first code point. A stored
            // 0xB0A1 is written as 0xB0, then 0xA1; when no range fits, m is left untouched.
            const uint16_t code = r.codes[wc - r.first];
            m[0] = static_cast<unsigned char>(code >> 8);
            m[1] = static_cast<unsigned char>(code);
            return 2;
        }
    }
    return 0;
}

int Gb2312Name(const char* name) {
    return GbName(name, "2312");
}

// ---- GBK

unsigned int GbkOffset(const unsigned char* m) {
    // A row has 190 cells because 0x7F is no trail byte, so trails from 0x80 up move down by one:
    // 0x817E gives 62 and 0x8180 gives 63.
    return (m[0] - 0x81) * 190 + (m[1] - 0x40) - (m[1] >= 0x80 ? 1 : 0);
}

unsigned short GbkToUnicode(const unsigned char* m) {
    // The table has 192 cells a row, unlike GbkOffset, so the two indexes must not be mixed. Trail
    // bytes 0x7F and 0xFF need no test because they have cells of their own in the row.
    if (m[0] < 0x81 || m[0] > 0xFE || m[1] < 0x40) return 0x3000;
    return kGbkToUnicode[(m[0] - 0x81) * 192 + (m[1] - 0x40)];
}

// Shared by GBK and GB18030: 0 reports that no bytes were written for the code point.
int NoFromUnicode(unsigned short, unsigned char*) {
    return 0;
}

int GbkName(const char* name) {
    const UpperName n(name);
    // Accepts GB2312 names as well. As kGbk precedes kGb2312 in CharsetSearchOrder,
    // MatchCharsetOperations("GB2312") yields kGbk, while FindCharsetOperations("GB2312-0") still
    // yields kGb2312.
    return n.Has("GBK") || (n.Has("GB") && n.Has("2312")) ? 0 : 1;
}

// ---- GB18030: two-byte codes as GBK, four-byte codes b1 b2 b3 b4 with b1 and b3
// 0x81..0xFE and b2 and b4 the digits 0x30..0x39.

bool Gb18030Lead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool Gb18030Digit(unsigned char c) {
    return c >= 0x30 && c <= 0x39;
}

int Gb18030CharLen(const unsigned char* text, int len) {
    if (len < 2 || !Gb18030Lead(text[0])) return 0;
    // The second byte separates the two forms: 0x40 and above means two bytes, a digit 0x30..0x39
    // means four. Their ranges do not overlap.
    if (text[1] >= 0x40 && text[1] <= 0xFE && text[1] != 0x7F) return 2;
    if (len >= 4 && Gb18030Digit(text[1]) && Gb18030Lead(text[2]) && Gb18030Digit(text[3]))
        return 4;
    return 0;
}

unsigned int Gb18030Offset(const unsigned char* m) {
    // Four-byte codes follow the two-byte block of 126 * 192 = 24192 cells. 0x81308130 gives
    // 24192, and 0x81318130 gives 24192 + 1260 = 25452. The caller must supply four bytes whenever
    // the second is below 0x40.
    if (m[1] >= 0x40) return (m[0] - 0x81) * 192 + (m[1] - 0x40);
    return kGb18030TwoByteEntries +
           (((m[0] - 0x81) * 10 + (m[1] - 0x30)) * 126 + (m[2] - 0x81)) * 10 + (m[3] - 0x30);
}

unsigned short Gb18030ToUnicode(const unsigned char* m) {
    if (!Gb18030Lead(m[0]) || m[1] < 0x30) return 0x3F;
    const unsigned int index = Gb18030Offset(m);
    // Four-byte codes run on past the table: 0x8431A439 gives 63611, the last entry, and
    // 0x8431A530 gives 63612 and so 0x3F.
    return index < static_cast<unsigned int>(kGb18030Entries) ? kGb18030ToUnicode[index] : 0x3F;
}

int Gb18030Count(const unsigned char* text, int len) {
    int count = 0;
    for (int i = 0; i < len; ++count) {
        const int left = len - i;
        // Only the second byte picks the step; validity is not tested. A character cut off by the
        // end of the text is not counted.
        if (left < 2 || text[i + 1] < 0x40) {
            if (left < 4) break;
            i += 4;
        } else {
            i += 2;
        }
    }
    return count;
}

int Gb18030RunLen(const unsigned char* text, int len) {
    int i = 0;
    while (i < len && text[i] != 0) {
        const int n = Gb18030CharLen(text + i, len - i);
        if (n == 0) break;
        i += n;
    }
    return i;
}

// Unlike PairPos, this search goes on past zero bytes.
int Gb18030Pos(const unsigned char* text, int len) {
    for (int i = 0; i < len; ++i)
        if (Gb18030CharLen(text + i, len - i) > 0) return i;
    return -1;
}

const unsigned char* Gb18030Word(const unsigned char* text, int len, WordInfo* info) {
    *info = WordInfo{0, 0, 0};
    if (len < 2) return nullptr;
    if (text[1] >= 0x40)
        info->len = 2;
    else if (len >= 4)
        info->len = 4;
    return text + info->len;
}

int Gb18030Name(const char* name) {
    return GbName(name, "18030");
}

} // namespace

// The name must be upper case, since FindCharsetOperations converts only its argument. The count
// 8178 is 87 rows of 94 cells, 0xA1..0xF7.
constinit const CharsetOperations kGb2312 = {8178,
                                             2,
                                             2,
                                             "GB2312-0",
                                             0xA1A1,
                                             PairLen<Gb2312Pair>,
                                             Gb2312Offset,
                                             HalfLength,
                                             Gb2312Name,
                                             PairRunLen<Gb2312Pair>,
                                             PairWord,
                                             PairPos<Gb2312Pair>,
                                             Gb2312ToUnicode,
                                             Gb2312FromUnicode};

// Shares the pair templates with kGb2312; the predicate GbkPair is what widens the accepted bytes.
constinit const CharsetOperations kGbk = {24130,
                                          2,
                                          2,
                                          "GBK",
                                          0xA1A1,
                                          PairLen<GbkPair>,
                                          GbkOffset,
                                          HalfLength,
                                          GbkName,
                                          PairRunLen<GbkPair>,
                                          PairWord,
                                          PairPos<GbkPair>,
                                          GbkToUnicode,
                                          NoFromUnicode};

// 1611540 equals the 126 * 190 = 23940 two-byte codes plus the 126 * 10 * 126 * 10 = 1587600
// four-byte codes that Gb18030CharLen accepts.
constinit const CharsetOperations kGb18030 = {1611540,
                                              4,
                                              4,
                                              "GB18030-0",
                                              0xA1A1,
                                              Gb18030CharLen,
                                              Gb18030Offset,
                                              Gb18030Count,
                                              Gb18030Name,
                                              Gb18030RunLen,
                                              Gb18030Word,
                                              Gb18030Pos,
                                              Gb18030ToUnicode,
                                              NoFromUnicode};

} // namespace ov_charset
