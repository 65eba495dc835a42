// What the typing benchmarks share: the case-blind match their plain
// reference loops use.
#pragma once

#include <cctype>

namespace bench_typing {

// Whether `needle` stands anywhere in `text`, letters compared case-blind.
inline bool ContainsCaseBlind(const char* text, const char* needle) {
    if (!*needle) return true;
    for (; *text; ++text) {
        const char* a = text;
        const char* b = needle;
        while (*a && *b &&
               tolower(static_cast<unsigned char>(*a)) == tolower(static_cast<unsigned char>(*b))) {
            ++a;
            ++b;
        }
        if (!*b) return true;
    }
    return false;
}

} // namespace bench_typing
