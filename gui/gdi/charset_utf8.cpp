// UTF-8, read up to 16-bit code points.
#include "gui/gdi/charset_internal.h"

namespace ov_charset {
namespace {

// Leading 1 bits of a lead byte: its sequence length (1 for ASCII and for a
// stray continuation byte, which stands alone).
int SequenceLen(unsigned char c) {
    if (c < 0x80 || (c & 0xC0) == 0x80) return 1;
    int n = 0;
    while (n < 8 && (c & (0x80 >> n)))
        ++n;
    return n;
}

// A sequence that runs past the end of the text is no character of this set
// (the caller then reads the byte with its single-byte set), so no reader ever
// looks beyond the given length.
int FirstCharLen(const unsigned char* text, int len) {
    if (len <= 0) return 0;
    const int n = SequenceLen(text[0]);
    return n <= len ? n : 0;
}

unsigned short ToUnicode(const unsigned char* m) {
    if (m[0] < 0x80) return m[0];
    int n = 0;
    while (n < 8 && (m[0] & (0x80 >> n)))
        ++n;
    unsigned int value = m[0] & (0xFFu >> n);
    for (int i = 1; i < n; ++i) {
        if ((m[i] & 0xC0) != 0x80) return 0x5E;
        value = value << 6 | (m[i] & 0x3F);
    }
    return static_cast<unsigned short>(value);
}

unsigned int CharOffset(const unsigned char* m) {
    return ToUnicode(m);
}

int FromUnicode(unsigned short wc, unsigned char* m) {
    if (wc < 0x80) {
        m[0] = static_cast<unsigned char>(wc);
        return 1;
    }
    if (wc < 0x800) {
        m[0] = static_cast<unsigned char>(0xC0 | wc >> 6);
        m[1] = static_cast<unsigned char>(0x80 | (wc & 0x3F));
        return 2;
    }
    m[0] = static_cast<unsigned char>(0xE0 | wc >> 12);
    m[1] = static_cast<unsigned char>(0x80 | (wc >> 6 & 0x3F));
    m[2] = static_cast<unsigned char>(0x80 | (wc & 0x3F));
    return 3;
}

// Characters whose lead byte lies inside the length, the last one possibly cut.
int CountChars(const unsigned char* text, int len) {
    int count = 0;
    for (int i = 0; i < len; i += SequenceLen(text[i]))
        ++count;
    return count;
}

int Length(const unsigned char*, int len) {
    return len > 0 ? len : 0;
}
int FirstCharPos(const unsigned char*, int) {
    return 0;
}

const unsigned char* NextWord(const unsigned char* text, int len, WordInfo* info) {
    *info = WordInfo{0, 0, 0};
    if (len <= 0) return nullptr;
    int i = 0;
    while (i < len && !IsDelimiter(text[i])) {
        const int n = SequenceLen(text[i]);
        i = n <= len - i ? i + n : len;
    }
    info->len = i;
    if (i < len) {
        info->delimiter = text[i];
        info->nr_delimiters = 1;
        ++i;
    }
    return text + i;
}

int NameTest(const char* name) {
    const UpperName n(name);
    return n.Has("UTF") && n.Has("8") ? 0 : 1;
}

} // namespace

constinit const CharsetOperations kUtf8 = {
    65535,      2,        4,      "UTF-8",  0xA1A1,       FirstCharLen, CharOffset,
    CountChars, NameTest, Length, NextWord, FirstCharPos, ToUnicode,    FromUnicode};

} // namespace ov_charset
