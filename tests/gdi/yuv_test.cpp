/*
 * Checks the conversion of bitmaps to Y, U and V samples: one Y for each pixel, then one U and one
 * V for each whole 2 x 2 block. TestBitmap supplies the pixels. The YuvTest cases read them in the
 * screen's format through GetYUVFromBitmap, while the YuvConversion cases pass a pixel format and
 * options of their own to ConvertBitmapToYuv. KnownColours fixes the values of single colours, and
 * ChromaPositions then uses such single-colour results to find out which pixel each sample came
 * from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dc_fixture.h"
#include "gui/gdi/yuv_internal.h"
#include "ov/video.h"
#include "ov/yuv.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Rgb {
    uint8_t r, g, b;
};

// A bitmap of 1 to 4 bytes per pixel over its own pixels.
struct TestBitmap {
    // Its bits point into the pixels below, so a copy of the struct would still refer to the
    // original's storage.
    Bitmap b{};
    Bytes pixels;
    TestBitmap(int w, int h, int bytes) : pixels(size_t(w) * h * bytes + 8, 0) {
        b.width = uint32_t(w);
        b.height = uint32_t(h);
        b.bytes_per_pixel = uint8_t(bytes);
        b.bits_per_pixel = uint8_t(bytes * 8);
        b.pitch = uint32_t(w * bytes);
        b.bits = pixels.data();
    }
    // Copies the first bytes of v in memory, which are the low ones on a little-endian machine; a
    // 2-byte pixel therefore takes the low 16 bits.
    void Set(int x, int y, uint32_t v) {
        memcpy(pixels.data() + size_t(y) * b.pitch + size_t(x) * b.bytes_per_pixel, &v,
               b.bytes_per_pixel);
    }
};

// The screen's format is the one GetYUVFromBitmap reads pixels in.
class YuvTest : public dc_test::ScreenTest {
  protected:
    static uint32_t Px(Rgb c) { return MapRGBColor(ScreenSurface->format, c.r, c.g, c.b); }
    static Bytes Convert(const TestBitmap& t) {
        // Filled with a marker, so that a sample the conversion leaves out does not pass for a 0.
        Bytes out(YuvPictureSize(t.b.width, t.b.height), 0xEE);
        GetYUVFromBitmap(&t.b, out.data());
        return out;
    }
    // Y, U and V of a colour alone.
    static Bytes Samples(Rgb c) {
        // The smallest bitmap with chroma: four Y bytes, then U at 4 and V at 5.
        TestBitmap t(2, 2, 4);
        for (int i = 0; i < 4; ++i)
            t.Set(i % 2, i / 2, Px(c));
        const Bytes out = Convert(t);
        return {out[0], out[4], out[5]};
    }
};

TEST_F(YuvTest, KnownColours) {
    struct Case {
        Rgb c;
        Bytes yuv;
    };
    const Case cases[] = {
        {{255, 255, 255}, {235, 128, 128}}, {{0, 0, 0}, {16, 128, 128}},
        {{255, 0, 0}, {82, 90, 240}},       {{0, 255, 0}, {144, 54, 35}},
        {{0, 0, 255}, {41, 240, 110}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Samples(c.c), c.yuv) << int(c.c.r) << "," << int(c.c.g) << "," << int(c.c.b);
}

// Chroma comes only from the top-left pixel of whole 2 x 2 blocks.
TEST_F(YuvTest, ChromaPositions) {
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // The four pixels of a block all differ, so an average or a sample from the wrong pixel would
    // not match.
    auto colourAt = [&](int x, int y) { return colours[(x + 2 * y) % 4]; };
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sampled;
    };
    // An odd last row or column has Y but no chroma: 3 x 3 gives 9 + 2 bytes, 5 x 5 gives 25 + 8,
    // and a single column gives only its 4 Y bytes.
    const Case cases[] = {
        {3, 3, {{0, 0}}},
        {4, 2, {{0, 0}, {2, 0}}},
        {5, 5, {{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
        {1, 4, {}},
    };
    for (const Case& c : cases) {
        TestBitmap t(c.w, c.h, 4);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                t.Set(x, y, Px(colourAt(x, y)));
        const Bytes out = Convert(t);
        const size_t luma = size_t(c.w) * c.h, half = c.sampled.size();
        ASSERT_EQ(out.size(), luma + 2 * half) << c.w << "x" << c.h;
        for (size_t i = 0; i < half; ++i) {
            const Bytes s = Samples(colourAt(c.sampled[i].first, c.sampled[i].second));
            EXPECT_EQ(out[luma + i], s[1]) << c.w << "x" << c.h << " U " << i;
            EXPECT_EQ(out[luma + half + i], s[2]) << c.w << "x" << c.h << " V " << i;
        }
        EXPECT_EQ(out[luma - 1], Samples(colourAt(c.w - 1, c.h - 1))[0]);
    }
}

TEST_F(YuvTest, ColourKeyedPixelsAreZero) {
    TestBitmap t(2, 2, 4);
    const uint32_t key = Px({1, 2, 3});
    t.Set(0, 0, key);
    t.Set(1, 0, Px({255, 255, 255}));
    t.Set(0, 1, SysPixelIndex[0]); // the system's transparent pixel counts only with a companion
    t.Set(1, 1, key);
    t.b.type = BITMAP_COLOR_KEY;
    t.b.color_key = key;
    const Bytes out = Convert(t);
    // The block's chroma is 0 because its top-left pixel has the key colour. The third byte is
    // compared with itself here and checked on the next line.
    EXPECT_EQ(out, (Bytes{0, 235, out[2], 0, 0, 0}));
    EXPECT_NE(out[2], 0);
}

TEST_F(YuvTest, CompanionBuffersAreNotMadeOnThisPlatform) {
    TestBitmap t(4, 4, 4);
    uint8_t companion[32];
    memset(companion, 0x5A, sizeof companion);
    // An address that is neither null nor the buffer's start, so that any rewrite of the plane
    // pointers would show.
    uint8_t* const marker = companion + 3;
    t.b.yuv_buffer = companion;
    t.b.u_plane = marker;
    t.b.v_plane = marker;
    LoadGetYUVFromBitmap(&t.b);
    EXPECT_EQ(t.b.yuv_buffer, companion);
    EXPECT_EQ(t.b.u_plane, marker);
    EXPECT_EQ(t.b.v_plane, marker);
    for (uint8_t v : companion)
        EXPECT_EQ(v, 0x5A);
    // A null bitmap must simply return.
    LoadGetYUVFromBitmap(nullptr);
}

// The layouts and readings of the platforms that keep companions, through the
// conversion itself.
TEST(YuvConversion, InterleavedChromaAndTheSystemKey) {
    PixelFormat* f = AllocPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(f, nullptr);
    TestBitmap t(4, 2, 4);
    const uint32_t white = MapRGBColor(f, 255, 255, 255), system = 0x00123456;
    // Only the top-left pixels of the two blocks are set, as the chroma comes from them alone.
    t.Set(0, 0, white);
    t.Set(2, 0, system);
    Bytes out(YuvPictureSize(4, 2), 0xEE);
    ConvertBitmapToYuv(&t.b, f, out.data(), YuvOptions{true, true, system, false});
    EXPECT_EQ(out[0], 235);
    EXPECT_EQ(out[2], 0);
    // Each block's two chroma bytes lie together: 128, 128 for white, then 0, 0 for the keyed
    // block. Separate planes would read 128, 0, 128, 0.
    EXPECT_EQ(Bytes(out.begin() + 8, out.end()), (Bytes{128, 128, 0, 0}));
    FreePixelFormat(f);
}

TEST(YuvConversion, PixelSizes) {
    struct Case {
        int depth, bytes;
        uint32_t r, g, b;
        uint32_t white;
        bool oneByteReadsZero;
        uint8_t y;
    };
    const Case cases[] = {
        // 5-6-5 white reads back as 248, 252, 248.
        {16, 2, 0xF800, 0x7E0, 0x1F, 0xFFFF, false, 230},
        {24, 3, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, false, 235},
        {32, 4, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, false, 235},
        // A 1-byte pixel read as 0 is black.
        {8, 1, 0, 0, 0, 0xFF, true, 16},
    };
    for (const Case& c : cases) {
        PixelFormat* f = AllocPixelFormat(c.depth, c.r, c.g, c.b, 0);
        ASSERT_NE(f, nullptr);
        // An 8-bit format looks its colours up in a palette, which is filled here; the case still
        // expects black, as the option replaces the pixel's value by 0.
        if (c.depth == 8) Fill332Palette(f->palette->colors);
        TestBitmap t(2, 2, c.bytes);
        for (int i = 0; i < 4; ++i)
            t.Set(i % 2, i / 2, c.white);
        Bytes out(YuvPictureSize(2, 2), 0);
        ConvertBitmapToYuv(&t.b, f, out.data(), YuvOptions{false, false, 0, c.oneByteReadsZero});
        // The last pixel is reached only with the right pixel size and pitch: at 3 bytes per pixel
        // it starts at byte 9.
        EXPECT_EQ(out[3], c.y) << c.depth;
        FreePixelFormat(f);
    }
}

} // namespace
