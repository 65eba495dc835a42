// Small string helpers exported beside the configuration functions.
#include <cctype>
#include <cstring>

#include "ov/etcfile.h"

extern "C" {

// The search stops at the text's terminator even when n is larger.
char* strnchr(const char* s, size_t n, int c) {
    if (!s) return nullptr;
    const char ch = static_cast<char>(c);
    for (size_t i = 0; i < n; ++i) {
        // Tested before the terminator, so searching for '\0' finds the terminator itself.
        if (s[i] == ch) return const_cast<char*>(s + i);
        if (s[i] == '\0') break;
    }
    return nullptr;
}

// Returns how many characters precede the first c and stores the length of the run of c there:
// "ab,,c" with len 5 and ',' gives 2 and a run of 2.
int substrlen(const char* text, int len, int c, int* nr_c) {
    if (nr_c) *nr_c = 0;
    if (!text || len <= 0) return len > 0 ? len : 0;
    const char* first = strnchr(text, static_cast<size_t>(len), c);
    if (!first) return len;
    const int at = static_cast<int>(first - text);
    int run = 1;
    // A found terminator counts as a run of one, since the bytes after it are not part of the
    // text.
    while (at + run < len && text[at + run] == first[0] && first[0] != '\0')
        ++run;
    if (nr_c) *nr_c = run;
    return at;
}

char* strtrimall(char* src) {
    if (!src) return nullptr;
    size_t start = 0;
    while (src[start] && isspace(static_cast<unsigned char>(src[start])))
        ++start;
    size_t end = strlen(src + start) + start;
    while (end > start && isspace(static_cast<unsigned char>(src[end - 1])))
        --end;
    // The ranges may overlap, hence memmove; text of blanks alone becomes empty.
    memmove(src, src + start, end - start);
    src[end - start] = '\0';
    return src;
}

} // extern "C"
