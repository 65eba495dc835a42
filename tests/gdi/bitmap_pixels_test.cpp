/*
 * Checks the pixel-level bitmap helpers on small bitmaps whose memory belongs to the test: single
 * pixel access, colour replacement, mirroring, flipping and scaling. Pixel values are chosen to
 * encode their position, so an expected number tells which source pixel it came from. The scalers
 * are tested through callbacks that record the rows they are given, and once more through
 * ScaleBitmap on whole bitmaps.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dc_fixture.h"
#include "gui/gdi/bitmap_internal.h"

namespace {

using dc_test::MemoryDC;

// A bitmap over a vector, bytesPerPixel wide, rows padded to 4 bytes.
struct Pixels {
    // The bitmap points into this vector, so data must not grow or be replaced by a larger one
    // while b is in use; assigning the same size keeps the memory.
    std::vector<uint8_t> data;
    Bitmap b{};
    Pixels(int bytesPerPixel, int w, int h) {
        b.bytes_per_pixel = uint8_t(bytesPerPixel);
        b.bits_per_pixel = uint8_t(bytesPerPixel * 8);
        b.width = uint32_t(w);
        b.height = uint32_t(h);
        // Rounds the row up to a multiple of 4: three 3-byte pixels take 9 bytes and get a pitch
        // of 12.
        b.pitch = uint32_t((w * bytesPerPixel + 3) & ~3);
        data.assign(size_t(b.pitch) * h, 0);
        b.bits = data.data();
    }
};

TEST(BitmapPixels, ReadsAndWritesStayInsideTheBitmap) {
    for (int bpp = 1; bpp <= 4; ++bpp) {
        Pixels p(bpp, 3, 2);
        // Keeps as many leading bytes as a pixel has: 0xA1 for one byte, 0xA1B2 for two, the full
        // value for four.
        const uint32_t value = 0xA1B2C3D4u >> (8 * (4 - bpp));
        EXPECT_EQ(SetPixelInBitmap(&p.b, 2, 1, value), 1);
        EXPECT_EQ(GetPixelInBitmap(&p.b, 2, 1), value) << bpp;
        EXPECT_EQ(p.data[p.b.pitch + 2 * bpp], uint8_t(value)); // little-endian
        // Column 3 is refused by width, not by pitch: with one byte per pixel it would still land
        // in the row's padding.
        EXPECT_EQ(SetPixelInBitmap(&p.b, 3, 0, 1), 0);
        EXPECT_EQ(SetPixelInBitmap(&p.b, 0, -1, 1), 0);
        EXPECT_EQ(GetPixelInBitmap(&p.b, 3, 0), 0u);
        EXPECT_EQ(GetPixelInBitmap(&p.b, 0, 2), 0u);
    }
    uint8_t buffer[8];
    // The result points just past the 5 bytes written, so a caller can go on from there.
    EXPECT_EQ(WritePixelBytes(buffer, 5, 7), buffer + 5);
}

class BitmapReplace : public dc_test::ClipHeapTest {};

TEST_F(BitmapReplace, ComparesWholeThreeBytePixels) {
    MemoryDC dc(24, 2, 2);
    Pixels p(3, 3, 1);
    SetPixelInBitmap(&p.b, 0, 0, 0x123456); // equal: replaced
    // In memory this is 56 34 00 against 56 34 12, so a comparison of two bytes would replace it
    // wrongly.
    SetPixelInBitmap(&p.b, 1, 0, 0x003456); // differs in the third byte only
    SetPixelInBitmap(&p.b, 2, 0, 0x123456);
    ReplaceBitmapColor(dc.handle(), &p.b, 0x123456, 0xABCDEF);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 0, 0), 0xABCDEFu);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 1, 0), 0x003456u);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 2, 0), 0xABCDEFu);
    // The DC's pixels are wider than the bitmap's: only whole pixels of the
    // pitch are looked at.
    MemoryDC wide(32, 2, 2);
    Pixels narrow(1, 3, 1);
    ReplaceBitmapColor(wide.handle(), &narrow.b, 0, 1);
    // The 4-byte row holds one whole 32-bit pixel of value 0, which becomes 1 and is stored as 1,
    // 0, 0, 0.
    EXPECT_EQ(narrow.data, (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(BitmapPixels, MirrorAndFlipInPlace) {
    Pixels p(2, 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixelInBitmap(&p.b, x, y, uint32_t(10 * y + x));
    // Both calls use this as scratch space, so it has to hold one full row of the bitmap's pitch.
    std::vector<uint8_t> row(p.b.pitch);
    FlipBitmapRows(row.data(), &p.b);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 1, 0), 21u);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 1, 1), 11u);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 1, 2), 1u);
    MirrorBitmapRows(row.data(), &p.b);
    // Row 0 is now the old row 2, reversed from 20 21 22 to 22 21 20. The pitch has room for a
    // fourth pixel; were the padding mirrored too, column 0 would hold it.
    EXPECT_EQ(GetPixelInBitmap(&p.b, 0, 0), 22u);
    EXPECT_EQ(GetPixelInBitmap(&p.b, 2, 0), 20u);
}

// What a scaler hands out: (row asked for, row put, first pixel).
struct Trace {
    std::vector<int> asked;
    std::vector<std::pair<int, uint32_t>> put;
    // One buffer serves every row, so its content has to be noted when a row is put, before the
    // next one overwrites it.
    std::vector<uint8_t> buffer = std::vector<uint8_t>(64);
};

void* TraceRow(void* ctx, int row) {
    auto* t = static_cast<Trace*>(ctx);
    t->asked.push_back(row);
    return t->buffer.data();
}

void TracePut(void* ctx, void* buffer, int row) {
    auto* t = static_cast<Trace*>(ctx);
    t->put.push_back({row, uint32_t(static_cast<uint8_t*>(buffer)[0])});
}

TEST(BitmapScaler, RepeatedRowsAreHandedOutWithoutRefilling) {
    Pixels p(1, 2, 2);
    SetPixelInBitmap(&p.b, 0, 0, 5);
    SetPixelInBitmap(&p.b, 0, 1, 9);
    Trace t;
    EXPECT_EQ(BitmapDDAScaler(&t, &p.b, 4, 4, TraceRow, TracePut), 1);
    // Rows are numbered in the destination. Two source rows onto four ask for a buffer at rows 0
    // and 2 only; rows 1 and 3 are put from the content already there.
    EXPECT_EQ(t.asked, (std::vector<int>{0, 2}));
    EXPECT_EQ(t.put, (std::vector<std::pair<int, uint32_t>>{{0, 5}, {1, 5}, {2, 9}, {3, 9}}));
    EXPECT_EQ(BitmapDDAScaler(&t, &p.b, 0, 4, TraceRow, TracePut), 0);

    Trace back;
    EXPECT_EQ(BitmapDDAScaler2(&back, &p.b, 4, 4, TraceRow, TracePut), 1);
    // This scaler works from the last row upwards. It also answers 1 for a zero height, while
    // BitmapDDAScaler answers 0 for a zero width.
    EXPECT_EQ(back.asked, (std::vector<int>{3, 1}));
    EXPECT_EQ(back.put, (std::vector<std::pair<int, uint32_t>>{{3, 9}, {2, 9}, {1, 5}, {0, 5}}));
    EXPECT_EQ(BitmapDDAScaler2(&back, &p.b, 4, 0, TraceRow, TracePut), 1);
}

TEST(BitmapScaler, ColumnsAreSampledInSixteenSixteenSteps) {
    // 3 source columns onto 7: steps of 3/7 pick 0 0 0 1 1 2 2.
    for (int bpp = 1; bpp <= 4; ++bpp) {
        Pixels src(bpp, 3, 1);
        // Each byte of a pixel is x + 1, so the low byte names the source column at every pixel
        // size.
        for (int x = 0; x < 3; ++x)
            SetPixelInBitmap(&src.b, x, 0, uint32_t(x + 1) * 0x01010101u >> (8 * (4 - bpp)));
        Pixels dst(bpp, 7, 1);
        ASSERT_EQ(ScaleBitmap(&dst.b, &src.b), 1);
        std::vector<uint32_t> got;
        for (int x = 0; x < 7; ++x)
            got.push_back(GetPixelInBitmap(&dst.b, x, 0) & 0xFF);
        EXPECT_EQ(got, (std::vector<uint32_t>{1, 1, 1, 2, 2, 3, 3})) << bpp;
    }
}

TEST(BitmapScaler, ScaleBitmapNeedsOnePixelSize) {
    Pixels a(2, 2, 2), b(4, 2, 2);
    b.data.assign(b.data.size(), 0x5A);
    EXPECT_EQ(ScaleBitmap(&b.b, &a.b), 0);
    EXPECT_EQ(b.data[0], 0x5A);
    Pixels empty(4, 0, 0);
    // A destination without pixels is a success with nothing to do, unlike differing pixel sizes.
    EXPECT_EQ(ScaleBitmap(&empty.b, &b.b), 1);
    // Shrinking keeps every second row and column.
    Pixels big(4, 4, 4), small(4, 2, 2);
    for (int i = 0; i < 16; ++i)
        SetPixelInBitmap(&big.b, i % 4, i / 4, uint32_t(i));
    ASSERT_EQ(ScaleBitmap(&small.b, &big.b), 1);
    // Pixel values are 4 * y + x, so destination (1, 1) comes from source (2, 2), which holds 10.
    EXPECT_EQ(GetPixelInBitmap(&small.b, 1, 1), 10u);
}

} // namespace
