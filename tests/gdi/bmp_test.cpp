/*
 * Tests reading and writing BMP files at the level of single bytes. For the reader, BmpFile builds
 * a file in memory, LoadedImage decodes it, and the tests compare the result code, the picture's
 * fields and its pixels. Tables of cases drive the depth, alpha and broken-file tests, while
 * RleFile wraps hand-written run-length data. For the writer, SaveToBytes saves a MyBitmap to a
 * temporary file and returns its bytes, which are checked at fixed offsets or decoded again.
 * Decoded rows run top-down even though files usually store the bottom row first, so many
 * expectations depend on that flip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "image_fixtures.h"

namespace {

using image_test::BmpFile;
using image_test::Bytes;
using image_test::LoadedImage;
using image_test::StoredRows;

// The three channels follow different formulas so that a swapped pair shows up: entry 1 is red 7,
// green 254, blue 3. Products above 255 wrap, so entry 40 has red 280 - 256 = 24.
std::vector<PaletteEntry> Gradient(int n) {
    std::vector<PaletteEntry> p;
    for (int i = 0; i < n; ++i)
        p.push_back({uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 3), 0});
    return p;
}

// Each uncompressed depth decodes top-down with the file's row layout.
struct DepthCase {
    int bpp;
    int depth; // of the MyBitmap
    int bytes; // bytes per decoded pixel (0: packed indexes)
    uint32_t flags;
};

class BmpDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BmpDepthTest, UncompressedRowsDecodeTopDown) {
    const DepthCase c = GetParam();
    const int w = 5, h = 3;
    // One function supplies both the stored pixels and the expected ones. Its values fit the
    // depth: the largest 8-bit one is 4 * 40 + 2 = 162, and the largest default one is 0x50A0F2,
    // where no byte carries into the next.
    auto value = [&](int x, int y) -> uint32_t {
        switch (c.bpp) {
            case 1:
                return (x + y) & 1;
            case 4:
                return uint32_t(x + 4 * y) & 15;
            case 8:
                return uint32_t(x * 40 + y);
            case 16:
                return uint32_t((x << 10) | (y << 5) | (x + y)); // 5-5-5
            default:
                return 0x00102030u * uint32_t(x + 1) + uint32_t(y);
        }
    };
    BmpFile f;
    f.width = w;
    f.height = h;
    f.bpp = uint16_t(c.bpp);
    // Only the indexed depths carry a palette, and it is full size: 2, 16 or 256 entries.
    if (c.bpp <= 8) f.palette = Gradient(1 << c.bpp);
    f.pixels = StoredRows(c.bpp, w, h, value);
    LoadedImage img(f.Build(), "BMP");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, c.depth);
    EXPECT_EQ(img.my.flags, c.flags);
    EXPECT_EQ(img.my.width, uint32_t(w));
    EXPECT_EQ(img.my.height, h);
    EXPECT_EQ(img.my.pitch % 4, 0u);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* row = img.my.bits + size_t(y) * img.my.pitch;
            const uint32_t v = value(x, y);
            if (c.bpp == 1) {
                // The leftmost pixel sits in the highest bit, so x = 0 is bit 7 and x = 4 is bit
                // 3.
                EXPECT_EQ((row[x / 8] >> (7 - x % 8)) & 1, int(v)) << x << "," << y;
            } else if (c.bpp == 4) {
                // Even columns are in the high nibble, odd ones in the low nibble.
                EXPECT_EQ(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4, int(v)) << x << "," << y;
            } else if (c.bpp == 8) {
                EXPECT_EQ(row[x], v);
            } else if (c.bpp == 16) {
                // A 16-bit pixel becomes three bytes in blue, green, red order. Five-bit values
                // move up by 3 and the low bits stay 0, so red 4 at x = 4 decodes to 32.
                const uint8_t* p = row + 3 * x;
                EXPECT_EQ(p[2], ((v >> 10) & 31) << 3);
                EXPECT_EQ(p[1], ((v >> 5) & 31) << 3);
                EXPECT_EQ(p[0], (v & 31) << 3);
            } else {
                const uint8_t* p = row + size_t(x) * c.bytes;
                // Just the three colour bytes are compared. At 32 bits c.bytes still steps over
                // the fourth one.
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(p[k], uint8_t(v >> (8 * k))) << x << "," << y;
            }
        }
    }
    if (c.bpp <= 8) {
        EXPECT_EQ(img.palette[1].r, 7);
        EXPECT_EQ(img.palette[1].g, 254);
        EXPECT_EQ(img.palette[1].b, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpDepthTest,
                         ::testing::Values(DepthCase{1, 1, 0, 0x1014}, DepthCase{4, 4, 0, 0x1014},
                                           DepthCase{8, 8, 0, 0x1014}, DepthCase{16, 24, 3, 0x1014},
                                           DepthCase{24, 24, 3, 0x1014},
                                           DepthCase{32, 32, 4, 0x2014}));

TEST(BmpReader, TwentyFourBitWidthThreeHasTwelveByteRows) {
    BmpFile f;
    f.width = 3;
    f.height = 2;
    f.pixels = StoredRows(24, 3, 2, [](int x, int y) { return uint32_t(x + 10 * y); });
    LoadedImage img(f.Build(), "bmp");
    ASSERT_EQ(img.result, 0);
    // Three pixels need 9 bytes, which round up to the next multiple of 4.
    EXPECT_EQ(img.my.pitch, 12u);
    EXPECT_EQ(img.my.flags, 0x1014u);
}

TEST(BmpReader, OsTwoFileReadsAThreeByteSixteenEntryPalette) {
    BmpFile f;
    f.headerSize = 12;
    f.width = 2;
    f.height = 1;
    f.bpp = 4;
    f.palette = Gradient(16);
    f.pixels = StoredRows(4, 2, 1, [](int x, int) { return uint32_t(15 - x); });
    const Bytes file = f.Build();
    // The pixels start after the 14-byte file header, the 12-byte info header and 16 entries of 3
    // bytes, 74 in total. Reading 4 bytes per entry would shift the colours from entry 1 on.
    ASSERT_EQ(file[10], 26 + 3 * 16);
    LoadedImage img(file, "bmp");
    ASSERT_EQ(img.result, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(img.palette[i].r, uint8_t(i * 7));
        EXPECT_EQ(img.palette[i].b, uint8_t(i * 3));
    }
    // Pixels 15 and 14 pack into one byte, the first in the high nibble.
    EXPECT_EQ(img.my.bits[0], 0xFE);
}

TEST(BmpReader, NegativeHeightIsATopDownFile) {
    BmpFile f;
    f.width = 1;
    f.height = -2;
    f.bpp = 8;
    f.palette = Gradient(2);
    f.pixels = {1, 0, 0, 0, 0, 0, 0, 0}; // first stored row is the top row
    LoadedImage img(f.Build(), "bmp");
    ASSERT_EQ(img.result, 0);
    // The sign only tells the row order, so the decoded height is positive.
    EXPECT_EQ(img.my.height, 2);
    EXPECT_EQ(img.my.bits[0], 1);
    EXPECT_EQ(img.my.bits[img.my.pitch], 0);
}

TEST(BmpReader, BitFieldsDecodeByTheirMasks) {
    // 5-6-5 pixels after a 40-byte header, and 8-8-8 in a 32-bit file with a
    // 108-byte header holding the masks.
    BmpFile f;
    f.width = 2;
    f.height = 1;
    f.bpp = 16;
    f.compression = 3;
    f.masks = {0xF800, 0x7E0, 0x1F};
    // Values are stored low byte first: 00 F8 is 0xF800, pure red, and E0 07 is 0x07E0, pure
    // green.
    f.pixels = {0x00, 0xF8, 0xE0, 0x07, 0, 0, 0, 0}; // red, green
    LoadedImage a(f.Build(), "bmp");
    ASSERT_EQ(a.result, 0);
    EXPECT_EQ(a.my.depth, 24);
    // Bytes are blue, green, red for each pixel. Red's 5 bits give 31 << 3 = 0xF8 and green's 6
    // bits give 63 << 2 = 0xFC.
    const uint8_t expect565[6] = {0, 0, 0xF8, 0, 0xFC, 0};
    EXPECT_EQ(memcmp(a.my.bits, expect565, 6), 0);

    BmpFile g;
    g.headerSize = 108;
    g.width = 1;
    g.height = 1;
    g.bpp = 32;
    g.compression = 3;
    // These masks put red in the second stored byte, green in the third and blue in the fourth.
    // The usual order would give other colours, so the masks have to be applied.
    g.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
    g.pixels = {0x00, 0x11, 0x22, 0x33};
    LoadedImage b(g.Build(), "bmp");
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(b.my.depth, 32);
    EXPECT_EQ(b.my.bits[0], 0x33); // blue
    EXPECT_EQ(b.my.bits[1], 0x22); // green
    EXPECT_EQ(b.my.bits[2], 0x11); // red
}

// 32-bit bit-field files whose header has room for an alpha mask (56-byte,
// V4 and V5 headers) keep their alpha; shorter headers and a zero mask leave
// the fourth byte 0 and the picture without the alpha flag.
struct AlphaCase {
    const char* name;
    uint32_t headerSize;
    std::vector<uint32_t> masks; // red, green, blue(, alpha)
    uint32_t pixel;
    // Expected decoded bytes in memory order: blue, green, red, alpha.
    std::array<uint8_t, 4> bgra;
    // Whether IMAGE_ALPHA_CHANNEL must be set in the flags.
    bool alpha;
};

class BmpAlphaTest : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(BmpAlphaTest, TheAlphaMaskIsRead) {
    const AlphaCase& c = GetParam();
    BmpFile f;
    f.headerSize = c.headerSize;
    f.width = 2;
    f.height = 1;
    f.bpp = 32;
    f.compression = 3;
    f.masks = c.masks;
    // The same pixel is stored twice, low byte first, so the check at x = 1 also covers the step
    // from one pixel to the next.
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k)
            f.pixels.push_back(uint8_t(c.pixel >> (8 * k)));
    LoadedImage img(f.Build(), "bmp");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, 32);
    EXPECT_EQ((img.my.flags & IMAGE_ALPHA_CHANNEL) != 0, c.alpha);
    for (int x = 0; x < 2; ++x) {
        const uint8_t* p = img.Pixel(x, 0);
        EXPECT_EQ((std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]}), c.bgra) << x;
    }
}

constexpr uint32_t kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

// V4RgbaOrder moves every channel, so 0x11223344 has alpha 0x44 and blue 0x33. V4FourBitAlpha has
// a mask of four bits: the value 0xA is moved to the top of its byte and becomes 0xA0. Where alpha
// is not read, the pixel's 0x80 must not leak into the fourth byte.
INSTANTIATE_TEST_SUITE_P(
    Headers, BmpAlphaTest,
    ::testing::Values(
        AlphaCase{"V5", 124, {kR, kG, kB, kA}, 0x80112233, {0x33, 0x22, 0x11, 0x80}, true},
        AlphaCase{"V4", 108, {kR, kG, kB, kA}, 0x80112233, {0x33, 0x22, 0x11, 0x80}, true},
        AlphaCase{"V3", 56, {kR, kG, kB, kA}, 0x80112233, {0x33, 0x22, 0x11, 0x80}, true},
        AlphaCase{"V4RgbaOrder",
                  108,
                  {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
                  0x11223344,
                  {0x33, 0x22, 0x11, 0x44},
                  true},
        AlphaCase{"V4FourBitAlpha",
                  108,
                  {kR, kG, kB, 0x0F000000},
                  0x0A112233,
                  {0x33, 0x22, 0x11, 0xA0},
                  true},
        AlphaCase{"V4NoAlphaMask", 108, {kR, kG, kB, 0}, 0x80112233, {0x33, 0x22, 0x11, 0}, false},
        AlphaCase{"V2NoRoomForAlpha", 52, {kR, kG, kB}, 0x80112233, {0x33, 0x22, 0x11, 0}, false},
        AlphaCase{
            "MasksAfterInfoHeader", 40, {kR, kG, kB}, 0x80112233, {0x33, 0x22, 0x11, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

Bytes RleFile(int bpp, int w, int h, Bytes data) {
    BmpFile f;
    f.width = w;
    f.height = h;
    f.bpp = uint16_t(bpp);
    // Compression 1 is RLE8 and 2 is RLE4. The data goes in as given, without row padding, because
    // the codes themselves mark where rows end.
    f.compression = bpp == 8 ? 1 : 2;
    f.palette = Gradient(1 << bpp);
    f.pixels = std::move(data);
    return f.Build();
}

// A pair with a nonzero first byte is a run: count, then value. After a 0, the second byte 0 ends
// the row, 1 ends the bitmap, 2 moves right and up by the next two bytes, and 3 or more counts
// literal pixels, padded to an even number of bytes.
TEST(BmpReader, Rle8RunsLiteralsMovesAndEnds) {
    // Bottom row: run of 3 x 7, then literal 9 8 7 (odd, padded); top row:
    // move by 2, run 2 x 5, end of bitmap.
    const Bytes file = RleFile(8, 6, 2,
                               {3, 7, 0, 3, 9, 8, 7, 0, 0, 0, //
                                0, 2, 2, 0, 2, 5, 0, 1});
    LoadedImage img(file, "bmp");
    ASSERT_EQ(img.result, 0);
    const uint8_t* top = img.my.bits;
    const uint8_t* bottom = img.my.bits + img.my.pitch;
    EXPECT_EQ(Bytes(bottom, bottom + 6), (Bytes{7, 7, 7, 9, 8, 7}));
    // Pixels that were jumped over or not reached stay 0: the move skips columns 0-1, the run
    // fills 2-3, and the bitmap ends before 4.
    EXPECT_EQ(Bytes(top, top + 6), (Bytes{0, 0, 5, 5, 0, 0}));
}

TEST(BmpReader, Rle8EndOfBitmapOnTheSecondRowKeepsOnlyTheBottomRow) {
    const Bytes file = RleFile(8, 2, 3, {2, 4, 0, 0, 0, 1});
    LoadedImage img(file, "bmp");
    ASSERT_EQ(img.result, 0);
    // The first stored row is the bottom one, index 2 of 3. The two rows above it are left 0.
    EXPECT_EQ(img.my.bits[2 * img.my.pitch], 4);
    EXPECT_EQ(img.my.bits[img.my.pitch], 0);
    EXPECT_EQ(img.my.bits[0], 0);
}

TEST(BmpReader, Rle4RunsAlternateNibblesAndLiteralsComeInWords) {
    // Run of 3 pixels of 0x12 -> 1 2 1; literal of 3 nibbles 0xAB 0xC0 -> A B C.
    const Bytes file = RleFile(4, 6, 1, {3, 0x12, 0, 3, 0xAB, 0xC0, 0, 1});
    LoadedImage img(file, "bmp");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.bits[0], 0x12);
    // The run stops in the middle of a byte, so the literal's A goes into the low nibble beside
    // the run's last 1, and B and C fill the next byte.
    EXPECT_EQ(img.my.bits[1], 0x1A);
    EXPECT_EQ(img.my.bits[2], 0xBC);
}

// Broken files: every one fails with its code and touches nothing outside
// its buffers (the suite runs under AddressSanitizer).
struct BrokenCase {
    const char* name;
    Bytes file;
    // Expected result code; 0 marks a damaged or odd file that must still load.
    int result;
};

// Most header cases copy one good 4x4 file and change a field, so that the change alone decides
// the result. The run-length cases have sound headers and bad pixel data, which is why they expect
// IMAGE_ERR_BROKEN and not IMAGE_ERR_REFUSED.
std::vector<BrokenCase> BrokenFiles() {
    std::vector<BrokenCase> cases;
    BmpFile ok;
    ok.width = 4;
    ok.height = 4;
    ok.pixels = StoredRows(24, 4, 4, [](int x, int y) { return uint32_t(x * y); });
    const Bytes good = ok.Build();

    cases.push_back({"empty", {}, IMAGE_ERR_REFUSED});
    cases.push_back({"wrong type", Bytes{'B', 'X', 0, 0, 0, 0}, IMAGE_ERR_REFUSED});
    cases.push_back(
        {"cut in the header", Bytes(good.begin(), good.begin() + 30), IMAGE_ERR_REFUSED});
    // Rows missing at the end are not reported; they stay zero.
    cases.push_back({"cut in the pixels", Bytes(good.begin(), good.end() - 20), 0});

    BmpFile header = ok;
    header.headerSize = 20;
    cases.push_back({"unknown header size", header.Build(), IMAGE_ERR_REFUSED});

    BmpFile huge = ok;
    // The product of these sizes does not fit in 32 bits, so a wrapped size must not pass as a
    // small one.
    huge.width = 0x7FFFFFFF;
    huge.height = 0x7FFFFFFF;
    cases.push_back({"huge dimensions", huge.Build(), IMAGE_ERR_REFUSED});
    // Here the size is 20000 * 60000 = 1,200,000,000 bytes, which fits in 32 bits, so it takes a
    // limit and not an overflow check to refuse it.
    huge.width = 20000;
    huge.height = 20000;
    cases.push_back({"over the size limit", huge.Build(), IMAGE_ERR_REFUSED});
    huge.width = 0;
    cases.push_back({"zero width", huge.Build(), IMAGE_ERR_REFUSED});

    BmpFile depth = ok;
    depth.bpp = 7;
    cases.push_back({"odd depth", depth.Build(), IMAGE_ERR_REFUSED});

    BmpFile inside = ok;
    // Offset 20 lies past the 14-byte file header but still inside the info header.
    inside.dataOffset = 20;
    cases.push_back({"pixels inside the headers", inside.Build(), IMAGE_ERR_REFUSED});

    // A palette area of 1000 entries: 256 are read, the pixels still found.
    BmpFile bigPalette;
    bigPalette.width = 2;
    bigPalette.height = 1;
    bigPalette.bpp = 8;
    bigPalette.palette = std::vector<PaletteEntry>(1000, PaletteEntry{1, 2, 3, 0});
    // Indexes 0 and 255 are the two ends of what an 8-bit pixel can address; two zero bytes pad
    // the row to 4.
    bigPalette.pixels = {0, 255, 0, 0};
    cases.push_back({"palette of 1000 entries", bigPalette.Build(), 0});

    BmpFile compression = ok;
    compression.compression = 4;
    cases.push_back({"compression 4", compression.Build(), IMAGE_ERR_BROKEN});
    compression.compression = 1; // RLE8 on a 24-bit file
    cases.push_back({"rle8 on 24 bits", compression.Build(), IMAGE_ERR_BROKEN});

    // In the four cases from here on, a count or a move goes beyond the row width: 200 pixels in a
    // row of 4, for instance.
    cases.push_back({"rle8 run past the row", RleFile(8, 4, 1, {200, 9, 0, 0}), IMAGE_ERR_BROKEN});
    cases.push_back(
        {"rle8 literal past the row", RleFile(8, 2, 1, {0, 250, 1, 2, 3}), IMAGE_ERR_BROKEN});
    cases.push_back(
        {"rle8 move past the row", RleFile(8, 2, 1, {0, 2, 255, 0, 1, 1, 0, 0}), IMAGE_ERR_BROKEN});
    cases.push_back(
        {"rle4 run past the row", RleFile(4, 3, 1, {255, 0x11, 0, 0}), IMAGE_ERR_BROKEN});
    // The data stops after one pixel, with neither an end of row nor an end of bitmap.
    cases.push_back({"rle row without an end", RleFile(8, 4, 2, {1, 1}), IMAGE_ERR_BROKEN});
    // Six literal pixels are announced but only two bytes follow.
    cases.push_back({"rle cut inside a literal", RleFile(8, 8, 1, {0, 6, 1, 2}), IMAGE_ERR_BROKEN});
    return cases;
}

TEST(BmpReader, BrokenFilesFailWithTheirCodes) {
    for (const BrokenCase& c : BrokenFiles()) {
        LoadedImage whole(c.file, "bmp");
        // The case name is printed on failure, since the loop runs all cases within a single test.
        EXPECT_EQ(whole.result, c.result) << c.name;
    }
}

TEST(BmpReader, ARunPastTheRowWritesNothingBeyondIt) {
    // Two rows of width 4: the bottom row's run of 200 is cut at its end, so
    // the row above stays untouched before the broken row is reported.
    LoadedImage img(RleFile(8, 4, 2, {200, 9, 0, 0}), "bmp");
    EXPECT_EQ(img.result, IMAGE_ERR_BROKEN);
    // The buffer can still be read after the failure. Index 1 is the bottom row, which the run
    // filled up to its width of 4.
    EXPECT_EQ(Bytes(img.my.bits + img.my.pitch, img.my.bits + img.my.pitch + 4),
              (Bytes{9, 9, 9, 9}));
    EXPECT_EQ(Bytes(img.my.bits, img.my.bits + 4), (Bytes{0, 0, 0, 0}));
}

// --- Writer ------------------------------------------------------------------

Bytes SaveToBytes(MyBitmap* my, PaletteEntry* palette) {
    char path[] = "/tmp/ov_bmp_writeXXXXXX";
    const int fd = mkstemp(path);
    close(fd);
    // mkstemp needs its template to end in XXXXXX, so the extension can only be added afterwards,
    // by renaming.
    const std::string file = std::string(path) + ".bmp";
    rename(path, file.c_str());
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(SaveMyBitmapToFile(my, palette, file.c_str()), 0);
    Bytes out;
    if (FILE* f = fopen(file.c_str(), "rb")) {
        // An int, so that the byte 0xFF stays distinct from EOF.
        int c;
        while ((c = fgetc(f)) != EOF)
            out.push_back(uint8_t(c));
        fclose(f);
    }
    remove(file.c_str());
    return out;
}

// Reads four bytes, lowest first: 36 04 00 00 is 0x436 = 1078. The caller must make sure that at +
// 3 is inside b. Casting before the shift keeps a top byte of 0x80 or more out of the sign bit of
// an int.
uint32_t LE32At(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

TEST(BmpWriter, EightBitWidthFiveHasEightByteRowsWithZeroPadding) {
    // The padding is 0xEE so that a writer copying whole source rows would be caught: the file
    // must have zeros there.
    uint8_t pixels[2 * 8] = {1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE, 6, 7, 8, 9, 10, 0xEE, 0xEE, 0xEE};
    MyBitmap my{};
    my.depth = 8;
    my.width = 5;
    my.height = 2;
    my.pitch = 8;
    my.bits = pixels;
    PaletteEntry palette[256] = {};
    palette[3] = {10, 20, 30, 0};
    const Bytes file = SaveToBytes(&my, palette);
    // 1078 is 14 + 40 bytes of headers plus 256 palette entries of 4 bytes; two rows of 8 follow.
    ASSERT_EQ(file.size(), 1078u + 16);
    EXPECT_EQ(LE32At(file, 10), 1078u);
    EXPECT_EQ(file[28], 8);
    EXPECT_EQ(LE32At(file, 46), 256u);
    // Entry 3 starts at 54 + 3 * 4 = 66 and is stored as blue, green, red, 0.
    EXPECT_EQ(Bytes(file.begin() + 54 + 12, file.begin() + 54 + 16), (Bytes{30, 20, 10, 0}));
    // Bottom row first.
    EXPECT_EQ(Bytes(file.begin() + 1078, file.begin() + 1086), (Bytes{6, 7, 8, 9, 10, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 1086, file.end()), (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(BmpWriter, FourBitIndexesArePackedHighNibbleFirst) {
    // In memory a 4-bit picture has one index per byte here; only the file packs two into a byte.
    uint8_t pixels[4] = {1, 2, 3, 0};
    MyBitmap my{};
    my.depth = 4;
    my.width = 3;
    my.height = 1;
    my.pitch = 4;
    my.bits = pixels;
    const Bytes file = SaveToBytes(&my, nullptr);
    // The palette's 16 * 4 bytes are there even with a null palette: 54 + 64 = 118.
    EXPECT_EQ(LE32At(file, 10), 118u);
    ASSERT_EQ(file.size(), 122u);
    // Indexes 1 and 2 share a byte, 3 is alone in the high nibble of the next, and two zeros pad
    // the row to 4.
    EXPECT_EQ(Bytes(file.begin() + 118, file.end()), (Bytes{0x12, 0x30, 0, 0}));
}

TEST(BmpWriter, TrueColourPixelsBecomeTwentyFourBitsAndReadBack) {
    // 32-bit pixels 0x00RRGGBB, two rows.
    const uint32_t pixels[4] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    MyBitmap my{};
    my.depth = 32;
    my.width = 2;
    my.height = 2;
    my.pitch = 8;
    my.bits = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(pixels));
    const Bytes file = SaveToBytes(&my, nullptr);
    EXPECT_EQ(LE32At(file, 10), 54u);
    EXPECT_EQ(file[28], 24);
    LoadedImage back(file, "bmp");
    ASSERT_EQ(back.result, 0);
    // The writer stores the bottom row first and the reader turns it back, so the top row,
    // 0x112233 and 0x445566, comes first again.
    EXPECT_EQ(Bytes(back.my.bits, back.my.bits + 6), (Bytes{0x33, 0x22, 0x11, 0x66, 0x55, 0x44}));

    // 5-6-5 pixels fill the dropped bits with ones.
    const uint16_t p565[2] = {0xF800, 0x07E0};
    my.depth = 16;
    my.height = 1;
    my.pitch = 4;
    my.bits = reinterpret_cast<uint8_t*>(const_cast<uint16_t*>(p565));
    const Bytes f565 = SaveToBytes(&my, nullptr);
    // Red 0xF800 has green 0 and blue 0, which become 3 and 7 as the two or three missing low bits
    // are set. This differs from the reader, which leaves such bits 0 and gives 0xF8 for full red.
    EXPECT_EQ(Bytes(f565.begin() + 54, f565.begin() + 60), (Bytes{7, 3, 0xFF, 7, 0xFF, 7}));
}

TEST(BmpWriter, RowsThatDoNotFitThePitchAreRefused) {
    uint8_t pixels[4] = {};
    MyBitmap my{};
    my.depth = 32;
    my.width = 4;
    my.height = 1;
    my.pitch = 4;
    my.bits = pixels;
    // Four 32-bit pixels need 16 bytes, but the pitch and the buffer hold 4, so going ahead would
    // read past the buffer.
    EXPECT_EQ(SaveMyBitmapToFile(&my, nullptr, "/tmp/ov_never_written.bmp"), IMAGE_ERR_ARGS);
}

} // namespace
