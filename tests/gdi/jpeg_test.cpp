/*
 * Checks the JPEG decoder on files that the JpegFile fixture encodes in memory. Most tests load
 * through LoadedImage, which takes the bytes and an extension; others call JpegInit, JpegLoad and
 * JpegCleanup directly. In that order, JpegInit reads the header and fills in depth, pitch and
 * height, the caller supplies a pixel buffer, JpegLoad fills it, and JpegCleanup ends the decoder.
 * Since JPEG is lossy, colours are compared within a tolerance. Broken and cut files must give an
 * error code or a usable picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gui/gdi/image_codecs.h"
#include "image_fixtures.h"

namespace {

using image_test::Bytes;
using image_test::JpegFile;
using image_test::LoadedImage;

// One colour over the whole picture keeps the coding error small and lets any pixel be checked.
// The samples function captures by value because it outlives this call's parameters.
JpegFile Flat(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b) {
    JpegFile f;
    f.width = w;
    f.height = h;
    f.samples = [=](int, int) { return std::vector<uint8_t>{r, g, b}; };
    return f;
}

// Colour conversion and the lossy transform both round, so a decoded value may be a few steps off
// the stored one.
bool Near(int a, int b, int tolerance = 4) {
    return std::abs(a - b) <= tolerance;
}

TEST(JpegLoader, ColourImagesDecodeToRgbRows) {
    LoadedImage img(Flat(17, 9, 200, 40, 90).Build(), "jpg");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, 24);
    EXPECT_EQ(img.my.flags, uint32_t(IMAGE_RGB | IMAGE_3_BYTE_PIXELS | IMAGE_TOP_DOWN));
    EXPECT_EQ(img.my.width, 17u);
    EXPECT_EQ(img.my.height, 9);
    EXPECT_EQ(img.my.pitch, 52u); // 3 x 17 rounded up to 4
    // 17 x 9 is no multiple of the 8-pixel JPEG block, so the last pixel comes from a partly used
    // block at the right and bottom edge.
    const uint8_t* p = img.Pixel(16, 8);
    EXPECT_TRUE(Near(p[0], 200) && Near(p[1], 40) && Near(p[2], 90))
        << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}

// The grey value is repeated in the colour channels: first and third byte are both about 150.
// Callers so get the same 24-bit layout as for colour files.
TEST(JpegLoader, GreyFilesComeOutAsRgb) {
    JpegFile f;
    f.components = 1;
    f.samples = [](int, int) { return std::vector<uint8_t>{150}; };
    LoadedImage img(f.Build(), "JPEG");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, 24);
    EXPECT_TRUE(Near(img.Pixel(3, 3)[0], 150) && Near(img.Pixel(3, 3)[2], 150));
}

// The start test of the decoder is wider than the registry's check: a file
// whose first marker is a comment is decoded but not recognised.
TEST(JpegLoader, CommentFirstIsDecodedButNotRecognised) {
    const Bytes plain = Flat(8, 8, 1, 2, 3).Build();
    // Start marker FF D8, then a comment segment FF FE. Its length of 6 counts the two length
    // bytes and the four letters.
    Bytes commented{0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x06, 'h', 'e', 'l', 'o'};
    // Skips the first two bytes of the plain file, its own start marker, which the new head
    // already has.
    commented.insert(commented.end(), plain.begin() + 2, plain.end());
    LoadedImage img(commented, "jpg");
    EXPECT_EQ(img.result, 0);
    RWStream* s = ORVL_RWFromMem(commented.data(), commented.size());
    EXPECT_EQ(JpegCheck(s), 0);
    // JpegCheck is called directly and may leave the stream further on, so it is set back to the
    // start before the registry looks.
    s->seek(s, 0, SEEK_SET);
    EXPECT_EQ(CheckBitmapType(s), nullptr);
    s->close(s);
}

TEST(JpegLoader, StartTestMovesTheStreamBack) {
    const Bytes file = Flat(8, 8, 1, 2, 3).Build();
    RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(file.data()), file.size());
    MyBitmap my{};
    my.depth = 32;
    // The decoder needs the start marker, so it can only succeed here if the bytes read by the
    // start test are ahead of it again.
    void* d = JpegInit(s, &my, nullptr);
    ASSERT_NE(d, nullptr);
    // A decoder may be dropped right after JpegInit, without JpegLoad having run.
    JpegCleanup(d);
    s->close(s);

    Bytes empty;
    LoadedImage none(empty, "jpg");
    EXPECT_EQ(none.result, IMAGE_ERR_REFUSED);
    LoadedImage markerOnly(Bytes{0xFF, 0xD8}, "jpg");
    EXPECT_EQ(markerOnly.result, IMAGE_ERR_REFUSED);
}

TEST(JpegLoader, AFileCutInItsDataDecodesToTheEnd) {
    // Busy rows, so the entropy-coded data makes up most of the file.
    JpegFile busy = Flat(64, 64, 0, 0, 0);
    busy.samples = [](int x, int y) {
        return std::vector<uint8_t>{uint8_t(x * 37 ^ y * 91), uint8_t(x * y), uint8_t(x + y)};
    };
    const Bytes whole = busy.Build();
    // Keeps the first two thirds. The header is complete and the data stops in the middle of the
    // scan, yet the load reports success and the full height.
    const Bytes cut(whole.begin(), whole.begin() + long(whole.size() * 2 / 3));
    LoadedImage img(cut, "jpg");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.height, 64);
    LoadedImage full(whole, "jpg");
    ASSERT_EQ(full.result, 0);
    // The top rows came from the file itself.
    EXPECT_EQ(Bytes(img.my.bits, img.my.bits + img.my.pitch),
              Bytes(full.my.bits, full.my.bits + full.my.pitch));
}

// Errors the library cannot go on from come back as failures; the process
// keeps running.
TEST(JpegLoader, FatalLibraryErrorsFailTheLoad) {
    // The library's default reaction to a fatal error is to exit the process, so the loader must
    // catch it and return a code.
    Bytes badPrecision = Flat(8, 8, 1, 2, 3).Build();
    // The frame header's precision byte (after FF C0 and the length).
    for (size_t i = 2; i + 4 < badPrecision.size(); ++i) {
        // From the FF at i, the marker takes i and i + 1, the length i + 2 and i + 3, and the
        // precision is at i + 4. The loop bound keeps that last index inside the file.
        if (badPrecision[i] == 0xFF && badPrecision[i + 1] == 0xC0) {
            badPrecision[i + 4] = 9;
            break;
        }
    }
    LoadedImage precision(badPrecision, "jpg");
    EXPECT_EQ(precision.result, IMAGE_ERR_REFUSED);

    // Only the markers and a header: the scan never comes.
    const Bytes whole = Flat(8, 8, 1, 2, 3).Build();
    LoadedImage headerOnly(Bytes(whole.begin(), whole.begin() + 40), "jpg");
    // Any negative code will do: the test does not fix whether the header or the scan stage
    // reports the failure.
    EXPECT_LT(headerOnly.result, 0);
}

// CMYK and YCCK files come out as RGB. With Adobe's marker the stored bytes
// are inverted ink (the light left), without it plain ink amounts.
struct CmykCase {
    const char* name;
    J_COLOR_SPACE stored;
    bool adobe;
    // One C, M, Y, K sample as handed to the encoder, used for every pixel; r, g and b below are
    // the colour expected back.
    std::vector<uint8_t> cmyk;
    int r, g, b;
};

class JpegCmyk : public ::testing::TestWithParam<CmykCase> {};

TEST_P(JpegCmyk, DecodesToRgbOrGrey) {
    const CmykCase& c = GetParam();
    JpegFile f = Flat(19, 11, 0, 0, 0);
    f.components = 4;
    f.stored = c.stored;
    f.adobeMarker = c.adobe;
    // The capture by reference is fine because the test parameter lives until the test ends,
    // longer than the file builder.
    f.samples = [&](int, int) { return c.cmyk; };
    const Bytes file = f.Build();

    LoadedImage img(file, "jpg");
    ASSERT_EQ(img.result, 0);
    EXPECT_EQ(img.my.depth, 24);
    EXPECT_EQ(img.my.flags, uint32_t(IMAGE_RGB | IMAGE_3_BYTE_PIXELS | IMAGE_TOP_DOWN));
    EXPECT_EQ(img.my.pitch, 60u); // 3 x 19 rounded up to 4
    // Both far corners and the middle are checked; 19 x 11 again leaves partly used blocks at the
    // right and bottom.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{18, 10}, std::pair{9, 5}}) {
        const uint8_t* p = img.Pixel(x, y);
        EXPECT_TRUE(Near(p[0], c.r, 6) && Near(p[1], c.g, 6) && Near(p[2], c.b, 6))
            << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }

    // A palette screen gets RGB rows too (the library cannot quantise CMYK);
    // a grey load gets one byte a pixel.
    for (const bool gray : {false, true}) {
        SCOPED_TRACE(gray ? "grey" : "palette");
        RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(file.data()), file.size());
        PaletteEntry palette[IMAGE_PALETTE_SIZE] = {};
        MyBitmap my{};
        // On entry the depth is what the screen wants. JpegInit replaces it with what the rows
        // will have: 24 for the palette case, 8 for grey.
        my.depth = 8;
        my.flags = gray ? IMAGE_LOAD_GRAY : 0;
        void* d = JpegInit(s, &my, palette);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(my.depth, gray ? 8 : 24);
        // The size is known only after JpegInit has set pitch and height, and the buffer must be
        // in place before JpegLoad writes to it.
        std::vector<uint8_t> bits(size_t(my.pitch) * size_t(my.height));
        my.bits = bits.data();
        EXPECT_EQ(JpegLoad(s, d, &my, nullptr, nullptr), 0);
        JpegCleanup(d);
        s->close(s);
        // First byte of pixel (9, 5): five rows down, then nine pixels of one or three bytes.
        const uint8_t* p = &bits[size_t(5) * my.pitch + 9 * (my.depth / 8)];
        // The grey weights 77, 150 and 29 add up to 256. For 200, 100, 50 the sum is 31850, and
        // divided by 256 it gives 124.
        if (gray)
            EXPECT_TRUE(Near(p[0], (c.r * 77 + c.g * 150 + c.b * 29) / 256, 6)) << int(p[0]);
        else
            EXPECT_TRUE(Near(p[0], c.r, 6) && Near(p[1], c.g, 6) && Near(p[2], c.b, 6));
    }
}

// With Adobe's marker each channel is the stored value times K / 255: 200, 100, 50 with K 128
// gives 100, 50, 25, and 40, 220, 120 with K 64 gives 10, 55, 30. Without it the ink is taken from
// 255: 55, 155, 205 with no black gives 200, 100, 50.
INSTANTIATE_TEST_SUITE_P(
    ColourSpaces, JpegCmyk,
    ::testing::Values(CmykCase{"CmykAdobe", JCS_CMYK, true, {200, 100, 50, 255}, 200, 100, 50},
                      CmykCase{
                          "CmykAdobeHalfBlack", JCS_CMYK, true, {200, 100, 50, 128}, 100, 50, 25},
                      CmykCase{"CmykPlain", JCS_CMYK, false, {55, 155, 205, 0}, 200, 100, 50},
                      CmykCase{"CmykPlainBlack", JCS_CMYK, false, {0, 0, 0, 255}, 0, 0, 0},
                      CmykCase{"YcckAdobe", JCS_YCCK, true, {200, 100, 50, 255}, 200, 100, 50},
                      CmykCase{"YcckAdobeDark", JCS_YCCK, true, {40, 220, 120, 64}, 10, 55, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegLoader, TheCheckTestNeedsAQuantTableOrATag) {
    struct Case {
        Bytes head;
        int check;
    };
    // After the start marker, a quantisation table (FF DB) is enough by itself; otherwise the
    // bytes from offset 6 must read JFIF or Exif. An unknown tag fails, and so does FF D9 in place
    // of FF D8.
    for (const Case& c : {Case{{0xFF, 0xD8, 0xFF, 0xDB, 0, 0, 0, 0, 0, 0}, 1},
                          Case{{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}, 1},
                          Case{{0xFF, 0xD8, 0xFF, 0xE1, 0, 0x10, 'E', 'x', 'i', 'f'}, 1},
                          Case{{0xFF, 0xD8, 0xFF, 0xE1, 0, 0x10, 'V', 'O', 'R', 'L'}, 0},
                          Case{{0xFF, 0xD9, 0xFF, 0xDB, 0, 0, 0, 0, 0, 0}, 0}}) {
        // The stream takes a writable pointer, and the case is const, so it works on a copy.
        Bytes h = c.head;
        RWStream* s = ORVL_RWFromMem(h.data(), h.size());
        EXPECT_EQ(JpegCheck(s), c.check);
        s->close(s);
    }
}

} // namespace
