// Conversion tables of the character sets. The build generates their
// definitions (charset_tables.cpp in the build folder) from the C library's
// iconv, so nothing here is typed in by hand.
#pragma once

#include <cstdint>

namespace ov_charset {

// GB2312: 94 x 94 cells, index (first - 0xA1) * 94 + (second - 0xA1), first and
// second byte 0xA1..0xFE. Rows 0xA1..0xF7 are the set's 8178 glyph positions;
// the user-defined rows 0xF8..0xFE follow them.
constexpr int kGb2312Cells = 94 * 94;
extern const uint16_t kGb2312ToUnicode[kGb2312Cells];

// Reverse of the GB2312 table: runs of consecutive code points, sorted, each
// with the 2-byte codes (first byte << 8 | second byte) of its code points.
struct Gb2312Range {
    uint16_t first;
    uint16_t last;
    const uint16_t* codes;
};
extern const Gb2312Range kGb2312Ranges[];
extern const int kGb2312RangeCount;

// GBK: index (first - 0x81) * 192 + (second - 0x40); undefined codes give U+3000.
constexpr int kGbkEntries = 126 * 192;
extern const uint16_t kGbkToUnicode[kGbkEntries];

// GB18030: the two-byte codes as GBK's index, then the four-byte codes of the
// Basic Multilingual Plane from 0x81308130 on.
constexpr int kGb18030TwoByteEntries = 126 * 192;
constexpr int kGb18030Entries = 63612;
extern const uint16_t kGb18030ToUnicode[kGb18030Entries];

// The ISO 8859 parts with their own tables: code points of bytes 0xA0..0xFF.
enum IsoPart { kIso3, kIso6, kIso8, kIso10, kIso13, kIso14, kIso15, kIso16, kIsoParts };
extern const uint16_t kIso8859High[kIsoParts][96];

} // namespace ov_charset
