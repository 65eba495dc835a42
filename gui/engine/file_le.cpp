// Little-endian readers of the icon and cursor loaders.
#include "ov/pixelformat.h"

uint16_t ReadFileLE16(FILE* stream) {
    unsigned char b[2] = {0, 0};
    const size_t got = fread(b, 1, 2, stream); // a short read leaves the rest 0
    (void)got;
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t ReadFileLE32(FILE* stream) {
    unsigned char b[4] = {0, 0, 0, 0};
    const size_t got = fread(b, 1, 4, stream); // a short read leaves the rest 0
    (void)got;
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
