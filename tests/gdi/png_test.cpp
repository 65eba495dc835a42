/*
 * Runs PNG files built in memory through the loader and checks the pixels, depth and flags it
 * produces, or the error it reports. Most tests describe a picture in a PngFile, turn it into
 * bytes with Build and hand these to LoadedImage, which exposes the result code and the bitmap.
 * The scan-line test instead makes the stream calls itself, where the order is open, init, load,
 * clean up, close. Damaged input is made by cutting or patching a good file.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "gui/gdi/image_codecs.h"
#include "image_fixtures.h"

namespace {

using image_test::Bytes;
using image_test::LoadedImage;
using image_test::PngFile;

// Each channel follows its own formula, so swapped axes, flipped rows or exchanged channels change
// the values. Pixel (2, 1) is 40, 30, 3.
PngFile Rgb(uint32_t w, uint32_t h) {
    PngFile f;
    f.width = w;
    f.height = h;
    f.samples = [](int x, int y) {
        return std::vector<uint16_t>{uint16_t(x * 20), uint16_t(y * 30), uint16_t(x + y)};
    };
    return f;
}

TEST(PngLoader, RgbRowsComeOutTopDownInRgbOrder) {
    LoadedImage img(Rgb(5, 3).Build(), "png");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, 24);
    EXPECT_EQ(img.my.flags, uint32_t(IMAGE_RGB | IMAGE_TOP_DOWN | IMAGE_3_BYTE_PIXELS));
    // Five pixels of three bytes, with no padding at the end of the row.
    EXPECT_EQ(img.my.pitch, 15u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Bytes(img.Pixel(x, y), img.Pixel(x, y) + 3),
                      (Bytes{uint8_t(x * 20), uint8_t(y * 30), uint8_t(x + y)}));
}

TEST(PngLoader, PaletteWithTransparencyBecomesRgbaWithAlphaChannel) {
    PngFile f;
    f.width = 3;
    f.height = 1;
    f.colorType = PNG_COLOR_TYPE_PALETTE;
    f.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Only two alphas are given for three palette entries. PNG treats the remaining entries as
    // opaque, hence the 255 at the end of the expected bytes.
    f.trnsAlpha = {0, 128};
    f.samples = [](int x, int) { return std::vector<uint16_t>{uint16_t(x)}; };
    LoadedImage img(f.Build(), "png");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, 32);
    EXPECT_EQ(img.my.flags, 0x2415u);
    EXPECT_EQ(Bytes(img.Pixel(0, 0), img.Pixel(0, 0) + 12),
              (Bytes{255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}));
}

TEST(PngLoader, GreyImagesBecomeRgb) {
    struct Case {
        int colorType, bitDepth;
        uint16_t sample;
        uint8_t expect;
        int depth;
    };
    // A 16-bit sample keeps its high byte, 0xABCD to 0xAB. A 2-bit sample is scaled to the full
    // range, 2 * 255 / 3 = 170 = 0xAA. The second sample, 200, is expected back only as the alpha
    // of the grey-alpha case.
    for (const Case c : {Case{PNG_COLOR_TYPE_GRAY, 16, 0xABCD, 0xAB, 24},
                         Case{PNG_COLOR_TYPE_GRAY, 2, 2, 0xAA, 24},
                         Case{PNG_COLOR_TYPE_GRAY_ALPHA, 8, 77, 77, 32}}) {
        PngFile f;
        f.width = 2;
        f.height = 2;
        f.colorType = c.colorType;
        f.bitDepth = c.bitDepth;
        f.samples = [&](int, int) { return std::vector<uint16_t>{c.sample, 200}; };
        LoadedImage img(f.Build(), "png");
        ASSERT_EQ(img.result, 0) << c.colorType << "/" << c.bitDepth;
        EXPECT_EQ(img.my.depth, c.depth);
        EXPECT_EQ(img.Pixel(1, 1)[0], c.expect);
        EXPECT_EQ(img.Pixel(1, 1)[1], c.expect);
        EXPECT_EQ(img.Pixel(1, 1)[2], c.expect);
        if (c.depth == 32) {
            EXPECT_EQ(img.my.flags & 0xF, uint32_t(IMAGE_RGBA));
            EXPECT_TRUE(img.my.flags & IMAGE_ALPHA_CHANNEL);
            EXPECT_EQ(img.Pixel(1, 1)[3], 200);
        }
    }
}

TEST(PngLoader, InterlacedImagesMatchTheirPlainForm) {
    // PNG interlacing works in 8 by 8 blocks; a picture of 9 by 7 leaves partial blocks in both
    // directions.
    PngFile plain = Rgb(9, 7);
    PngFile interlaced = plain;
    interlaced.interlaced = true;
    LoadedImage a(plain.Build(), "png");
    LoadedImage b(interlaced.Build(), "png");
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(Bytes(a.my.bits, a.my.bits + a.my.pitch * 7),
              Bytes(b.my.bits, b.my.bits + b.my.pitch * 7));
}

// Collects what the callback sees: the row numbers in order of arrival and the first pixel of each
// row.
struct Rows {
    std::vector<int> order;
    Bytes pixels;
};

TEST(PngLoader, ScanLinesHandEveryRowToTheCallback) {
    for (bool interlace : {false, true}) {
        PngFile f = Rgb(4, 5);
        f.interlaced = interlace;
        const Bytes file = f.Build();
        RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(file.data()), file.size());
        MyBitmap my{};
        void* ctx = InitMyBitmapSL(s, "png", &my, nullptr);
        ASSERT_NE(ctx, nullptr);
        Rows rows;
        ASSERT_EQ(LoadMyBitmapSL(
                      s, ctx, &my,
                      [](void* d, MyBitmap* m, int row) {
                          // The callback captures nothing, so its state arrives through the user
                          // pointer given to LoadMyBitmapSL. The bytes are copied at once because
                          // m->bits is read as the current row on each call.
                          auto* r = static_cast<Rows*>(d);
                          r->order.push_back(row);
                          r->pixels.insert(r->pixels.end(), m->bits, m->bits + 3);
                      },
                      &rows),
                  0);
        EXPECT_EQ(rows.order, (std::vector<int>{0, 1, 2, 3, 4})) << interlace;
        // Three bytes are kept per row, so index 13 is the green of row 4, 4 * 30 = 120.
        EXPECT_EQ(rows.pixels[3 * 4 + 1], 4 * 30);
        EXPECT_EQ(CleanupMyBitmapSL(&my, ctx), 0);
        EXPECT_EQ(my.bits, nullptr);
        s->close(s);
    }
}

TEST(PngLoader, BrokenFilesFailWithoutLeavingTheirBuffers) {
    const Bytes good = Rgb(40, 40).Build();
    // Header chunks cut: the decoder does not start. IDAT cut: the load fails.
    LoadedImage header(Bytes(good.begin(), good.begin() + 20), "png");
    EXPECT_EQ(header.result, IMAGE_ERR_REFUSED);
    // The final 12 bytes are the IEND chunk and the 4 before them the checksum of the image data,
    // so cutting 30 also removes 14 bytes of data.
    LoadedImage data(Bytes(good.begin(), good.end() - 30), "png");
    EXPECT_EQ(data.result, IMAGE_ERR_BROKEN);
    Bytes badCrc = good;
    badCrc[good.size() - 20] ^= 0xFF; // inside the image data
    LoadedImage crc(badCrc, "png");
    EXPECT_EQ(crc.result, IMAGE_ERR_BROKEN);
    LoadedImage signature(Bytes{0x89, 'P', 'N', 'X', 0, 0, 0, 0}, "png");
    EXPECT_EQ(signature.result, IMAGE_ERR_REFUSED);

    // Huge dimensions in a valid header are refused before any allocation.
    PngFile big = Rgb(1, 1);
    Bytes huge = big.Build();
    const uint8_t w[4] = {0x00, 0x0F, 0x42, 0x40}; // 1,000,000
    // Width and height are big-endian at offsets 16 and 20, after the signature, chunk length and
    // type.
    memcpy(huge.data() + 16, w, 4);
    memcpy(huge.data() + 20, w, 4);
    // The checksum covers the 4 type bytes and 13 header bytes from offset 12 and is stored right
    // behind them, at 12 + 17 = 29. Without the new value the header would be invalid for its
    // checksum, not its size.
    const uint32_t crcValue = uint32_t(crc32(0, huge.data() + 12, 17));
    const uint8_t crcBytes[4] = {uint8_t(crcValue >> 24), uint8_t(crcValue >> 16),
                                 uint8_t(crcValue >> 8), uint8_t(crcValue)};
    memcpy(huge.data() + 29, crcBytes, 4);
    LoadedImage hugeImage(huge, "png");
    EXPECT_EQ(hugeImage.result, IMAGE_ERR_REFUSED);
}

TEST(PngLoader, CheckAcceptsTheSignatureOnly) {
    const Bytes good = Rgb(1, 1).Build();
    RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(good.data()), good.size());
    EXPECT_EQ(PngCheck(s), 1);
    // The seek is absolute, so it does not matter where the first check left the stream. From
    // offset 1 the first byte is 'P', not 0x89.
    s->seek(s, 1, SEEK_SET);
    EXPECT_EQ(PngCheck(s), 0);
    s->close(s);
}

} // namespace
