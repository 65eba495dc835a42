/*
 * Exercises the palette calls on device contexts: reading and writing ranges of entries, loading
 * the fixed 8-bit colour cube, duplicating a palette and expanding 4-bit pixels through the
 * built-in colours. Most tests change a memory DC through its handle and read the entries back
 * with GetPalette, because the return codes alone say little. Tests that need a memory DC make
 * their own, so palette changes are not passed on between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "dc_fixture.h"
#include "gui/gdi/bitmap_internal.h"
#include "ov/palette.h"

namespace {

using dc_test::MemoryDC;

// Palette changes go through the video engine, so the screen is up.
class PaletteTest : public dc_test::ScreenTest {};

// Compares the three colour channels only; the fourth field of the entry plays no part.
bool Same(const PaletteEntry& e, int r, int g, int b) {
    return e.r == r && e.g == g && e.b == b;
}

TEST_F(PaletteTest, TrueColourScreenHasNoPalette) {
    PaletteEntry e[4] = {};
    EXPECT_EQ(GetPalette(HDC_SCREEN, 0, 4, e), 0);
    EXPECT_EQ(SetPalette(HDC_SCREEN, 0, 4, e), 0);
    EXPECT_EQ(SetColorfulPalette(HDC_SCREEN), 0);
    EXPECT_EQ(GetDefaultPalette(), nullptr);
    EXPECT_EQ(GetPalette(HDC_INVALID, 0, 4, e), 0);
}

TEST_F(PaletteTest, ColourfulPaletteIsTheCube) {
    MemoryDC dc(8, 4, 4);
    // The call answers 0 here, for the 4-bit surface below and for the screen alike, so only
    // reading the entries back shows whether it did anything.
    EXPECT_EQ(SetColorfulPalette(dc.handle()), 0);
    PaletteEntry e[256];
    ASSERT_EQ(GetPalette(dc.handle(), 0, 256, e), 256);
    EXPECT_TRUE(Same(e[0xFF], 255, 255, 255));
    // The index holds three bits of red, three of green and two of blue. 0x24 is 001 001 00, so
    // red and green are 1 * 255 / 7 = 36; 0x02 has blue 2, giving 2 * 255 / 3 = 170.
    EXPECT_TRUE(Same(e[0x24], 36, 36, 0));
    EXPECT_TRUE(Same(e[0x00], 0, 0, 0));
    EXPECT_TRUE(Same(e[0xE0], 255, 0, 0));
    EXPECT_TRUE(Same(e[0x1C], 0, 255, 0));
    EXPECT_TRUE(Same(e[0x02], 0, 0, 170));

    // Surfaces of other depths are left alone.
    MemoryDC dc4(4, 4, 4);
    PaletteEntry before[16], after[16];
    ASSERT_EQ(GetPalette(dc4.handle(), 0, 16, before), 16);
    EXPECT_EQ(SetColorfulPalette(dc4.handle()), 0);
    ASSERT_EQ(GetPalette(dc4.handle(), 0, 16, after), 16);
    EXPECT_EQ(memcmp(before, after, sizeof before), 0);
}

TEST_F(PaletteTest, GetPaletteCutsTheRange) {
    MemoryDC dc(8, 4, 4);
    SetColorfulPalette(dc.handle());
    struct Case {
        int start, count, copied, first;
    };
    // Start 250 with count 10 leaves 256 - 250 = 6 entries. A negative start is moved to 0 and the
    // count stays whole, so {-5, 3} copies entries 0 to 2. A first of -1 marks cases that copy
    // nothing.
    const Case cases[] = {
        {250, 10, 6, 250}, {-5, 3, 3, 0}, {255, 1, 1, 255},
        {256, 4, 0, -1},   {0, 0, 0, -1}, {0, -2, 0, -1},
    };
    for (const Case& c : cases) {
        PaletteEntry e[16] = {};
        EXPECT_EQ(GetPalette(dc.handle(), c.start, c.count, e), c.copied) << c.start;
        if (c.first >= 0) {
            PaletteEntry all[256];
            GetPalette(dc.handle(), 0, 256, all);
            EXPECT_EQ(memcmp(&e[0], &all[c.first], sizeof(PaletteEntry)), 0) << c.start;
        }
    }
    EXPECT_EQ(GetPalette(dc.handle(), 0, 4, nullptr), 0);
}

TEST_F(PaletteTest, SetPaletteChangesTheSurfaceColours) {
    MemoryDC dc(8, 4, 4);
    PaletteEntry colours[4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}};
    EXPECT_EQ(SetPalette(dc.handle(), 10, 3, colours), 1);
    PaletteEntry e[3];
    ASSERT_EQ(GetPalette(dc.handle(), 10, 3, e), 3);
    EXPECT_TRUE(Same(e[0], 1, 2, 3));
    // Index 10 was the start, so the second colour sits at 11, which the mapping below has to
    // find.
    EXPECT_TRUE(Same(e[2], 7, 8, 9));
    // The pixels map to the new colours.
    EXPECT_EQ(MapRGBColor(dc.surface()->format, 4, 5, 6), 11u);

    // Past the end: what fits is set, and the answer says not all was.
    EXPECT_EQ(SetPalette(dc.handle(), 254, 4, colours), 0);
    ASSERT_EQ(GetPalette(dc.handle(), 254, 2, e), 2);
    // Entries 254 and 255 took the first two colours, so e[1] is colours[1].
    EXPECT_TRUE(Same(e[1], 4, 5, 6));
    EXPECT_EQ(SetPalette(dc.handle(), -1, 2, colours), 0);
    EXPECT_EQ(SetPalette(dc.handle(), 0, 2, nullptr), 0);
}

TEST_F(PaletteTest, CreatePaletteCopiesTheEntries) {
    PaletteEntry colours[3] = {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}};
    Palette original{3, colours};
    Palette* copy = CreatePalette(&original);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->count, 3);
    // The copy owns a separate array: changing the source afterwards must not show in it, and the
    // caller frees the array before the structure that points to it.
    EXPECT_NE(copy->colors, colours);
    colours[1].r = 99;
    EXPECT_EQ(copy->colors[1].r, 2);
    free(copy->colors);
    free(copy);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

// 4-bit pictures without a palette of their own take the built-in 16 colours.
TEST_F(PaletteTest, FourBitPicturesWithoutPaletteUseTheBuiltInColours) {
    MemoryDC dc(32, 4, 4);
    // The high nibble is the left pixel: 0x78 gives indices 7 and 8, 0x9F gives 9 and 15. Four
    // pixels use two bytes; the other two fill the row up to its pitch of 4.
    const uint8_t row[4] = {0x78, 0x9F, 0, 0};
    uint32_t out[4] = {};
    ExpandFourBitImage(dc.handle(), reinterpret_cast<uint8_t*>(out), 16, row, 4, 4, 1,
                       IMAGE_TOP_DOWN, nullptr);
    const PixelFormat* f = dc.surface()->format;
    EXPECT_EQ(out[0], MapRGBColor(f, 192, 192, 192));
    EXPECT_EQ(out[1], MapRGBColor(f, 128, 128, 128));
    EXPECT_EQ(out[2], MapRGBColor(f, 255, 0, 0));
    EXPECT_EQ(out[3], MapRGBColor(f, 255, 255, 255));
}

} // namespace
