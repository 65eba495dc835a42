// Putting a bitmap onto a surface: plain and colour-keyed copies, per-bitmap
// alpha and per-pixel alpha channels.
#include <algorithm>
#include <cstring>

#include "gui/engine/blit_alpha.h"
#include "gui/engine/display_buffer.h"
#include "gui/engine/pixel_rules.h"
#include "ov/surface.h"

namespace {

// Where the blend factor comes from: the source pixel's own alpha, that alpha forced to 0 or 255,
// or one value for the whole bitmap.
enum class BlendFactor { Channel, ChannelBinary, BitmapAlpha };
// KeyIgnoringAlpha clears the alpha bits of the pixel but not of the key, so a key with alpha bits
// set matches nothing.
enum class Skip { None, KeyIgnoringAlpha, WholeKey };

// Signed, because the blend takes differences that may be negative.
struct Channels {
    int r, g, b;
};

Channels Components(uint32_t pixel, const PixelFormat* f) {
    return Channels{engine::Channel(pixel, f->r_mask, f->r_shift, f->r_loss),
                    engine::Channel(pixel, f->g_mask, f->g_shift, f->g_loss),
                    engine::Channel(pixel, f->b_mask, f->b_shift, f->b_loss)};
}

// Packs a 0..255 value into its field: 200 with loss 3 and shift 11 gives 25 << 11, or 0xC800.
// Nothing is masked, so a larger value would spill into the neighbouring bits.
uint32_t Field(int value, uint8_t loss, uint8_t shift) {
    return static_cast<uint32_t>(value >> loss) << shift;
}

// The shared put loop: blend every source pixel onto the destination with the
// routine's factor, in the surface's format.
template <BlendFactor factor, Skip skip>
int PutBlended(Surface* surface, uint8_t* dst, const uint8_t* src, int columns, int rows,
               const Bitmap* bitmap, int display) {
    const PixelFormat* df = surface->format;
    const int bpp = df->bytes_per_pixel;
    // A 1-byte pixel is compared as an index elsewhere here and has no channels to mix.
    if (bpp == 1) return -1;
    // The channel factors dereference alpha_format, so it must be set for them; PutBitmapToSurface
    // picks those routines only when it is.
    const PixelFormat* sf = factor == BlendFactor::BitmapAlpha ? df : bitmap->alpha_format;
    const int dstPitch = engine::BufferForDisplay(surface, display).pitch;
    const uint32_t keyMask = skip == Skip::KeyIgnoringAlpha ? ~sf->a_mask : ~0u;
    const uint32_t opaqueBits = df->a_mask ? Field(255, df->a_loss, df->a_shift) : 0;
    const engine::KeyMark16 mark = engine::KeyMarkFor(df);
    for (int y = 0; y < rows; ++y) {
        uint8_t* d = dst + ptrdiff_t(y) * dstPitch;
        const uint8_t* s = src + size_t(y) * bitmap->pitch;
        // Both pointers advance by the surface's pixel size, so the bitmap must have the same
        // bytes per pixel.
        for (int x = 0; x < columns; ++x, d += bpp, s += bpp) {
            const uint32_t sp = engine::ReadPixel(s, bpp);
            if (skip != Skip::None && (sp & keyMask) == bitmap->color_key) continue;
            int a = bitmap->alpha;
            if (factor != BlendFactor::BitmapAlpha) {
                a = engine::WidenAlpha(sp, sf);
                // 126 becomes 0 and 127 becomes 255. A factor of 0 still writes the pixel back,
                // with opaque alpha if the surface has any.
                if (factor == BlendFactor::ChannelBinary) a = a < 127 ? 0 : 255;
            }
            const uint32_t dp = engine::ReadPixel(d, bpp);
            const Channels dc = Components(dp, df);
            const Channels sc = Components(sp, sf);
            // The division truncates toward zero, so results lean toward the destination: from 200
            // to 100 at a = 128 is -12800 / 255 = -50, giving 150. Factors 0 and 255 give exactly
            // the destination and the source.
            const int nr = dc.r + a * (sc.r - dc.r) / 255;
            const int ng = dc.g + a * (sc.g - dc.g) / 255;
            const int nb = dc.b + a * (sc.b - dc.b) / 255;
            // The destination's old alpha is not blended: a per-bitmap put stores its factor
            // there, a channel put stores full opacity.
            const uint32_t alphaBits =
                factor == BlendFactor::BitmapAlpha ? Field(a, df->a_loss, df->a_shift) : opaqueBits;
            const uint32_t v = Field(nr, df->r_loss, df->r_shift) |
                               Field(ng, df->g_loss, df->g_shift) |
                               Field(nb, df->b_loss, df->b_shift) | alphaBits;
            engine::WritePixel(d, bpp, mark.Apply(v));
        }
    }
    return 0;
}

// Alpha channels between 32-bit formats of whole-byte channels go through the
// exact vector kernel, which gives the bytes of the loop above: per channel
// d + trunc((s - d) x a / 255), opaque where the surface has alpha. False when
// the formats or the processor do not allow it.
bool PutAlphaChannelRows(Surface* surface, uint8_t* dst, const uint8_t* src, int columns, int rows,
                         const Bitmap* bitmap, int display) {
    const engine::simd::RowKernels* k = engine::simd::ActiveRowKernels();
    const PixelFormat* sf = bitmap->alpha_format;
    const PixelFormat* df = surface->format;
    // Decided before any pixel is written, so after false the caller can run the ordinary loop
    // from the start.
    if (!k || !WholeByteChannels(sf) || sf->a_mask == 0 || !WholeByteChannels(df)) return false;
    engine::ExactBlend e = ExactBlendOf(sf, df);
    e.perPixel = true;
    e.alphaShift = sf->a_shift;
    e.setBits = df->a_mask;
    const int dstPitch = engine::BufferForDisplay(surface, display).pitch;
    for (int y = 0; y < rows; ++y)
        k->exact(src + size_t(y) * bitmap->pitch, dst + ptrdiff_t(y) * dstPitch, columns, e);
    return true;
}

// The areas must not overlap, as memcpy is used. Pixel sizes outside 1 to 4 write nothing and
// report nothing.
void PutCopy(uint8_t* dst, int dstPitch, const uint8_t* src, uint32_t srcPitch, int columns,
             int rows, int bpp) {
    if (bpp < 1 || bpp > 4) return;
    const size_t rowBytes = size_t(columns) * bpp;
    // Whole rows on both sides are one block.
    if (rowBytes == size_t(dstPitch) && rowBytes == srcPitch) {
        memcpy(dst, src, rowBytes * size_t(rows));
        return;
    }
    // Copying row by row leaves the bytes between the end of a row and the pitch untouched.
    for (int y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch)
        memcpy(dst, src, rowBytes);
}

// The whole stored pixel is compared, alpha bits included, and pixels equal to the key leave the
// destination as it was.
void PutKeyed(uint8_t* dst, int dstPitch, const uint8_t* src, uint32_t srcPitch, int columns,
              int rows, int bpp, uint32_t key) {
    for (int y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch) {
        for (int x = 0; x < columns; ++x) {
            // 1-byte pixels compare their index, so keyed puts work on them too.
            const uint32_t v = bpp == 1 ? src[x] : engine::ReadPixel(src + x * bpp, bpp);
            if (v != key) memcpy(dst + x * bpp, src + x * bpp, size_t(bpp));
        }
    }
}

} // namespace

int PutBoxAlphaChannel(Surface* s, uint8_t* d, const uint8_t* src, int c, int r, const Bitmap* b,
                       int display) {
    if (PutAlphaChannelRows(s, d, src, c, r, b, display)) return 0;
    return PutBlended<BlendFactor::Channel, Skip::None>(s, d, src, c, r, b, display);
}

// Goes straight to the loop, because the vector path has no step that cuts alpha to two levels.
int PutBoxAlphaChannelBinary(Surface* s, uint8_t* d, const uint8_t* src, int c, int r,
                             const Bitmap* b, int display) {
    return PutBlended<BlendFactor::ChannelBinary, Skip::None>(s, d, src, c, r, b, display);
}

int PutBoxAlphaChannelKeyed(Surface* s, uint8_t* d, const uint8_t* src, int c, int r,
                            const Bitmap* b, int display) {
    return PutBlended<BlendFactor::Channel, Skip::KeyIgnoringAlpha>(s, d, src, c, r, b, display);
}

int PutBoxBitmapAlpha(Surface* s, uint8_t* d, const uint8_t* src, int c, int r, const Bitmap* b,
                      int display) {
    return PutBlended<BlendFactor::BitmapAlpha, Skip::None>(s, d, src, c, r, b, display);
}

// Unlike the keyed channel put, alpha bits take part in the key test here.
int PutBoxBitmapAlphaKeyed(Surface* s, uint8_t* d, const uint8_t* src, int c, int r,
                           const Bitmap* b, int display) {
    return PutBlended<BlendFactor::BitmapAlpha, Skip::WholeKey>(s, d, src, c, r, b, display);
}

// Cuts the target area to the clip rectangle and then to the display's buffer, keeps the matching
// offset into the bitmap, and picks one routine by format and type flags. Returns 0 also when
// nothing is put; -1 comes only from the blend loop on 1-byte pixels.
int PutBitmapToSurface(Surface* surface, const SurfaceRect* rect, const Bitmap* bitmap, int display,
                       int binary_alpha) {
    const engine::DisplayBuffer buffer = engine::BufferForDisplay(surface, display);
    SurfaceRect vis = surface->clip_rect;
    // Without a rectangle the bitmap's corner sits at the surface's (0, 0), so a clip starting at
    // (10, 5) begins with bitmap pixel (10, 5).
    long long offX = vis.x, offY = vis.y;
    if (rect) {
        if (!IntersectBlitRects(rect, &surface->clip_rect, &vis)) return 0;
        // A rectangle at x = -5 cut to a clip at 0 gives offset 5, skipping five bitmap columns.
        // The 1LL widens the subtraction so it cannot overflow an int.
        offX = 1LL * vis.x - rect->x;
        offY = 1LL * vis.y - rect->y;
    }
    const int bpp = surface->format->bytes_per_pixel;
    if (surface->format->bits_per_pixel < 8) // not addressable by byte
        return 0;
    if (offX < 0 || offY < 0 || offX >= bitmap->width || offY >= bitmap->height ||
        bitmap->bytes_per_pixel != bpp)
        return 0;
    // The bitmap lies at (vis - offset); cutting vis to the buffer moves the
    // offset along with it.
    const SurfaceRect before = vis;
    // Changes vis in place, which is why its old corner is kept: if x moves from -3 to 0, the
    // offset grows by 3.
    if (!engine::ClipToBuffer(buffer, &vis)) return 0;
    offX += vis.x - before.x;
    offY += vis.y - before.y;
    // Tested again because the second cut may have pushed the offset past the bitmap; the sizes
    // below rely on a positive remainder.
    if (offX >= bitmap->width || offY >= bitmap->height) return 0;

    // With 100 columns visible, a bitmap 64 wide and offset 10, 54 columns are put.
    const int columns = int(std::min<long long>(vis.w, bitmap->width - offX));
    const int rows = int(std::min<long long>(vis.h, bitmap->height - offY));
    uint8_t* dst = buffer.pixels + ptrdiff_t(vis.y) * buffer.pitch + ptrdiff_t(vis.x) * bpp;
    const uint8_t* src = bitmap->bits + size_t(offY) * bitmap->pitch + size_t(offX) * bpp;

    int result = 0;
    const uint8_t type = bitmap->type;
    // Compares pointers, not contents: an equal format held in another object counts as foreign.
    const bool ownFormat = !bitmap->alpha_format || bitmap->alpha_format == surface->format;
    if (!ownFormat) {
        // A foreign format is put only through its alpha channel; there is no plain conversion. A
        // colour key takes precedence, so binary_alpha has no effect on keyed bitmaps.
        if (!(type & BITMAP_ALPHA_CHANNEL)) return 0;
        if (type & BITMAP_COLOR_KEY)
            result = PutBoxAlphaChannelKeyed(surface, dst, src, columns, rows, bitmap, display);
        else if (binary_alpha)
            result = PutBoxAlphaChannelBinary(surface, dst, src, columns, rows, bitmap, display);
        else
            result = PutBoxAlphaChannel(surface, dst, src, columns, rows, bitmap, display);
    } else if ((type & BITMAP_ALPHA) && (type & BITMAP_COLOR_KEY)) {
        result = PutBoxBitmapAlphaKeyed(surface, dst, src, columns, rows, bitmap, display);
    } else if (type & BITMAP_ALPHA) {
        result = PutBoxBitmapAlpha(surface, dst, src, columns, rows, bitmap, display);
    } else if (type & BITMAP_COLOR_KEY) {
        PutKeyed(dst, buffer.pitch, src, bitmap->pitch, columns, rows, bpp, bitmap->color_key);
    } else {
        PutCopy(dst, buffer.pitch, src, bitmap->pitch, columns, rows, bpp);
    }
    // Marks columns by rows rather than vis, which can reach beyond the bitmap's edge.
    AddDirtyRect(display, vis.x, vis.y, columns, rows);
    return result;
}
