// Choosing the alpha row blitter, and the general alpha loops that take every
// pixel apart into 8-bit channels and blend them one by one.
#include "gui/engine/blit_alpha.h"
#include "gui/engine/blitters.h"
#include "gui/engine/pixel_rules.h"

using engine::ReadPixel;
using engine::WritePixel;

namespace {

// d + trunc((s - d) x a / 255): a = 255 gives s, a = 0 gives d.
inline uint8_t BlendChannel(int s, int d, int a) {
    // Division truncates toward zero, so a falling channel stops short of the exact value: s = 10,
    // d = 20, a = 128 gives -1280 / 255 = -5 and the result 15. With a in 0..255 the result stays
    // between d and s, so the cast cannot wrap.
    return static_cast<uint8_t>(d + (s - d) * a / 255);
}

enum class AlphaFrom { Surface, SurfaceKeyed, Pixel };

// The mode is a template argument, so each instance has its source of alpha and its key test fixed
// at compile time. Width and height come from the destination side alone; source and destination
// advance pixel for pixel, without scaling.
template <AlphaFrom mode> void BlendGeneral(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const PixelFormat* df = job->dst_format;
    const int sb = sf->bytes_per_pixel, db = df->bytes_per_pixel;
    const int surfaceAlpha = sf->alpha;
    const uint32_t key = sf->color_key;
    const uint8_t opaque = df->a_mask ? 255 : 0;
    const engine::KeyMark16 mark = engine::KeyMarkFor(df);
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += sb, dst += db) {
            const uint32_t s = ReadPixel(src, sb);
            // The key is compared with the whole pixel value, before it is split into channels. A
            // match leaves the destination untouched, and continue still runs the loop's
            // increments, so both pointers stay in step.
            if (mode == AlphaFrom::SurfaceKeyed && s == key) continue;
            const uint32_t d = ReadPixel(dst, db);
            const int a = mode == AlphaFrom::Pixel ? engine::WidenAlpha(s, sf) : surfaceAlpha;
            const engine::Rgba cs = engine::TakeApart(s, sf);
            const engine::Rgba cd = engine::TakeApart(d, df);
            // Per-pixel blends keep the destination's own alpha; the others
            // make the destination opaque.
            const uint8_t outAlpha = mode == AlphaFrom::Pixel ? engine::WidenAlpha(d, df) : opaque;
            const uint32_t v =
                engine::PutTogether(df, BlendChannel(cs.r, cd.r, a), BlendChannel(cs.g, cd.g, a),
                                    BlendChannel(cs.b, cd.b, a), outAlpha);
            WritePixel(dst, db, mark.Apply(v));
        }
        // The inner loop has already moved past the row's pixels; the skip adds only the bytes
        // left up to the next row, as GenericSurfaceBlit computes them from the pitch.
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// 8-bit palette destinations: the destination colour is its palette entry and
// the result is the 3-3-2 index of the blend, mapped through the plan's table.
template <AlphaFrom mode> void BlendTo332(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    // Read without a null test: ChooseAlphaBlit turns away one-byte destinations that have no
    // palette.
    const PaletteEntry* palette = job->dst_format->palette->colors;
    const int sb = sf->bytes_per_pixel;
    const int surfaceAlpha = sf->alpha;
    const uint32_t key = sf->color_key;
    const uint8_t* table = job->table;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += sb, ++dst) {
            const uint32_t s = ReadPixel(src, sb);
            if (mode == AlphaFrom::SurfaceKeyed && s == key) continue;
            const int a = mode == AlphaFrom::Pixel ? engine::WidenAlpha(s, sf) : surfaceAlpha;
            const engine::Rgba cs = engine::TakeApart(s, sf);
            const PaletteEntry& cd = palette[*dst];
            const uint8_t index =
                engine::Index332(BlendChannel(cs.r, cd.r, a), BlendChannel(cs.g, cd.g, a),
                                 BlendChannel(cs.b, cd.b, a));
            *dst = table ? table[index] : index;
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// The 16-bit blends place channels by position, low byte to low field, so red or blue must be
// lowest on both sides. A source with red in 0xFF and a destination with blue in 0x1F fails, since
// the blend would swap the two. The caller still has to check the width of green.
bool IsArgbOnto16(const PixelFormat* sf, const PixelFormat* df) {
    if (sf->bytes_per_pixel != 4 || sf->a_mask != 0xFF000000 || sf->g_mask != 0xFF00) return false;
    return (sf->r_mask == 0xFF && df->r_mask == 0x1F) || (sf->b_mask == 0xFF && df->b_mask == 0x1F);
}

bool SameColourMasks(const PixelFormat* a, const PixelFormat* b) {
    return a->r_mask == b->r_mask && a->g_mask == b->g_mask && a->b_mask == b->b_mask;
}

RowBlitter ChoosePixelAlpha(const PixelFormat* sf, const PixelFormat* df) {
    switch (df->bytes_per_pixel) {
        case 1:
            return BlendPixelAlphaTo332;
        case 2:
            if (IsArgbOnto16(sf, df)) {
                if (df->g_mask == 0x7E0) return BlendARGBTo565;
                if (df->g_mask == 0x3E0) return BlendARGBTo555;
            }
            return BlendPixelAlphaNToN;
        case 4:
            // Blend888PixelAlpha takes alpha from the top byte and blends the three bytes below in
            // place, hence the fixed alpha mask and the equal colour masks.
            if (sf->bytes_per_pixel == 4 && sf->a_mask == 0xFF000000 && SameColourMasks(sf, df))
                return BlendRGB888PixelAlpha;
            return BlendPixelAlphaNToN;
        default:
            return BlendPixelAlphaNToN;
    }
}

RowBlitter ChooseSurfaceAlpha(const Surface* src, const PixelFormat* sf, const PixelFormat* df) {
    switch (df->bytes_per_pixel) {
        case 1:
            return BlendSurfaceAlphaTo332;
        case 2:
            // Blend565SurfaceAlpha and Blend555SurfaceAlpha spread source and destination with one
            // mask, so they need pixels of the same layout on both sides.
            if (src->map->identity) {
                if (df->g_mask == 0x7E0) return Blend565SurfaceAlpha;
                if (df->g_mask == 0x3E0) return Blend555SurfaceAlpha;
            }
            return BlendSurfaceAlphaNToN;
        case 4:
            // The union test requires the colours to fill the low three bytes, in whatever order,
            // because this path overwrites the top byte with 0xFF.
            if (SameColourMasks(sf, df) && (df->r_mask | df->g_mask | df->b_mask) == 0xFFFFFF &&
                sf->bytes_per_pixel == 4)
                return BlendRGB888SurfaceAlpha;
            return BlendSurfaceAlphaNToN;
        default:
            return BlendSurfaceAlphaNToN;
    }
}

} // namespace

void BlendSurfaceAlphaNToN(BlitJob* job) {
    BlendGeneral<AlphaFrom::Surface>(job);
}
void BlendSurfaceAlphaKeyedNToN(BlitJob* job) {
    BlendGeneral<AlphaFrom::SurfaceKeyed>(job);
}
void BlendPixelAlphaNToN(BlitJob* job) {
    BlendGeneral<AlphaFrom::Pixel>(job);
}
void BlendSurfaceAlphaTo332(BlitJob* job) {
    BlendTo332<AlphaFrom::Surface>(job);
}
void BlendSurfaceAlphaKeyedTo332(BlitJob* job) {
    BlendTo332<AlphaFrom::SurfaceKeyed>(job);
}
void BlendPixelAlphaTo332(BlitJob* job) {
    BlendTo332<AlphaFrom::Pixel>(job);
}

// An alpha mask is tested before the colour key, so a source with both gets a per-pixel loop,
// which does not look at the key.
RowBlitter ChooseAlphaBlit(Surface* src) {
    const PixelFormat* sf = src->format;
    const PixelFormat* df = src->map->dst->format;
    // Pixels below a byte, or bytes that index no palette, cannot be blended
    // as 8-bit palette indexes.
    if (df->bits_per_pixel < 8 || (df->bytes_per_pixel == 1 && !df->palette)) return nullptr;
    RowBlitter chosen;
    if (sf->a_mask)
        chosen = ChoosePixelAlpha(sf, df);
    else if (src->flags & SURFACE_COLOR_KEY)
        chosen =
            df->bytes_per_pixel == 1 ? BlendSurfaceAlphaKeyedTo332 : BlendSurfaceAlphaKeyedNToN;
    else
        chosen = ChooseSurfaceAlpha(src, sf, df);
    // The lookup matches on the function pointer, so only the three NToN loops can be replaced; a
    // fixed path or a 332 loop comes back unchanged.
    return FastAlphaPathFor(chosen, sf, df);
}
