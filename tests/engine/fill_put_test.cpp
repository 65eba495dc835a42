// Fills, box copies, bitmap puts (plain, keyed, per-bitmap alpha, alpha
// channel) and surface conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine_test_util.h"
#include "gui/engine/row_kernels.h"
#include "gui/kernel/display_state.h"
#include "simd_levels.h"

namespace {

using namespace engine_test;

// One row of the fill table. rect goes in as the caller gives it and may reach outside the 13 x 9
// surface; filled is the part left after clipping, worked out by hand so that the test doesn't
// repeat the clipping code.
struct FillCase {
    const char* name;
    Fmt fmt;
    SurfaceRect rect;
    // May hold more bits than the format stores; the comparison masks it to the pixel size first.
    uint32_t pixel;
    SurfaceRect filled; // what must hold the pixel afterwards
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of a dump of the struct's bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, WritesTheClippedRectangleOnly) {
    const FillCase& c = GetParam();
    SurfacePtr s = Make(c.fmt, 13, 9);
    // Keeps the bits one pixel can store, 0xFFFF for two bytes. Four bytes need their own branch
    // because shifting a 32-bit value by 32 is undefined.
    const uint32_t mask =
        (s->format->bytes_per_pixel == 4) ? ~0u : (1u << (8 * s->format->bytes_per_pixel)) - 1;
    // A background that isn't zero shows stray writes as well as missed ones.
    FillAll(s.get(), 0x5A5A5A5A & mask);
    ASSERT_EQ(FillSurfaceRect(s.get(), &c.rect, c.pixel, MainDisplayIndex), 0);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            // Both ranges are half open, so a filled size of 0 x 0 puts no pixel inside and the
            // Empty case expects the background everywhere.
            const bool inside = x >= c.filled.x && x < c.filled.x + c.filled.w && y >= c.filled.y &&
                                y < c.filled.y + c.filled.h;
            ASSERT_EQ(Get(s.get(), x, y), inside ? c.pixel & mask : 0x5A5A5A5A & mask)
                << x << "," << y;
        }
    }
    // The auxiliary buffer is another picture and stays untouched.
    for (int i = 0; i < s->aux_pitch * s->aux_height; ++i)
        ASSERT_EQ(s->aux_pixels[i], 0);
}

// NegativeOrigin32 covers columns -10 to 9 and rows -10 to 4, which leaves 10 x 5 at the origin.
// PastTheEdge24 starts at (10,7) and keeps 3 columns and 2 rows. The 16-bit rows start at bytes 2,
// 4 and 10 and are 6, 16 and 2 bytes long, so starts and ends both on and off a four-byte boundary
// are covered.
INSTANTIATE_TEST_SUITE_P(
    Table, Fill,
    ::testing::Values(
        FillCase{"NegativeOrigin32", kXRGB8888, {-10, -10, 20, 15}, 0x11223344, {0, 0, 10, 5}},
        FillCase{"Inside32", kXRGB8888, {3, 2, 4, 5}, 0xFFFFFFFF, {3, 2, 4, 5}},
        FillCase{"PastTheEdge24", kRGB888, {10, 7, 10, 10}, 0xABCDEF, {10, 7, 3, 2}},
        FillCase{"Odd16", kRGB565, {1, 1, 3, 2}, 0xF81F, {1, 1, 3, 2}},
        FillCase{"Even16", kRGB565, {2, 0, 8, 9}, 0x1234, {2, 0, 8, 9}},
        FillCase{"OnePixel16", kRGB565, {5, 5, 1, 1}, 0xBEEF, {5, 5, 1, 1}},
        FillCase{"Index8", kIndex8, {0, 0, 13, 1}, 0x7F, {0, 0, 13, 1}},
        FillCase{"Empty", kXRGB8888, {20, 0, 5, 5}, 0x1, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rectangles spanning the whole pitch are filled as one block; every level
// and every kind of value gives the rows the plain fill gives.
struct WholeRowsCase {
    const char* name;
    Fmt fmt;
    // Comes in two kinds: values whose bytes are all equal, such as 0xABAB, which a plain byte
    // fill could write, and values with differing bytes, which need the pattern kept in step from
    // pixel to pixel.
    uint32_t pixel;
};

void PrintTo(const WholeRowsCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeRowsFill : public ::testing::TestWithParam<WholeRowsCase> {};

// Runs the same fill once per available level on a fresh surface, so no level can pass on pixels
// left by the one before.
TEST_P(WholeRowsFill, FillsOnlyItsRowsAtEveryLevel) {
    const WholeRowsCase& c = GetParam();
    for (SimdLevel level : AvailableLevels()) {
        LevelScope scope(level);
        // 36 pixels make whole-byte rows at every depth, so the pitch is the row.
        SurfacePtr s = Make(c.fmt, 36, 7);
        const int bpp = s->format->bytes_per_pixel;
        // Guards the premise of the test. With padding after the row, the rectangle would no
        // longer span the pitch and the one-block path would go untested.
        ASSERT_EQ(s->pitch, 36 * bpp);
        const uint32_t mask = bpp == 4 ? ~0u : (1u << (8 * bpp)) - 1;
        FillAll(s.get(), 0x5A5A5A5A & mask);
        // Covers rows 2 to 5. Rows 0, 1 and 6 lie directly before and after the block in memory
        // and catch a fill that starts early or runs on.
        const SurfaceRect rows{0, 2, 36, 4};
        ASSERT_EQ(FillSurfaceRect(s.get(), &rows, c.pixel, MainDisplayIndex), 0);
        // The mask applies to both branches of the choice, since the background constant is also
        // wider than a 2-byte or 1-byte pixel.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 36; ++x)
                ASSERT_EQ(Get(s.get(), x, y), (y >= 2 && y < 6 ? c.pixel : 0x5A5A5A5A) & mask)
                    << x << "," << y << " " << LevelName(level);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WholeRowsFill,
                         ::testing::Values(WholeRowsCase{"Colour32", kXRGB8888, 0x11223344},
                                           WholeRowsCase{"SameBytes32", kXRGB8888, 0x7F7F7F7F},
                                           WholeRowsCase{"Colour24", kRGB888, 0xABCDEF},
                                           WholeRowsCase{"SameBytes24", kRGB888, 0x222222},
                                           WholeRowsCase{"Colour16", kRGB565, 0x1234},
                                           WholeRowsCase{"SameBytes16", kRGB565, 0xABAB},
                                           WholeRowsCase{"Index8", kIndex8, 0x7F}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the kernel directly, without a surface, so that lengths and start addresses can be chosen
// freely, including ones that no whole row of pixels would give.
TEST(WholeRowsFill, VectorFillWritesThePatternFromItsFirstByteOnly) {
    // The furthest write ends at 3 + 8888 = 8891, so more than 100 guard bytes remain behind the
    // longest fill.
    std::vector<uint8_t> buffer(9000);
    std::vector<size_t> lengths;
    // A run of consecutive lengths from zero covers the empty fill and the tails that don't make
    // up a whole four-byte pattern.
    for (size_t len = 0; len <= 260; ++len)
        lengths.push_back(len);
    for (size_t len : {4094, 4096, 4098, 4100, 4102, 8888}) // large blocks fill another way
        lengths.push_back(len);
    for (SimdLevel level : AvailableLevels()) {
        // Only the vector levels are required here to supply a kernel table; the assertion below
        // would not be meaningful for the scalar one.
        if (level == SimdLevel::Scalar) continue;
        LevelScope scope(level);
        const engine::simd::RowKernels* k = engine::simd::ActiveRowKernels();
        ASSERT_NE(k, nullptr);
        // Four offsets give each start position relative to a four-byte boundary.
        for (int offset = 0; offset < 4; ++offset) {
            for (size_t len : lengths) {
                // The guard value is restored before each call; otherwise bytes from the previous,
                // shorter or longer, fill could hide a missed write.
                std::fill(buffer.begin(), buffer.end(), 0xEE);
                k->fill(buffer.data() + offset, len, 0x44332211);
                for (size_t i = 0; i < buffer.size(); ++i) {
                    // The range test also protects the next line: i - offset is unsigned and would
                    // wrap for bytes in front of the start.
                    const bool inside = i >= size_t(offset) && i < offset + len;
                    // The pattern's phase counts from the first byte written, not from the
                    // address. With offset 3, byte 3 holds 0x11, byte 6 holds 0x44 and byte 7
                    // starts again with 0x11. This is the value 0x44332211 laid down low byte
                    // first.
                    const uint8_t expected = inside ? uint8_t(0x11 * ((i - offset) % 4 + 1)) : 0xEE;
                    ASSERT_EQ(buffer[i], expected)
                        << "offset " << offset << " length " << len << " byte " << i;
                }
            }
        }
    }
}

// Copies of rows spanning the whole pitch on both sides are one block; the
// rows around them keep their pixels.
TEST(WholeRowsCopy, BlitBoxCopyAndPutKeepTheOtherRows) {
    // Sixteen 4-byte pixels make 64-byte rows, which need no padding, so a full-width copy is
    // contiguous on both sides.
    constexpr int kW = 16, kH = 6;
    SurfacePtr src = Make(kXRGB8888, kW, kH);
    // Each pixel encodes its own position, as in 302 for column 2 of row 3, so a failure shows
    // which source pixel arrived instead.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            Put(src.get(), x, y, uint32_t(y * 100 + x));
    // Surface to surface: rows 1..4 onto rows 2..5.
    SurfacePtr dst = Make(kXRGB8888, kW, kH);
    FillAll(dst.get(), 0xEEEEEEEE);
    // The target rectangle gives only the position; its zero size does not limit the copy, which
    // takes its 16 x 4 extent from the source rectangle.
    SurfaceRect from{0, 1, kW, 4}, to{0, 2, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    // Destination row y comes from source row y - 1, so (0,2) expects 100 and (0,5) expects 400.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(Get(dst.get(), x, y), y >= 2 ? uint32_t((y - 1) * 100 + x) : 0xEEEEEEEEu)
                << x << "," << y;
    // Surface to bitmap: rows 1..4.
    std::vector<uint32_t> bits(kW * 5, 0xEEEEEEEE);
    Bitmap box{};
    // The caller supplies the storage here, so the pitch must describe it before the copy. The
    // buffer has five rows for a box of four, and the last one is the guard.
    box.pitch = kW * 4;
    box.bits = reinterpret_cast<uint8_t*>(bits.data());
    const SurfaceRect r{0, 1, kW, 4};
    ASSERT_EQ(CopySurfaceBox(src.get(), &r, &box), 0);
    // Index 16 is the first pixel of the second box row, which came from surface row 2, and so
    // expects (16 / 16 + 1) * 100 = 200.
    for (int i = 0; i < kW * 5; ++i)
        ASSERT_EQ(bits[i], i < kW * 4 ? uint32_t((i / kW + 1) * 100 + i % kW) : 0xEEEEEEEEu) << i;
    // Bitmap to surface: the box back at rows 0..3.
    FillAll(dst.get(), 0xEEEEEEEE);
    // The put reads its input's depth and size from these fields. They match what the box copy
    // reports for a 16 x 4 box of a 32-bit surface.
    box.bits_per_pixel = 32;
    box.bytes_per_pixel = 4;
    box.width = kW;
    box.height = 4;
    const SurfaceRect at{0, 0, kW, 4};
    ASSERT_EQ(PutBitmapToSurface(dst.get(), &at, &box, MainDisplayIndex, 0), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(Get(dst.get(), x, y), y < 4 ? uint32_t((y + 1) * 100 + x) : 0xEEEEEEEEu)
                << x << "," << y;
}

// A plain TEST may share the suite name with the table above, because the parameterised tests are
// registered under the prefixed name Table/Fill.
TEST(Fill, ThreeBytePixelsAreWrittenLowByteFirst) {
    SurfacePtr s = Make(kRGB888, 4, 2);
    const SurfaceRect r{1, 0, 2, 2};
    FillSurfaceRect(s.get(), &r, 0x00ABCDEF, MainDisplayIndex);
    // Reads the raw bytes instead of going through Get, which would hide the byte order. Four
    // 3-byte pixels fill the 12 bytes with no padding.
    const std::vector<uint8_t> row(s->pixels, s->pixels + 12);
    EXPECT_EQ(row, (std::vector<uint8_t>{0, 0, 0, 0xEF, 0xCD, 0xAB, 0xEF, 0xCD, 0xAB, 0, 0, 0}));
}

// The two displays of a surface have separate pixel buffers, and the index passed to the fill
// selects one. The null rectangle still respects clip_rect, so only the 2 x 2 area at (1,1) of the
// auxiliary buffer changes.
TEST(Fill, NullRectangleFillsTheClipAndTheAuxDisplayItsOwnBuffer) {
    SurfacePtr s = Make(kXRGB8888, 6, 4);
    s->clip_rect = SurfaceRect{1, 1, 2, 2};
    FillSurfaceRect(s.get(), nullptr, 0x77, AuxDisplayIndex);
    uint32_t aux = 0;
    // Addresses pixel (1,1): one auxiliary pitch down and four bytes in. memcpy reads it without
    // assuming alignment of the byte buffer.
    memcpy(&aux, s->aux_pixels + 1 * s->aux_pitch + 4, 4);
    EXPECT_EQ(aux, 0x77u);
    // Pixel (0,0) lies outside the clip and must still be zero.
    memcpy(&aux, s->aux_pixels, 4);
    EXPECT_EQ(aux, 0u);
    EXPECT_EQ(Get(s.get(), 1, 1), 0u);
}

TEST(Fill, EmptyAuxBufferIsNeverWritten) {
    // Declared before the surface that wraps it, so the array is destroyed after the surface.
    uint32_t pixels[4] = {};
    SurfacePtr s(CreateSurfaceFrom(pixels, 2, 2, 32, 8, 0, 0, 0, 0));
    // A fill aimed at the missing buffer counts as success and must not fall back to the main
    // pixels.
    EXPECT_EQ(FillSurfaceRect(s.get(), nullptr, 0x1, AuxDisplayIndex), 0);
    EXPECT_EQ(pixels[0], 0u);
}

// With one bit per pixel there is no whole-byte pixel to write. The fill returns 0 and leaves the
// 16 bytes alone, whereas the box copy of the same area still allocates a box.
TEST(Fill, PixelsOfLessThanAByteAreNotWrittenAsBytes) {
    SurfacePtr s(CreateSurface(0, 64, 2, 1, 0, 0, 0, 0)); // rows of 8 bytes
    const SurfaceRect r{0, 0, 64, 2};
    EXPECT_EQ(FillSurfaceRect(s.get(), &r, 1, MainDisplayIndex), 0);
    for (int i = 0; i < s->pitch * 2; ++i)
        ASSERT_EQ(s->pixels[i], 0);
    Bitmap b{};
    EXPECT_EQ(CopySurfaceBox(s.get(), &r, &b), 0);
    ASSERT_NE(b.bits, nullptr);
    // 64 one-bit pixels take 8 bytes, already a multiple of four.
    EXPECT_EQ(b.pitch, 8u);
    // Bits allocated by the box copy belong to the caller and are released with free, not delete.
    free(b.bits);
}

// A row is rounded up to whole bytes and then to a multiple of four, and the size is that pitch
// times the height. Three 24-bit pixels take 9 bytes and get 12; nine 4-bit pixels take 36 bits,
// so 5 bytes, and get 8. A zero width gives zero for both.
TEST(BoxCopy, BoxSizeTable) {
    struct Case {
        Fmt fmt;
        int w, h;
        uint32_t pitch, size;
    } cases[] = {{kXRGB8888, 3, 2, 12, 24}, {kRGB888, 3, 2, 12, 24}, {kRGB565, 3, 2, 8, 16},
                 {kIndex8, 5, 3, 8, 24},    {kIndex4, 9, 1, 8, 8},   {kIndex8, 0, 3, 0, 0}};
    for (const Case& c : cases) {
        SurfacePtr s = Make(c.fmt, 1, 1);
        // Starts at a value no case expects, so a pitch that was never stored is noticed, in the
        // zero-width case too.
        uint32_t pitch = 99;
        EXPECT_EQ(ComputeBoxSize(s.get(), c.w, c.h, &pitch), c.size) << c.fmt.name;
        EXPECT_EQ(pitch, c.pitch) << c.fmt.name;
        // The pitch pointer is optional.
        EXPECT_EQ(ComputeBoxSize(s.get(), c.w, c.h, nullptr), c.size);
    }
    // Too large for 32 bits: 0 rather than a wrapped size.
    SurfacePtr s = Make(kXRGB8888, 1, 1);
    uint32_t pitch = 1;
    // 70000 * 4 * 70000 is 19,600,000,000, well past the 32-bit limit of 4,294,967,295. The pitch
    // of 280000 would fit on its own but is reported as 0 along with the size.
    EXPECT_EQ(ComputeBoxSize(s.get(), 70000, 70000, &pitch), 0u);
    EXPECT_EQ(pitch, 0u);
}

// The box begins five columns left of the surface, so box column x corresponds to surface column x
// - 5 and the first five columns have no source.
TEST(BoxCopy, PartlyOutsideKeepsTheRestOfTheBitmap) {
    SurfacePtr s = Make(kXRGB8888, 100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            Put(s.get(), x, y, uint32_t(y * 1000 + x));
    std::vector<uint32_t> bits(10 * 10, 0xEEEEEEEE);
    Bitmap bmp{};
    bmp.pitch = 40;
    bmp.bits = reinterpret_cast<uint8_t*>(bits.data());
    // Set beforehand to show that the copy resets the type instead of keeping the old flags.
    bmp.type = BITMAP_COLOR_KEY;
    const SurfaceRect r{-5, 0, 10, 10};
    ASSERT_EQ(CopySurfaceBox(s.get(), &r, &bmp), 0);
    EXPECT_EQ(bmp.type, 0);
    // The bitmap describes the whole requested box, not just the five columns that could be read.
    EXPECT_EQ(bmp.width, 10u);
    EXPECT_EQ(bmp.height, 10u);
    EXPECT_EQ(bmp.bytes_per_pixel, 4);
    EXPECT_EQ(bmp.bits_per_pixel, 32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(bits[y * 10 + x], x < 5 ? 0xEEEEEEEEu : uint32_t(y * 1000 + x - 5));
    }
}

TEST(BoxCopy, AllocatesWhenTheBitmapHasNoBitsAndRefusesEmptyBoxes) {
    SurfacePtr s = Make(kRGB565, 8, 8);
    Put(s.get(), 7, 7, 0xABCD);
    Bitmap bmp{};
    // Three columns are asked for and two exist. The pitch still follows the requested width: 3 *
    // 2 = 6 bytes, rounded up to 8.
    const SurfaceRect r{6, 6, 3, 2};
    ASSERT_EQ(CopySurfaceBox(s.get(), &r, &bmp), 0);
    ASSERT_NE(bmp.bits, nullptr);
    EXPECT_EQ(bmp.pitch, 8u);
    uint16_t v;
    // Surface pixel (7,7) is box pixel (1,1), one pitch and two bytes into the bits.
    memcpy(&v, bmp.bits + bmp.pitch + 2, 2);
    EXPECT_EQ(v, 0xABCD);
    free(bmp.bits);

    Bitmap untouched{};
    // A marker that must survive, because a refused box leaves the bitmap's fields as they were.
    untouched.width = 77;
    const SurfaceRect empty{0, 0, 0, 5};
    EXPECT_EQ(CopySurfaceBox(s.get(), &empty, &untouched), -1);
    EXPECT_EQ(untouched.width, 77u);
    // A box that has a size but misses the surface is not an error: the result is 0 and no bits
    // are allocated. A caller can't take success as proof that bits is set.
    const SurfaceRect away{50, 50, 4, 4};
    Bitmap none{};
    EXPECT_EQ(CopySurfaceBox(s.get(), &away, &none), 0);
    EXPECT_EQ(none.bits, nullptr);
}

// Sizes 2 to 4 are assembled low byte first, and the other sizes tried give 0. Since 0 is also a
// valid pixel, it doesn't tell an unsupported size apart.
TEST(BoxCopy, ReadPixelValueTable) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0xFF};
    EXPECT_EQ(ReadPixelValue(bytes, 2), 0x0201);
    EXPECT_EQ(ReadPixelValue(bytes, 3), 0x030201);
    // The result type is wider than 32 bits, so a pixel with its top bit set stays positive and
    // can't be mistaken for the -1 of a null pointer.
    EXPECT_EQ(ReadPixelValue(bytes, 4), 0xFF030201LL);
    EXPECT_EQ(ReadPixelValue(bytes, 1), 0);
    EXPECT_EQ(ReadPixelValue(bytes, 5), 0);
    EXPECT_EQ(ReadPixelValue(nullptr, 4), -1);
}

// ---- Bitmap puts.

struct BitmapBuffer {
    std::vector<uint32_t> pixels;
    Bitmap bmp{};
    BitmapBuffer(int w, int h, uint32_t fill) : pixels(size_t(w) * h, fill) {
        bmp.bits_per_pixel = 32;
        bmp.bytes_per_pixel = 4;
        bmp.width = uint32_t(w);
        bmp.height = uint32_t(h);
        // Rows are packed. Pixels are always held in 32-bit words, even when a test later declares
        // a smaller pixel size in the header.
        bmp.pitch = uint32_t(w) * 4;
        bmp.bits = reinterpret_cast<uint8_t*>(pixels.data());
    }
};

// The rectangle reaches over the clip's left and top edges, so the put must skip two bitmap
// columns and one bitmap row instead of shifting the picture.
TEST(Put, PlainCopyWithClippingOffsets) {
    SurfacePtr s = Make(kXRGB8888, 10, 10);
    s->clip_rect = SurfaceRect{2, 2, 6, 6};
    BitmapBuffer b(4, 4, 0);
    for (int i = 0; i < 16; ++i)
        b.pixels[i] = uint32_t(i + 1);
    const SurfaceRect at{0, 1, 4, 4};
    ASSERT_EQ(PutBitmapToSurface(s.get(), &at, &b.bmp, MainDisplayIndex, 0), 0);
    // Visible (2,2)-(4,5): bitmap columns 2..3, rows 1..3.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 5;
            // Surface pixel (2,2) takes bitmap column 2 of row 1, which is index 6 and holds 7.
            ASSERT_EQ(Get(s.get(), x, y), inside ? uint32_t((y - 1) * 4 + x + 1) : 0u)
                << x << "," << y;
        }
    }
}

TEST(Put, WithoutRectangleTheBitmapSitsAtTheOrigin) {
    SurfacePtr s = Make(kXRGB8888, 6, 6);
    // The clip hides the bitmap's first row and column. Pixel (1,1) therefore shows the middle
    // value 5, not 1.
    s->clip_rect = SurfaceRect{1, 1, 2, 2};
    BitmapBuffer b(3, 3, 0);
    for (int i = 0; i < 9; ++i)
        b.pixels[i] = uint32_t(i + 1);
    ASSERT_EQ(PutBitmapToSurface(s.get(), nullptr, &b.bmp, MainDisplayIndex, 0), 0);
    EXPECT_EQ(Get(s.get(), 1, 1), 5u);
    EXPECT_EQ(Get(s.get(), 2, 2), 9u);
    EXPECT_EQ(Get(s.get(), 0, 0), 0u);
}

TEST(Put, KeyedCopySkipsExactlyTheKeyPixels) {
    SurfacePtr s = Make(kXRGB8888, 4, 1);
    FillAll(s.get(), 0x99);
    BitmapBuffer b(4, 1, 0);
    // The second pixel differs from the key only in its unused top byte and is still drawn, so the
    // comparison covers all 32 bits. Assigning as many elements as before keeps the storage that
    // bmp.bits points at.
    b.pixels = {0xFF00FF, 0x01FF00FF, 0x1, 0xFF00FF};
    b.bmp.type = BITMAP_COLOR_KEY;
    b.bmp.color_key = 0xFF00FF;
    PutBitmapToSurface(s.get(), nullptr, &b.bmp, MainDisplayIndex, 0);
    EXPECT_EQ(Get(s.get(), 0, 0), 0x99u);
    EXPECT_EQ(Get(s.get(), 1, 0), 0x01FF00FFu);
    EXPECT_EQ(Get(s.get(), 2, 0), 0x1u);
    EXPECT_EQ(Get(s.get(), 3, 0), 0x99u);
}

// A 4-byte bitmap on a 2-byte surface is skipped without an error, so the return value alone
// doesn't show that anything was drawn.
TEST(Put, MismatchedPixelSizeWritesNothing) {
    SurfacePtr s = Make(kRGB565, 4, 4);
    BitmapBuffer b(4, 4, 0xFFFFFFFF);
    EXPECT_EQ(PutBitmapToSurface(s.get(), nullptr, &b.bmp, MainDisplayIndex, 0), 0);
    EXPECT_EQ(Get(s.get(), 0, 0), 0u);
}

struct BlendCase {
    const char* name;
    Fmt surface;
    Fmt alphaFormat; // depth 0: the bitmap uses the surface's own format
    uint8_t type;
    // Passed on as the put's last argument. When nonzero, a channel pixel is either copied or left
    // out according to its alpha, with no mixing.
    int binary;
    uint8_t bitmapAlpha;
    uint32_t key;
    // src is laid out in alphaFormat if that is given, otherwise in the surface's format; the
    // other two are surface pixels.
    uint32_t src, dstBefore, dstAfter;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class Blend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blend, OnePixel) {
    const BlendCase& c = GetParam();
    SurfacePtr s = Make(c.surface, 1, 1);
    Put(s.get(), 0, 0, c.dstBefore);
    PixelFormat* af = c.alphaFormat.depth
                          ? AllocPixelFormat(c.alphaFormat.depth, c.alphaFormat.r, c.alphaFormat.g,
                                             c.alphaFormat.b, c.alphaFormat.a)
                          : nullptr;
    // The source pixel sits in a 32-bit word. For a 16-bit surface the put reads its two low
    // bytes, which come first in memory.
    BitmapBuffer b(1, 1, c.src);
    // Depth and pixel size must follow the surface, since a mismatch would write nothing.
    b.bmp.bits_per_pixel = s->format->bits_per_pixel;
    b.bmp.bytes_per_pixel = s->format->bytes_per_pixel;
    b.bmp.type = c.type;
    b.bmp.alpha = c.bitmapAlpha;
    b.bmp.color_key = c.key;
    b.bmp.alpha_format = af;
    // Expectations instead of assertions from here on, so a failing case still reaches the release
    // of the format.
    EXPECT_EQ(PutBitmapToSurface(s.get(), nullptr, &b.bmp, MainDisplayIndex, c.binary), 0);
    EXPECT_EQ(Get(s.get(), 0, 0), c.dstAfter);
    FreePixelFormat(af);
}

constexpr Fmt kOwn{"own", 0, 0, 0, 0, 0};
constexpr uint8_t kChannel = BITMAP_ALPHA_CHANNEL;
constexpr uint8_t kChannelKey = BITMAP_ALPHA_CHANNEL | BITMAP_COLOR_KEY;
constexpr uint8_t kAlpha = BITMAP_ALPHA;
constexpr uint8_t kAlphaKey = BITMAP_ALPHA | BITMAP_COLOR_KEY;

// An alpha of 127 is the lowest that binary mode draws. With one alpha bit, 0xFC00 has it set and
// its full red becomes 0xF800, while 0x7C00 lacks it. Channel puts set the alpha bits of a surface
// that has them, even for a clear pixel, while a bitmap-wide alpha leaves them 0. BitmapAlpha565
// turns white into 0x7BEF, channels 15, 31 and 15.
INSTANTIATE_TEST_SUITE_P(
    Table, Blend,
    ::testing::Values(
        // 255 - 128 * 255 / 255 = 127 (signed blend, truncated toward zero).
        BlendCase{"ChannelHalf", kXRGB8888, kARGB8888, kChannel, 0, 0, 0, 0x80000000, 0xFFFFFF,
                  0x7F7F7F},
        BlendCase{"ChannelOpaque", kXRGB8888, kARGB8888, kChannel, 0, 0, 0, 0xFF123456, 0xFFFFFF,
                  0x123456},
        BlendCase{"ChannelOpaqueAlphaBitsOnAlphaSurface", kARGB8888, kABGR8888, kChannel, 0, 0, 0,
                  0x00123456, 0x00000000, 0xFF000000},
        BlendCase{"BinaryAt126Leaves", kXRGB8888, kARGB8888, kChannel, 1, 0, 0, 0x7E112233,
                  0x445566, 0x445566},
        BlendCase{"BinaryAt127Replaces", kXRGB8888, kARGB8888, kChannel, 1, 0, 0, 0x7F112233,
                  0x445566, 0x112233},
        BlendCase{"OneBitAlphaReplaces", kRGB565, kARGB1555, kChannel, 1, 0, 0, 0xFC00, 0x001F,
                  0xF800},
        BlendCase{"OneBitAlphaLeaves", kRGB565, kARGB1555, kChannel, 1, 0, 0, 0x7C00, 0x001F,
                  0x001F},
        BlendCase{"ChannelKeyedSkipsIgnoringAlpha", kXRGB8888, kARGB8888, kChannelKey, 0, 0,
                  0x00FF00FF, 0x80FF00FF, 0x123456, 0x123456},
        BlendCase{"ChannelKeyedBlendsOthers", kXRGB8888, kARGB8888, kChannelKey, 0, 0, 0x00FF00FF,
                  0xFF010203, 0x123456, 0x010203},
        BlendCase{"ChannelWithoutFlagDoesNothing", kXRGB8888, kARGB8888, 0, 0, 0, 0, 0xFF010203,
                  0x123456, 0x123456},
        // 200 - 128 * 200 / 255 = 200 - 100 = 100.
        BlendCase{"BitmapAlphaHalf", kXRGB8888, kOwn, kAlpha, 0, 128, 0, 0x000000, 0xC8C8C8,
                  0x646464},
        BlendCase{"BitmapAlphaZeroKeepsColour", kARGB8888, kOwn, kAlpha, 0, 0, 0, 0xFF000000,
                  0xFFC8C8C8, 0x00C8C8C8},
        BlendCase{"BitmapAlphaKeyedSkipsWholeKey", kXRGB8888, kOwn, kAlphaKey, 0, 255, 0xFF00FF,
                  0xFF00FF, 0x123456, 0x123456},
        BlendCase{"BitmapAlphaKeyedBlends", kXRGB8888, kOwn, kAlphaKey, 0, 255, 0xFF00FF, 0xFF00FE,
                  0x123456, 0xFF00FE},
        BlendCase{"BitmapAlpha565", kRGB565, kOwn, kAlpha, 0, 128, 0, 0x0000, 0xFFFF, 0x7BEF}),
    [](const auto& info) { return std::string(info.param.name); });

// Alpha channels between whole-byte 32-bit formats take the vector kernel;
// every level puts the bytes of the plain loop, whatever the widths, the
// clipped offsets into the bitmap and the surface's own alpha.
struct ChannelPair {
    const char* name;
    Fmt surface, alphaFormat;
};

void PrintTo(const ChannelPair& c, std::ostream* os) {
    *os << c.name;
}

class AlphaChannelLevels : public ::testing::TestWithParam<ChannelPair> {};

TEST_P(AlphaChannelLevels, PutTheBytesOfThePlainLoop) {
    const ChannelPair& c = GetParam();
    PixelFormat* af =
        AllocPixelFormat(32, c.alphaFormat.r, c.alphaFormat.g, c.alphaFormat.b, c.alphaFormat.a);
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    BitmapBuffer b(45, 7, 0);
    for (uint32_t& p : b.pixels) {
        p = rng();
        const uint32_t pick = rng() % 4; // clear and opaque ends as well
        // pick 0 clears the alpha, 1 makes it full and 2 or 3 keep the random value, so the ends
        // of the range turn up far more often than chance would give.
        if (pick < 2) p = (p & ~af->a_mask) | (pick ? af->a_mask : 0);
    }
    b.bmp.type = BITMAP_ALPHA_CHANNEL;
    b.bmp.alpha_format = af;
    std::vector<uint32_t> background(40 * 9);
    for (uint32_t& p : background)
        p = rng();
    for (int width : {2, 4, 9, 18, 34, 40}) { // one less is put: the clip starts at 1
        // Filled by the scalar pass and compared by the later ones, so the scalar level has to
        // come first in the list.
        std::vector<uint32_t> expected;
        for (SimdLevel level : AvailableLevels()) {
            LevelScope scope(level);
            SurfacePtr s = Make(c.surface, 40, 9);
            memcpy(s->pixels, background.data(), background.size() * 4);
            // Without padding, the packed background lines up with the surface's rows, both going
            // in and coming out.
            ASSERT_EQ(s->pitch, 40 * 4);
            s->clip_rect = SurfaceRect{1, 1, width - 1, 7};
            // Clip column 1 minus position -2 makes bitmap column 3 the first one read, and row 1
            // the first row. The bitmap ends at surface row 6, so rows 0, 7 and 8 must keep the
            // background, and the full comparison below checks them.
            const SurfaceRect at{-2, 0, 45, 7}; // the first columns fall off
            ASSERT_EQ(PutBitmapToSurface(s.get(), &at, &b.bmp, MainDisplayIndex, 0), 0);
            std::vector<uint32_t> got(background.size());
            memcpy(got.data(), s->pixels, got.size() * 4);
            if (level == SimdLevel::Scalar)
                expected = got;
            else
                ASSERT_EQ(got, expected) << "width " << width << " " << LevelName(level);
        }
    }
    FreePixelFormat(af);
}

INSTANTIATE_TEST_SUITE_P(Table, AlphaChannelLevels,
                         ::testing::Values(ChannelPair{"RgbaOntoXrgb", kXRGB8888, kRGBA8888},
                                           ChannelPair{"ArgbOntoXrgb", kXRGB8888, kARGB8888},
                                           ChannelPair{"AbgrOntoArgb", kARGB8888, kABGR8888}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Put, AlphaRoutinesRefuseOneBytePixels) {
    SurfacePtr s = Make(kIndex8, 2, 2);
    uint8_t bits[4] = {1, 2, 3, 4};
    Bitmap b{};
    b.bytes_per_pixel = 1;
    b.bits_per_pixel = 8;
    b.width = b.height = 2;
    b.pitch = 2;
    b.bits = bits;
    b.type = BITMAP_ALPHA;
    b.alpha = 10;
    // Blending palette indexes has no meaning as colour, and the put reports that with -1 instead
    // of skipping silently.
    EXPECT_EQ(PutBitmapToSurface(s.get(), nullptr, &b, MainDisplayIndex, 0), -1);
    // Plain and keyed puts work on 1-byte pixels, comparing the index with the key.
    b.type = BITMAP_COLOR_KEY;
    b.color_key = 2;
    EXPECT_EQ(PutBitmapToSurface(s.get(), nullptr, &b, MainDisplayIndex, 0), 0);
    // The surface pads its 2-byte rows to 4, so the second row starts at byte 4, while the
    // bitmap's rows are packed. The pixel equal to the key keeps its initial 0.
    EXPECT_EQ((std::vector<uint8_t>{s->pixels[0], s->pixels[1], s->pixels[4], s->pixels[5]}),
              (std::vector<uint8_t>{1, 0, 3, 4}));
}

// ---- Conversion of a whole surface.

TEST(Convert, KeyedSurfaceGetsItsKeyInTheNewFormat) {
    SurfacePtr src = Make(kRGB565, 3, 2);
    const uint32_t key = 0xF81F; // (248, 0, 248)
    FillAll(src.get(), 0x07E0);
    Put(src.get(), 1, 1, key);
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY, key);
    // Reaches past the 3 x 2 surface on purpose; the converted surface gets it cut to its own
    // bounds, from column 1 with 2 columns and 2 rows.
    src->clip_rect = SurfaceRect{1, 0, 5, 5};
    PixelFormat* target = AllocPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0);
    SurfacePtr made(ConvertSurface(src.get(), target, 0));
    // Released before the result is examined, so the new surface must not depend on the caller's
    // format object.
    FreePixelFormat(target);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->format->bytes_per_pixel, 4);
    EXPECT_EQ(made->flags & SURFACE_COLOR_KEY, uint32_t(SURFACE_COLOR_KEY));
    EXPECT_EQ(made->format->color_key, 0xF800F8u);
    // The source must come back with its key and flag in place, although both were lifted during
    // the copy.
    EXPECT_EQ(src->flags & SURFACE_COLOR_KEY, uint32_t(SURFACE_COLOR_KEY));
    EXPECT_EQ(src->format->color_key, key);
    // The key was taken off for the copy, so the key pixel was copied too.
    EXPECT_EQ(Get(made.get(), 0, 0), 0xFF00FE00u);
    EXPECT_EQ(Get(made.get(), 1, 1), 0xFFFF00FFu);
    EXPECT_EQ(made->clip_rect.x, 1);
    EXPECT_EQ(made->clip_rect.w, 2);
    EXPECT_EQ(made->clip_rect.h, 2);
}

TEST(Convert, AlphaMovesToTheCopyAndBack) {
    SurfacePtr src = Make(kXRGB8888, 2, 2);
    // Conversion has to carry over both flags and the value 90, and also put the alpha back on the
    // source afterwards.
    SetSurfaceAlpha(src.get(), SURFACE_ALPHA | SURFACE_RLE_OK, 90);
    PixelFormat* target = AllocPixelFormat(16, 0, 0, 0, 0);
    SurfacePtr made(ConvertSurface(src.get(), target, 0));
    FreePixelFormat(target);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->format->alpha, 90);
    EXPECT_EQ(made->flags & (SURFACE_ALPHA | SURFACE_RLE_OK),
              uint32_t(SURFACE_ALPHA | SURFACE_RLE_OK));
    EXPECT_EQ(src->format->alpha, 90);
    EXPECT_EQ(src->flags & SURFACE_ALPHA, uint32_t(SURFACE_ALPHA));
}

TEST(Convert, AllBlackPaletteFormatIsRefused) {
    SurfacePtr src = Make(kXRGB8888, 2, 2);
    PixelFormat* target = AllocPixelFormat(8, 0, 0, 0, 0);
    // A refusal leaves the target with the caller, who can fill in the palette and try again with
    // the same object.
    EXPECT_EQ(ConvertSurface(src.get(), target, 0), nullptr);
    Fill332Palette(target->palette->colors);
    FillAll(src.get(), 0xFF8040);
    SurfacePtr made(ConvertSurface(src.get(), target, 0));
    FreePixelFormat(target);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->format->palette->colors[0xFF].r, 255);
    // With three bits of red, three of green and two of blue, 0xFF8040 becomes 7, 4 and 1, which
    // is 0xF1 in binary 111 100 01.
    EXPECT_EQ(Get(made.get(), 1, 1), 0xF1u);
}

} // namespace
