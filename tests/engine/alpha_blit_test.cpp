// Alpha blitters: which blitter each pair of formats gets, blend tables per
// format pair, the fixed word-wide paths against their per-channel arithmetic,
// and the exact 32-bit fast paths against the general loops over every
// (source, destination, alpha) triple; each at every vector level the
// processor has, and the vector rows against the plain ones over random rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <tuple>
#include <vector>

#include "blit_choice.h"
#include "engine_test_util.h"
#include "gui/engine/blit_alpha.h"
#include "simd_levels.h"

namespace {

using namespace engine_test;

// The mirror image of 565: red in the low five bits, blue in the top five. It checks that a path
// written for one channel order is not taken for the other.
inline constexpr Fmt kBGR565{"bgr565", 16, 0x1F, 0x7E0, 0xF800, 0};

// The key and the alpha take part in the choice of blitter, so this has to run before the blit.
void Prepare(Surface* src, Surface* dst, uint32_t key, int alpha) {
    ApplyKeyAndAlpha(src, dst, key, alpha);
}

class AlphaChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The choice is made inside BlitSurface, so a small blit is run and the chosen blitter is then
// read from the source's map. The pixels themselves are not looked at here.
TEST_P(AlphaChoice, PicksTheRowBlitter) {
    const ChoiceCase& c = GetParam();
    SurfacePtr src = Make(c.src, 4, 4);
    SurfacePtr dst = Make(c.dst, 4, 4);
    Prepare(src.get(), dst.get(), c.key, c.alpha);
    const int result = BlitSurface(src.get(), nullptr, dst.get(), nullptr);
    // A null expectation stands for a pair that cannot be blended. The blit must fail and must not
    // leave the map pointing at the destination.
    if (!c.expected) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(src->map->dst, nullptr);
        return;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(src->map->row_slot->blitter, c.expected);
}

// The rows pin down where the special paths end. ABGR to BGR565 gets the 565 path because red and
// blue are in the same order on both sides, while ARGB to BGR565 falls back to the general loop. A
// colour key does not change the choice for a source with an alpha mask. With surface alpha a key
// leads to a keyed blitter, even between two 565 surfaces. A 4-bit indexed destination has no
// blender at all.
INSTANTIATE_TEST_SUITE_P(
    Table, AlphaChoice,
    ::testing::Values(
        // Per-pixel alpha.
        ChoiceCase{"ArgbToXrgb", kARGB8888, kXRGB8888, kNoKey, kNoAlpha, BlendRGB888PixelAlpha},
        ChoiceCase{"ArgbToArgb", kARGB8888, kARGB8888, kNoKey, kNoAlpha, BlendRGB888PixelAlpha},
        ChoiceCase{"KeyIgnoredWithAlphaMask", kARGB8888, kXRGB8888, 0xFF00FF, kNoAlpha,
                   BlendRGB888PixelAlpha},
        ChoiceCase{"AbgrToXrgbExact", kABGR8888, kXRGB8888, kNoKey, kNoAlpha, BlendPixelAlpha8888},
        ChoiceCase{"RgbaToArgbExact", kRGBA8888, kARGB8888, kNoKey, kNoAlpha, BlendPixelAlpha8888},
        ChoiceCase{"Argb4444ToXrgb", kARGB4444, kXRGB8888, kNoKey, kNoAlpha, BlendPixelAlphaNToN},
        ChoiceCase{"ArgbTo565", kARGB8888, kRGB565, kNoKey, kNoAlpha, BlendARGBTo565},
        ChoiceCase{"ArgbTo555", kARGB8888, kRGB555, kNoKey, kNoAlpha, BlendARGBTo555},
        ChoiceCase{"AbgrToBgr565", kABGR8888, kBGR565, kNoKey, kNoAlpha, BlendARGBTo565},
        ChoiceCase{"ArgbToBgr565", kARGB8888, kBGR565, kNoKey, kNoAlpha, BlendPixelAlphaNToN},
        ChoiceCase{"Argb1555To565", kARGB1555, kRGB565, kNoKey, kNoAlpha, BlendPixelAlphaNToN},
        ChoiceCase{"ArgbTo24", kARGB8888, kRGB888, kNoKey, kNoAlpha, BlendPixelAlphaNToN},
        ChoiceCase{"ArgbToCube", kARGB8888, kIndex8, kNoKey, kNoAlpha, BlendPixelAlphaTo332},
        ChoiceCase{"ArgbToIndex4", kARGB8888, kIndex4, kNoKey, kNoAlpha, nullptr},
        // Per-surface alpha.
        ChoiceCase{"XrgbToXrgb", kXRGB8888, kXRGB8888, kNoKey, 100, BlendRGB888SurfaceAlpha},
        ChoiceCase{"XrgbToXbgrExact", kXRGB8888, kXBGR8888, kNoKey, 100, BlendSurfaceAlpha8888},
        ChoiceCase{"RgbxToRgbxExact", kRGBX8888, kRGBX8888, kNoKey, 100, BlendSurfaceAlpha8888},
        ChoiceCase{"R24ToXrgb", kRGB888, kXRGB8888, kNoKey, 100, BlendSurfaceAlphaNToN},
        ChoiceCase{"R565To565", kRGB565, kRGB565, kNoKey, 100, Blend565SurfaceAlpha},
        ChoiceCase{"R555To555", kRGB555, kRGB555, kNoKey, 100, Blend555SurfaceAlpha},
        ChoiceCase{"R565To555", kRGB565, kRGB555, kNoKey, 100, BlendSurfaceAlphaNToN},
        ChoiceCase{"XrgbTo565", kXRGB8888, kRGB565, kNoKey, 100, BlendSurfaceAlphaNToN},
        ChoiceCase{"XrgbToCube", kXRGB8888, kIndex8, kNoKey, 100, BlendSurfaceAlphaTo332},
        ChoiceCase{"XrgbToIndex4", kXRGB8888, kIndex4, kNoKey, 100, nullptr},
        // Colour key and per-surface alpha.
        ChoiceCase{"KeyedXrgbExact", kXRGB8888, kXRGB8888, 0xFF00FF, 100,
                   BlendSurfaceAlphaKeyed8888},
        ChoiceCase{"Keyed565", kRGB565, kRGB565, 0xF81F, 100, BlendSurfaceAlphaKeyedNToN},
        ChoiceCase{"KeyedXrgbToCube", kXRGB8888, kIndex8, 0xFF00FF, 100,
                   BlendSurfaceAlphaKeyedTo332}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Blend tables: a 5 x 3 block blitted inside larger surfaces, so that the
// rows' skips are checked along with the value.

struct BlendCase {
    const char* name;
    Fmt src, dst;
    // kNoKey and kNoAlpha mark a case that does not use the setting.
    uint32_t key;
    int alpha;
    // Raw pixel values in the case's own formats; for an indexed destination they are palette
    // indices.
    uint32_t srcPixel, dstBefore, dstAfter;
};

// GoogleTest finds this overload by argument lookup and prints the name in failure messages
// instead of the bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class AlphaBlend : public ::testing::TestWithParam<BlendCase> {};

// The two surfaces have different widths, 8 and 9, so a 5-pixel row leaves 3 pixels to skip in the
// source and 4 in the destination. A blitter that mixed up the two skips would drift from the
// second row on.
TEST_P(AlphaBlend, BlendsInsideTheRectangleOnly) {
    const BlendCase& c = GetParam();
    SurfacePtr src = Make(c.src, 8, 6);
    SurfacePtr dst = Make(c.dst, 9, 7);
    // The pixels around the block are 0, so for a nonzero source pixel, reading outside the
    // rectangle tends to show up as a wrong blend.
    FillAll(src.get(), 0);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            Put(src.get(), x, y, c.srcPixel);
    FillAll(dst.get(), c.dstBefore);
    Prepare(src.get(), dst.get(), c.key, c.alpha);
    // Only the position of the destination rectangle counts. Its size is given as 0 x 0 and the
    // blit still covers the 5 x 3 block.
    SurfaceRect from{1, 1, 5, 3}, to{3, 2, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The block of 5 x 3 placed at (3, 2) covers columns 3 to 7 and rows 2 to 4. Every
            // other pixel must keep its old value.
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 5;
            ASSERT_EQ(Get(dst.get(), x, y), inside ? c.dstAfter : c.dstBefore) << x << "," << y;
        }
    }
}

// The fixed paths shift by 8 and the general loops divide by 255, so they differ by one at the
// same alpha. White over black at 128 is 255 x 128 >> 8 = 127 (7F) in the first and 255 x 128 /
// 255 = 128 (80) in the second. The shift also rounds down for negative differences: at alpha 100,
// black over white is 255 - 100 = 155 (9B), while white over black is 99 (63). At 565 the alpha is
// first cut to five bits: 100 becomes 12, and 31 x 12 >> 5 = 11.
INSTANTIATE_TEST_SUITE_P(
    Table, AlphaBlend,
    ::testing::Values(
        // 32-bit 888 per-pixel alpha: 255 replaces the colour, 0 leaves the
        // pixel, 128 halves by >> 8; the destination's top byte stays.
        BlendCase{"Argb255", kARGB8888, kXRGB8888, kNoKey, kNoAlpha, 0xFF123456, 0xAB000000,
                  0xAB123456},
        BlendCase{"Argb0", kARGB8888, kXRGB8888, kNoKey, kNoAlpha, 0x00123456, 0xAB654321,
                  0xAB654321},
        BlendCase{"Argb128White", kARGB8888, kXRGB8888, kNoKey, kNoAlpha, 0x80FFFFFF, 0xAB000000,
                  0xAB7F7F7F},
        BlendCase{"ArgbKeyNotTested", kARGB8888, kXRGB8888, 0xFFFF00FF, kNoAlpha, 0xFFFF00FF,
                  0x00000000, 0x00FF00FF},
        // 32-bit 888 per-surface alpha: the 50% form and the two-part blend,
        // both opaque.
        BlendCase{"Xrgb128", kXRGB8888, kXRGB8888, kNoKey, 128, 0xFFFFFF, 0x000000, 0xFF7F7F7F},
        BlendCase{"Xrgb128Odd", kXRGB8888, kXRGB8888, kNoKey, 128, 0x010305, 0x010101, 0xFF010203},
        BlendCase{"Xrgb100", kXRGB8888, kXRGB8888, kNoKey, 100, 0xFFFFFF, 0x000000, 0xFF636363},
        BlendCase{"Xrgb100Down", kXRGB8888, kXRGB8888, kNoKey, 100, 0x000000, 0xFFFFFF, 0xFF9B9B9B},
        // General loops and their exact fast paths: d + trunc((s - d) x A / 255).
        BlendCase{"R24ToXrgb128", kRGB888, kXRGB8888, kNoKey, 128, 0xFF8040, 0xAA000000,
                  0x00804020},
        BlendCase{"XrgbToXbgr128", kXRGB8888, kXBGR8888, kNoKey, 128, 0xFF8040, 0, 0x00204080},
        BlendCase{"XrgbToXbgr128Down", kXRGB8888, kXBGR8888, kNoKey, 128, 0, 0xFFFFFF, 0x007F7F7F},
        BlendCase{"XrgbToArgbTwoPart", kXRGB8888, kARGB8888, kNoKey, 100, 0xFFFFFF, 0x12000000,
                  0xFF636363},
        BlendCase{"KeyedXrgbBlends", kXRGB8888, kXRGB8888, 0xFF00FF, 128, 0xFFFFFF, 0x000000,
                  0x00808080},
        BlendCase{"KeyedXrgbSkips", kXRGB8888, kXRGB8888, 0xFF00FF, 128, 0xFF00FF, 0x12345678,
                  0x12345678},
        BlendCase{"AbgrToXrgb128", kABGR8888, kXRGB8888, kNoKey, kNoAlpha, 0x804080FF, 0xAB000000,
                  0x00804020},
        BlendCase{"RgbaToArgbKeepsAlpha", kRGBA8888, kARGB8888, kNoKey, kNoAlpha, 0xFFFFFF80,
                  0x5A000000, 0x5A808080},
        BlendCase{"Argb4444Opaque", kARGB4444, kXRGB8888, kNoKey, kNoAlpha, 0xF123, 0x00FFFFFF,
                  0x00102030},
        BlendCase{"Argb4444Half", kARGB4444, kXRGB8888, kNoKey, kNoAlpha, 0x8F00, 0x00000000,
                  0x00800000},
        BlendCase{"ArgbTo24", kARGB8888, kRGB888, kNoKey, kNoAlpha, 0x80FFFFFF, 0x000000, 0x808080},
        BlendCase{"R565To555", kRGB565, kRGB555, kNoKey, 128, 0xFFFF, 0x0000, 0x3DEF},
        // 16-bit fixed paths: the 50% form, 5-bit alpha on spread pixels.
        BlendCase{"R565Half", kRGB565, kRGB565, kNoKey, 128, 0xFFFF, 0x0000, 0x7BEF},
        BlendCase{"R565Alpha100", kRGB565, kRGB565, kNoKey, 100, 0xFFFF, 0x0000, 0x5AEB},
        BlendCase{"R555Half", kRGB555, kRGB555, kNoKey, 128, 0x7FFF, 0x0000, 0x3DEF},
        BlendCase{"ArgbTo565Half", kARGB8888, kRGB565, kNoKey, kNoAlpha, 0x80FF0000, 0x0000,
                  0x7800},
        BlendCase{"ArgbTo565Opaque", kARGB8888, kRGB565, kNoKey, kNoAlpha, 0xFFFF8040, 0x1234,
                  0xFC08},
        BlendCase{"ArgbTo565Clear", kARGB8888, kRGB565, kNoKey, kNoAlpha, 0x00FF8040, 0x1234,
                  0x1234},
        BlendCase{"ArgbTo555Half", kARGB8888, kRGB555, kNoKey, kNoAlpha, 0x80FF0000, 0x0000,
                  0x3C00},
        BlendCase{"AbgrToBgr565Half", kABGR8888, kBGR565, kNoKey, kNoAlpha, 0x800000FF, 0x0000,
                  0x000F},
        // 8-bit palette destinations: 3-3-2 index of the blend over the entry.
        BlendCase{"ArgbToCubeOpaque", kARGB8888, kIndex8, kNoKey, kNoAlpha, 0xFFFF8040, 0x00, 0xF1},
        BlendCase{"ArgbToCubeHalf", kARGB8888, kIndex8, kNoKey, kNoAlpha, 0x80FFFFFF, 0x00, 0x92},
        BlendCase{"XrgbToCubeHalf", kXRGB8888, kIndex8, kNoKey, 128, 0xFFFFFF, 0xFF, 0xFF},
        BlendCase{"KeyedToCubeBlends", kXRGB8888, kIndex8, 0xFF00FF, 128, 0xFFFFFF, 0x00, 0x92},
        BlendCase{"KeyedToCubeSkips", kXRGB8888, kIndex8, 0xFF00FF, 128, 0xFF00FF, 0x11, 0x11}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Row jobs run directly.

struct FormatDeleter {
    // Lets a unique_ptr own a format, so it is freed with FreePixelFormat even when an ASSERT
    // leaves the test early.
    void operator()(PixelFormat* f) const { FreePixelFormat(f); }
};
using FormatPtr = std::unique_ptr<PixelFormat, FormatDeleter>;

// Builds a format without a surface around it. The caller owns it and may set its alpha and colour
// key directly, which is how the row tests pass those values to a blitter.
FormatPtr Alloc(const Fmt& f) {
    return FormatPtr(AllocPixelFormat(f.depth, f.r, f.g, f.b, f.a));
}

// One row of pixels through a blitter; dst holds the destination before and
// receives the result.
void RunRow(RowBlitter blitter, const std::vector<uint8_t>& src, std::vector<uint8_t>& dst,
            int pixels, PixelFormat* sf, PixelFormat* df) {
    // The members not set below stay zero. That includes both skips, which is right for a single
    // row because no further row follows.
    BlitJob job{};
    // The job's source pointer is not const, hence the cast.
    job.src_pixels = const_cast<uint8_t*>(src.data());
    job.src_width = job.dst_width = pixels;
    job.src_height = job.dst_height = 1;
    job.dst_pixels = dst.data();
    job.src_format = sf;
    job.dst_format = df;
    // The blitter is called directly, without the choice made in BlitSurface, so a test can run
    // any loop on any pair of formats. Both buffers must hold at least the given number of pixels,
    // since nothing here checks their sizes.
    blitter(&job);
}

// Copies the values in the machine's own byte order, which is how a blitter reads 32-bit pixels
// from memory.
std::vector<uint8_t> Pixels32(const std::vector<uint32_t>& v) {
    std::vector<uint8_t> out(v.size() * 4);
    memcpy(out.data(), v.data(), out.size());
    return out;
}

// The index counts pixels, not bytes. The copy avoids reading a uint32_t through a byte pointer.
uint32_t Pixel32(const std::vector<uint8_t>& v, size_t i) {
    uint32_t p;
    memcpy(&p, &v[4 * i], 4);
    return p;
}

// The two ends of the alpha range must be exact: 255 gives the source colour and 0 gives the old
// destination colour, with no rounding loss.
TEST(AlphaGeneral, OpaqueAndClearSurfaceAlphaKeepTheExactChannels) {
    FormatPtr sf = Alloc(kRGB888), df = Alloc(kARGB8888);
    // Two 24-bit pixels with the lowest byte first: 56 34 12 is 0x123456 and 01 FF 80 is 0x80FF01.
    const std::vector<uint8_t> src{0x56, 0x34, 0x12, 0x01, 0xFF, 0x80};
    for (int alpha : {255, 0}) {
        sf->alpha = uint8_t(alpha);
        // Each alpha starts from a fresh destination. The top bytes differ, 00 and 7F, to show
        // that the FF in the result does not come from them.
        std::vector<uint8_t> dst = Pixels32({0x00ABCDEF, 0x7F102030});
        RunRow(BlendSurfaceAlphaNToN, src, dst, 2, sf.get(), df.get());
        // The destination always comes out opaque.
        EXPECT_EQ(Pixel32(dst, 0), alpha ? 0xFF123456u : 0xFFABCDEFu);
        EXPECT_EQ(Pixel32(dst, 1), alpha ? 0xFF80FF01u : 0xFF102030u);
    }
}

// The general loop does not skip a pixel whose alpha is 0. It takes the destination apart and
// writes it back, so what happens to the bits outside the colour fields can be seen in the result.
TEST(AlphaGeneral, ClearPixelRewritesTheDestinationWithItsOwnChannels) {
    FormatPtr sf = Alloc(kARGB8888);
    const std::vector<uint8_t> src = Pixels32({0x00FFFFFF});
    // Bits outside the destination's masks do not survive...
    FormatPtr xrgb = Alloc(kXRGB8888);
    std::vector<uint8_t> dst = Pixels32({0xAB112233});
    RunRow(BlendPixelAlphaNToN, src, dst, 1, sf.get(), xrgb.get());
    EXPECT_EQ(Pixel32(dst, 0), 0x00112233u);
    // ...while a destination alpha field keeps its value.
    FormatPtr a4 = Alloc(kARGB4444);
    // In memory order this is the pixel 0x5234, whose alpha field is 5. An unchanged pair of bytes
    // shows that the field was written back as it was.
    std::vector<uint8_t> dst16{0x34, 0x52};
    RunRow(BlendPixelAlphaNToN, src, dst16, 1, sf.get(), a4.get());
    EXPECT_EQ(dst16, (std::vector<uint8_t>{0x34, 0x52}));
}

// ---- The exact fast paths against the general loops they replace, over
// every (source, destination, alpha) triple in every channel.

struct ExactPair {
    const char* name;
    // The general loop has two uses: it is the key by which the fast path is looked up, and it
    // gives the reference result.
    RowBlitter generic;
    Fmt src, dst;
};

// Pixel i carries source i & 255 and destination i >> 8 in every channel, so
// one row of 65536 pixels holds every pair; the bytes no channel uses hold
// noise, which neither blitter may look at.
void FillPairs(std::vector<uint8_t>& srcBytes, std::vector<uint8_t>& dstBytes,
               const PixelFormat* sf, const PixelFormat* df) {
    // The seed is fixed, so each run sees the same noise and a failure can be repeated.
    std::mt19937 rng(77);
    for (uint32_t i = 0; i < 65536; ++i) {
        // Pixel 0x1234, for example, has 0x34 in every source channel and 0x12 in every
        // destination channel. The shifts below need channels of eight bits.
        const uint32_t s = i & 0xFF, d = i >> 8;
        const uint32_t noise = rng();
        uint32_t sp = s << sf->r_shift | s << sf->g_shift | s << sf->b_shift;
        // Only the three colour masks are kept free of noise, so an alpha byte gets noise too. The
        // per-pixel tests overwrite the source's alpha for each round.
        sp |= noise & ~(sf->r_mask | sf->g_mask | sf->b_mask);
        uint32_t dp = d << df->r_shift | d << df->g_shift | d << df->b_shift;
        dp |= (noise >> 8) & ~(df->r_mask | df->g_mask | df->b_mask);
        memcpy(&srcBytes[4 * i], &sp, 4);
        memcpy(&dstBytes[4 * i], &dp, 4);
    }
}

// Guards the list of pairs further down. Whoever adds a row to the table has to add a pair for it
// and raise the count here.
TEST(AlphaFastPath, EveryTableRowIsExercised) {
    // The pairs below cover every row of the table.
    int rows = 0;
    // The table has no stored length; an entry whose fast pointer is null ends it.
    for (const AlphaFastPath* p = AlphaFastPaths(); p->fast; ++p)
        ++rows;
    EXPECT_EQ(rows, 3);
}

class ExactFastPath : public ::testing::TestWithParam<ExactPair> {};

// All 65536 source and destination pairs are blended in one row, once for each of the 256 alphas.
// The whole output must match the general loop byte for byte, at every vector level available.
TEST_P(ExactFastPath, GivesTheBytesOfTheGeneralLoopForEveryTriple) {
    const ExactPair& c = GetParam();
    FormatPtr sf = Alloc(c.src), df = Alloc(c.dst);
    const RowBlitter fast = FastAlphaPathFor(c.generic, sf.get(), df.get());
    // The lookup gives back the general loop itself when it has no fast path. Without this check
    // the test would compare that loop with itself and pass.
    ASSERT_NE(fast, c.generic);
    // Per-pixel blending reads the alpha from the source pixels and the other loops read it from
    // the format, so the alpha has to be put in a different place.
    const bool perPixel = c.generic == BlendPixelAlphaNToN;
    std::vector<uint8_t> src(65536 * 4), dstBefore(65536 * 4);
    FillPairs(src, dstBefore, sf.get(), df.get());
    for (int alpha = 0; alpha < 256; ++alpha) {
        // The alpha fills one whole byte in these formats, and a_shift / 8 is its position within
        // the pixel when the lowest byte comes first.
        if (perPixel) // the alpha byte of every source pixel
            for (uint32_t i = 0; i < 65536; ++i)
                src[4 * i + sf->a_shift / 8] = uint8_t(alpha);
        // The key below is the pixel at alpha x 257, where the source and destination values both
        // equal alpha. Alpha 3 takes pixel 771, which is 0x0303, and alpha 255 takes the last one,
        // 65535, so the index stays in range.
        sf->alpha = uint8_t(alpha);
        // The key is one of the pixels, so skipping is compared as well.
        memcpy(&sf->color_key, &src[4 * (alpha * 257)], 4);
        // The reference is worked out once per alpha, outside the loop over the levels, so every
        // level is held against the same bytes.
        std::vector<uint8_t> viaGeneric = dstBefore;
        RunRow(c.generic, src, viaGeneric, 65536, sf.get(), df.get());
        for (SimdLevel level : AvailableLevels()) {
            LevelScope scope(level);
            // The blitter writes in place, so each level needs its own copy of the original
            // destination.
            std::vector<uint8_t> viaFast = dstBefore;
            RunRow(fast, src, viaFast, 65536, sf.get(), df.get());
            ASSERT_EQ(viaFast, viaGeneric) << "alpha " << alpha << " " << LevelName(level);
        }
    }
}

void PrintTo(const ExactPair& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactFastPath,
    ::testing::Values(ExactPair{"SurfaceXrgbToXbgr", BlendSurfaceAlphaNToN, kXRGB8888, kXBGR8888},
                      ExactPair{"SurfaceBgrxToArgb", BlendSurfaceAlphaNToN, kBGRX8888, kARGB8888},
                      ExactPair{"KeyedXrgbToXrgb", BlendSurfaceAlphaKeyedNToN, kXRGB8888,
                                kXRGB8888},
                      ExactPair{"PixelAbgrToXrgb", BlendPixelAlphaNToN, kABGR8888, kXRGB8888},
                      ExactPair{"PixelRgbaToArgb", BlendPixelAlphaNToN, kRGBA8888, kARGB8888}),
    [](const auto& info) { return std::string(info.param.name); });

// The fast paths need 32-bit pixels with 8-bit channels. For 4-bit fields, and for a 24-bit format
// on either side, the lookup must hand back the loop it was given.
TEST(AlphaFastPath, NotOfferedForNarrowFields) {
    FormatPtr a4 = Alloc(kARGB4444), x = Alloc(kXRGB8888), r24 = Alloc(kRGB888),
              bgra4 = Alloc(kBGRA4);
    EXPECT_EQ(FastAlphaPathFor(BlendPixelAlphaNToN, a4.get(), x.get()), BlendPixelAlphaNToN);
    EXPECT_EQ(FastAlphaPathFor(BlendPixelAlphaNToN, bgra4.get(), x.get()), BlendPixelAlphaNToN);
    EXPECT_EQ(FastAlphaPathFor(BlendSurfaceAlphaNToN, r24.get(), x.get()), BlendSurfaceAlphaNToN);
    EXPECT_EQ(FastAlphaPathFor(BlendSurfaceAlphaNToN, x.get(), r24.get()), BlendSurfaceAlphaNToN);
}

// ---- The fixed paths against their per-channel arithmetic.

// d + floor((s - d) x a / 2^bits) for one field.
uint32_t FloorBlend(uint32_t s, uint32_t d, uint32_t a, int bits) {
    // The difference is taken as signed, and shifting a negative product right rounds it down
    // instead of towards zero. With s = 0, d = 255, a = 100 and 8 bits, -25500 >> 8 is -100 and
    // the result is 155; rounding towards zero would give 156.
    return uint32_t(int(d) + ((int(s) - int(d)) * int(a) >> bits));
}

// One row holds every pair of channel values, and each alpha from 0 to 255 is run over it at every
// available level.
TEST(AlphaFixedPaths, Rgb888SurfaceAlphaIsAFloorBlendPerChannel) {
    FormatPtr f = Alloc(kXRGB8888);
    std::vector<uint8_t> src(65536 * 4), dst(65536 * 4);
    for (uint32_t i = 0; i < 65536; ++i) {
        const uint32_t s = i & 0xFF, d = i >> 8;
        // Green carries the pair the other way round, so an error that spills from one channel
        // into its neighbour is less likely to be hidden by equal values. The top bytes are
        // neither 00 nor FF, so the FF expected in the result must have been written by the
        // blitter.
        const uint32_t sp = 0x5A000000 | s << 16 | d << 8 | s,
                       dp = 0xA5000000 | d << 16 | s << 8 | d;
        memcpy(&src[4 * i], &sp, 4);
        memcpy(&dst[4 * i], &dp, 4);
    }
    for (uint32_t a = 0; a < 256; ++a) {
        f->alpha = uint8_t(a);
        for (SimdLevel level : AvailableLevels()) {
            LevelScope scope(level);
            std::vector<uint8_t> out = dst;
            RunRow(BlendRGB888SurfaceAlpha, src, out, 65536, f.get(), f.get());
            for (uint32_t i = 0; i < 65536; ++i) {
                const uint32_t s = i & 0xFF, d = i >> 8;
                uint32_t expected;
                // Alpha 128 has its own form, which halves both values and adds one when both are
                // odd. For s = 5 and d = 3 that is 2 + 1 + 1 = 4.
                if (a == 128) {
                    const uint32_t half = (s >> 1) + (d >> 1) + (s & d & 1);
                    const uint32_t flip = (d >> 1) + (s >> 1) + (s & d & 1);
                    expected = 0xFF000000 | half << 16 | flip << 8 | half;
                } else {
                    // Green uses the swapped operands because its source and destination values
                    // were swapped when the rows were filled.
                    expected = 0xFF000000 | FloorBlend(s, d, a, 8) << 16 |
                               FloorBlend(d, s, a, 8) << 8 | FloorBlend(s, d, a, 8);
                }
                ASSERT_EQ(Pixel32(out, i), expected)
                    << "alpha " << a << " pixel " << i << " " << LevelName(level);
            }
        }
    }
}

// The blitter spreads the three fields of a pixel apart and blends them together, so a borrow from
// one field could reach another. Trying every pair of values in each field would reveal that.
TEST(AlphaFixedPaths, SpreadBlendsAreFloorBlendsPerField) {
    // Every pair of 5-bit and of 6-bit field values at every 5-bit alpha,
    // through the 565 surface path (alpha = a5 << 3).
    FormatPtr f = Alloc(kRGB565);
    std::vector<uint8_t> src(64 * 64 * 2), dst(64 * 64 * 2);
    for (uint32_t i = 0; i < 64 * 64; ++i) {
        // Both values run from 0 to 63, as green needs. Red and blue use only their low five bits,
        // so their 32 x 32 pairs come up several times. Blue is swapped, as green is in the 888
        // test.
        const uint32_t s = i & 63, d = i >> 6;
        const uint16_t sp = uint16_t((s & 31) << 11 | s << 5 | (d & 31));
        const uint16_t dp = uint16_t((d & 31) << 11 | d << 5 | (s & 31));
        memcpy(&src[2 * i], &sp, 2);
        memcpy(&dst[2 * i], &dp, 2);
    }
    for (uint32_t a5 = 0; a5 < 32; ++a5) {
        if (a5 == 16) continue; // alpha 128 takes the 50% form
        // The path works with the top five bits of the alpha. Shifting a5 up by three gives an
        // alpha that comes back to exactly a5, for example 12 to 96 and back to 12.
        f->alpha = uint8_t(a5 << 3);
        for (SimdLevel level : AvailableLevels()) {
            LevelScope scope(level);
            std::vector<uint8_t> out = dst;
            RunRow(Blend565SurfaceAlpha, src, out, 64 * 64, f.get(), f.get());
            for (uint32_t i = 0; i < 64 * 64; ++i) {
                const uint32_t s = i & 63, d = i >> 6;
                // The expected pixel is put together field by field with five bits of alpha, so it
                // does not depend on how the blitter packs its work.
                const uint32_t expected = FloorBlend(s & 31, d & 31, a5, 5) << 11 |
                                          FloorBlend(s, d, a5, 5) << 5 |
                                          FloorBlend(d & 31, s & 31, a5, 5);
                uint16_t got;
                memcpy(&got, &out[2 * i], 2);
                ASSERT_EQ(got, expected)
                    << "a5 " << a5 << " pixel " << i << " " << LevelName(level);
            }
        }
    }
}

// Blend16Half is called directly here, with the mask as an argument, so both masks can be tried
// with the same data and the same format.
TEST(AlphaFixedPaths, HalfBlendIsTheSameAtEveryAlignmentAndLength) {
    // Rows of up to 40 pixels, wider than one vector of either level, so
    // every split into vectors and a tail comes up.
    constexpr int kSrcPitch = 90, kDstPitch = 94, kRows = 3;
    std::mt19937 rng(5);
    // The two extra bytes make room for a start at offset 2. The pitches of 90 and 94 bytes leave
    // unused bytes after even the widest row, which takes 80.
    std::vector<uint8_t> src(kSrcPitch * kRows + 2), dst(kDstPitch * kRows + 2);
    for (uint8_t& b : src)
        b = uint8_t(rng());
    for (uint8_t& b : dst)
        b = uint8_t(rng());
    FormatPtr f = Alloc(kRGB565);
    for (SimdLevel level : AvailableLevels()) {
        LevelScope scope(level);
        // The first mask clears the lowest bit of each 565 field and the second does the same for
        // 555. With those bits gone, halving the sum cannot move a bit into the field below.
        for (uint16_t mask : {uint16_t(0xF7DE), uint16_t(0xFBDE)}) {
            for (int srcOff : {0, 2}) {
                for (int dstOff : {0, 2}) {
                    // Width 0 is included: the call must then leave the destination untouched.
                    for (int width = 0; width <= 40; ++width) {
                        std::vector<uint8_t> out = dst;
                        BlitJob job{};
                        job.src_pixels = src.data() + srcOff;
                        job.dst_pixels = out.data() + dstOff;
                        job.src_width = job.dst_width = width;
                        job.src_height = job.dst_height = kRows;
                        // A skip is what remains of the pitch after the pixels of the row, so it
                        // has to be worked out again for each width: a width of 40 leaves 10 bytes
                        // in the source and 14 in the destination.
                        job.src_skip = kSrcPitch - 2 * width;
                        job.dst_skip = kDstPitch - 2 * width;
                        job.src_format = job.dst_format = f.get();
                        Blend16Half(&job, mask);
                        // Starts as a copy of the old destination and only the pixels of the rows
                        // are replaced. The comparison of whole buffers then also catches a write
                        // before, between or after the rows.
                        std::vector<uint8_t> expected = dst;
                        for (int row = 0; row < kRows; ++row) {
                            for (int n = 0; n < width; ++n) {
                                uint16_t s, d;
                                memcpy(&s, &src[srcOff + kSrcPitch * row + 2 * n], 2);
                                memcpy(&d, &dst[dstOff + kDstPitch * row + 2 * n], 2);
                                // Halves the masked sum, then adds the low bit of each field where
                                // both pixels have it. FFFF over 0000 with the 565 mask gives F7DE
                                // >> 1 = 7BEF, and FFFF over FFFF gives F7DE + 0821 = FFFF. The
                                // operands are promoted to int, so the carry out of bit 15 is kept
                                // until the shift.
                                const uint16_t v = uint16_t((((s & mask) + (d & mask)) >> 1) +
                                                            (s & d & uint16_t(~mask)));
                                memcpy(&expected[dstOff + kDstPitch * row + 2 * n], &v, 2);
                            }
                        }
                        ASSERT_EQ(out, expected)
                            << srcOff << " " << dstOff << " " << width << " " << LevelName(level);
                    }
                }
            }
        }
    }
}

// ---- The vector rows against the plain ones: random rows of every width up
// to a few vectors, at every alignment of either start, several rows apart.

TEST(SimdLevels, ForcingIsCappedAtWhatTheProcessorHas) {
    const SimdLevel best = engine::BestSimdLevel();
    // ForceSimdLevel returns the level that was active before the call. It is kept here so that
    // the last line can put it back for the tests that follow.
    const SimdLevel before = engine::ForceSimdLevel(SimdLevel::Scalar);
    EXPECT_EQ(engine::ActiveSimdLevel(), SimdLevel::Scalar);
    // The return value is the previous level, Scalar, and not the one that was granted. The
    // granted level is read on the next line and must be the processor's best, whatever that is.
    EXPECT_EQ(engine::ForceSimdLevel(SimdLevel::Avx512), SimdLevel::Scalar);
    EXPECT_EQ(engine::ActiveSimdLevel(), best);
    engine::ForceSimdLevel(before);
}

struct RowCase {
    const char* name;
    // Called directly, so a case can also use a pair of formats for which BlitSurface would choose
    // another blitter.
    RowBlitter blitter;
    Fmt src, dst;
    int alpha;  // per-surface alpha
    bool keyed; // some source pixels are the colour key
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test has two parameters, the row case and the vector level to hold against the plain loop.
class VectorRows : public ::testing::TestWithParam<std::tuple<RowCase, SimdLevel>> {};

// Random bytes, with a quarter of the per-pixel alphas clear and a quarter
// opaque, and with keyed sources a quarter of the pixels on the key; then
// runs of clear or opaque pixels, as a control's picture has them, some as
// long as a vector and some shorter.
void RandomRows(std::mt19937& rng, std::vector<uint8_t>& src, std::vector<uint8_t>& dst,
                const PixelFormat* sf, uint32_t key, bool keyed) {
    for (uint8_t& b : src)
        b = uint8_t(rng());
    for (uint8_t& b : dst)
        b = uint8_t(rng());
    const int sb = sf->bytes_per_pixel;
    // Only a full 8-bit alpha qualifies, because the code below sets it by writing one byte. A
    // format with a narrower alpha, or with none, keeps its random bytes.
    const bool perPixel = sf->a_mask && sf->a_loss == 0;
    for (size_t i = 0; i + sb <= src.size(); i += size_t(sb)) {
        const uint32_t pick = rng() % 4;
        if (perPixel && pick < 2) src[i + sf->a_shift / 8] = pick == 0 ? 0x00 : 0xFF;
        if (keyed && pick == 3) memcpy(&src[i], &key, size_t(sb));
    }
    // The runs below are runs of equal alpha, so they have no meaning for a format without
    // per-pixel alpha.
    if (!perPixel) return;
    const size_t pixels = src.size() / size_t(sb);
    // A run covers 3 to 20 pixels and the gap after it 6 to 29. The inner loop moves the same
    // counter, so the gap is measured from the end of the run and not from its start.
    for (size_t at = rng() % 8; at < pixels; at += 6 + rng() % 24) {
        const uint8_t alpha = rng() % 2 ? 0xFF : 0x00;
        // Cuts off the last run at the end of the buffer.
        const size_t end = std::min(pixels, at + 3 + rng() % 18);
        for (; at < end; ++at)
            src[at * size_t(sb) + sf->a_shift / 8] = alpha;
    }
}

TEST_P(VectorRows, GiveTheBytesOfThePlainLoop) {
    // Plain names rather than structured bindings: the lambda below captures
    // them, which Clang 14 does not allow.
    const auto& c = std::get<0>(GetParam());
    const SimdLevel level = std::get<1>(GetParam());
    // Forcing a level the processor lacks would be capped at a lower one, and the test would then
    // pass without having run the level in its name. Skipping makes that visible.
    if (int(level) > int(engine::BestSimdLevel()))
        GTEST_SKIP() << "the processor has no " << LevelName(level);
    FormatPtr sf = Alloc(c.src), df = Alloc(c.dst);
    sf->alpha = uint8_t(c.alpha);
    // The key has to fit the pixel, so a 16-bit source gets only the low half of the value.
    sf->color_key = 0x5A3C1E0F & (c.src.depth == 32 ? 0xFFFFFFFF : 0xFFFF);
    const int sb = sf->bytes_per_pixel, db = df->bytes_per_pixel;
    constexpr int kRows = 3, kMaxWidth = 70;
    // The seed depends on the alpha and the level, so a failing case gets the same rows when it is
    // run again.
    std::mt19937 rng(uint32_t(c.alpha) * 31 + uint32_t(level));
    // Starts at 0, where no pixel may be written, and goes up to 70 pixels, which is several
    // vectors plus tails of various lengths.
    for (int width = 0; width <= kMaxWidth; ++width) {
        for (int offset = 0; offset < 4; ++offset) {
            // Offsets 0, 1, 2 and 3 of the source go with 1, 0, 3 and 2 of the destination. Each
            // side gets all four starts, and the two are never aligned alike.
            const int srcOff = offset, dstOff = (offset * 3 + 1) % 4;
            // The odd padding of 5 and 7 bytes makes both pitches odd, so each following row
            // starts at another alignment than the one before it.
            const int srcPitch = kMaxWidth * sb + 5, dstPitch = kMaxWidth * db + 7;
            // The four extra bytes cover the largest start offset, which is 3.
            std::vector<uint8_t> src(size_t(srcPitch) * kRows + 4),
                dst(size_t(dstPitch) * kRows + 4);
            RandomRows(rng, src, dst, sf.get(), sf->color_key, c.keyed);
            // Both runs start from the same old destination, including the bytes outside the rows,
            // so a vector loop that writes past the width is caught by the comparison below.
            std::vector<uint8_t> viaPlain = dst, viaVector = dst;
            // Everything but the output buffer is shared by the two runs, so a difference can only
            // come from the level.
            auto run = [&](std::vector<uint8_t>& out) {
                BlitJob job{};
                job.src_pixels = src.data() + srcOff;
                job.dst_pixels = out.data() + dstOff;
                job.src_width = job.dst_width = width;
                job.src_height = job.dst_height = kRows;
                job.src_skip = srcPitch - width * sb;
                job.dst_skip = dstPitch - width * db;
                job.src_format = sf.get();
                job.dst_format = df.get();
                c.blitter(&job);
            };
            {
                // The scalar run is the reference. Its scope ends before the vector run sets a
                // level of its own.
                LevelScope scope(SimdLevel::Scalar);
                run(viaPlain);
            }
            {
                LevelScope scope(level);
                run(viaVector);
            }
            // The width and the offset are reported because together they tell which split into
            // vectors and tail went wrong.
            ASSERT_EQ(viaVector, viaPlain) << "width " << width << " offset " << offset;
        }
    }
}

// Every case is combined with the three vector levels. Alpha 128 is listed apart from the other
// values because it takes the 50% form. The per-pixel cases give 255 as the surface alpha, as
// their alpha is in the pixels. The ArgbToArgb and ArgbToXrgb cases run the exact blitter on pairs
// that BlitSurface gives to BlendRGB888PixelAlpha, so its vector code is tried with the source's
// own channel order too.
INSTANTIATE_TEST_SUITE_P(
    Table, VectorRows,
    ::testing::Combine(
        ::testing::Values(
            RowCase{"Pixel888", BlendRGB888PixelAlpha, kARGB8888, kXRGB8888, 255, false},
            RowCase{"Pixel888OntoArgb", BlendRGB888PixelAlpha, kARGB8888, kARGB8888, 255, false},
            RowCase{"Surface888Alpha1", BlendRGB888SurfaceAlpha, kXRGB8888, kXRGB8888, 1, false},
            RowCase{"Surface888Alpha200", BlendRGB888SurfaceAlpha, kXRGB8888, kXRGB8888, 200,
                    false},
            RowCase{"Surface888Half", BlendRGB888SurfaceAlpha, kXRGB8888, kXRGB8888, 128, false},
            RowCase{"ExactPixelAbgrToXrgb", BlendPixelAlpha8888, kABGR8888, kXRGB8888, 255, false},
            RowCase{"ExactPixelRgbaToArgb", BlendPixelAlpha8888, kRGBA8888, kARGB8888, 255, false},
            RowCase{"ExactPixelArgbToArgb", BlendPixelAlpha8888, kARGB8888, kARGB8888, 255, false},
            RowCase{"ExactPixelArgbToXrgb", BlendPixelAlpha8888, kARGB8888, kXRGB8888, 255, false},
            RowCase{"ExactSurfaceXrgbToArgb", BlendSurfaceAlpha8888, kXRGB8888, kARGB8888, 150,
                    false},
            RowCase{"ExactSurfaceXrgbToXbgr", BlendSurfaceAlpha8888, kXRGB8888, kXBGR8888, 100,
                    false},
            RowCase{"ExactSurfaceBgrxToArgb", BlendSurfaceAlpha8888, kBGRX8888, kARGB8888, 77,
                    false},
            RowCase{"ExactKeyedXrgb", BlendSurfaceAlphaKeyed8888, kXRGB8888, kXRGB8888, 100, true},
            RowCase{"ExactKeyedBgrxToXrgb", BlendSurfaceAlphaKeyed8888, kBGRX8888, kXRGB8888, 201,
                    true},
            RowCase{"Surface565", Blend565SurfaceAlpha, kRGB565, kRGB565, 100, false},
            RowCase{"Surface555", Blend555SurfaceAlpha, kRGB555, kRGB555, 250, false},
            RowCase{"Half565", Blend565SurfaceAlpha, kRGB565, kRGB565, 128, false},
            RowCase{"Half555", Blend555SurfaceAlpha, kRGB555, kRGB555, 128, false},
            RowCase{"ArgbTo565", BlendARGBTo565, kARGB8888, kRGB565, 255, false},
            RowCase{"ArgbTo555", BlendARGBTo555, kARGB8888, kRGB555, 255, false},
            RowCase{"AbgrToBgr565", BlendARGBTo565, kABGR8888, kBGR565, 255, false}),
        ::testing::Values(SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Avx512)),
    [](const auto& info) {
        // GoogleTest needs a unique name for each combination, so the level is added to the name
        // of the case.
        return std::string(std::get<0>(info.param).name) + "_" + LevelName(std::get<1>(info.param));
    });

} // namespace
