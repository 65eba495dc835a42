/*
 * Fills numbers or one string into a caption after counting its conversions. Both formatters rely
 * on Conversions, and a caption that doesn't match is printed through "%s", so its percent signs
 * are not read as a format.
 */
#include "app/camera/caption_format.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The number of conversions of kind ('d', 's') in caption, or -1 when it
// holds any other conversion.
int Conversions(const char* caption, char kind) {
    int count = 0;
    for (const char* p = caption; *p; ++p) {
        if (*p != '%') continue;
        // Both signs are skipped together, so "%%d" counts as no conversion.
        if (p[1] == '%') {
            ++p;
        } else if (p[1] == kind) {
            ++count;
            ++p;
        } else {
            // Widths and length modifiers end here too, as in "%02d" or "%ld", and so does a lone
            // percent sign at the end.
            return -1;
        }
    }
    return count;
}

} // namespace

void format_caption_numbers(char* out, size_t size, const char* caption, const int* values,
                            int count) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!caption) return;
    // Conversions can return -1, which a count of -1 would equal; the range test stops that before
    // values is read.
    if (Conversions(caption, 'd') != count || count < 0 || count > 2) {
        snprintf(out, size, "%s", caption);
        return;
    }
    // The caption is a format of exactly count integers.
#if defined(__clang__) || defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    if (count == 0)
        snprintf(out, size, caption, 0);
    else if (count == 1)
        snprintf(out, size, caption, values[0]);
    else
        snprintf(out, size, caption, values[0], values[1]);
#if defined(__clang__) || defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

void format_caption_text(char* out, size_t size, const char* caption, const char* text) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!caption) return;
    if (Conversions(caption, 's') != 1) {
        snprintf(out, size, "%s", caption);
        return;
    }
#if defined(__clang__) || defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    snprintf(out, size, caption, text ? text : "");
#if defined(__clang__) || defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}
