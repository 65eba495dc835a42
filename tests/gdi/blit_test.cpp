/*
 * Checks BitBlt, StretchBlt and GetBitmapFromDC by filling surfaces with values computed from each
 * pixel's position, copying boxes and reading raw pixels back. Pattern writes those values and
 * PatternAt works them out again for the expected source position. A fresh surface reads 0, which
 * marks the pixels a copy must leave alone. The last fixture makes the same calls on the screen,
 * where a window DC adds its origin to the positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dc_fixture.h"
#include "gui/gdi/bitmap_internal.h"

namespace {

using dc_test::MemoryDC;
using dc_test::TestWindows;

class BlitTest : public dc_test::ClipHeapTest {};

void Pattern(MemoryDC& dc) {
    const Surface* s = dc.surface();
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
            // The + 1 keeps pixel (0, 0) from being 0, the value of an untouched pixel. On a
            // little-endian machine memcpy keeps the low bytes, which PatternAt mirrors with its
            // mask.
            const uint32_t v = uint32_t(0x10000 * y + x + 1);
            memcpy(s->pixels + y * s->pitch + x * dc.bytes(), &v, size_t(dc.bytes()));
        }
}

uint32_t PatternAt(int x, int y, int bytes = 4) {
    const uint32_t v = uint32_t(0x10000 * y + x + 1);
    // Four bytes skip the mask because shifting a 32-bit value by 32 is undefined. With 2 bytes,
    // (5, 9) gives 0x90006 & 0xFFFF = 6.
    return bytes == 4 ? v : v & ((1u << (8 * bytes)) - 1);
}

TEST_F(BlitTest, BitBltCopiesABoxBetweenSurfaces) {
    MemoryDC src(32, 20, 20), dst(32, 20, 20);
    Pattern(src);
    BitBlt(src.handle(), 2, 3, 4, 5, dst.handle(), 10, 11, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 10 && x < 14 && y >= 11 && y < 16;
            // Source corner (2, 3) lands on (10, 11), so the source position is 8 less on both
            // axes.
            EXPECT_EQ(dst.Raw(x, y), inside ? PatternAt(x - 8, y - 8) : 0u) << x << "," << y;
        }
    // Width and height 0 take the source DC's whole device rectangle.
    MemoryDC whole(32, 20, 20);
    BitBlt(src.handle(), 0, 0, 0, 0, whole.handle(), 0, 0, 0);
    EXPECT_EQ(whole.Raw(19, 19), PatternAt(19, 19));
}

TEST_F(BlitTest, BitBltOntoAnOverlappingBoxBelowCopiesTheSourceAsItWas) {
    for (int depth : {16, 24, 32}) {
        MemoryDC dc(depth, 16, 40);
        Pattern(dc);
        // Several clip rectangles, so their order matters too.
        ClipRegion* r = &dc.record()->effClip;
        EmptyClipRgn(r);
        for (int top = 0; top < 40; top += 5) {
            const RECT band{0, top, 16, top + 5};
            AddClipRect(r, &band);
        }
        // Source rows 5-24 and target rows 15-34 share rows 15-24. Row 25 needs the old row 15,
        // which itself receives row 5, so rows must be read before they are overwritten, across
        // bands too.
        BitBlt(dc.handle(), 2, 5, 8, 20, dc.handle(), 2, 15, 0);
        for (int y = 15; y < 35; ++y)
            EXPECT_EQ(dc.Raw(5, y), PatternAt(5, y - 10, dc.bytes())) << depth << " row " << y;
        // Row 10 belongs to the source but lies above the target, so it keeps its value.
        EXPECT_EQ(dc.Raw(5, 10), PatternAt(5, 10, dc.bytes()));
    }
}

TEST_F(BlitTest, StretchBltScalesAndCutsToTheDestination) {
    MemoryDC src(32, 8, 8), dst(32, 12, 12);
    Pattern(src);
    StretchBlt(src.handle(), 0, 0, 2, 2, dst.handle(), 1, 1, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.Raw(1 + x, 1 + y), PatternAt(x / 2, y / 2));
    EXPECT_EQ(dst.Raw(5, 1), 0u);

    // Reaching past the destination: cut to what is left of it.
    MemoryDC edge(32, 6, 6);
    StretchBlt(src.handle(), 0, 0, 3, 3, edge.handle(), 4, 4, 6, 6);
    // Only 2x2 pixels of the box are left, and the 3x3 source is scaled to that: offset 1 reads 1
    // * 3 / 2 = 1. The uncut ratio of 3 to 6 would read 0.
    EXPECT_EQ(edge.Raw(5, 5), PatternAt(1, 1));

    // Outside the destination, or between depths: nothing.
    MemoryDC none(32, 6, 6);
    StretchBlt(src.handle(), 0, 0, 2, 2, none.handle(), 6, 0, 2, 2);
    MemoryDC other(16, 6, 6);
    StretchBlt(src.handle(), 0, 0, 2, 2, other.handle(), 0, 0, 4, 4);
    EXPECT_TRUE(none.Lit().empty());
    EXPECT_TRUE(other.Lit().empty());
}

TEST_F(BlitTest, StretchBltWithinOneSurfaceReadsBeforeItWrites) {
    MemoryDC dc(32, 8, 16);
    Pattern(dc);
    // Rows 0-3 doubled onto rows 2-9: the scaler runs bottom-up.
    StretchBlt(dc.handle(), 0, 0, 8, 4, dc.handle(), 0, 2, 8, 8);
    // Rows 6 and 7 read source row 2, which the copy also overwrites with row 0. Writing row 2
    // first would spoil them.
    for (int y = 2; y < 10; ++y)
        EXPECT_EQ(dc.Raw(3, y), PatternAt(3, (y - 2) / 2)) << y;
}

TEST_F(BlitTest, GetBitmapFromDCCopiesTheBox) {
    MemoryDC dc(32, 10, 10);
    Pattern(dc);
    Bitmap b{};
    ASSERT_EQ(GetBitmapFromDC(dc.handle(), 2, 3, 4, 2, &b), 1);
    EXPECT_EQ(b.width, 4u);
    EXPECT_EQ(b.height, 2u);
    EXPECT_EQ(GetPixelInBitmap(&b, 3, 1), PatternAt(5, 4));
    UnloadBitmap(&b);
    Bitmap none{};
    // An empty width fails here, whereas BitBlt takes width and height 0 as the whole rectangle.
    EXPECT_EQ(GetBitmapFromDC(dc.handle(), 2, 3, 0, 2, &none), 0);
    EXPECT_EQ(GetBitmapFromDC(HDC_INVALID, 2, 3, 1, 1, &none), 0);
}

class BlitScreenTest : public dc_test::ScreenTest {};

// Window DCs take positions relative to their device rectangle.
TEST_F(BlitScreenTest, WindowDCsAddTheirOrigin) {
    TestWindows windows;
    const HWND w = windows.Main({100, 100, 200, 200}, {100, 100, 200, 200});
    const HDC dc = GetClientDC(w);
    ASSERT_NE(dc, HDC_INVALID);
    // Screen (105, 106) is (5, 6) in the window DC, whose rectangle starts at (100, 100).
    SetPixelRGB(HDC_SCREEN, 105, 106, 255, 0, 0);
    BitBlt(dc, 5, 6, 1, 1, HDC_SCREEN, 10, 10, 0);
    EXPECT_EQ(FramePixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    StretchBlt(HDC_SCREEN, 10, 10, 1, 1, dc, 20, 20, 2, 2);
    EXPECT_EQ(FramePixel(121, 121) & 0xFFFFFF, 0xFF0000u);
    // The 2x2 target covers screen 120-121, so 122 is the first pixel outside it.
    EXPECT_EQ(FramePixel(122, 122) & 0xFFFFFF, 0u);
    Bitmap b{};
    ASSERT_EQ(GetBitmapFromDC(dc, 20, 20, 2, 2, &b), 1);
    EXPECT_EQ(GetPixelInBitmap(&b, 1, 1) & 0xFFFFFF, 0xFF0000u);
    UnloadBitmap(&b);
    ReleaseDC(dc);
}

} // namespace
