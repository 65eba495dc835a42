// The BMP writer, the toolkit's only image writer: 4- and 8-bit pictures keep
// their palette, every other depth is written as 24-bit blue, green, red.
#include <cstdlib>
#include <cstring>

#include "gui/gdi/image_codecs.h"
#include "base/display_model.h"

namespace {

// The GetPlatformKind value for which 16-bit pixels are read as 5-5-5 instead of 5-6-5.
constexpr int kPlatformKind555 = 2;

// Advances the caller's pointer, so consecutive calls lay the header fields out one after another.
void Put16(uint8_t*& p, uint32_t v) {
    *p++ = uint8_t(v);
    *p++ = uint8_t(v >> 8);
}
void Put32(uint8_t*& p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// BMP rows are padded to a multiple of four bytes: 15 becomes 16, and 16 stays.
uint32_t RowSize(uint64_t bytes) {
    return uint32_t((bytes + 3) & ~uint64_t(3));
}

// The bytes of one source pixel that true-colour rows are read in.
int SourceBytes(int depth) {
    // Rounds up to whole bytes, so depth 15 takes 2 like depth 16.
    return (depth + 7) / 8;
}

void ConvertPixel(uint32_t v, int depth, uint8_t* bgr) {
    int r, g, b;
    const bool is555 = depth == 15 || (depth == 16 && GetPlatformKind() == kPlatformKind555);
    if (is555) {
        // The freed low bits are filled with ones, so a full 31 becomes 255; a 0 becomes 7.
        r = ((v >> 10) & 31) << 3 | 7;
        g = ((v >> 5) & 31) << 3 | 7;
        b = (v & 31) << 3 | 7;
    } else if (depth == 16) {
        r = ((v >> 11) & 31) << 3 | 7;
        g = ((v >> 5) & 63) << 2 | 3;
        b = (v & 31) << 3 | 7;
    } else {
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
    }
    bgr[0] = uint8_t(b);
    bgr[1] = uint8_t(g);
    bgr[2] = uint8_t(r);
}

// Expects out to be zeroed, because 4-bit pixels are merged in with OR and the padding is not
// written.
void ConvertRow(const MyBitmap* my, const uint8_t* src, uint8_t* out) {
    const uint32_t w = my->width;
    if (my->depth == 4) {
        for (uint32_t x = 0; x < w; ++x) {
            // The source has one index per byte, and the file packs two, the left one in the high
            // half. Indexes 1, 2, 3 become 0x12, 0x30.
            const uint8_t v = src[x] & 0x0F;
            out[x / 2] |= x % 2 ? v : uint8_t(v << 4);
        }
        return;
    }
    if (my->depth == 8) {
        memcpy(out, src, w);
        return;
    }
    const int bytes = SourceBytes(my->depth);
    for (uint32_t x = 0; x < w; ++x, src += bytes) {
        uint32_t v = 0;
        for (int k = 0; k < bytes && k < 4; ++k)
            v |= uint32_t(src[k]) << (8 * k);
        ConvertPixel(v, my->depth, out + 3 * x);
    }
}

} // namespace

int BmpSave(RWStream* s, MyBitmap* my, PaletteEntry* palette) {
    const uint32_t w = my->width;
    // A zero or negative height becomes 0 and is refused below.
    const uint32_t h = my->height > 0 ? uint32_t(my->height) : 0;
    int bits = 24;
    uint32_t colors = 0;
    uint32_t row = RowSize(3 * uint64_t(w));
    uint64_t sourceRow = uint64_t(w) * SourceBytes(my->depth);
    if (my->depth == 4) {
        bits = 4;
        colors = 16;
        // Two pixels share a byte and an odd last one takes its own: width 5 needs 3 bytes, padded
        // to 4.
        row = RowSize((uint64_t(w) + 1) / 2);
        sourceRow = w; // one index per byte
    } else if (my->depth == 8) {
        bits = 8;
        colors = 256;
        row = RowSize(w);
        sourceRow = w;
    }
    // Rows the source does not hold in full (packed 1- and 4-bit bitmaps,
    // a pitch that is too small) would be read past their end.
    if (!my->bits || w == 0 || h == 0 || sourceRow > my->pitch) return IMAGE_ERR_ARGS;
    const uint64_t imageSize = uint64_t(row) * h;
    // 14 bytes of file header and 40 of info header, then 4 per palette entry. An 8-bit file's
    // pixels start at 54 + 1024 = 1078.
    const uint32_t dataOffset = 54 + 4 * colors;
    // The file size and offset fields have 32 bits.
    if (imageSize + dataOffset > UINT32_MAX) return IMAGE_ERR_ARGS;

    // Allocated before the first write, so running out of memory leaves the stream untouched.
    auto* out = static_cast<uint8_t*>(malloc(row));
    if (!out) return IMAGE_ERR_MEMORY;
    uint8_t header[54];
    uint8_t* p = header;
    Put16(p, 0x4D42);
    Put32(p, uint32_t(dataOffset + imageSize));
    Put16(p, 0);
    Put16(p, 0);
    Put32(p, dataOffset);
    Put32(p, 40);
    Put32(p, w);
    // A positive height in a BMP means that the bottom row is stored first, which the row loop
    // below must match.
    Put32(p, h);
    Put16(p, 1);
    Put16(p, uint32_t(bits));
    Put32(p, 0);
    Put32(p, uint32_t(imageSize));
    Put32(p, 0);
    Put32(p, 0);
    Put32(p, colors);
    Put32(p, colors);
    s->write(s, header, 1, sizeof header);
    for (uint32_t i = 0; i < colors; ++i) {
        // Without a palette, the entries are still written, as zeros, because dataOffset counts
        // them.
        const PaletteEntry c = palette ? palette[i] : PaletteEntry{};
        const uint8_t entry[4] = {c.b, c.g, c.r, 0};
        s->write(s, entry, 1, 4);
    }
    // Testing before decrementing lets the unsigned counter stop at 0: for h = 3, it visits rows
    // 2, 1, 0.
    for (uint32_t y = h; y-- > 0;) {
        memset(out, 0, row);
        ConvertRow(my, my->bits + size_t(y) * my->pitch, out);
        s->write(s, out, 1, row);
    }
    free(out);
    return 0;
}
