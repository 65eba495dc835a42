// Turning decoded pictures (MyBitmap) into bitmaps of a DC's format: the
// header conversion with transparency and alpha, and the row expanders of
// each source depth.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/pixel_memory.h"
#include "gui/gdi/bitmap_internal.h"

// Used for 4-bit pictures that come without a palette; the pixel's value is the index.
const PaletteEntry kDefaultPalette16[16] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},   {0, 128, 0, 0},   {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},   {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
};

namespace {

// Channel masks in the order in which AllocPixelFormat takes them.
struct AlphaMasks {
    uint32_t r, g, b, a;
};

// Masks of per-pixel-alpha bitmaps on surfaces without an alpha mask.
AlphaMasks AlphaMasksForDepth(int depth) {
    // InitBitmapPixelFormat spells out the same masks, so a change to one has to be made in both
    // for alpha bitmaps to keep one layout.
    switch (depth) {
        case 32:
            return {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
        case 24:
            return {0xFC0000, 0x03F000, 0x000FC0, 0x00003F};
        case 16:
            return {0xF000, 0x0F00, 0x00F0, 0x000F};
        default:
            return {0, 0, 0, 0};
    }
}

// Gives null for a bad handle or a DC without a surface; the row expanders then return without
// writing.
const PixelFormat* FormatOf(HDC dc) {
    const DeviceContext* d = DCFromHandle(dc);
    return d && d->surface ? d->surface->format : nullptr;
}

// Pixels of 1 to 4 bytes little-endian; 1- and 4-bit surfaces get packed
// rows (first pixel in the high bits), so a row never runs past its pitch.
class RowWriter {
  public:
    // Keeps only the row pointer and the two sizes. The row stays the caller's and must be long
    // enough for every x passed to Put.
    RowWriter(uint8_t* row, const PixelFormat* f)
        : row_(row), bits_(f->bits_per_pixel), bytes_(f->bytes_per_pixel) {}
    void Put(int x, uint32_t v) {
        if (bits_ == 1) {
            // Pixel 10 is bit 0x20 of byte 1. The other seven bits of the byte are kept, so pixels
            // can be set one at a time.
            const uint8_t bit = uint8_t(0x80 >> (x % 8));
            row_[x / 8] = (v & 1) ? (row_[x / 8] | bit) : (row_[x / 8] & ~bit);
        } else if (bits_ == 4) {
            uint8_t& b = row_[x / 2];
            // Odd pixels go to the low half of the byte and even ones to the high half, each
            // keeping its neighbour. Pixel 5 is the low half of byte 2.
            b = x % 2 ? uint8_t((b & 0xF0) | (v & 0x0F)) : uint8_t((b & 0x0F) | (v & 0x0F) << 4);
        } else if (bytes_ == 4 && std::endian::native == std::endian::little) {
            memcpy(row_ + size_t(x) * 4, &v, 4); // the usual screen pixel, one store
        } else {
            WritePixelBytes(row_ + size_t(x) * bytes_, bytes_, v);
        }
    }

  private:
    uint8_t* row_;
    int bits_;
    int bytes_;
};

// Bottom-up pictures are flipped within the block of rows passed in: with rows = 10, row 0 reads
// source row 9. The offset is computed as ptrdiff_t, so a large picture doesn't overflow an int.
const uint8_t* SourceRow(const uint8_t* src, int srcPitch, int row, int rows, uint32_t flags) {
    const int r = (flags & IMAGE_BOTTOM_UP) ? rows - 1 - row : row;
    return src + ptrdiff_t(r) * srcPitch;
}

uint32_t MapEntry(const PixelFormat* f, const PaletteEntry& c) {
    return MapRGBColor(f, c.r, c.g, c.b);
}

// The colour key from the picture's transparent palette index or colour.
void SetColorKey(const PixelFormat* f, Bitmap* bitmap, const MyBitmap* my, PaletteEntry* palette) {
    PaletteEntry c{};
    if (palette && my->depth <= 8) {
        // An index outside the palette names no colour: no key.
        if (my->transparent >= IMAGE_PALETTE_SIZE) return;
        c = palette[my->transparent];
        PaletteEntry unique;
        // When another entry maps to the same pixel, the transparent entry itself is replaced. The
        // palette is changed in place so that the later row expansion writes the same pixel that
        // the key holds.
        if (PickUniqueTransparentColor(f, my, palette, &unique)) {
            palette[my->transparent] = unique;
            c = unique;
        }
    } else {
        // The colour is packed with its first byte lowest. For 0x332211 the bytes are 0x11, 0x22
        // and 0x33; in BGR order red is 0x33 and blue 0x11, otherwise the reverse.
        const uint32_t t = my->transparent;
        const uint8_t b0 = uint8_t(t), b1 = uint8_t(t >> 8), b2 = uint8_t(t >> 16);
        const bool bgr = (my->flags & IMAGE_BYTE_ORDER_MASK) == IMAGE_BGR;
        c = bgr ? PaletteEntry{b2, b1, b0, 0} : PaletteEntry{b0, b1, b2, 0};
    }
    bitmap->type |= BITMAP_COLOR_KEY;
    bitmap->color_key = MapEntry(f, c);
}

} // namespace

// Looks for a colour whose pixel no palette entry uses. It returns 1 with the colour stored only
// when the transparent entry shares its pixel and a free one was found; otherwise it returns 0 and
// leaves the output alone.
int PickUniqueTransparentColor(const PixelFormat* f, const MyBitmap* my,
                               const PaletteEntry* palette, PaletteEntry* color) {
    if (!(my->flags & IMAGE_TRANSPARENT) || my->depth < 2 || my->depth > 8 || !palette) return 0;
    const uint32_t n = 1u << my->depth;
    if (my->transparent >= n) return 0;
    uint32_t pixels[IMAGE_PALETTE_SIZE];
    for (uint32_t i = 0; i < n; ++i)
        pixels[i] = MapEntry(f, palette[i]);
    // Pixels are compared, not palette colours, because different colours can become one pixel.
    // With five bits of red, the values 0 and 7 both lose their low three bits and become 0.
    const uint32_t key = pixels[my->transparent];
    bool shared = false;
    for (uint32_t i = 0; i < n && !shared; ++i)
        shared = i != my->transparent && pixels[i] == key;
    if (!shared) return 0;
    // This reseeds the rand() sequence of the whole process, and the colour picked can differ from
    // one run to the next.
    srand(unsigned(time(nullptr)));
    // The number of tries is limited because a surface with few pixel values may have none free.
    // The caller then keeps the original colour.
    for (int attempt = 0; attempt < 256; ++attempt) {
        const PaletteEntry c{uint8_t(rand() & 0xFF), uint8_t(rand() & 0xFF), uint8_t(rand() & 0xFF),
                             0};
        const uint32_t p = MapEntry(f, c);
        if (std::find(pixels, pixels + n, p) == pixels + n) {
            *color = c;
            return 1;
        }
    }
    return 0;
}

// Fills the bitmap's header from the picture and allocates its pixels, but writes none of them.
// With `whole` at 0 the buffer holds a single row, although the height is still that of the full
// picture. The palette passed in may be changed by SetColorKey, so callers that need theirs intact
// pass a copy.
int ConvertMyBitmapToBitmap(HDC dc, Bitmap* bitmap, const MyBitmap* my, PaletteEntry* palette,
                            int whole) {
    const DeviceContext* d = DCFromHandle(dc);
    if (!d || !d->surface || !bitmap || !my) return IMAGE_ERR_ARGS;
    const PixelFormat* f = d->surface->format;
    bitmap->bits_per_pixel = f->bits_per_pixel;
    bitmap->bytes_per_pixel = f->bytes_per_pixel;
    bitmap->alpha_format = nullptr;
    bitmap->yuv_buffer = bitmap->u_plane = bitmap->v_plane = nullptr;
    bitmap->bits = nullptr;
    // An unusable size is reported with the memory error code, the same as a size that
    // ComputeBoxSize can't give.
    if (my->width == 0 || my->width > INT32_MAX || my->height <= 0) return IMAGE_ERR_MEMORY;
    uint32_t pitch = 0;
    const uint32_t size = ComputeBoxSize(d->surface, int(my->width), my->height, &pitch);
    if (!size) return IMAGE_ERR_MEMORY;
    // The buffer is later released with free(), here on failure and in UnloadBitmap, so the
    // allocator must return memory that free() accepts.
    bitmap->bits = static_cast<uint8_t*>(AllocatePixelMemory(whole ? size : pitch));
    if (!bitmap->bits) return IMAGE_ERR_MEMORY;
    bitmap->width = my->width;
    bitmap->height = uint32_t(my->height);
    bitmap->pitch = pitch;
    // The type must be reset before the steps below, which each add their own flags to it.
    bitmap->type = 0;
    bitmap->color_key = 0;
    if (my->flags & IMAGE_TRANSPARENT) SetColorKey(f, bitmap, my, palette);
    bitmap->alpha = 0;
    if (my->flags & IMAGE_ALPHA) {
        bitmap->type |= BITMAP_ALPHA;
        bitmap->alpha = my->alpha;
    }
    // Only 32-bit pictures carry a fourth byte for each pixel, so the flag is ignored at other
    // depths.
    if ((my->flags & IMAGE_ALPHA_CHANNEL) && my->depth == 32) {
        // The surface's format is borrowed and neither alpha flag is set, so releasing the bitmap
        // leaves the format alone.
        if (f->bits_per_pixel <= 8) {
            bitmap->alpha_format = const_cast<PixelFormat*>(f);
            return 0;
        }
        const AlphaMasks m = f->a_mask ? AlphaMasks{f->r_mask, f->g_mask, f->b_mask, f->a_mask}
                                       : AlphaMasksForDepth(f->bits_per_pixel);
        // A separate format is allocated even when the surface has an alpha mask, unlike in
        // InitBitmapPixelFormat, which borrows the surface's. Hence the ownership flag set below.
        bitmap->alpha_format = AllocPixelFormat(f->bits_per_pixel, m.r, m.g, m.b, m.a);
        if (!bitmap->alpha_format) {
            // The pixels are released here, so a caller has nothing to clean up after an error.
            free(bitmap->bits);
            bitmap->bits = nullptr;
            return IMAGE_ERR_MEMORY;
        }
        bitmap->type |= BITMAP_ALPHA_CHANNEL | BITMAP_OWN_FORMAT;
    }
    return 0;
}

// Both colours arrive as finished pixels of the DC's format. The highest bit of a byte is its
// leftmost pixel, so x = 10 tests bit 5 of byte 1.
void ExpandOneBitImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                       int width, int rows, uint32_t flags, uint32_t clearPixel,
                       uint32_t setPixel) {
    const PixelFormat* f = FormatOf(dc);
    if (!f) return;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = SourceRow(src, srcPitch, r, rows, flags);
        RowWriter out(dst + ptrdiff_t(r) * dstPitch, f);
        for (int x = 0; x < width; ++x)
            out.Put(x, (s[x / 8] >> (7 - x % 8)) & 1 ? setPixel : clearPixel);
    }
}

void ExpandFourBitImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                        int width, int rows, uint32_t flags, const PaletteEntry* palette) {
    const PixelFormat* f = FormatOf(dc);
    if (!f) return;
    const PaletteEntry* colors = palette ? palette : kDefaultPalette16;
    uint32_t pixels[16];
    // The 16 colours are mapped once, so each pixel costs only a lookup.
    for (int i = 0; i < 16; ++i)
        pixels[i] = MapEntry(f, colors[i]);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = SourceRow(src, srcPitch, r, rows, flags);
        RowWriter out(dst + ptrdiff_t(r) * dstPitch, f);
        // The high half of a byte comes first: 0x3A gives index 3 and then index 10.
        for (int x = 0; x < width; ++x)
            out.Put(x, pixels[x % 2 ? s[x / 2] & 0x0F : s[x / 2] >> 4]);
    }
}

// A palette passed here must have 256 entries, since all of them are mapped whatever the picture
// uses.
void ExpandEightBitImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                         int width, int rows, uint32_t flags, const PaletteEntry* palette) {
    const PixelFormat* f = FormatOf(dc);
    if (!f) return;
    uint32_t pixels[256];
    for (int i = 0; i < 256; ++i) {
        // Without a palette, a surface of one byte a pixel gets the index unchanged. On others the
        // index is split into fields: 0xB6 gives 5, 5 and 2, passed on as they are and not
        // stretched to 255.
        if (palette)
            pixels[i] = MapEntry(f, palette[i]);
        else if (f->bytes_per_pixel == 1)
            pixels[i] = uint32_t(i);
        else // the raw 3-3-2 fields, as such pictures always came out
            pixels[i] = MapRGBColor(f, uint8_t(i >> 5), uint8_t((i >> 2) & 7), uint8_t(i & 3));
    }
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = SourceRow(src, srcPitch, r, rows, flags);
        RowWriter out(dst + ptrdiff_t(r) * dstPitch, f);
        for (int x = 0; x < width; ++x)
            out.Put(x, pixels[s[x]]);
    }
}

// Takes 3 or 4 bytes a source pixel, with red and blue swapped according to the byte order. The
// fourth byte counts only when alpha is in use and is skipped otherwise.
void ExpandTrueColorImage(HDC dc, uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                          int width, int rows, uint32_t flags, int sourceBytes,
                          const PixelFormat* alphaFormat) {
    const PixelFormat* f = FormatOf(dc);
    if (!f) return;
    const bool bgr = (flags & IMAGE_BYTE_ORDER_MASK) == IMAGE_BGR;
    // Without an alpha format to map through, a 4-byte picture is drawn as plain colour even if
    // its flag is set.
    const bool alpha = sourceBytes == 4 && (flags & IMAGE_ALPHA_CHANNEL) && alphaFormat;
    const int ri = bgr ? 2 : 0, bi = bgr ? 0 : 2;
    // Alpha pixels are left out because they map through another format, and palette surfaces
    // because a colour there isn't made by shifting fields.
    if (!alpha && !f->palette && f->bytes_per_pixel == 4 &&
        std::endian::native == std::endian::little) {
        // The screen's own kind of pixel: MapRGBColor's fields, one store each.
        for (int r = 0; r < rows; ++r) {
            const uint8_t* s = SourceRow(src, srcPitch, r, rows, flags);
            uint8_t* out = dst + ptrdiff_t(r) * dstPitch;
            for (int x = 0; x < width; ++x, s += sourceBytes, out += 4) {
                // Each channel drops its low bits by the loss and moves to its place: with a loss
                // of 0 and a shift of 16, red 0x12 becomes 0x120000. Adding the alpha mask makes
                // the pixel opaque.
                const uint32_t v = (uint32_t(s[ri]) >> f->r_loss) << f->r_shift |
                                   (uint32_t(s[1]) >> f->g_loss) << f->g_shift |
                                   (uint32_t(s[bi]) >> f->b_loss) << f->b_shift | f->a_mask;
                // Copied as bytes, so the row needs no 4-byte alignment.
                memcpy(out, &v, 4);
            }
        }
        return;
    }
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = SourceRow(src, srcPitch, r, rows, flags);
        RowWriter out(dst + ptrdiff_t(r) * dstPitch, f);
        for (int x = 0; x < width; ++x, s += sourceBytes) {
            // Alpha pixels are built in the bitmap's own format but placed by the surface's pixel
            // size. This works because ConvertMyBitmapToBitmap gives both the same depth.
            const uint32_t v = alpha ? MapRGBAColor(alphaFormat, s[ri], s[1], s[bi], s[3])
                                     : MapRGBColor(f, s[ri], s[1], s[bi]);
            out.Put(x, v);
        }
    }
}

// Picks the expander by source depth and returns false, with nothing written, for a depth it
// doesn't know. The bitmap must already hold the pitch and alpha format set by
// ConvertMyBitmapToBitmap. The destination must have room for `rows` rows, which may be fewer than
// the picture's height.
bool ExpandMyBitmapRows(HDC dc, const Bitmap* bitmap, uint8_t* dst, const MyBitmap* my,
                        const uint8_t* src, int rows, const PaletteEntry* palette) {
    const PixelFormat* f = FormatOf(dc);
    if (!f) return false;
    const int w = int(my->width);
    const int dp = int(bitmap->pitch), sp = int(my->pitch);
    switch (my->depth) {
        case 1: {
            // Without a palette, clear bits become black and set bits white.
            const PaletteEntry black{0, 0, 0, 0}, white{255, 255, 255, 0};
            const uint32_t clear = MapEntry(f, palette ? palette[0] : black);
            const uint32_t set = MapEntry(f, palette ? palette[1] : white);
            ExpandOneBitImage(dc, dst, dp, src, sp, w, rows, my->flags, clear, set);
            return true;
        }
        case 4:
            ExpandFourBitImage(dc, dst, dp, src, sp, w, rows, my->flags, palette);
            return true;
        case 8:
            ExpandEightBitImage(dc, dst, dp, src, sp, w, rows, my->flags, palette);
            return true;
        case 24:
        case 32:
            ExpandTrueColorImage(dc, dst, dp, src, sp, w, rows, my->flags, my->depth / 8,
                                 bitmap->alpha_format);
            return true;
        default:
            return false;
    }
}

// Expands one frame of a picture into a new bitmap: checks the input, sets up header and pixels,
// then fills the rows. Returns 0 or an error code, and the pixels belong to the bitmap afterwards.
extern "C" int ExpandMyBitmap(HDC dc, Bitmap* bitmap, const MyBitmap* my,
                              const PaletteEntry* palette, int frame) {
    if (!bitmap) return IMAGE_ERR_ARGS;
    // Cleared before the other checks, so after any later error the pointer is null and not left
    // over from earlier use.
    bitmap->bits = nullptr;
    if (!my) return IMAGE_ERR_ARGS;
    const int d = my->depth;
    // Only depths that ExpandMyBitmapRows handles get past this point, which is why its result
    // isn't looked at below.
    if (d != 1 && d != 4 && d != 8 && d != 24 && d != 32) return IMAGE_ERR_DEPTH;
    if (!my->bits || (d == 1 && !palette)) return IMAGE_ERR_ARGS;
    PaletteEntry copy[IMAGE_PALETTE_SIZE] = {};
    // The shift gives two to the power of d entries, 16 for a depth of 4, so the caller's palette
    // must have that many. The remaining entries stay zero.
    if (palette && d <= 8) memcpy(copy, palette, sizeof(PaletteEntry) << d);
    const int result = ConvertMyBitmapToBitmap(dc, bitmap, my, palette ? copy : nullptr, 1);
    if (result != 0) return result;
    // A frame number out of range falls back to the first frame without an error. Frame 2 with a
    // frame size of 5000 starts at byte 10000.
    const bool otherFrame = frame >= 1 && frame < my->frames && my->frame_size > 0;
    const uint8_t* src = my->bits + (otherFrame ? size_t(frame) * size_t(my->frame_size) : 0);
    // The same copy that SetColorKey may have changed is used here, which keeps the transparent
    // pixels equal to the key.
    ExpandMyBitmapRows(dc, bitmap, bitmap->bits, my, src, my->height, palette ? copy : nullptr);
    return 0;
}
