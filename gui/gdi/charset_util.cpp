// Two small helpers kept with the character sets: a last-match search for the
// configuration readers and a chunked file read for the input-method tables.
#include "ov/charset.h"

#include <cstring>

extern "C" const char* SkipPastLastMatch(const char* text, const char* pattern) {
    if (!text || !pattern || !*pattern) return text;
    const size_t n = strlen(pattern);
    const char* result = text;
    for (const char* hit = strstr(text, pattern); hit; hit = strstr(hit + 1, pattern))
        result = hit + n;
    return result;
}

extern "C" size_t ReadFileInChunks(void* buffer, size_t size, FILE* fp, size_t length) {
    constexpr size_t kChunk = 1024;
    if (!buffer || !fp || size == 0) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const size_t want = length - done < kChunk ? length - done : kChunk;
        const size_t got = fread(out + done, 1, want, fp);
        done += got;
        if (got < want) break;
    }
    return done / size;
}
