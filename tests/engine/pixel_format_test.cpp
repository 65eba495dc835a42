// Pixel formats: construction from depth and masks, colour to pixel and back,
// YUV, nearest colours and the palette maps.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine_test_util.h"
#include "ov/pixelformat.h"

namespace {

using namespace engine_test;

// Releases the format through FreePixelFormat, so an ASSERT that leaves a test early still gives
// it back. unique_ptr skips the deleter when it holds null.
struct FormatDeleter {
    void operator()(PixelFormat* f) const { FreePixelFormat(f); }
};
using FormatPtr = std::unique_ptr<PixelFormat, FormatDeleter>;

// A null from AllocPixelFormat becomes an empty pointer here, which is why the parameterized tests
// assert the result before they read a field.
FormatPtr Alloc(const Fmt& f) {
    return FormatPtr(AllocPixelFormat(f.depth, f.r, f.g, f.b, f.a));
}

// One row of expected layout. A loss is 8 minus the number of bits in the mask and a shift is the
// position of its lowest bit: 0xF800 has 5 bits from bit 11 up, so loss 3 and shift 11. An empty
// mask gives loss 8 and shift 0.
struct LayoutCase {
    Fmt in;
    int bytes;
    uint32_t r, g, b, a;
    int rl, gl, bl, al;
    int rs, gs, bs, as;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so a failure shows the
// format's name instead of a dump of the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.in.name;
}

class FormatLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FormatLayout, MasksLossesAndShifts) {
    const LayoutCase& c = GetParam();
    FormatPtr f = Alloc(c.in);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->bits_per_pixel, c.in.depth);
    EXPECT_EQ(f->bytes_per_pixel, c.bytes);
    EXPECT_EQ(f->palette, nullptr);
    EXPECT_EQ(f->alpha, 255);
    EXPECT_EQ(f->luma_step, 0);
    EXPECT_EQ(f->palette_is_332, 0);
    EXPECT_EQ(f->r_mask, c.r);
    EXPECT_EQ(f->g_mask, c.g);
    EXPECT_EQ(f->b_mask, c.b);
    EXPECT_EQ(f->a_mask, c.a);
    // The four losses are compared as one vector so that a failure prints them together, and the
    // shifts below likewise.
    EXPECT_EQ((std::vector<int>{f->r_loss, f->g_loss, f->b_loss, f->a_loss}),
              (std::vector<int>{c.rl, c.gl, c.bl, c.al}));
    EXPECT_EQ((std::vector<int>{f->r_shift, f->g_shift, f->b_shift, f->a_shift}),
              (std::vector<int>{c.rs, c.gs, c.bs, c.as}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatLayout,
    ::testing::Values(
        // Default masks built from the depth alone.
        LayoutCase{{"d16", 16, 0, 0, 0, 0}, 2, 0xF800, 0x7E0, 0x1F, 0, 3, 2, 3, 8, 11, 5, 0, 0},
        LayoutCase{{"d15", 15, 0, 0, 0, 0}, 2, 0x7C00, 0x3E0, 0x1F, 0, 3, 3, 3, 8, 10, 5, 0, 0},
        LayoutCase{{"d12", 12, 0, 0, 0, 0}, 2, 0xF00, 0xF0, 0xF, 0, 4, 4, 4, 8, 8, 4, 0, 0},
        LayoutCase{{"d24", 24, 0, 0, 0, 0}, 3, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0, 0, 8, 16, 8, 0, 0},
        LayoutCase{{"d32", 32, 0, 0, 0, 0}, 4, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0, 0, 8, 16, 8, 0, 0},
        // The alpha mask is kept when the colour masks are defaulted.
        LayoutCase{{"d32a", 32, 0, 0, 0, 0xFF000000},
                   4,
                   0xFF0000,
                   0xFF00,
                   0xFF,
                   0xFF000000,
                   0,
                   0,
                   0,
                   0,
                   16,
                   8,
                   0,
                   24},
        LayoutCase{kARGB4444, 2, 0xF00, 0xF0, 0xF, 0xF000, 4, 4, 4, 4, 8, 4, 0, 12},
        LayoutCase{kARGB1555, 2, 0x7C00, 0x3E0, 0x1F, 0x8000, 3, 3, 3, 7, 10, 5, 0, 15},
        LayoutCase{kRGBX8888, 4, 0xFF000000, 0xFF0000, 0xFF00, 0, 0, 0, 0, 8, 24, 16, 8, 0}));

TEST(PixelFormat, PaletteDepthsIgnoreMasks) {
    struct Case {
        int depth;
        int count;
    } cases[] = {{1, 2}, {4, 16}, {8, 256}};
    for (const Case& c : cases) {
        // The masks are non-zero on purpose: if one were taken over for a palette depth, the OR of
        // the four masks below would not be 0.
        FormatPtr f(AllocPixelFormat(c.depth, 0xF800, 0x7E0, 0x1F, 0x1));
        ASSERT_TRUE(f);
        ASSERT_NE(f->palette, nullptr);
        EXPECT_EQ(f->palette->count, c.count);
        EXPECT_EQ(f->bytes_per_pixel, 1);
        EXPECT_EQ(f->r_mask | f->g_mask | f->b_mask | f->a_mask, 0u);
        // An empty mask loses all 8 bits of its channel, so four empty channels add up to 32.
        EXPECT_EQ(f->r_loss + f->g_loss + f->b_loss + f->a_loss, 32);
        for (int i = 0; i < c.count; ++i) {
            const PaletteEntry& e = f->palette->colors[i];
            const int expected = c.depth == 1 && i == 0 ? 255 : 0; // 1-bit: white, black
            EXPECT_EQ(e.r, expected);
            EXPECT_EQ(e.g, expected);
            EXPECT_EQ(e.b, expected);
        }
    }
}

// Each colour mask here is ten bits wide. With loss as 8 minus the width that would be -2, and the
// call answers with null instead of a format.
TEST(PixelFormat, FieldWiderThanEightBitsIsRefused) {
    EXPECT_EQ(AllocPixelFormat(32, 0x3FF00000, 0xFFC00, 0x3FF, 0), nullptr);
}

struct MapCase {
    Fmt fmt;
    uint8_t r, g, b, a;
    uint32_t rgbPixel;                  // MapRGBColor
    uint32_t rgbaPixel;                 // MapRGBAColor
    uint8_t backR, backG, backB, backA; // GetRGBAFromPixel(rgbaPixel)
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.fmt.name;
}

class ColourMapping : public ::testing::TestWithParam<MapCase> {};

// Dropped low bits come back as zeros. In the 4444 row, 255, 128 and 16 shift right by 4 to F, 8
// and 1. MapRGBColor adds alpha F for 0xFF81, MapRGBAColor turns 0x88 into 8 for 0x8F81, and
// reading that back gives 240, 128, 16 and 128.
TEST_P(ColourMapping, ToPixelAndBack) {
    const MapCase& c = GetParam();
    FormatPtr f = Alloc(c.fmt);
    ASSERT_TRUE(f);
    EXPECT_EQ(MapRGBColor(f.get(), c.r, c.g, c.b), c.rgbPixel);
    EXPECT_EQ(MapRGBAColor(f.get(), c.r, c.g, c.b, c.a), c.rgbaPixel);
    uint8_t r, g, b, a;
    // Where the format has no alpha mask the alpha read back is 255, whatever value was passed in
    // for a.
    GetRGBAFromPixel(c.rgbaPixel, f.get(), &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}),
              (std::vector<int>{c.backR, c.backG, c.backB, c.backA}));
    uint8_t r2, g2, b2;
    GetRGBFromPixel(c.rgbaPixel, f.get(), &r2, &g2, &b2);
    // The three-channel reader has to agree with the four-channel one on the same pixel, so it is
    // checked against r, g and b rather than the table.
    EXPECT_EQ((std::vector<int>{r2, g2, b2}), (std::vector<int>{r, g, b}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColourMapping,
    ::testing::Values(
        // No bit replication on read: white comes back as (248, 252, 248).
        MapCase{kRGB565, 255, 255, 255, 255, 0xFFFF, 0xFFFF, 248, 252, 248, 255},
        MapCase{kRGB565, 8, 4, 8, 0, 0x0821, 0x0821, 8, 4, 8, 255},
        MapCase{kRGB565, 7, 3, 7, 0, 0x0000, 0x0000, 0, 0, 0, 255},
        MapCase{kRGB555, 255, 0, 128, 9, 0x7C10, 0x7C10, 248, 0, 128, 255},
        // Alpha bits are all set by MapRGBColor, taken from a by MapRGBAColor.
        MapCase{kARGB8888, 1, 2, 3, 0, 0xFF010203, 0x00010203, 1, 2, 3, 0},
        MapCase{kARGB8888, 1, 2, 3, 0x80, 0xFF010203, 0x80010203, 1, 2, 3, 0x80},
        MapCase{kARGB4444, 255, 128, 16, 0x88, 0xFF81, 0x8F81, 240, 128, 16, 128},
        MapCase{kARGB1555, 0, 0, 0, 0x7F, 0x8000, 0x0000, 0, 0, 0, 0},
        MapCase{kXRGB8888, 10, 20, 30, 0, 0x0A141E, 0x0A141E, 10, 20, 30, 255},
        MapCase{kXBGR8888, 10, 20, 30, 0, 0x1E140A, 0x1E140A, 10, 20, 30, 255},
        MapCase{kRGB888, 0xAB, 0xCD, 0xEF, 0, 0xABCDEF, 0xABCDEF, 0xAB, 0xCD, 0xEF, 255}));

TEST(PixelFormat, PaletteFormatsMapByNearestOrByTheCube) {
    FormatPtr f(AllocPixelFormat(8, 0, 0, 0, 0));
    // Entries 5 and 9 are the only ones that are not black, so each lookup below has one clear
    // winner: (190, 0, 0) is 10 away from entry 5 in each channel but 190 away from black in red.
    f->palette->colors[5] = PaletteEntry{200, 10, 10, 0};
    f->palette->colors[9] = PaletteEntry{255, 255, 255, 0};
    EXPECT_EQ(MapRGBColor(f.get(), 190, 0, 0), 5u);
    // Alpha 0 does not affect the result: palette lookup goes by colour alone, and the entry reads
    // back below with alpha 255.
    EXPECT_EQ(MapRGBAColor(f.get(), 250, 250, 250, 0), 9u);
    uint8_t r, g, b, a;
    GetRGBAFromPixel(5, f.get(), &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{200, 10, 10, 255}));
    // An index past the palette reads as black instead of past the array.
    GetRGBAFromPixel(300, f.get(), &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));

    f->palette_is_332 = 1;
    // With the flag set the index is computed, not searched: the top 3 bits of 255 are 111, the
    // top 3 of 128 are 100 and the top 2 of 64 are 01, which join to 11110001, or 0xF1.
    EXPECT_EQ(MapRGBColor(f.get(), 255, 128, 64), 0xF1u);
    FormatPtr four(AllocPixelFormat(4, 0, 0, 0, 0));
    four->palette_is_332 = 1;
    // The flag has no effect at 4 bits. The search runs over a black palette where the entries
    // tie, so index 0 wins; the cube would have given 0xFF.
    EXPECT_EQ(MapRGBColor(four.get(), 255, 255, 255), 0u);
}

// Luma runs from 16 for black to 235 for white, and colours without a hue keep both chroma values
// at the neutral 128. The primaries push chroma towards its ends, such as v = 240 for red and u =
// 240 for blue.
TEST(PixelFormat, RgbToStudioRangeYuv) {
    struct Case {
        uint8_t r, g, b, y, u, v;
    } cases[] = {
        {0, 0, 0, 16, 128, 128},  {255, 255, 255, 235, 128, 128}, {255, 0, 0, 82, 90, 240},
        {0, 255, 0, 144, 54, 35}, {0, 0, 255, 41, 240, 110},      {128, 64, 32, 83, 105, 158},
    };
    for (const Case& c : cases) {
        uint8_t y, u, v;
        RGBToYUV(c.r, c.g, c.b, &y, &u, &v);
        EXPECT_EQ((std::vector<int>{y, u, v}), (std::vector<int>{c.y, c.u, c.v}))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// Red 5 is as far from entry 0 as from entry 1, and red 15 lies midway between entries 1 and 2, so
// a later entry must be strictly nearer to replace the best one. Entries 2 and 3 are equal, which
// checks the same rule on exact matches. An empty palette answers 0.
TEST(PixelFormat, NearestColourPrefersTheLowerIndexOnTies) {
    PaletteEntry colors[] = {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}, {20, 0, 0, 0}};
    const Palette p{4, colors};
    EXPECT_EQ(FindNearestColor(&p, 5, 0, 0), 0);
    EXPECT_EQ(FindNearestColor(&p, 15, 0, 0), 1);
    EXPECT_EQ(FindNearestColor(&p, 20, 0, 0), 2);
    EXPECT_EQ(FindNearestColor(&p, 255, 255, 255), 2);
    const Palette empty{0, colors};
    EXPECT_EQ(FindNearestColor(&empty, 9, 9, 9), 0);
}

TEST(PixelFormat, The332CubeKeepsTheFourthByte) {
    // No level of the cube is 1, so a colour byte left unwritten would show up, while the 7 in the
    // fourth byte has to survive the fill.
    PaletteEntry cube[256];
    for (PaletteEntry& e : cube)
        e = PaletteEntry{1, 1, 1, 7};
    Fill332Palette(cube);
    struct Case {
        int index, r, g, b;
    } cases[] = {{0, 0, 0, 0},      {0xFF, 255, 255, 255}, {0x25, 36, 36, 85}, {0xE0, 255, 0, 0},
                 {0x1C, 0, 255, 0}, {0x03, 0, 0, 255},     {0x4A, 73, 73, 170}};
    // The index holds 3 bits of red, 3 of green and 2 of blue, each stretched to 0..255. 0x4A is
    // 010 010 10: 2 of 7 steps gives 73 for red and green, 2 of 3 steps gives 170 for blue.
    for (const Case& c : cases) {
        const PaletteEntry& e = cube[c.index];
        EXPECT_EQ((std::vector<int>{e.r, e.g, e.b}), (std::vector<int>{c.r, c.g, c.b})) << c.index;
    }
    for (const PaletteEntry& e : cube)
        EXPECT_EQ(e.reserved, 7);
}

// Identity needs the source entries to match the start of the target, fourth byte included; the
// extra third entry of d1 does no harm. d2 differs only in a fourth byte, which is enough for a
// map, though the nearest search ignores that byte and yields 0, 1.
TEST(PixelFormat, PaletteToPaletteReportsIdentityOrMaps) {
    PaletteEntry src[] = {{1, 2, 3, 0}, {250, 0, 0, 0}};
    PaletteEntry same[] = {{1, 2, 3, 0}, {250, 0, 0, 0}, {9, 9, 9, 0}};
    PaletteEntry fourth[] = {{1, 2, 3, 0}, {250, 0, 0, 1}};
    PaletteEntry other[] = {{255, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 4, 0}};
    const Palette s{2, src}, d1{3, same}, d2{2, fourth}, d3{3, other};

    // Starts at -1 so that the check for 1 proves the call wrote the flag.
    int identical = -1;
    // Null means that no map is needed, not that the call failed; the flag set to 1 says which.
    EXPECT_EQ(MapPaletteToPalette(&s, &d1, &identical), nullptr);
    EXPECT_EQ(identical, 1);

    uint8_t* map = MapPaletteToPalette(&s, &d2, &identical);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(identical, 0);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], 1);
    // The map belongs to the caller and is released with free, not delete.
    free(map);

    map = MapPaletteToPalette(&s, &d3, &identical);
    ASSERT_NE(map, nullptr);
    // (1, 2, 3) goes to (1, 2, 4) at index 2, which is nearer than black at index 1, and (250, 0,
    // 0) goes to (255, 0, 0) at index 0.
    EXPECT_EQ(map[0], 2);
    EXPECT_EQ(map[1], 0);
    free(map);

    // Not asked for identity: always a map.
    map = MapPaletteToPalette(&s, &d1, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map[1], 1);
    free(map);
}

// The table holds one pixel per palette entry, low byte first: magenta in 565 is 0xF81F, stored as
// 1F F8, and (1, 2, 3) loses all its bits there. With an alpha mask the alpha bits are set in
// full, although the entries' fourth byte is 0.
TEST(PixelFormat, PaletteToPixelCells) {
    PaletteEntry colors[] = {{255, 0, 255, 0}, {1, 2, 3, 0}};
    const Palette p{2, colors};
    struct Case {
        Fmt fmt;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {kRGB565, {0x1F, 0xF8, 0x00, 0x00}},
        {kXRGB8888, {0xFF, 0x00, 0xFF, 0x00, 0x03, 0x02, 0x01, 0x00}},
        {kARGB8888, {0xFF, 0x00, 0xFF, 0xFF, 0x03, 0x02, 0x01, 0xFF}},
        // 3-byte formats use 4-byte cells.
        {kRGB888, {0xFF, 0x00, 0xFF, 0x00, 0x03, 0x02, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        FormatPtr f = Alloc(c.fmt);
        uint8_t* table = MapPaletteToPixels(&p, f.get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(table, table + c.bytes.size()), c.bytes) << c.fmt.name;
        free(table);
    }
}

TEST(PixelFormat, CubeToPaletteIsIdentityOnlyForTheCube) {
    FormatPtr f(AllocPixelFormat(8, 0, 0, 0, 0));
    Fill332Palette(f->palette->colors);
    int identical = 0;
    EXPECT_EQ(Map332ToPalette(f->palette, &identical), nullptr);
    EXPECT_EQ(identical, 1);
    // With white blacked out, index 0xFF no longer has an exact match and the palette stops being
    // the cube, so a map must be built. The entries one step off in red or green are 36 away,
    // nearer than the blue step of 85.
    f->palette->colors[0xFF] = PaletteEntry{0, 0, 0, 0};
    uint8_t* map = Map332ToPalette(f->palette, &identical);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(identical, 0);
    EXPECT_EQ(map[0x25], 0x25);
    // White now ties between (219, 255, 255) and (255, 219, 255): the lower index wins.
    EXPECT_EQ(map[0xFF], 0xDF);
    free(map);
}

// The 16-bit read takes 01 02. The 32-bit read finds three bytes left, 03 04 05, and its missing
// top byte counts as 0. The last read starts at the end of the file and gives 0.
TEST(PixelFormat, LittleEndianReadersPadShortReadsWithZero) {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    fwrite(bytes, 1, sizeof bytes, f);
    // Besides going back to the start, this is the repositioning that C requires between writing
    // to a stream and reading from it.
    rewind(f);
    EXPECT_EQ(ReadFileLE16(f), 0x0201);
    EXPECT_EQ(ReadFileLE32(f), 0x00050403u);
    EXPECT_EQ(ReadFileLE16(f), 0);
    fclose(f);
}

} // namespace
