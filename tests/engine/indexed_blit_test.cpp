// Palette sources: the 1-bit and 8-bit chooser tables, packed bits read most
// significant first (also from a column inside a byte), palette maps into every
// destination depth, colour keys and the alpha blends of palette colours.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "blit_choice.h"
#include "engine_test_util.h"
#include "gui/engine/blit_indexed.h"
#include "gui/engine/blitters.h"

namespace {

using namespace engine_test;

// No channel masks: the colours of a 1-bit surface come from its two-entry palette.
inline constexpr Fmt kBits1{"bits1", 1, 0, 0, 0, 0};

// Entry i of an 8-bit source: red i, green 255 - i, blue i / 2.
void FillRamp(Surface* s) {
    // Edits the palette in place, so the tests that use the ramp do it before they blit.
    PaletteEntry* p = s->format->palette->colors;
    for (int i = 0; i < s->format->palette->count; ++i)
        p[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
}

// Only 256-entry palettes get the ramp. Smaller ones keep their default colours, which the 1-bit
// expectations rely on. Key and alpha are applied last, just before the caller blits.
void Prepare(Surface* src, Surface* dst, uint32_t key, int alpha) {
    if (src->format->palette->count == 256) FillRamp(src);
    ApplyKeyAndAlpha(src, dst, key, alpha);
}

// Checks which row blitter is chosen for a pair of formats with a given key and alpha; the pixels
// themselves are checked by the later tests.
class PaletteChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PaletteChoice, PicksTheRowBlitter) {
    const ChoiceCase& c = GetParam();
    SurfacePtr src = Make(c.src, 8, 2);
    SurfacePtr dst = Make(c.dst, 8, 2);
    Prepare(src.get(), dst.get(), c.key, c.alpha);
    const int result = BlitSurface(src.get(), nullptr, dst.get(), nullptr);
    // A null blitter in the table stands for a pair that can't be blitted, and the blit must then
    // fail with -1.
    if (!c.expected) {
        EXPECT_EQ(result, -1);
        return;
    }
    ASSERT_EQ(result, 0);
    // Read after the blit has succeeded, when the source's map holds the choice made for this
    // destination.
    EXPECT_EQ(src->map->row_slot->blitter, c.expected);
}

// Key 0 is a real key, distinct from kNoKey. Copies have one blitter per destination depth, while
// each alpha blend serves several depths with one function. Blending onto a palette destination is
// refused. A 4-bit source ends up in the same expander as a 1-bit one.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteChoice,
    ::testing::Values(
        ChoiceCase{"Bits1ToIndex4", kBits1, kIndex4, kNoKey, kNoAlpha, nullptr},
        ChoiceCase{"Bits1ToBits1", kBits1, kBits1, kNoKey, kNoAlpha, nullptr},
        ChoiceCase{"Bits1ToCube", kBits1, kIndex8, kNoKey, kNoAlpha, ExpandBitmapTo8},
        ChoiceCase{"Bits1To565", kBits1, kRGB565, kNoKey, kNoAlpha, ExpandBitmapTo16},
        ChoiceCase{"Bits1To24", kBits1, kRGB888, kNoKey, kNoAlpha, ExpandBitmapTo24},
        ChoiceCase{"Bits1ToXrgb", kBits1, kXRGB8888, kNoKey, kNoAlpha, ExpandBitmapTo32},
        ChoiceCase{"Bits1KeyedToCube", kBits1, kIndex8, 0, kNoAlpha, ExpandBitmapKeyedTo8},
        ChoiceCase{"Bits1KeyedTo565", kBits1, kRGB565, 0, kNoAlpha, ExpandBitmapKeyedTo16},
        ChoiceCase{"Bits1KeyedTo24", kBits1, kRGB888, 0, kNoAlpha, ExpandBitmapKeyedTo24},
        ChoiceCase{"Bits1KeyedToXrgb", kBits1, kXRGB8888, 0, kNoAlpha, ExpandBitmapKeyedTo32},
        ChoiceCase{"Bits1AlphaToCube", kBits1, kIndex8, kNoKey, 100, nullptr},
        ChoiceCase{"Bits1AlphaTo565", kBits1, kRGB565, kNoKey, 100, BlendBitmapAlpha},
        ChoiceCase{"Bits1AlphaToXrgb", kBits1, kXRGB8888, kNoKey, 100, BlendBitmapAlpha},
        ChoiceCase{"Bits1KeyAlphaTo24", kBits1, kRGB888, 1, 100, BlendBitmapAlphaKeyed},
        ChoiceCase{"Index4ReadAsBits", kIndex4, kXRGB8888, kNoKey, kNoAlpha, ExpandBitmapTo32},
        ChoiceCase{"Index8ToIndex4", kIndex8, kIndex4, kNoKey, kNoAlpha, nullptr},
        ChoiceCase{"Index8ToCube", kIndex8, kIndex8, kNoKey, kNoAlpha, MapIndexedTo8},
        ChoiceCase{"Index8To565", kIndex8, kRGB565, kNoKey, kNoAlpha, MapIndexedTo16},
        ChoiceCase{"Index8To24", kIndex8, kRGB888, kNoKey, kNoAlpha, MapIndexedTo24},
        ChoiceCase{"Index8ToXrgb", kIndex8, kXRGB8888, kNoKey, kNoAlpha, MapIndexedTo32},
        ChoiceCase{"Index8KeyedToCube", kIndex8, kIndex8, 5, kNoAlpha, MapIndexedKeyedTo8},
        ChoiceCase{"Index8KeyedTo565", kIndex8, kRGB565, 5, kNoAlpha, MapIndexedKeyedTo16},
        ChoiceCase{"Index8KeyedTo24", kIndex8, kRGB888, 5, kNoAlpha, MapIndexedKeyedTo24},
        ChoiceCase{"Index8KeyedToXrgb", kIndex8, kXRGB8888, 5, kNoAlpha, MapIndexedKeyedTo32},
        ChoiceCase{"Index8AlphaToCube", kIndex8, kIndex8, kNoKey, 100, nullptr},
        ChoiceCase{"Index8AlphaTo565", kIndex8, kRGB565, kNoKey, 100, BlendIndexedAlpha},
        ChoiceCase{"Index8AlphaToXrgb", kIndex8, kXRGB8888, kNoKey, 100, BlendIndexedAlpha},
        ChoiceCase{"Index8KeyAlphaTo24", kIndex8, kRGB888, 5, 100, BlendIndexedAlphaKeyed}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 1-bit sources.

// Ten-pixel rows, padded with set bits that must never be read as pixels.
SurfacePtr TenBitRows() {
    // Ten bits need two bytes, and rows are padded to four, so each row's data has two padding
    // bytes that are set to 0xFF.
    SurfacePtr s(CreateSurface(0, 10, 2, 1, 0, 0, 0, 0));
    const uint8_t rows[2][4] = {{0xB2, 0x7F, 0xFF, 0xFF}, {0x4D, 0xBF, 0xFF, 0xFF}};
    for (int y = 0; y < 2; ++y)
        memcpy(s->pixels + y * s->pitch, rows[y], 4);
    return s;
}
// The same pixels written out one by one, highest bit first: 0xB2 gives 1 0 1 1 0 0 1 0, and the
// top two bits of 0x7F add 0 1.
constexpr int kTenBits[2][10] = {{1, 0, 1, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 1, 0}};

TEST(BitSource, ReadsTwoBytesOfATenPixelRowThenTheNextRow) {
    SurfacePtr src = TenBitRows();
    // Two columns and one row larger than the source, so that reading on into the padding would
    // show as overwritten guard pixels.
    SurfacePtr dst = Make(kXRGB8888, 12, 3);
    FillAll(dst.get(), 0x12345678);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // The default 1-bit palette: 0 white, 1 black.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x) {
            // On a destination without alpha bits the top byte is written as 0, so white is
            // 0xFFFFFF here.
            const uint32_t expected =
                y < 2 && x < 10 ? (kTenBits[y][x] ? 0x000000u : 0xFFFFFFu) : 0x12345678u;
            ASSERT_EQ(Get(dst.get(), x, y), expected) << x << "," << y;
        }
}

TEST(BitSource, StartsAtTheRectanglesColumnInsideItsByte) {
    SurfacePtr src = TenBitRows();
    SurfacePtr dst = Make(kXRGB8888, 6, 2);
    FillAll(dst.get(), 0x12345678);
    // Columns 3 to 8 start at the fourth bit of the first byte and end on the first bit of the
    // second, so the reader has to begin inside a byte and still cross into the next. Row 0 gives
    // 1 0 0 1 0 0.
    SurfaceRect from{3, 0, 6, 2}, to{0, 0, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Get(dst.get(), x, y), kTenBits[y][x + 3] ? 0x000000u : 0xFFFFFFu)
                << x << "," << y;
}

// Rows are 8 bytes long, so the byte read here is number 31 of 32. Fetching one more byte after
// the last pixel would leave the buffer.
TEST(BitSource, LastColumnsOfTheLastRowStayInsideTheBuffer) {
    SurfacePtr src(CreateSurface(0, 64, 4, 1, 0, 0, 0, 0));
    memset(src->pixels, 0, size_t(src->pitch) * 4);
    src->pixels[3 * src->pitch + 7] = 0x0F; // columns 60..63 of the last row
    SurfacePtr dst = Make(kXRGB8888, 4, 1);
    SurfaceRect from{60, 3, 4, 1}, to{0, 0, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Get(dst.get(), x, 0), 0x000000u);
}

// An 8-bit destination that begins with the 1-bit palette: identical
// palettes, no table, so the bits themselves are written.
TEST(BitSource, OntoAnIdenticalPaletteWritesTheBitValues) {
    SurfacePtr src = TenBitRows();
    SurfacePtr dst = Make(kIndex8, 10, 2);
    PaletteEntry* p = dst->format->palette->colors;
    // Only the first two entries have to match the source's white and black for the palettes to
    // count as identical.
    p[0] = PaletteEntry{255, 255, 255, 0};
    p[1] = PaletteEntry{0, 0, 0, 0};
    FillAll(dst.get(), 0x77);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // No table means that no index translation takes place; the blitter has to cope with a null
    // table and write 0 and 1 unchanged.
    EXPECT_EQ(src->map->table, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(Get(dst.get(), x, y), uint32_t(kTenBits[y][x])) << x << "," << y;
}

TEST(BitSource, OntoAnotherPaletteWritesTheMappedIndexes) {
    SurfacePtr src = TenBitRows();
    SurfacePtr dst = Make(kIndex8, 10, 2);
    PaletteEntry* p = dst->format->palette->colors;
    // Grey fills the other entries, so white and black each have exactly one perfect match, at 7
    // and 9. Writing the bits untranslated would give 0 and 1.
    for (int i = 0; i < 256; ++i)
        p[i] = PaletteEntry{128, 128, 128, 0};
    p[7] = PaletteEntry{255, 255, 255, 0};
    p[9] = PaletteEntry{0, 0, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    for (int x = 0; x < 10; ++x)
        ASSERT_EQ(Get(dst.get(), x, 0), kTenBits[0][x] ? 9u : 7u) << x;
}

struct BitsCase {
    const char* name;
    Fmt dst;
    // Compared with the bit's value, 0 or 1, not with the colour that it stands for.
    uint32_t key;
    int alpha;
    uint32_t dstBefore;
    // At alpha 128, black over white gives 255 - 128 = 127, while white over black gives 128. In
    // 565 the latter is stored as 16, 32 and 16, which is 0x8410. A keyed bit expects dstBefore.
    uint32_t forZero, forOne; // destination after a 0 and a 1 bit
};

void PrintTo(const BitsCase& c, std::ostream* os) {
    *os << c.name;
}

class BitPixels : public ::testing::TestWithParam<BitsCase> {};

// The destination is exactly as large as the source, so each pixel must match one of two values,
// chosen by the bit at its place.
TEST_P(BitPixels, WritesEachBitsValue) {
    const BitsCase& c = GetParam();
    SurfacePtr src = TenBitRows();
    SurfacePtr dst = Make(c.dst, 10, 2);
    FillAll(dst.get(), c.dstBefore);
    Prepare(src.get(), dst.get(), c.key, c.alpha);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(Get(dst.get(), x, y), kTenBits[y][x] ? c.forOne : c.forZero) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitPixels,
    ::testing::Values(
        BitsCase{"To565", kRGB565, kNoKey, kNoAlpha, 0x1234, 0xFFFF, 0x0000},
        BitsCase{"To24", kRGB888, kNoKey, kNoAlpha, 0x123456, 0xFFFFFF, 0x000000},
        BitsCase{"ToArgbOpaque", kARGB8888, kNoKey, kNoAlpha, 0x12345678, 0xFFFFFFFF, 0xFF000000},
        BitsCase{"KeyZeroTo565", kRGB565, 0, kNoAlpha, 0x1234, 0x1234, 0x0000},
        BitsCase{"KeyOneToXrgb", kXRGB8888, 1, kNoAlpha, 0x12345678, 0xFFFFFF, 0x12345678},
        BitsCase{"KeyOneToCube", kIndex8, 1, kNoAlpha, 0x42, 0xFF, 0x42},
        // Key and alpha: the black bits blend at 128 over white, alpha bits 0.
        BitsCase{"KeyAlphaToXrgb", kXRGB8888, 0, 128, 0xFFFFFFFF, 0xFFFFFFFF, 0x007F7F7F},
        BitsCase{"AlphaTo565", kRGB565, kNoKey, 128, 0x0000, 0x8410, 0x0000}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 8-bit sources.

struct IndexCase {
    const char* name;
    Fmt dst;
    // Matched against the source index as a full number. 0x1C8 ends in the byte 200 but never
    // equals an 8-bit index, so that case draws.
    uint32_t key;
    int alpha;
    uint32_t dstBefore;
    uint8_t index;
    // A plain copy of entry 200 to 565 stores 200 / 8 = 25, 55 / 4 = 13 and 100 / 8 = 12, giving
    // 0xC9AC. At alpha 128 over black the channels become 100, 27 and 50, or 0x641B32; over white,
    // red is 255 - 27 = 228, since truncation goes toward zero for negative differences too.
    uint32_t dstAfter;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class IndexPixels : public ::testing::TestWithParam<IndexCase> {};

// A 5 x 3 block from inside a 8 x 6 source onto an offset place of a 9 x 7
// destination.
TEST_P(IndexPixels, MapsInsideTheRectangleOnly) {
    const IndexCase& c = GetParam();
    SurfacePtr src = Make(kIndex8, 8, 6);
    SurfacePtr dst = Make(c.dst, 9, 7);
    // The frame around the block holds the next index, a different colour that also isn't the key.
    // Reading one pixel off therefore changes the result in the drawing and the skipping cases.
    FillAll(src.get(), uint8_t(c.index + 1));
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            Put(src.get(), x, y, c.index);
    FillAll(dst.get(), c.dstBefore);
    Prepare(src.get(), dst.get(), c.key, c.alpha);
    // Source columns 1 to 5 and rows 1 to 3 land on destination columns 3 to 7 and rows 2 to 4.
    // The target's size is left 0 because only its position counts.
    SurfaceRect from{1, 1, 5, 3}, to{3, 2, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 5;
            ASSERT_EQ(Get(dst.get(), x, y), inside ? c.dstAfter : c.dstBefore) << x << "," << y;
        }
}

// Entry 200 of the ramp is (200, 55, 100); its nearest cube colour is
// (182, 73, 85), index 0xA9.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexPixels,
    ::testing::Values(
        IndexCase{"To565", kRGB565, kNoKey, kNoAlpha, 0x1234, 200, 0xC9AC},
        IndexCase{"To24", kRGB888, kNoKey, kNoAlpha, 0x123456, 200, 0xC83764},
        IndexCase{"ToXrgb", kXRGB8888, kNoKey, kNoAlpha, 0x12345678, 200, 0x00C83764},
        IndexCase{"ToArgbOpaque", kARGB8888, kNoKey, kNoAlpha, 0x12345678, 200, 0xFFC83764},
        IndexCase{"ToCube", kIndex8, kNoKey, kNoAlpha, 0x11, 200, 0xA9},
        IndexCase{"KeySkips565", kRGB565, 200, kNoAlpha, 0x1234, 200, 0x1234},
        IndexCase{"KeySkips24", kRGB888, 200, kNoAlpha, 0x123456, 200, 0x123456},
        IndexCase{"KeySkipsXrgb", kXRGB8888, 200, kNoAlpha, 0x12345678, 200, 0x12345678},
        IndexCase{"KeySkipsCube", kIndex8, 200, kNoAlpha, 0x11, 200, 0x11},
        IndexCase{"OtherKeyDraws", kXRGB8888, 7, kNoAlpha, 0x12345678, 200, 0x00C83764},
        IndexCase{"WideKeyNeverMatches", kXRGB8888, 0x1C8, kNoAlpha, 0x12345678, 200, 0x00C83764},
        // Blends: d + trunc((c - d) x A / 255), no alpha bits.
        IndexCase{"AlphaToXrgb", kXRGB8888, kNoKey, 128, 0xFF000000, 200, 0x00641B32},
        IndexCase{"AlphaToArgb", kARGB8888, kNoKey, 128, 0xFFFFFFFF, 200, 0x00E49BB2},
        IndexCase{"AlphaTo24", kRGB888, kNoKey, 128, 0x000000, 200, 0x641B32},
        IndexCase{"AlphaTo565", kRGB565, kNoKey, 128, 0x0000, 200, 0x60C6},
        IndexCase{"KeyAlphaSkips", kXRGB8888, 200, 128, 0x12345678, 200, 0x12345678},
        IndexCase{"KeyAlphaBlends", kXRGB8888, 7, 128, 0x00000000, 200, 0x00641B32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndexSource, KeyedCopyBetweenIdenticalPalettesCopiesAllButTheKey) {
    SurfacePtr src = Make(kIndex8, 16, 16);
    SurfacePtr dst = Make(kIndex8, 16, 16);
    FillRamp(src.get());
    FillRamp(dst.get());
    // Lays out the 256 indexes once each, 16 to a row, so a single blit tests the key against each
    // possible value.
    for (int i = 0; i < 256; ++i)
        Put(src.get(), i % 16, i / 16, uint32_t(i));
    FillAll(dst.get(), 0xEE);
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY, 0x33);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // Equal palettes need no table, but the key still rules out a plain copy. The keyed blitter is
    // therefore used with a null table and must pass the index through.
    EXPECT_EQ(src->map->table, nullptr);
    EXPECT_EQ(src->map->row_slot->blitter, MapIndexedKeyedTo8);
    // The one gap is index 0x33, at column 3 of row 3, where the background stays.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(Get(dst.get(), i % 16, i / 16), i == 0x33 ? 0xEEu : uint32_t(i)) << i;
}

// The ends of the blend: alpha 255 gives the palette colour exactly, alpha 0
// keeps the destination colour; either way the alpha bits come out 0.
TEST(IndexSource, BlendEndsGiveThePaletteOrTheDestinationColour) {
    SurfacePtr src = Make(kIndex8, 1, 1);
    FillRamp(src.get());
    Put(src.get(), 0, 0, 200);
    // A format with alpha bits, so that clearing them in the result can be seen.
    PixelFormat* df = AllocPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    for (int alpha : {255, 0}) {
        // The blend takes its alpha from the source format, so changing it here is enough for each
        // pass.
        src->format->alpha = uint8_t(alpha);
        // Set anew for each pass, with a top byte of 0xAB that must come out as 0 at both ends.
        uint32_t d = 0xAB123456;
        // Built by hand to call the blender without the surface blit. The fields not set below
        // stay zero; a single pixel needs no step to a next row, and the colours are looked up
        // through the source format's palette.
        BlitJob job{};
        job.src_pixels = src->pixels;
        job.dst_pixels = reinterpret_cast<uint8_t*>(&d);
        job.src_width = job.dst_width = 1;
        job.src_height = job.dst_height = 1;
        job.src_format = src->format;
        job.dst_format = df;
        BlendIndexedAlpha(&job);
        EXPECT_EQ(d, alpha ? 0x00C83764u : 0x00123456u);
    }
    FreePixelFormat(df);
}

} // namespace
