// Reading run records: the walkers shared by the run-length blits and decoders.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

inline uint32_t ReadLE16(const uint8_t* p) {
    return p[0] | uint32_t(p[1]) << 8;
}

inline uint32_t ReadLE32(const uint8_t* p) {
    return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A record header: skip and run counts of one byte or one 16-bit word each.
struct RunHeader {
    uint32_t skip, run;
};

inline RunHeader ReadRunHeader(const uint8_t* p, int countBytes) {
    if (countBytes == 1) return RunHeader{p[0], p[1]};
    return RunHeader{ReadLE16(p), ReadLE16(p + 2)};
}

// The end of the data: a record of skip 0 and run 0 where a row begins.
inline bool AtEndRecord(const uint8_t* p, int countBytes) {
    const RunHeader h = ReadRunHeader(p, countBytes);
    return h.skip == 0 && h.run == 0;
}

// Walks the records of one section of a row (their skips and runs add up to
// width) and hands every part of a run inside the columns [x0, x1) to
// draw(column - x0, first pixel, count). Returns the address after the section.
template <typename Draw>
const uint8_t* WalkRow(const uint8_t* p, int countBytes, int pixelBytes, int width, int x0, int x1,
                       Draw&& draw) {
    int x = 0;
    while (x < width) {
        const RunHeader h = ReadRunHeader(p, countBytes);
        p += 2 * countBytes;
        if (h.skip == 0 && h.run == 0) break; // never written inside a row
        x += int(h.skip);
        const int run = int(h.run);
        const int from = std::max(x, x0), to = std::min(x + run, x1);
        if (from < to) draw(from - x0, p + ptrdiff_t(from - x) * pixelBytes, to - from);
        x += run;
        p += ptrdiff_t(run) * pixelBytes;
    }
    return p;
}

} // namespace engine
