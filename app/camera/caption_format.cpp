#include "app/camera/caption_format.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The number of "%d" in caption, or -1 when it holds any other conversion.
int IntConversions(const char* caption) {
    int count = 0;
    for (const char* p = caption; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
        } else if (p[1] == 'd') {
            ++count;
            ++p;
        } else {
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
    if (IntConversions(caption) != count || count < 0 || count > 2) {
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
