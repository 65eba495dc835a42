/*
 * Checks that images painted from memory or from a file put the right source pixels in the right
 * place, at their own size and stretched, and that failures give the expected results. The BMP
 * pictures carry their row and column in their colours through SourceRgb, so a test can work out
 * from the same function what a surface pixel must hold. Surfaces are filled first where a test
 * has to see which pixels were left alone. GIF data covers transparency and data that ends early.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dc_fixture.h"
#include "gif_fixture.h"
#include "image_fixtures.h"
#include "ov/bitmap.h"

namespace {

using dc_test::MemoryDC;
using image_test::BmpFile;
using image_test::Bytes;
using image_test::StoredRows;

class ImagePaintTest : public dc_test::ClipHeapTest {};

// Colour of source pixel (x, y) in the test pictures: rows and columns tell
// apart by their red and green.
uint32_t SourceRgb(int x, int y) {
    // Pixel (2, 1) gets red 50 and green 65. Green fits its byte up to x = 8; at x = 9 it is 275
    // and carries into red. Red passes 255 from y = 7, so pictures must stay within 9 x 7 pixels.
    return uint32_t(40 * y + 10) << 16 | uint32_t(30 * x + 5) << 8 | 0x77;
}

// A 24-bit BMP of w x h pixels coloured by SourceRgb.
Bytes Picture(int w, int h) {
    BmpFile bmp;
    bmp.width = w;
    bmp.height = h;
    bmp.bpp = 24;
    // Stored little-endian: blue, green, red.
    bmp.pixels = StoredRows(24, w, h, [](int x, int y) { return SourceRgb(x, y); });
    return bmp.Build();
}

// Gives the raw value that the surface's format has for 0xRRGGBB, to compare with Raw. The cast is
// there only to read the format through a const dc.
uint32_t Pixel(const MemoryDC& dc, uint32_t rgb) {
    return MapRGBColor(const_cast<MemoryDC&>(dc).surface()->format, uint8_t(rgb >> 16),
                       uint8_t(rgb >> 8), uint8_t(rgb));
}

TEST_F(ImagePaintTest, PaintsAtTheImageSize) {
    MemoryDC dc(32, 20, 20);
    const Bytes bmp = Picture(5, 4);
    dc.Fill(1);
    ASSERT_EQ(PaintImageFromMem(dc.handle(), 3, 2, bmp.data(), bmp.size(), "bmp"), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
            ASSERT_EQ(dc.Raw(x, y), inside ? Pixel(dc, SourceRgb(x - 3, y - 2)) : 1u)
                << x << "," << y;
        }
}

// Target row t of a stretch shows source row rows[t]; columns likewise.
void ExpectStretch(const MemoryDC& dc, const std::vector<int>& rows,
                   const std::vector<int>& columns) {
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
    // checks.
    for (size_t t = 0; t < rows.size(); ++t)
        for (size_t c = 0; c < columns.size(); ++c)
            ASSERT_EQ(dc.Raw(int(c), int(t)), Pixel(dc, SourceRgb(columns[c], rows[t])))
                << "column " << c << " row " << t;
}

TEST_F(ImagePaintTest, StretchMapsRowsAndColumns) {
    struct Case {
        int sw, sh, tw, th;
        std::vector<int> rows, columns;
    };
    // Rows and columns follow different rules, and the cases keep them apart: shrinking 4 rows to
    // 2 draws rows 1 and 3, but shrinking 4 columns to 2 draws columns 0 and 2. Code that treats
    // both alike fails here.
    const Case cases[] = {
        // 2 rows to 4: source row 0 fills rows 0 to 2, source row 1 row 3.
        {3, 2, 3, 4, {0, 0, 0, 1}, {0, 1, 2}},
        // 4 rows to 2: source rows 1 and 3 are drawn, rows 0 and 2 are not.
        {3, 4, 3, 2, {1, 3}, {0, 1, 2}},
        {4, 3, 8, 3, {0, 1, 2}, {0, 0, 1, 1, 2, 2, 3, 3}},
        {4, 3, 2, 3, {0, 1, 2}, {0, 2}},
        {3, 3, 3, 3, {0, 1, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        MemoryDC dc(32, 10, 10);
        dc.Fill(1);
        const Bytes bmp = Picture(c.sw, c.sh);
        ASSERT_EQ(
            StretchPaintImageFromMem(dc.handle(), 0, 0, c.tw, c.th, bmp.data(), bmp.size(), "bmp"),
            0);
        ExpectStretch(dc, c.rows, c.columns);
        EXPECT_EQ(dc.Raw(c.tw, 0), 1u);
        EXPECT_EQ(dc.Raw(0, c.th), 1u);
    }
}

TEST_F(ImagePaintTest, TransparentPixelsKeepTheBackground) {
    MemoryDC dc(32, 8, 8);
    gif_test::GifFile g;
    g.width = 3;
    g.height = 1;
    g.global = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    g.indexes = {1, 2, 1};
    // Makes index 2 transparent, so the middle pixel must keep the 7 instead of turning green.
    g.before = {gif_test::GraphicControl(2)};
    const Bytes gif = g.Build();
    dc.Fill(7);
    ASSERT_EQ(PaintImageFromMem(dc.handle(), 0, 0, gif.data(), gif.size(), "gif"), 0);
    EXPECT_EQ(dc.Raw(0, 0), Pixel(dc, 0xFF0000));
    EXPECT_EQ(dc.Raw(1, 0), 7u);
    EXPECT_EQ(dc.Raw(2, 0), Pixel(dc, 0xFF0000));
}

TEST_F(ImagePaintTest, DataThatBreaksOffLeavesTheRowsDrawn) {
    MemoryDC dc(32, 8, 8);
    gif_test::GifFile g;
    g.width = 4;
    g.height = 4;
    g.global = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    g.indexes = std::vector<uint8_t>(16, 1);
    g.indexes[0] = 0;
    const Bytes lzw = gif_test::Blocks(gif_test::LzwEncode(g.indexes, 2), 2, false);
    const Bytes cut(lzw.begin(), lzw.begin() + 3); // the first two bytes of codes
    // Only the address is stored, so cut has to live until Build has run.
    g.imageData = &cut;
    g.trailer = false;
    const Bytes gif = g.Build();
    dc.Fill(9);
    // Data that ends early still gives 0 here: the first pixel, black from index 0, is drawn, and
    // the last keeps the fill.
    ASSERT_EQ(PaintImageFromMem(dc.handle(), 0, 0, gif.data(), gif.size(), "gif"), 0);
    EXPECT_EQ(dc.Raw(0, 0), Pixel(dc, 0));
    EXPECT_EQ(dc.Raw(3, 3), 9u);
}

TEST_F(ImagePaintTest, Results) {
    MemoryDC dc(32, 8, 8), dc4(4, 8, 8);
    const Bytes bmp = Picture(2, 2);
    const Bytes junk(64, 0x42);
    struct Case {
        const char* name;
        int result, expected;
    };
    // The calls run while this table is filled; the loop below only compares. Some cases also fix
    // the order of checks: a stretch to width 0 gives 0 although its file is missing, so the size
    // is tested before the file is opened. The last three pass a valid BMP, so their errors come
    // from the surface or the DC.
    const Case cases[] = {
        {"stretch width 0", StretchPaintImageFromFile(dc.handle(), 0, 0, 0, 5, "/nowhere/x.bmp"),
         0},
        {"stretch height -1", StretchPaintImageFromMem(dc.handle(), 0, 0, 5, -1, nullptr, 0, "bmp"),
         0},
        {"no extension", PaintImageFromFile(dc.handle(), 0, 0, "/tmp/picture"), IMAGE_ERR_NO_TYPE},
        {"unknown type", PaintImageFromFile(dc.handle(), 0, 0, "/tmp/picture.tif"),
         IMAGE_ERR_NO_TYPE},
        {"unknown type in memory",
         PaintImageFromMem(dc.handle(), 0, 0, bmp.data(), bmp.size(), "tif"), IMAGE_ERR_NO_TYPE},
        {"missing file", PaintImageFromFile(dc.handle(), 0, 0, "/nowhere/x.bmp"), IMAGE_ERR_OPEN},
        {"missing file stretched",
         StretchPaintImageFromFile(dc.handle(), 0, 0, 4, 4, "/nowhere/x.png"), IMAGE_ERR_OPEN},
        {"not an image", PaintImageFromMem(dc.handle(), 0, 0, junk.data(), junk.size(), "bmp"),
         IMAGE_ERR_DECODER_START},
        {"not an image stretched",
         StretchPaintImageFromMem(dc.handle(), 0, 0, 4, 4, junk.data(), junk.size(), "png"),
         IMAGE_ERR_DECODER_START},
        {"null stream", PaintImageEx(dc.handle(), 0, 0, nullptr, "bmp"), IMAGE_ERR_DECODER_START},
        {"no box on a 4-bit surface",
         PaintImageFromMem(dc4.handle(), 0, 0, bmp.data(), bmp.size(), "bmp"), IMAGE_ERR_BROKEN},
        {"no box stretched",
         StretchPaintImageFromMem(dc4.handle(), 0, 0, 3, 3, bmp.data(), bmp.size(), "bmp"),
         IMAGE_ERR_BROKEN},
        {"no DC", PaintImageFromMem(HDC_INVALID, 0, 0, bmp.data(), bmp.size(), "bmp"),
         IMAGE_ERR_MEMORY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST_F(ImagePaintTest, FilesPaintLikeMemory) {
    MemoryDC dc(32, 10, 10);
    const Bytes bmp = Picture(3, 2);
    // The process id keeps test runs at the same time apart, and the name must end in .bmp because
    // the image type is taken from it.
    const std::string path = "/tmp/ov_paint_" + std::to_string(getpid()) + ".bmp";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bmp.data(), 1, bmp.size(), f);
    fclose(f);
    EXPECT_EQ(PaintImageFromFile(dc.handle(), 1, 1, path.c_str()), 0);
    EXPECT_EQ(dc.Raw(3, 2), Pixel(dc, SourceRgb(2, 1)));
    EXPECT_EQ(StretchPaintImageFromFile(dc.handle(), 0, 4, 6, 2, path.c_str()), 0);
    // Stretched from 3 x 2 to 6 x 2 at (0, 4), source column 2 fills columns 4 and 5, and source
    // row 1 lands on row 5.
    EXPECT_EQ(dc.Raw(5, 5), Pixel(dc, SourceRgb(2, 1)));
    unlink(path.c_str());
}

} // namespace
