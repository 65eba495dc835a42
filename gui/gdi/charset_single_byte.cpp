// US-ASCII and the ISO 8859 parts: one byte per character.
#include "gui/gdi/charset_internal.h"
#include "gui/gdi/charset_tables.h"

namespace ov_charset {
namespace {

// Builds the records of the sets in which a byte is a character. Length, position and word
// functions are shared, and the SingleByte template combines them with a name test and a pair of
// conversions for each set. US-ASCII and ISO8859-1 convert by arithmetic; the other parts look
// bytes from 0xA0 up in their row of kIso8859High and search the same row for the way back.
int FirstCharLen(const unsigned char* text, int len) {
    return len > 0 && text[0] != 0 ? 1 : 0;
}
unsigned int CharOffset(const unsigned char* mchar) {
    return mchar[0];
}
// Serves both as the character count and as the run length. It goes by len alone, so a zero byte
// does not end the run as it does in FirstCharLen.
int Length(const unsigned char*, int len) {
    return len > 0 ? len : 0;
}
int FirstCharPos(const unsigned char*, int) {
    return 0;
}

// The word runs up to the first delimiter; every following copy of that same
// delimiter belongs to it.
const unsigned char* NextWord(const unsigned char* text, int len, WordInfo* info) {
    *info = WordInfo{0, 0, 0};
    // info has been cleared by now, so the caller finds a zero length even when no word is
    // returned.
    if (len <= 0) return nullptr;
    int i = 0;
    while (i < len && !IsDelimiter(text[i]))
        ++i;
    info->len = i;
    if (i < len) {
        const unsigned char delimiter = text[i];
        info->delimiter = delimiter;
        // Only repeats of the first delimiter are taken. For "ab", two spaces, a tab and "c", the
        // word has length 2 with 2 delimiters, and the result points at the tab; the next call
        // then returns an empty word ended by that tab.
        while (i < len && text[i] == delimiter) {
            ++info->nr_delimiters;
            ++i;
        }
    }
    return text + i;
}

// ---- US-ASCII and ISO8859-1

unsigned short AsciiToUnicode(const unsigned char* mchar) {
    // Bytes from 0x80 up give 0, the same value as a zero byte.
    return mchar[0] < 0x80 ? mchar[0] : 0;
}
int AsciiFromUnicode(unsigned short wc, unsigned char* mchar) {
    if (wc >= 0x80) return 0;
    mchar[0] = static_cast<unsigned char>(wc);
    return 1;
}
unsigned short Latin1ToUnicode(const unsigned char* mchar) {
    return mchar[0];
}
// The code points 0..0xFF equal the byte values, so a range check is all the conversion needs.
int Latin1FromUnicode(unsigned short wc, unsigned char* mchar) {
    if (wc >= 0x100) return 0;
    mchar[0] = static_cast<unsigned char>(wc);
    return 1;
}

// ---- The parts with tables: bytes below 0xA0 are the same everywhere. The
// reverse direction searches the part's own table, so that it is always the
// inverse of the forward one (the lowest byte wins where two bytes share a value).

template <IsoPart part> unsigned short IsoToUnicode(const unsigned char* mchar) {
    // The row holds 96 values for 0xA0..0xFF, so byte 0xA4 reads index 4.
    return mchar[0] < 0xA0 ? mchar[0] : kIso8859High[part][mchar[0] - 0xA0];
}

template <IsoPart part> int IsoFromUnicode(unsigned short wc, unsigned char* mchar) {
    if (wc < 0xA0) {
        mchar[0] = static_cast<unsigned char>(wc);
        return 1;
    }
    // Counting up from 0 is what lets the lowest byte win. A match at index 4 writes 0xA4; without
    // a match mchar keeps its old content.
    for (int i = 0; i < 96; ++i) {
        if (kIso8859High[part][i] == wc) {
            mchar[0] = static_cast<unsigned char>(0xA0 + i);
            return 1;
        }
    }
    return 0;
}

// ---- Name tests

int AsciiName(const char* name) {
    return UpperName(name).Has("ASCII") ? 0 : 1;
}

// "ISO" with the part's number, or the part's alias (one or two pieces).
template <const char* number, const char* alias, const char* alias2> int IsoName(const char* name) {
    const UpperName n(name);
    // This is a substring test, so "ISO8859-15" would pass for "8859-1" too; CharsetSearchOrder
    // keeps the right part ahead.
    if (n.Has("ISO") && n.Has(number)) return 0;
    if (n.Has(alias) && (alias2[0] == '\0' || n.Has(alias2))) return 0;
    return 1;
}

// A string literal cannot be a template argument, so each name piece is an array with static
// storage.
constexpr char kNone[] = "";
constexpr char k1[] = "8859-1", kLatin1[] = "LATIN1";
constexpr char k3[] = "8859-3", kLatin3[] = "LATIN3";
constexpr char k6[] = "8859-6", kArabic[] = "ARABIC";
constexpr char k8[] = "8859-8", kHebrew[] = "HEBREW";
constexpr char k10[] = "8859-10", kLatin6[] = "LATIN6";
constexpr char k13[] = "8859-13", kLatin7[] = "LATIN7";
constexpr char k14[] = "8859-14", kLatin8[] = "LATIN8";
constexpr char k15[] = "8859-15", k16[] = "8859-16", kLatin[] = "LATIN", k9[] = "9", kTen[] = "10";

// constexpr lets the constinit records below be built before any start-up code runs. The values
// are positional and must follow the field order of CharsetOperations.
template <int (*nameTest)(const char*), unsigned short (*toUnicode)(const unsigned char*),
          int (*fromUnicode)(unsigned short, unsigned char*)>
constexpr CharsetOperations SingleByte(int count, const char* name) {
    return {count,  1,        1,      name,     0x20,         FirstCharLen, CharOffset,
            Length, nameTest, Length, NextWord, FirstCharPos, toUnicode,    fromUnicode};
}

} // namespace

constinit const CharsetOperations kUsAscii =
    SingleByte<AsciiName, AsciiToUnicode, AsciiFromUnicode>(128, "US-ASCII");
constinit const CharsetOperations kIso8859_1 =
    SingleByte<IsoName<k1, kLatin1, kNone>, Latin1ToUnicode, Latin1FromUnicode>(256, "ISO8859-1");
// The name pieces, the IsoPart in both conversions and the record name must all mean the same
// part; the compiler does not check that they agree.
constinit const CharsetOperations kIso8859_3 =
    SingleByte<IsoName<k3, kLatin3, kNone>, IsoToUnicode<kIso3>, IsoFromUnicode<kIso3>>(
        256, "ISO8859-3");
constinit const CharsetOperations kIso8859_6 =
    SingleByte<IsoName<k6, kArabic, kNone>, IsoToUnicode<kIso6>, IsoFromUnicode<kIso6>>(
        256, "ISO8859-6");
constinit const CharsetOperations kIso8859_8 =
    SingleByte<IsoName<k8, kHebrew, kNone>, IsoToUnicode<kIso8>, IsoFromUnicode<kIso8>>(
        256, "ISO8859-8");
constinit const CharsetOperations kIso8859_10 =
    SingleByte<IsoName<k10, kLatin6, kNone>, IsoToUnicode<kIso10>, IsoFromUnicode<kIso10>>(
        256, "ISO8859-10");
constinit const CharsetOperations kIso8859_13 =
    SingleByte<IsoName<k13, kLatin7, kNone>, IsoToUnicode<kIso13>, IsoFromUnicode<kIso13>>(
        256, "ISO8859-13");
constinit const CharsetOperations kIso8859_14 =
    SingleByte<IsoName<k14, kLatin8, kNone>, IsoToUnicode<kIso14>, IsoFromUnicode<kIso14>>(
        256, "ISO8859-14");
// Testing LATIN and 9 apart accepts "LATIN9" as well as "LATIN-9".
constinit const CharsetOperations kIso8859_15 =
    SingleByte<IsoName<k15, kLatin, k9>, IsoToUnicode<kIso15>, IsoFromUnicode<kIso15>>(
        256, "ISO8859-15");
// "LATIN10" also contains "LATIN1", another reason why this record is searched before kIso8859_1.
constinit const CharsetOperations kIso8859_16 =
    SingleByte<IsoName<k16, kLatin, kTen>, IsoToUnicode<kIso16>, IsoFromUnicode<kIso16>>(
        256, "ISO8859-16");

} // namespace ov_charset
