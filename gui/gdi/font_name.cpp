// Font-name grammar: field readers and the style letters.
#include "gui/gdi/font_name.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The n-th dash (from 1), or null when it is missing or ends the name.
const char* NthDash(const char* name, int n) {
    // A null name comes back as a missing dash, so the readers built on this lookup report failure
    // and need no null check of their own.
    if (!name) return nullptr;
    const char* p = name;
    for (int i = 0; i < n; ++i) {
        // The first search includes the first character, so a name that opens with a dash has its
        // dash 1 there. Later searches start one past the previous hit; otherwise they would find
        // the same dash again. In "ttf--r" dash 1 is at index 3 and dash 2 at index 4.
        p = strchr(i == 0 ? p : p + 1, '-');
        if (!p) return nullptr;
    }
    return p[1] ? p : nullptr;
}

// The decimal number between the n-th and the next dash; -1 when either dash
// is missing or the field is longer than 15 characters.
int NumberField(const char* name, int n) {
    const char* from = NthDash(name, n);
    const char* to = NthDash(name, n + 1);
    // The closing dash must itself be followed by text, so a height is read only when something
    // comes after the fifth dash.
    if (!from || !to) return -1;
    // Two adjacent dashes give length 0, and atoi then returns 0 rather than -1. Text that does
    // not start with a number also reads as 0.
    const long len = to - from - 1;
    if (len > 15) return -1;
    char digits[16];
    memcpy(digits, from + 1, static_cast<size_t>(len));
    digits[len] = '\0';
    return atoi(digits);
}

// Copies up to the first stop character or max characters; returns the count.
int CopyUntil(const char* from, char stop, int max, char* out) {
    // out needs max + 1 bytes, because the terminator is written even after max characters. Longer
    // text is cut silently; only the returned count lets a caller notice.
    int i = 0;
    while (i < max && from[i] && from[i] != stop) {
        out[i] = from[i];
        ++i;
    }
    out[i] = '\0';
    return i;
}

} // namespace

int FontTypeCode(const char* type) {
    if (!type) return -1;
    char field[LEN_FONT_NAME + 1];
    const int len = CopyUntil(type, '-', LEN_FONT_NAME, field);
    // type[len] is where copying stopped. Anything but the end or a dash means the field was cut,
    // and a cut field must not be compared as if it were whole.
    if (type[len] && type[len] != '-') return -1; // longer than any type name
    struct Entry {
        const char* name;
        int code;
    } const codes[] = {{"rbf", FONT_TYPE_CODE_RBF},
                       {"vbf", FONT_TYPE_CODE_VBF},
                       {"ttf", FONT_TYPE_CODE_TTF},
                       {"t1f", FONT_TYPE_CODE_T1F},
                       {"*", FONT_TYPE_CODE_ALL}};
    for (const Entry& e : codes)
        if (strcasecmp(field, e.name) == 0) return e.code;
    return -1;
}

int CopyFontNameField(const char* at_dash, char* field) {
    field[0] = '\0';
    // The character at the dash is tested before the one after it, so an empty string is never
    // read past its terminator.
    if (!at_dash || !at_dash[0] || !at_dash[1]) return 0;
    return CopyUntil(at_dash + 1, '-', LEN_FONT_NAME, field);
}

int ReadFontNameType(const char* name, char* type) {
    type[0] = '\0';
    const char* dash = NthDash(name, 1);
    if (!dash || dash == name) return -1;
    CopyUntil(name, '-', LEN_FONT_NAME, type);
    return 0;
}

int ReadFontNameFamily(const char* name, char* family) {
    family[0] = '\0';
    const char* dash = NthDash(name, 1);
    // NthDash already ensures that a character follows the dash; a second dash there means an
    // empty family. No closing dash is required, so "ttf-arial" yields "arial".
    if (!dash || dash[1] == '-') return -1;
    CopyFontNameField(dash, family);
    return 0;
}

int ReadFontNameStyleLetters(const char* name, char* letters) {
    const char* dash = NthDash(name, 2);
    if (!dash) return -1;
    for (int i = 0; i < 6; ++i) {
        // Stopping at the terminator keeps a short name from being read past its end. Letters
        // copied before that stay in the buffer without a terminator, so it is usable only when 0
        // is returned.
        if (!dash[1 + i]) return -1;
        letters[i] = dash[1 + i];
    }
    letters[6] = '\0';
    return 0;
}

int ReadFontNameStyle(const char* name) {
    char letters[7];
    if (ReadFontNameStyleLetters(name, letters) != 0) return -1;
    return ParseFontStyle(letters);
}

int ReadFontNameWidth(const char* name) {
    return NumberField(name, 3);
}

int fontGetHeightFromName(const char* name) {
    return NumberField(name, 4);
}

int ReadFontNameCharset(const char* name, char* charset) {
    charset[0] = '\0';
    const char* dash = NthDash(name, 5);
    if (!dash) return -1;
    // Only a comma ends the charset, so dashes inside it survive:
    // "ttf-arial-rrncnn-8-16-ISO8859-1,GB2312" gives "ISO8859-1". An empty first entry counts as
    // failure.
    return CopyUntil(dash + 1, ',', LEN_FONT_NAME, charset) > 0 ? 0 : -1;
}

int ReadFontNameCharsetList(const char* name, char* list) {
    list[0] = '\0';
    const char* dash = NthDash(name, 5);
    if (!dash) return -1;
    // With the terminator as stop character, commas are copied too. A list that is too long is cut
    // at the size limit, possibly in the middle of a charset name.
    CopyUntil(dash + 1, '\0', kCharsetListSize - 1, list);
    return 0;
}

int CountCharsetsInList(const char* list) {
    // Entries are commas plus one, so an empty or null list still counts as 1.
    int count = 1;
    for (const char* p = list; p && *p; ++p)
        if (*p == ',') ++count;
    return count;
}

int ReadCharsetFromList(const char* list, int n, char* charset) {
    charset[0] = '\0';
    if (!list || n < 0) return -1;
    const char* p = list;
    for (int i = 0; i < n; ++i) {
        p = strchr(p, ',');
        if (!p) return -1;
        // Stepping past the comma puts p on the next entry. An empty entry, as in "a,,b" with n =
        // 1, succeeds with an empty charset.
        ++p;
    }
    CopyUntil(p, ',', LEN_FONT_NAME, charset);
    return 0;
}

int ParseFontStyle(const char* letters) {
    if (!letters) return -1;
    // Checking in order stops at the first terminator, and once it passes, the switches below can
    // index all six letters.
    for (int i = 0; i < 6; ++i)
        if (!letters[i]) return -1;
    unsigned int style = 0;

    switch (letters[0]) {
        case 'r':
            break;
        case 'c':
            style |= FS_WEIGHT_BOOK;
            break;
        case 'b':
            style |= FS_WEIGHT_BOLD;
            break;
        case 'k':
            style |= FS_WEIGHT_GREY;
            break;
        case 'd':
            style |= FS_WEIGHT_BOLD_GREY;
            break;
        case 'l':
            style |= FS_WEIGHT_OUTLINE;
            break;
        case 'm':
            style |= FS_WEIGHT_DEMIBOLD;
            break;
        default:
            return -1;
    }
    switch (letters[1]) {
        case 'r':
            break;
        case 'i':
            style |= FS_SLANT_ITALIC;
            break;
        case 'o':
            style |= FS_SLANT_OBLIQUE;
            break;
        case '*':
            style |= FS_SLANT_ALL;
            break;
        default:
            return -1;
    }
    // The third and fourth letters are optional flags: an unknown one adds nothing, whereas an
    // unknown letter in the other four positions rejects the style. Case matters throughout.
    switch (letters[2]) {
        case 'H':
            style |= FS_FLIP_HORZ;
            break;
        case 'V':
            style |= FS_FLIP_VERT;
            break;
        case 'T':
            style |= FS_FLIP_HORZVERT;
            break;
        default:
            break;
    }
    switch (letters[3]) {
        case 'S':
            style |= FS_OTHER_AUTOSCALE;
            break;
        case 'N':
            style |= FS_OTHER_NOCACHE;
            break;
        case 'K':
            style |= FS_OTHER_KERNING;
            break;
        case 'R':
            style |= FS_OTHER_NOCACHE_KERNING;
            break;
        default:
            break;
    }
    switch (letters[4]) {
        case 'u':
            style |= FS_UNDERLINE_LINE;
            break;
        case 'n':
            style &= ~FS_UNDERLINE_MASK;
            break;
        case '*':
            style |= FS_UNDERLINE_MASK;
            break;
        default:
            return -1;
    }
    switch (letters[5]) {
        case 's':
            style |= FS_STRUCKOUT_LINE;
            break;
        case 'n':
            style &= ~FS_STRUCKOUT_MASK;
            break;
        case '*':
            style |= FS_STRUCKOUT_MASK;
            break;
        default:
            return -1;
    }
    // Zero is a valid style: "rrnnnn" sets no bits. Callers must compare with -1 instead of
    // testing for zero.
    return static_cast<int>(style);
}
