// Lookup of the character sets by name and of the label converters by code.
#include "gui/gdi/charset_internal.h"

#include <cctype>
#include <cstring>

namespace ov_charset {

// Resolves a character-set name to its record and a charset code to its label converter.
// FindCharsetOperations wants the exact record name in either letter case, while
// MatchCharsetOperations lets each record's own name test decide, in the order of
// CharsetSearchOrder. UpperName supplies the upper-cased copy for both, cut at LEN_CHARSET_NAME
// characters and empty for a null name.
UpperName::UpperName(const char* name) {
    int i = 0;
    for (; name && name[i] && i < LEN_CHARSET_NAME; ++i)
        text[i] = static_cast<char>(toupper(static_cast<unsigned char>(name[i])));
    text[i] = '\0';
}

bool UpperName::Has(const char* part) const {
    return strstr(text, part) != nullptr;
}

} // namespace ov_charset

using namespace ov_charset;

namespace {

CharsetConverter Converter(const CharsetOperations& ops, int code) {
    return {ops.char_count,     ops.bytes_per_char, ops.max_char_bytes, code,
            ops.first_char_len, ops.to_unicode,     ops.from_unicode};
}

// Each entry copies fields out of a record at start-up. The records are constinit, so they are
// ready before that copy, whatever order the source files are initialised in.
const CharsetConverter kConverters[] = {
    Converter(kUsAscii, CHARSET_CODE_US_ASCII),
    Converter(kIso8859_1, CHARSET_CODE_ISO8859_1),
    Converter(kIso8859_3, CHARSET_CODE_ISO8859_3),
    Converter(kIso8859_6, CHARSET_CODE_ISO8859_6),
    Converter(kIso8859_8, CHARSET_CODE_ISO8859_8),
    Converter(kIso8859_10, CHARSET_CODE_ISO8859_10),
    Converter(kIso8859_13, CHARSET_CODE_ISO8859_13),
    Converter(kIso8859_14, CHARSET_CODE_ISO8859_14),
    Converter(kIso8859_15, CHARSET_CODE_ISO8859_15),
    Converter(kIso8859_16, CHARSET_CODE_ISO8859_16),
    Converter(kGb2312, CHARSET_CODE_GB2312_0),
};

} // namespace

extern "C" {

// Name tests look for substrings, so longer names come first: "ISO8859-15" also contains "8859-1"
// and would match kIso8859_1 if that stood earlier. A missing entry would leave a null pointer
// that both name lookups dereference.
const CharsetOperations* const CharsetSearchOrder[NR_CHARSETS] = {
    &kUsAscii,   &kIso8859_16, &kIso8859_15, &kIso8859_14, &kIso8859_13, &kIso8859_10, &kIso8859_8,
    &kIso8859_6, &kIso8859_3,  &kIso8859_1,  &kGb18030,    &kGbk,        &kGb2312,     &kUtf8,
};

const CharsetOperations* FindCharsetOperations(const char* name) {
    if (!name) return nullptr;
    const UpperName upper(name);
    for (const CharsetOperations* ops : CharsetSearchOrder)
        if (strcmp(ops->name, upper.text) == 0) return ops;
    return nullptr;
}

const CharsetOperations* MatchCharsetOperations(const char* name) {
    if (!name) return nullptr;
    for (const CharsetOperations* ops : CharsetSearchOrder)
        if (ops->name_test(name) == 0) return ops;
    return nullptr;
}

const CharsetConverter* FindCharsetConverter(int charset_code) {
    for (const CharsetConverter& conv : kConverters)
        if (conv.charset_code == charset_code) return &conv;
    return nullptr;
}

} // extern "C"
