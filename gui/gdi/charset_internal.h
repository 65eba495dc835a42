// Shared pieces of the character-set records.
#pragma once

#include "ov/charset.h"

namespace ov_charset {

// The 14 records.
extern const CharsetOperations kUsAscii;
extern const CharsetOperations kIso8859_1;
extern const CharsetOperations kIso8859_3;
extern const CharsetOperations kIso8859_6;
extern const CharsetOperations kIso8859_8;
extern const CharsetOperations kIso8859_10;
extern const CharsetOperations kIso8859_13;
extern const CharsetOperations kIso8859_14;
extern const CharsetOperations kIso8859_15;
extern const CharsetOperations kIso8859_16;
extern const CharsetOperations kGb2312;
extern const CharsetOperations kGbk;
extern const CharsetOperations kGb18030;
extern const CharsetOperations kUtf8;

// The name upper-cased into a 16-byte buffer (at most 15 characters).
struct UpperName {
    explicit UpperName(const char* name);
    bool Has(const char* part) const;
    char text[LEN_CHARSET_NAME + 1];
};

inline bool IsDelimiter(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

} // namespace ov_charset
