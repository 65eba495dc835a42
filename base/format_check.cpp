/*
 * Walks a printf format with one pointer and the caller's kind letters with another, moving the
 * second on by one per accepted conversion. The variadic arguments are read only after a full
 * match.
 */
#include "base/format_check.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The argument kind a conversion letter takes, 0 when it is not allowed.
char KindOf(char conversion) {
    switch (conversion) {
        case 's':
            return 's';
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
            return 'd';
        default:
            return 0;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool FormatTakes(const char* format, const char* kinds) {
    if (!format || !kinds) return false;
    const char* want = kinds;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        // strchr also finds the terminator, so *p is tested first to stop at the end.
        while (*p && strchr("-+ #0", *p))
            ++p;
        while (IsDigit(*p))
            ++p;
        if (*p == '.') {
            ++p;
            while (IsDigit(*p))
                ++p;
        }
        // After a lone trailing % this is the terminator, whose kind 0 returns before ++p could
        // step past the end.
        const char kind = KindOf(*p);
        if (!kind || *want != kind) return false;
        ++want;
    }
    return *want == '\0';
}

int FormatChecked(char* out, size_t size, const char* format, const char* kinds, ...) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!format) return 0;
    if (!FormatTakes(format, kinds)) {
        snprintf(out, size, "%s", format);
        return static_cast<int>(strlen(out));
    }
    va_list args;
    va_start(args, kinds);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    vsnprintf(out, size, format, args);
#pragma GCC diagnostic pop
    va_end(args);
    // vsnprintf returns the untruncated length, so the written one is measured.
    return static_cast<int>(strlen(out));
}
