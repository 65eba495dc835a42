// Pixel formats and the mappings between colours, pixels and palettes.
#include "ov/pixelformat.h"

#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/display_model.h"
#include "ov/video.h"

namespace {

// Builds pixel formats from a depth and channel masks, and converts between colours, pixel values
// and palette indexes. A format either owns a palette, and pixels are indexes found by nearest
// match or 3-3-2 packing, or describes each channel by mask, shift and loss, where loss is 8 minus
// the field's width. The palette mappers build on the same two helpers, nearest match and field
// packing, to make lookup tables on the heap that the caller must free.
void ReportOutOfMemory() {
    fputs("Out of memory\n", stderr);
}

// The zeroed entries start as black. If the colour array cannot be allocated, the half-built
// palette is released, so the caller gets a whole palette or null.
Palette* AllocPalette(int count) {
    auto* palette = static_cast<Palette*>(calloc(1, sizeof(Palette)));
    if (!palette) return nullptr;
    palette->colors = static_cast<PaletteEntry*>(calloc(count, sizeof(PaletteEntry)));
    if (!palette->colors) {
        free(palette);
        return nullptr;
    }
    palette->count = count;
    return palette;
}

// Shift and loss of one field; false for a field wider than 8 bits, which no
// channel arithmetic here can carry.
bool DeriveField(uint32_t mask, uint8_t* shift, uint8_t* loss) {
    // A loss of 8 shifts every bit out of an 8-bit value, so an absent channel packs to 0 without
    // a special case.
    if (mask == 0) {
        *shift = 0;
        *loss = 8;
        return true;
    }
    // For the mask 0x07E0 the shift is 5 and the width 6, giving a loss of 2. Only the lowest
    // unbroken run of ones is counted.
    const int s = std::countr_zero(mask);
    const int width = std::countr_one(mask >> s);
    if (width > 8) return false;
    *shift = static_cast<uint8_t>(s);
    *loss = static_cast<uint8_t>(8 - width);
    return true;
}

uint32_t FieldBits(uint8_t value, uint8_t loss, uint8_t shift) {
    return (static_cast<uint32_t>(value) >> loss) << shift;
}

// The widened component: the field's value moved up by its loss, with no bit
// replication for values that fit the field.
uint8_t WidenField(uint32_t pixel, uint32_t mask, uint8_t shift, uint8_t loss) {
    // A full 5-bit field, 31 with loss 3, therefore reads as 248 and not 255.
    const uint32_t v = (pixel & mask) >> shift;
    return static_cast<uint8_t>((v << loss) + (v >> (8 - loss)));
}

uint32_t Distance(const PaletteEntry& e, uint8_t r, uint8_t g, uint8_t b) {
    const int dr = int(e.r) - r, dg = int(e.g) - g, db = int(e.b) - b;
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

} // namespace

PixelFormat* AllocPixelFormat(int depth, uint32_t r_mask, uint32_t g_mask, uint32_t b_mask,
                              uint32_t a_mask) {
    // The depth is stored in one byte, so larger values are refused instead of being cut.
    if (depth < 0 || depth > UINT8_MAX) return nullptr;
    auto* f = static_cast<PixelFormat*>(calloc(1, sizeof(PixelFormat)));
    if (!f) {
        ReportOutOfMemory();
        return nullptr;
    }
    f->alpha = 255;
    f->bits_per_pixel = static_cast<uint8_t>(depth);
    // Rounded up to whole bytes: a depth of 15 takes 2.
    f->bytes_per_pixel = static_cast<uint8_t>((depth + 7) / 8);

    // These depths get a palette of 2, 16 or 256 entries, and the masks passed in are ignored.
    if (depth == 1 || depth == 4 || depth == 8) {
        f->palette = AllocPalette(1 << depth);
        if (!f->palette) {
            free(f);
            ReportOutOfMemory();
            return nullptr;
        }
        // With one bit per pixel, index 0 is white and 1 is black; the other depths start all
        // black.
        if (depth == 1) {
            f->palette->colors[0] = PaletteEntry{255, 255, 255, 0};
            f->palette->colors[1] = PaletteEntry{0, 0, 0, 0};
        }
        f->r_loss = f->g_loss = f->b_loss = f->a_loss = 8;
        return f;
    }

    // No palette exists on this path, so freeing the format alone releases everything.
    if (!DeriveField(r_mask, &f->r_shift, &f->r_loss) ||
        !DeriveField(g_mask, &f->g_shift, &f->g_loss) ||
        !DeriveField(b_mask, &f->b_shift, &f->b_loss) ||
        !DeriveField(a_mask, &f->a_shift, &f->a_loss)) {
        free(f);
        return nullptr;
    }
    f->r_mask = r_mask;
    f->g_mask = g_mask;
    f->b_mask = b_mask;
    f->a_mask = a_mask;

    // With no colour masks given, a default layout is made: blue lowest, then green, then red. Red
    // and blue get a third of the bits each and green takes the remainder. Depth 16 gives c = 5
    // and a green loss of 10 - 16 + 8 = 2, hence the masks 0xF800, 0x07E0 and 0x001F.
    if (depth > 8 && r_mask == 0 && g_mask == 0 && b_mask == 0) {
        // Channels hold at most 8 bits, so only 24 bits are shared out even at depth 32.
        const int d = depth < 24 ? depth : 24;
        const int c = d / 3;
        f->b_mask = 0xFFu >> (8 - c);
        f->b_shift = 0;
        f->g_shift = static_cast<uint8_t>(c);
        f->g_loss = static_cast<uint8_t>(2 * c - d + 8);
        f->g_mask = (0xFFu >> f->g_loss) << c;
        f->r_shift = static_cast<uint8_t>(d - c);
        f->r_mask = f->b_mask << (d - c);
        f->r_loss = f->b_loss = static_cast<uint8_t>(8 - c);
    }
    return f;
}

// The palette goes with its format, so pointers to it or its colours must not be used afterwards.
void FreePixelFormat(PixelFormat* format) {
    if (!format) return;
    if (format->palette) {
        free(format->palette->colors);
        free(format->palette);
    }
    free(format);
}

// A 3-3-2 palette needs no search, as the index is the packed colour: (255, 128, 64) gives 0xE0 |
// 0x10 | 0x01 = 0xF1. Formats with fields get all their alpha bits set, making the pixel opaque.
uint32_t MapRGBColor(const PixelFormat* f, uint8_t r, uint8_t g, uint8_t b) {
    if (f->palette) {
        if (f->palette_is_332)
            return f->bits_per_pixel == 8 ? (r & 0xE0u) | ((g >> 5u) << 2) | (b >> 6u) : 0;
        return FindNearestColor(f->palette, r, g, b);
    }
    return FieldBits(r, f->r_loss, f->r_shift) | FieldBits(g, f->g_loss, f->g_shift) |
           FieldBits(b, f->b_loss, f->b_shift) | f->a_mask;
}

uint32_t MapRGBAColor(const PixelFormat* f, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Palette pixels carry no alpha, so a is dropped here.
    if (f->palette) return MapRGBColor(f, r, g, b);
    return FieldBits(r, f->r_loss, f->r_shift) | FieldBits(g, f->g_loss, f->g_shift) |
           FieldBits(b, f->b_loss, f->b_shift) | (FieldBits(a, f->a_loss, f->a_shift) & f->a_mask);
}

void GetRGBFromPixel(uint32_t pixel, const PixelFormat* f, uint8_t* r, uint8_t* g, uint8_t* b) {
    uint8_t a;
    GetRGBAFromPixel(pixel, f, r, g, b, &a);
}

void GetRGBAFromPixel(uint32_t pixel, const PixelFormat* f, uint8_t* r, uint8_t* g, uint8_t* b,
                      uint8_t* a) {
    if (f->palette) {
        // An index past the palette reads as black rather than past the array.
        const bool inside = pixel < static_cast<uint32_t>(f->palette->count);
        const PaletteEntry e = inside ? f->palette->colors[pixel] : PaletteEntry{0, 0, 0, 0};
        *r = e.r;
        *g = e.g;
        *b = e.b;
        *a = 255;
        return;
    }
    *r = WidenField(pixel, f->r_mask, f->r_shift, f->r_loss);
    *g = WidenField(pixel, f->g_mask, f->g_shift, f->g_loss);
    *b = WidenField(pixel, f->b_mask, f->b_shift, f->b_loss);
    *a = f->a_mask ? WidenField(pixel, f->a_mask, f->a_shift, f->a_loss) : 255;
}

// Each channel is first scaled from 0..255 to 16..235, then weighted in ten-thousandths. Adding
// 5000 rounds to nearest, and 1285000 is the chroma centre 128 plus that same half. White gives
// 235, 128, 128 and black 16, 128, 128.
void RGBToYUV(uint8_t r, uint8_t g, uint8_t b, uint8_t* y, uint8_t* u, uint8_t* v) {
    const int rs = 219 * r / 255 + 16;
    const int gs = 219 * g / 255 + 16;
    const int bs = 219 * b / 255 + 16;
    *y = static_cast<uint8_t>((2991 * rs + 5849 * gs + 1159 * bs + 5000) / 10000);
    *u = static_cast<uint8_t>((5097 * bs - 3373 * gs - 1725 * rs + 1285000) / 10000);
    *v = static_cast<uint8_t>((5097 * rs - 4254 * gs - 843 * bs + 1285000) / 10000);
}

// Compares squared distances over the three colour channels. The strict comparison keeps the
// lowest index among equals, and an empty palette yields 0. The result is one byte, so it can only
// name the first 256 entries.
uint8_t FindNearestColor(const Palette* palette, uint8_t r, uint8_t g, uint8_t b) {
    int best = 0;
    uint32_t bestDistance = UINT32_MAX;
    for (int i = 0; i < palette->count; ++i) {
        const uint32_t d = Distance(palette->colors[i], r, g, b);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

// Repeats each field's bits downwards so that the largest value becomes 255. Index 0xB6 has red 5,
// green 5 and blue 2, which widen to 182, 182 and 170.
void Fill332Palette(PaletteEntry* colors) {
    for (int i = 0; i < 256; ++i) {
        const int r = i & 0xE0;
        const int g = (i & 0x1C) << 3;
        const int b = (i & 3) | (i & 3) << 2;
        colors[i].r = static_cast<uint8_t>(r | r >> 3 | r >> 6);
        colors[i].g = static_cast<uint8_t>(g | g >> 3 | g >> 6);
        colors[i].b = static_cast<uint8_t>(b | b << 4);
    }
}

// A null result has two meanings, told apart by identical: 1 means the indexes can be used
// unchanged, 0 means memory ran out. Passing a null identical skips the comparison and always
// builds a map.
uint8_t* MapPaletteToPalette(const Palette* src, const Palette* dst, int* identical) {
    const size_t count = static_cast<size_t>(src->count > 0 ? src->count : 0);
    if (identical && dst->count >= src->count &&
        memcmp(src->colors, dst->colors, count * sizeof(PaletteEntry)) == 0) {
        *identical = 1;
        return nullptr;
    }
    if (identical) *identical = 0;
    // At least one byte is requested, so an empty source does not look like a failed allocation.
    auto* map = static_cast<uint8_t*>(malloc(count ? count : 1));
    if (!map) {
        ReportOutOfMemory();
        return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
        const PaletteEntry& e = src->colors[i];
        map[i] = FindNearestColor(dst, e.r, e.g, e.b);
    }
    return map;
}

uint8_t* MapPaletteToPixels(const Palette* src, const PixelFormat* dst) {
    const size_t count = static_cast<size_t>(src->count > 0 ? src->count : 0);
    const int bpp = dst->bytes_per_pixel;
    // Three-byte pixels are spaced 4 bytes apart in the table, so readers must step by 4; the last
    // byte stays zero.
    const size_t cell = bpp == 3 ? 4 : (bpp > 0 ? bpp : 1);
    auto* table = static_cast<uint8_t*>(calloc(count ? count : 1, cell));
    if (!table) {
        ReportOutOfMemory();
        return nullptr;
    }
    // Palette colours become fully opaque where the target has an alpha field.
    const uint8_t alpha = dst->a_mask ? 255 : 0;
    const bool markKey = bpp == 2 && GetPlatformKind() == 2;
    for (size_t i = 0; i < count; ++i) {
        const PaletteEntry& e = src->colors[i];
        uint32_t v =
            FieldBits(e.r, dst->r_loss, dst->r_shift) | FieldBits(e.g, dst->g_loss, dst->g_shift) |
            FieldBits(e.b, dst->b_loss, dst->b_shift) | FieldBits(alpha, dst->a_loss, dst->a_shift);
        // A colour whose low 15 bits equal the key's gets the top bit set, so that it stays
        // distinct from the key colour.
        if (markKey && (v & 0x7FFF) == (SysPixelIndex[0] & 0x7FFF)) v |= 0x8000;
        uint8_t* out = table + i * cell;
        if (bpp == 1) {
            out[0] = static_cast<uint8_t>(v);
        } else if (bpp == 2) {
            // Narrowed first so that the copy takes the low 16 bits whatever the byte order.
            const uint16_t w = static_cast<uint16_t>(v);
            memcpy(out, &w, 2);
        } else if (bpp == 3) {
            out[0] = static_cast<uint8_t>(v);
            out[1] = static_cast<uint8_t>(v >> 8);
            out[2] = static_cast<uint8_t>(v >> 16);
        } else {
            memcpy(out, &v, 4);
        }
    }
    return table;
}

uint8_t* Map332ToPalette(const Palette* dst, int* identical) {
    PaletteEntry cube[256] = {};
    Fill332Palette(cube);
    // Borrows the stack array only for this call; the returned map holds indexes and no pointer
    // into it. Null and identical mean the same as in MapPaletteToPalette.
    const Palette cubePalette{256, cube};
    return MapPaletteToPalette(&cubePalette, dst, identical);
}
