// Blits of run-length encoded sources: colour-key runs (copied, or blended
// with the per-surface alpha) and alpha runs (opaque runs copied, translucent
// ones blended). Runs are cut to the source rectangle's columns; its top rows
// are skipped record by record.
#include <cstring>

#include "gui/engine/blend_words.h"
#include "gui/engine/pixel_rules.h"
#include "gui/engine/rle.h"
#include "gui/engine/rle_runs.h"

namespace {

// An encoded destination has no pixels: it is decoded for the blit and
// encoded again afterwards, as the software blit does with its destinations.
class DecodedDestination {
  public:
    // The initialiser reads the flag before the body decodes the surface, so wasEncoded_ keeps the
    // state on entry, which can no longer be read from the surface once the decode has cleared the
    // flag.
    explicit DecodedDestination(Surface* dst)
        : dst_(dst), wasEncoded_((dst->flags & SURFACE_RLE) != 0) {
        if (wasEncoded_) ClearSurfaceRLE(dst, 1);
    }
    // Runs on every return of the blit that holds the object, after the drawing. If the decode
    // left the flag set, the surface is still encoded and there is nothing to encode again.
    ~DecodedDestination() {
        if (wasEncoded_ && !(dst_->flags & SURFACE_RLE)) SetSurfaceRLE(dst_);
    }
    DecodedDestination(const DecodedDestination&) = delete;
    DecodedDestination& operator=(const DecodedDestination&) = delete;

    // Must be asked before drawing: a destination that stayed encoded or has no pixels gives no
    // address to write to, and both blits then return -1.
    bool Usable() const { return !(dst_->flags & SURFACE_RLE) && dst_->pixels; }

  private:
    Surface* dst_;
    bool wasEncoded_;
};

// Address of the rectangle's top left pixel. The row is widened to ptrdiff_t before it is
// multiplied by the pitch, so large surfaces don't overflow int. With y 2, pitch 640, x 3 and
// 2-byte pixels it lies 1286 bytes past the surface's offset.
uint8_t* DestinationStart(const Surface* dst, const SurfaceRect* dr, int bytesPerPixel) {
    return dst->pixels + dst->offset + ptrdiff_t(dr->y) * dst->pitch +
           ptrdiff_t(dr->x) * bytesPerPixel;
}

// How colour-key runs are drawn with a per-surface alpha.
enum class KeyedDraw { Copy, Nothing, Rgb565, Rgb555, Rgb888, General };

// Full alpha is tested before the pixel size, so 1-byte pixels are still copied at 255 and skipped
// only at a lower alpha. The middle mask may stand in any of the three fields, because the fast
// blends treat red and blue alike and their order doesn't matter.
KeyedDraw KeyedDrawFor(const PixelFormat* f, int alpha) {
    if (alpha == 255) return KeyedDraw::Copy;
    const uint32_t all = f->r_mask | f->g_mask | f->b_mask;
    const auto has = [f](uint32_t m) { return f->r_mask == m || f->g_mask == m || f->b_mask == m; };
    switch (f->bytes_per_pixel) {
        case 1:
            return KeyedDraw::Nothing;
        case 2:
            if (all == 0xFFFF && has(0x7E0)) return KeyedDraw::Rgb565;
            if (all == 0x7FFF && has(0x3E0)) return KeyedDraw::Rgb555;
            return KeyedDraw::General;
        case 4:
            if (all == 0xFFFFFF && has(0xFF00)) return KeyedDraw::Rgb888;
            return KeyedDraw::General;
        default:
            return KeyedDraw::General;
    }
}

// Averages all channels in one addition. The mask clears each channel's lowest bit, so the halved
// sum can't spill into its neighbour; that bit is added back where both pixels have it. Channel
// values 5 and 7 give (4 + 6) / 2 + 1 = 6, while 5 and 4 give 4.
uint32_t Half16(uint32_t s, uint32_t d, uint32_t mask) {
    return ((((s & mask) + (d & mask)) >> 1) + (s & d & ~mask)) & 0xFFFF;
}

// d + floor((s - d) x alpha / 256) per channel, within the channel's 8 bits.
uint8_t BlendFloor256(int s, int d, int alpha) {
    // The shift rounds down for negative differences too: s 0, d 255, alpha 128 gives -32640 >> 8
    // = -128 and so 127.
    return static_cast<uint8_t>(d + (((s - d) * alpha) >> 8));
}

struct KeyedRunDrawer {
    const PixelFormat* f;
    int alpha;
    KeyedDraw how;

    // Draws one run. One format serves for reading and writing, so source and destination pixels
    // must be laid out alike. Alpha 128 takes the plain average; any other alpha is cut to five
    // bits for 16-bit pixels, so 200 becomes 25 and anything below 8 becomes 0.
    void operator()(uint8_t* dst, const uint8_t* src, int count) const {
        const int B = f->bytes_per_pixel;
        if (how == KeyedDraw::Copy) {
            memcpy(dst, src, size_t(count) * B);
            return;
        }
        const uint32_t a = uint32_t(alpha);
        for (int i = 0; i < count; ++i, dst += B, src += B) {
            const uint32_t s = engine::ReadPixel(src, B);
            const uint32_t d = engine::ReadPixel(dst, B);
            uint32_t v;
            switch (how) {
                case KeyedDraw::Rgb565:
                    v = a == 128 ? Half16(s, d, 0xF7DE)
                                 : engine::BlendSpread16(engine::Spread16(s, engine::kSpread565), d,
                                                         a >> 3, engine::kSpread565);
                    break;
                case KeyedDraw::Rgb555:
                    v = a == 128 ? Half16(s, d, 0xFBDE)
                                 : engine::BlendSpread16(engine::Spread16(s, engine::kSpread555), d,
                                                         a >> 3, engine::kSpread555);
                    break;
                case KeyedDraw::Rgb888:
                    v = a == 128 ? (((s & 0xFEFEFE) + (d & 0xFEFEFE)) >> 1) + (s & d & 0x010101)
                                 : engine::Blend888(s, d, a);
                    break;
                case KeyedDraw::General: {
                    const engine::Rgba cs = engine::TakeApart(s, f);
                    const engine::Rgba cd = engine::TakeApart(d, f);
                    v = engine::PutTogether(f, BlendFloor256(cs.r, cd.r, alpha),
                                            BlendFloor256(cs.g, cd.g, alpha),
                                            BlendFloor256(cs.b, cd.b, alpha), 0);
                    break;
                }
                default: // 1-byte pixels are indexes: nothing to blend
                    return;
            }
            engine::WritePixel(dst, B, v);
        }
    }
};

} // namespace

namespace engine {

// Rows have no fixed length, so row sr.y is reached only by walking the rows before it. An end
// record stops the drawing, and the destination rows below it keep their pixels.
void DrawKeyedRuns(const uint8_t* runs, const PixelFormat* format, int width, const SurfaceRect& sr,
                   uint8_t* dst, int dstPitch, int alpha) {
    const int B = format->bytes_per_pixel;
    // The run counts are two bytes wide for 4-byte pixels and one byte wide for the others; the
    // walk and the end test must use the same width.
    const int countBytes = B == 4 ? 2 : 1;
    const uint8_t* p = runs;
    for (int y = 0; y < sr.y; ++y) {
        if (AtEndRecord(p, countBytes)) return;
        // The column range is empty and the callback does nothing: the call is made only for the
        // position of the next row.
        p = WalkRow(p, countBytes, B, width, 0, 0, [](int, const uint8_t*, int) {});
    }
    const KeyedRunDrawer draw{format, alpha, KeyedDrawFor(format, alpha)};
    for (int y = 0; y < sr.h; ++y, dst += dstPitch) {
        if (AtEndRecord(p, countBytes)) return;
        p = WalkRow(p, countBytes, B, width, sr.x, sr.x + sr.w,
                    [&](int column, const uint8_t* px, int count) {
                        // dst already stands at the rectangle's left edge, so column is used as an
                        // offset from there.
                        draw(dst + ptrdiff_t(column) * B, px, count);
                    });
    }
}

} // namespace engine

int BlitRLEKeyed(Surface* src, SurfaceRect* sr, Surface* dst, SurfaceRect* dr) {
    const auto* runs = static_cast<const uint8_t*>(src->map->row_slot->aux);
    // A source whose encoding could not be made again is still in pixels.
    if (!(src->flags & SURFACE_RLE) || !runs) return GenericSurfaceBlit(src, sr, dst, dr);
    // Lives until the return, so an encoded destination is encoded again only after the runs are
    // drawn.
    DecodedDestination target(dst);
    if (!target.Usable()) return -1;
    const PixelFormat* f = src->format;
    // Without the surface flag the format's alpha is ignored, and 255 selects the plain copy.
    const int alpha = (src->flags & SURFACE_ALPHA) ? f->alpha : 255;
    engine::DrawKeyedRuns(runs, f, src->width, *sr, DestinationStart(dst, dr, f->bytes_per_pixel),
                          dst->pitch, alpha);
    return 0;
}

int BlitRLEAlpha(Surface* src, SurfaceRect* sr, Surface* dst, SurfaceRect* dr) {
    const auto* runs = static_cast<const uint8_t*>(src->map->row_slot->aux);
    if (!(src->flags & SURFACE_RLE) || !runs) return GenericSurfaceBlit(src, sr, dst, dr);
    const int DB = runs[0];
    if (DB != dst->format->bytes_per_pixel) return -1; // made for another destination
    // Comes after the pixel size test, so a refused blit does not decode the destination.
    DecodedDestination target(dst);
    if (!target.Usable()) return -1;

    const bool to16 = DB == 2;
    const int opaqueCount = to16 ? 1 : 2;
    // The second 16-bit layout is recognised by a 0x7E0 among three header words, in whichever
    // position; otherwise the 555 spread is taken. A 4-byte destination doesn't use the spread.
    bool is565 = false;
    for (int i = 0; i < 3; ++i)
        is565 = is565 || engine::ReadLE32(runs + 8 + 4 * i) == 0x7E0;
    const uint32_t spread = is565 ? engine::kSpread565 : engine::kSpread555;

    const auto copyOpaque = [DB](uint8_t* out, const uint8_t* px, int count) {
        memcpy(out, px, size_t(count) * DB);
    };
    // Translucent pixels take four bytes in the source whatever the destination is, so px steps by
    // 4 while out steps by 2 or 4. For 16-bit destinations a five-bit alpha sits in bits 5 to 9
    // beside the spread colour; otherwise alpha is the top byte.
    const auto blendTranslucent = [to16, spread](uint8_t* out, const uint8_t* px, int count) {
        for (int i = 0; i < count; ++i, px += 4) {
            const uint32_t s = engine::ReadLE32(px);
            if (to16) {
                const uint32_t d = engine::ReadPixel(out + 2 * i, 2);
                engine::WritePixel(out + 2 * i, 2,
                                   engine::BlendSpread16(s & spread, d, (s >> 5) & 0x1F, spread));
            } else {
                const uint32_t d = engine::ReadPixel(out + 4 * i, 4);
                engine::WritePixel(out + 4 * i, 4, engine::Blend888(s, d, s >> 24));
            }
        }
    };

    const int width = src->width;
    const uint8_t* p = runs + engine::kAlphaRLEHeaderBytes;
    // One row of both sections; false at the end record.
    const auto row = [&](uint8_t* out, int x0, int x1) {
        if (engine::AtEndRecord(p, opaqueCount)) return false;
        p = engine::WalkRow(p, opaqueCount, DB, width, x0, x1,
                            [&](int column, const uint8_t* px, int count) {
                                copyOpaque(out + ptrdiff_t(column) * DB, px, count);
                            });
        // The translucent section starts at a multiple of 4 from the start of the data: an opaque
        // section ending at offset 46 is followed by two bytes of padding, up to 48.
        if (to16 && (p - runs) % 4 == 2) p += 2;
        p = engine::WalkRow(p, 2, 4, width, x0, x1, [&](int column, const uint8_t* px, int count) {
            blendTranslucent(out + ptrdiff_t(column) * DB, px, count);
        });
        return true;
    };
    // Skipped rows go through the same lambda, because both sections and the padding must be
    // passed to find the next row. The empty range lets the null output go unused.
    for (int y = 0; y < sr->y; ++y)
        if (!row(nullptr, 0, 0)) return 0;
    uint8_t* out = DestinationStart(dst, dr, DB);
    for (int y = 0; y < sr->h; ++y, out += dst->pitch)
        if (!row(out, sr->x, sr->x + sr->w)) return 0;
    return 0;
}
