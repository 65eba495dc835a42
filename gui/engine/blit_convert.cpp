// Pixel-format conversion blitters for sources of 2 to 4 bytes per pixel and
// the chooser that picks one: a short table of fixed fast conversions, and
// general loops that take every pixel apart into 8-bit channels.
#include <array>
#include <cstring>

#include "gui/engine/blitters.h"
#include "base/display_model.h"
#include "gui/engine/pixel_rules.h"
#include "ov/video.h"

using engine::ReadPixel;
using engine::WritePixel;

namespace engine {

// Converts rectangles of 2- to 4-byte pixels into another format, and picks the loop that does it.
// ChooseBlitN turns away alpha kinds first, then settles colour keys and 8-bit destinations, and
// searches the conversion lists for what is left; a list without an exact match ends in the
// general loop. The 565 sources go through tables built at compile time, 888 sources through
// shifts, and others through ReadPixel, TakeApart, PutTogether and WritePixel. The general loop
// also passes each pixel through the mark made here, whose first field is true only for 2-byte
// destinations on platform kind 2.
KeyMark16 KeyMarkFor(const PixelFormat* dst) {
    return KeyMark16{dst->bytes_per_pixel == 2 && GetPlatformKind() == 2,
                     SysPixelIndex[0] & 0x7FFF};
}

} // namespace engine

namespace {

// ---- The 565 to 32-bit lookup tables.

struct Order {
    uint32_t r, g, b; // destination masks, each one whole byte
};

// Any mask other than the three tested counts as byte 3, so only whole-byte masks give a
// meaningful answer.
constexpr int ByteOf(uint32_t mask) {
    return mask == 0xFF ? 0 : mask == 0xFF00 ? 1 : mask == 0xFF0000 ? 2 : 3;
}

// table[2v] for v as the low byte, table[2v + 1] for v as the high byte; the
// byte no colour covers is 0xFF, so every converted pixel is opaque.
constexpr std::array<uint32_t, 512> Build565Table(Order o) {
    const int rb = ByteOf(o.r), gb = ByteOf(o.g), bb = ByteOf(o.b);
    // The four byte positions add up to 0 + 1 + 2 + 3 = 6, so subtracting the three colours leaves
    // the uncovered one: for red 2, green 1, blue 0 it is 3.
    const int fourth = 6 - rb - gb - bb;
    const bool fourthInHigh = o.r == 0xFF0000 || o.r == 0xFF00;
    std::array<uint32_t, 512> t{};
    for (uint32_t v = 0; v < 256; ++v) {
        const uint32_t blue = (v & 0x1F) * 255 / 31;
        // Green straddles both source bytes and each part is scaled and truncated by itself. Full
        // green gives 28 here and 226 from the high byte, 254 together, so the sum never carries
        // into the next byte.
        const uint32_t greenLow = (v >> 5) * 255 / 63;
        const uint32_t red = (v >> 3) * 255 / 31;
        const uint32_t greenHigh = ((v & 7) << 3) * 255 / 63;
        t[2 * v] = blue << (8 * bb) | greenLow << (8 * gb);
        t[2 * v + 1] = red << (8 * rb) | greenHigh << (8 * gb);
        // The opaque byte goes into just one of the two entries, because the converter adds them:
        // 0xFF in both would overflow the byte.
        t[fourthInHigh ? 2 * v + 1 : 2 * v] |= 0xFFu << (8 * fourth);
    }
    return t;
}

constexpr std::array<uint32_t, 512> kTo888 = Build565Table({0xFF0000, 0xFF00, 0xFF});
constexpr std::array<uint32_t, 512> kToBGR = Build565Table({0xFF, 0xFF00, 0xFF0000});
constexpr std::array<uint32_t, 512> kToRGBA = Build565Table({0xFF000000, 0xFF0000, 0xFF00});
constexpr std::array<uint32_t, 512> kToBGRA = Build565Table({0xFF00, 0xFF0000, 0xFF000000});

// Each pixel is the sum of two table entries, one per source byte, with the low byte first in
// memory. The halves can be added because no byte of the sum exceeds 255.
void ConvertRGB565To32(BlitJob* job, const uint32_t* table) {
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 2, dst += 4) {
            const uint32_t v = table[2 * src[0]] + table[2 * src[1] + 1];
            memcpy(dst, &v, 4);
        }
        // Both pointers already stand at the end of the row, so the skips are the bytes from there
        // to the next row, not whole pitches.
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// ---- Fixed conversions of 32-bit 888 sources.

template <typename PerPixel> void Convert888ToNarrow(BlitJob* job, int dstBytes, PerPixel convert) {
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 4, dst += dstBytes) {
            uint32_t s;
            // Copying through memcpy keeps the read valid when the row is not aligned to 4 bytes.
            memcpy(&s, src, 4);
            const uint32_t v = convert(s);
            if (dstBytes == 1) {
                *dst = static_cast<uint8_t>(v);
            } else {
                const uint16_t w = static_cast<uint16_t>(v);
                memcpy(dst, &w, 2);
            }
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// Keeps the top 3 bits of red and green and the top 2 of blue. For 0xFF8040 the parts are 0xE0,
// 0x10 and 1, which makes index 0xF1.
uint32_t Index888To332(uint32_t s) {
    return ((s >> 16) & 0xE0) | ((s >> 11) & 0x1C) | ((s >> 6) & 3);
}

// ---- General loops: read, take apart, put together, write.

enum class KeyTest { None, WholePixel, IgnoreAlpha };
// Opaque stores 255 where the destination has an alpha mask and 0 where it has none; CopySource
// takes the alpha of each source pixel.
enum class AlphaOut { Opaque, CopySource };

template <KeyTest key, AlphaOut alpha> void ConvertGeneral(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const PixelFormat* df = job->dst_format;
    const int sb = sf->bytes_per_pixel, db = df->bytes_per_pixel;
    // The mask is applied to the key as well as to the pixel. With IgnoreAlpha, alpha bits left in
    // color_key therefore cannot prevent a match.
    const uint32_t keyMask = key == KeyTest::IgnoreAlpha ? ~sf->a_mask : ~0u;
    const uint32_t keyValue = sf->color_key & keyMask;
    const uint8_t opaque = df->a_mask ? 255 : 0;
    const engine::KeyMark16 mark = engine::KeyMarkFor(df);
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += sb, dst += db) {
            const uint32_t s = ReadPixel(src, sb);
            // A keyed pixel leaves the destination untouched, while the loop header still advances
            // both pointers.
            if (key != KeyTest::None && (s & keyMask) == keyValue) continue;
            const engine::Rgba c = engine::TakeApart(s, sf);
            const uint8_t a = alpha == AlphaOut::CopySource ? engine::WidenAlpha(s, sf) : opaque;
            WritePixel(dst, db, mark.Apply(engine::PutTogether(df, c.r, c.g, c.b, a)));
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

template <KeyTest key> void ConvertTo332(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const int sb = sf->bytes_per_pixel;
    // Unlike the general loop, this one leaves alpha out of every key comparison; without a key
    // test the mask goes unused.
    const uint32_t keyMask = ~sf->a_mask;
    const uint32_t keyValue = sf->color_key & keyMask;
    // The table maps a 332 index to a destination palette index. It may be null, and then the 332
    // index itself is the pixel.
    const uint8_t* table = job->table;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += sb, ++dst) {
            const uint32_t s = ReadPixel(src, sb);
            if (key != KeyTest::None && (s & keyMask) == keyValue) continue;
            const engine::Rgba c = engine::TakeApart(s, sf);
            const uint8_t index = engine::Index332(c.r, c.g, c.b);
            *dst = table ? table[index] : index;
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// ---- The conversion table.

constexpr uint32_t kSetAlpha = 1; // may serve a destination whose alpha is set
// These are bits tested against a row's alpha field. No row offers kAlphaToCopy, so that need
// always runs on to the row that ends the list.
enum AlphaNeed : uint32_t { kNoAlpha = 0, kAlphaToSet = 1, kAlphaToCopy = 2 };

// One exact pairing of source masks with destination size and masks. A srcR of 0 ends a list, and
// the blitter of that last row is the fallback.
struct ConversionRow {
    uint32_t srcR, srcG, srcB;
    uint32_t dstBytes;
    uint32_t dstR, dstG, dstB;
    uint32_t features;
    void* aux;
    RowBlitter blitter;
    uint32_t alpha;
};

// Holds the place of 1-byte sources so that a list's position stays bytes per pixel minus one; its
// fallback is null.
constexpr ConversionRow kFrom1[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0},
};
constexpr ConversionRow kFrom2[] = {
    {0xF800, 0x7E0, 0x1F, 4, 0xFF0000, 0xFF00, 0xFF, 0, nullptr, ConvertRGB565ToARGB, kSetAlpha},
    {0xF800, 0x7E0, 0x1F, 4, 0xFF, 0xFF00, 0xFF0000, 0, nullptr, ConvertRGB565ToABGR, kSetAlpha},
    {0xF800, 0x7E0, 0x1F, 4, 0xFF000000, 0xFF0000, 0xFF00, 0, nullptr, ConvertRGB565ToRGBA,
     kSetAlpha},
    {0xF800, 0x7E0, 0x1F, 4, 0xFF00, 0xFF0000, 0xFF000000, 0, nullptr, ConvertRGB565ToBGRA,
     kSetAlpha},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, ConvertNToN, 0},
};
constexpr ConversionRow kFrom3[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, ConvertNToN, 0},
};
constexpr ConversionRow kFrom4[] = {
    {0xFF0000, 0xFF00, 0xFF, 2, 0xF800, 0x7E0, 0x1F, 0, nullptr, ConvertRGB888To565, 0},
    {0xFF0000, 0xFF00, 0xFF, 2, 0x7C00, 0x3E0, 0x1F, 0, nullptr, ConvertRGB888To555, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, ConvertNToN, 0},
};
constexpr const ConversionRow* kConversionLists[] = {kFrom1, kFrom2, kFrom3, kFrom4};

// The source must have 1 to 4 bytes per pixel, since that number indexes the lists unchecked. A
// need of kNoAlpha passes every row's alpha test, while kAlphaToSet rejects the 888 to 565 and 555
// rows, whose alpha is 0.
const ConversionRow& FindConversion(const PixelFormat* sf, const PixelFormat* df, uint32_t need) {
    const ConversionRow* row = kConversionLists[sf->bytes_per_pixel - 1];
    for (; row->srcR != 0; ++row) {
        if (row->srcR == sf->r_mask && row->srcG == sf->g_mask && row->srcB == sf->b_mask &&
            row->dstBytes == df->bytes_per_pixel && row->dstR == df->r_mask &&
            row->dstG == df->g_mask && row->dstB == df->b_mask && (row->alpha & need) == need &&
            row->features == 0)
            return *row;
    }
    return *row;
}

} // namespace

void ConvertRGB888To332(BlitJob* job) {
    Convert888ToNarrow(job, 1, Index888To332);
}

void ConvertRGB888To332Mapped(BlitJob* job) {
    const uint8_t* table = job->table;
    Convert888ToNarrow(job, 1, [table](uint32_t s) { return table[Index888To332(s)]; });
}

// Drops the low 3 bits of each channel: 0xFF8040 becomes 0x7C00 | 0x200 | 8 = 0x7E08.
void ConvertRGB888To555(BlitJob* job) {
    Convert888ToNarrow(job, 2, [](uint32_t s) {
        return ((s >> 9) & 0x7C00) | ((s >> 6) & 0x3E0) | ((s >> 3) & 0x1F);
    });
}

// Green keeps 6 bits here, so 0xFF8040 becomes 0xF800 | 0x400 | 8 = 0xFC08.
void ConvertRGB888To565(BlitJob* job) {
    Convert888ToNarrow(job, 2, [](uint32_t s) {
        return ((s >> 8) & 0xF800) | ((s >> 5) & 0x7E0) | ((s >> 3) & 0x1F);
    });
}

void ConvertRGB565ToARGB(BlitJob* job) {
    ConvertRGB565To32(job, kTo888.data());
}
void ConvertRGB565ToABGR(BlitJob* job) {
    ConvertRGB565To32(job, kToBGR.data());
}
void ConvertRGB565ToRGBA(BlitJob* job) {
    ConvertRGB565To32(job, kToRGBA.data());
}
void ConvertRGB565ToBGRA(BlitJob* job) {
    ConvertRGB565To32(job, kToBGRA.data());
}

void ConvertNToN(BlitJob* job) {
    ConvertGeneral<KeyTest::None, AlphaOut::Opaque>(job);
}
void ConvertNToNCopyAlpha(BlitJob* job) {
    ConvertGeneral<KeyTest::None, AlphaOut::CopySource>(job);
}
void ConvertNToNKeyed(BlitJob* job) {
    ConvertGeneral<KeyTest::WholePixel, AlphaOut::Opaque>(job);
}
void ConvertNToNKeyedCopyAlpha(BlitJob* job) {
    ConvertGeneral<KeyTest::IgnoreAlpha, AlphaOut::CopySource>(job);
}
void ConvertNTo332(BlitJob* job) {
    ConvertTo332<KeyTest::None>(job);
}
void ConvertNTo332Keyed(BlitJob* job) {
    ConvertTo332<KeyTest::IgnoreAlpha>(job);
}

// The key comparison ignores alpha, but a pixel that passes is copied whole, alpha bits included,
// so both sides must share one 16-bit layout.
void Copy16Keyed(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const uint32_t keyMask = ~sf->a_mask;
    const uint32_t keyValue = sf->color_key & keyMask;
    const uint8_t* src = job->src_pixels;
    uint8_t* dst = job->dst_pixels;
    for (int row = 0; row < job->dst_height; ++row) {
        for (int n = 0; n < job->dst_width; ++n, src += 2, dst += 2) {
            uint16_t s;
            memcpy(&s, src, 2);
            if ((s & keyMask) != keyValue) memcpy(dst, &s, 2);
        }
        src += job->src_skip;
        dst += job->dst_skip;
    }
}

// Reads the destination from the source's plan, so the plan must already name it. Null means that
// no blitter serves the pair.
RowBlitter ChooseBlitN(Surface* src, int kind) {
    const Surface* dst = src->map->dst;
    const PixelFormat* sf = src->format;
    const PixelFormat* df = dst->format;
    // Tests a bit rather than equality, so kBlitKeyAlpha goes the same way as kBlitAlpha.
    if (kind & kBlitAlpha) return ChooseAlphaBlit(src);
    if (df->bits_per_pixel < 8) return nullptr;
    if (kind == kBlitKey) {
        if (sf->bytes_per_pixel == 2 && src->map->identity) return Copy16Keyed;
        if (df->bytes_per_pixel == 1) return ConvertNTo332Keyed;
        // Alpha is copied only when both formats have it. Otherwise the whole pixel, including any
        // source alpha bits, has to equal the key.
        if (sf->a_mask && df->a_mask) return ConvertNToNKeyedCopyAlpha;
        return ConvertNToNKeyed;
    }
    if (df->bits_per_pixel == 8) {
        if (sf->bytes_per_pixel == 4 && sf->r_mask == 0xFF0000 && sf->g_mask == 0xFF00 &&
            sf->b_mask == 0xFF)
            return src->map->table ? ConvertRGB888To332Mapped : ConvertRGB888To332;
        return ConvertNTo332;
    }
    // A destination without alpha needs nothing; one with alpha needs it set to opaque or, if the
    // source has alpha too, copied.
    const uint32_t need = !df->a_mask ? kNoAlpha : !sf->a_mask ? kAlphaToSet : kAlphaToCopy;
    const ConversionRow& row = FindConversion(sf, df, need);
    src->map->row_slot->aux = row.aux;
    // The lists name only the opaque general loop, so it is exchanged here when the source alpha
    // must survive.
    if (row.blitter == ConvertNToN && need == kAlphaToCopy) return ConvertNToNCopyAlpha;
    return row.blitter;
}
