/*
 * Tests how bitmaps are set up, loaded, expanded to a surface's pixel format, cut, zoomed and
 * saved. A memory DC supplies the target format, and pictures are either described by hand or
 * built as BMP and PNG files in memory. Success is 1 for InitBitmap and InitBitmapPixelFormat but
 * 0 for the expand, load, zoom and save calls, whose failures are IMAGE_ERR codes. Bitmaps with
 * allocated pixels have to be unloaded, mostly through OwnedBitmap; those over the test's own
 * memory stay plain Bitmaps.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "dc_fixture.h"
#include "gui/gdi/bitmap_internal.h"
#include "image_fixtures.h"

namespace {

using dc_test::MemoryDC;
using image_test::BmpFile;
using image_test::Bytes;
using image_test::PngFile;
using image_test::StoredRows;

class BitmapTest : public dc_test::ClipHeapTest {};

// A bitmap that is unloaded at the end of the test.
struct OwnedBitmap {
    // Starts zeroed so that the destructor has a defined bitmap to unload even when a load never
    // filled it. An OwnedBitmap must not be copied, as both copies would unload the same pixels.
    Bitmap b{};
    ~OwnedBitmap() { UnloadBitmap(&b); }
};

// Describes a one-frame picture over the caller's bytes without copying them, so bits has to
// outlive the result. Rows are top-down unless the flags say otherwise.
MyBitmap Picture(uint8_t depth, uint32_t w, int32_t h, uint8_t* bits, uint32_t pitch,
                 uint32_t flags = IMAGE_TOP_DOWN) {
    MyBitmap my{};
    my.flags = flags;
    my.frames = 1;
    my.depth = depth;
    my.width = w;
    my.height = h;
    my.pitch = pitch;
    my.bits = bits;
    return my;
}

TEST_F(BitmapTest, InitBitmapTakesCallerMemoryOrAllocates) {
    MemoryDC dc(32, 8, 8);
    uint8_t memory[64];
    Bitmap b{};
    EXPECT_EQ(InitBitmap(dc.handle(), 0, 4, 0, memory, &b), 0);
    // Four 32-bit pixels need 16 bytes, so a pitch of 15 is refused. A pitch of 0 below has it
    // worked out instead.
    EXPECT_EQ(InitBitmap(dc.handle(), 4, 4, 15, memory, &b), 0);
    ASSERT_EQ(InitBitmap(dc.handle(), 4, 4, 0, memory, &b), 1);
    EXPECT_EQ(b.pitch, 16u);
    EXPECT_EQ(b.bits, memory);
    EXPECT_EQ(b.bytes_per_pixel, 4);
    EXPECT_EQ(b.bits_per_pixel, 32);

    MemoryDC dc24(24, 8, 8);
    OwnedBitmap own;
    // With no memory given the pixels are allocated: three 3-byte pixels make 9 bytes, rounded up
    // to a pitch of 12.
    ASSERT_EQ(InitBitmap(dc24.handle(), 3, 2, 0, nullptr, &own.b), 1);
    EXPECT_EQ(own.b.pitch, 12u);
    EXPECT_EQ(InitBitmap(HDC_INVALID, 3, 2, 0, nullptr, &own.b), 0);
}

TEST_F(BitmapTest, AlphaChannelFormatsFollowTheSurface) {
    struct Case {
        int depth;
        uint32_t r, a;
        int result;
        uint8_t type;
    };
    // The alpha format shares the pixel's bits evenly among four channels, with red on top and
    // alpha at the bottom: 8 bits each at 32, 6 at 24 and 4 at 16. An 8-bit surface cannot be
    // split so; its bitmap borrows the surface's format, and the type lacks the 0x20 the others
    // gain.
    for (const Case c : {Case{32, 0xFF000000, 0xFF, 1, 0x22}, Case{24, 0xFC0000, 0x3F, 1, 0x22},
                         Case{16, 0xF000, 0xF, 1, 0x22}, Case{8, 0, 0, 1, 0x02}}) {
        MemoryDC dc(c.depth, 4, 4);
        Bitmap b{};
        b.type = BITMAP_ALPHA_CHANNEL;
        ASSERT_EQ(InitBitmapPixelFormat(dc.handle(), &b), c.result) << c.depth;
        EXPECT_EQ(b.type, c.type) << c.depth;
        ASSERT_NE(b.alpha_format, nullptr);
        if (c.depth > 8) {
            EXPECT_EQ(b.alpha_format->r_mask, c.r);
            EXPECT_EQ(b.alpha_format->a_mask, c.a);
        } else {
            EXPECT_EQ(b.alpha_format, dc.surface()->format);
        }
        // Only a format made for the bitmap is dropped; the borrowed one belongs to the surface
        // and stays in place.
        DeleteBitmapAlphaPixel(&b);
        EXPECT_EQ(b.alpha_format, c.depth > 8 ? nullptr : dc.surface()->format);
    }
}

TEST_F(BitmapTest, PalettePicturesExpandThroughTheirPalette) {
    MemoryDC dc(32, 4, 4);
    // Entries 0, 1 and 7 are the indexes used below. On the 32-bit surface {200, 100, 50} becomes
    // 0xC86432.
    PaletteEntry palette[256] = {};
    palette[0] = {10, 20, 30, 0};
    palette[1] = {200, 100, 50, 0};
    palette[7] = {1, 2, 3, 0};
    // Pixels are packed from the high end of the byte: 0x40 is 0100 0000 in bits, and 0x17 gives
    // the high half, 1, first.
    uint8_t one[4] = {0x40};  // 0 1 0
    uint8_t four[4] = {0x17}; // 1 7
    uint8_t eight[4] = {7, 1, 0};
    struct Case {
        MyBitmap my;
        std::vector<uint32_t> expect;
    };
    for (const Case& c : {Case{Picture(1, 3, 1, one, 4), {0x0A141E, 0xC86432, 0x0A141E}},
                          Case{Picture(4, 2, 1, four, 4), {0xC86432, 0x010203}},
                          Case{Picture(8, 3, 1, eight, 4), {0x010203, 0xC86432, 0x0A141E}}}) {
        OwnedBitmap out;
        ASSERT_EQ(ExpandMyBitmap(dc.handle(), &out.b, &c.my, palette, 0), 0);
        for (size_t x = 0; x < c.expect.size(); ++x)
            EXPECT_EQ(GetPixelInBitmap(&out.b, int(x), 0), c.expect[x])
                << int(c.my.depth) << "/" << x;
    }
    // Without a palette 4-bit pictures use the built-in 16 colours.
    OwnedBitmap standard;
    MyBitmap my = Picture(4, 2, 1, four, 4);
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &standard.b, &my, nullptr, 0), 0);
    // The two pixels are again indexes 1 and 7, now looked up in the built-in colours.
    EXPECT_EQ(GetPixelInBitmap(&standard.b, 0, 0), 0x800000u);
    EXPECT_EQ(GetPixelInBitmap(&standard.b, 1, 0), 0xC0C0C0u);
}

TEST_F(BitmapTest, ExpandRefusesDepthsWithoutAnExpander) {
    MemoryDC dc(32, 4, 4);
    uint8_t bits[8] = {};
    MyBitmap sixteen = Picture(16, 2, 1, bits, 4);
    Bitmap out{};
    out.bits = bits; // left over from elsewhere
    EXPECT_EQ(ExpandMyBitmap(dc.handle(), &out, &sixteen, nullptr, 0), IMAGE_ERR_DEPTH);
    // The stale pointer has to be cleared on failure; otherwise a later unload would act on memory
    // the bitmap does not own.
    EXPECT_EQ(out.bits, nullptr);
    // A 1-bit picture has no built-in colours to fall back on, so a missing palette is an argument
    // error here, not a depth error.
    MyBitmap mono = Picture(1, 2, 1, bits, 4);
    EXPECT_EQ(ExpandMyBitmap(dc.handle(), &out, &mono, nullptr, 0), IMAGE_ERR_ARGS);
}

TEST_F(BitmapTest, TrueColourOrderBottomUpRowsAndFrames) {
    MemoryDC dc(16, 4, 4); // 5-6-5
    // Two frames of 1 x 2 BGR pixels, rows stored bottom-up.
    uint8_t bits[16] = {0, 0,   255, 0, 255, 0,   0, 0,  // frame 0: red bottom, ... row 1 blue
                        0, 255, 0,   0, 0,   255, 0, 0}; // frame 1: green, green
    MyBitmap my = Picture(24, 1, 2, bits, 4, IMAGE_BGR | IMAGE_BOTTOM_UP);
    my.frames = 2;
    // Two rows of 4 bytes make a frame, so frame 1 starts at byte 8 of the array.
    my.frame_size = 8;
    OwnedBitmap a, b;
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &a.b, &my, nullptr, 0), 0);
    // The second stored row, 255 0 0 in BGR order, is the top one. Blue takes the low 5 bits of a
    // 5-6-5 pixel, hence 0x001F.
    EXPECT_EQ(GetPixelInBitmap(&a.b, 0, 0), 0x001Fu); // top row: blue
    EXPECT_EQ(GetPixelInBitmap(&a.b, 0, 1), 0xF800u); // bottom: red
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &b.b, &my, nullptr, 1), 0);
    EXPECT_EQ(GetPixelInBitmap(&b.b, 0, 0), 0x07E0u);
}

TEST_F(BitmapTest, TransparencyGivesAColourKey) {
    MemoryDC dc(32, 4, 4);
    uint8_t rgb[4] = {1, 2, 3};
    MyBitmap bgr = Picture(24, 1, 1, rgb, 4, IMAGE_BGR | IMAGE_TRANSPARENT);
    // For a true-colour picture the value is the pixel as stored, first byte lowest, and it has to
    // be translated to the surface's format to become the colour key.
    bgr.transparent = 0x0A0B0C; // bytes 0C 0B 0A: blue 0C, green 0B, red 0A
    OwnedBitmap a;
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &a.b, &bgr, nullptr, 0), 0);
    EXPECT_EQ(a.b.type, BITMAP_COLOR_KEY);
    EXPECT_EQ(a.b.color_key, 0x0A0B0Cu);

    // A palette picture whose transparent entry has the colour of another
    // entry gets a fresh colour written into that entry.
    PaletteEntry palette[256] = {};
    palette[0] = {50, 60, 70, 0};
    palette[1] = {50, 60, 70, 0};
    uint8_t idx[4] = {0, 1};
    MyBitmap pal = Picture(8, 2, 1, idx, 4, IMAGE_TRANSPARENT);
    // For a palette picture the value is an index. Both entries are 0x323C46, so using that colour
    // as the key would make pixel 0 transparent as well.
    pal.transparent = 1;
    OwnedBitmap b;
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &b.b, &pal, palette, 0), 0);
    EXPECT_EQ(b.b.type, BITMAP_COLOR_KEY);
    EXPECT_NE(b.b.color_key, 0x323C46u);
    // Pixel 1 must carry exactly the key that was chosen, while pixel 0 keeps its real colour.
    EXPECT_EQ(GetPixelInBitmap(&b.b, 1, 0), b.b.color_key);
    EXPECT_EQ(GetPixelInBitmap(&b.b, 0, 0), 0x323C46u);
    EXPECT_EQ(palette[1].r, 50); // the caller's palette is left alone
}

TEST_F(BitmapTest, AlphaChannelPicturesGetAnOwnFormat) {
    MemoryDC dc(32, 4, 4);
    uint8_t rgba[4] = {10, 20, 30, 40};
    MyBitmap my = Picture(32, 1, 1, rgba, 4, IMAGE_RGBA | IMAGE_ALPHA_CHANNEL | IMAGE_ALPHA);
    // This is one alpha for the whole bitmap, kept apart from the alpha byte of each pixel; both
    // flags can be set together.
    my.alpha = 99;
    OwnedBitmap out;
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &out.b, &my, nullptr, 0), 0);
    EXPECT_EQ(out.b.type, BITMAP_ALPHA | BITMAP_ALPHA_CHANNEL | BITMAP_OWN_FORMAT);
    EXPECT_EQ(out.b.alpha, 99);
    // The bytes 10, 20, 30, 40 are 0A, 14, 1E, 28 in hex, with red on top and the pixel's alpha in
    // the lowest byte.
    EXPECT_EQ(GetPixelInBitmap(&out.b, 0, 0), 0x0A141E28u);
}

// 1- and 4-bit surfaces get packed rows that fit their pitch.
TEST_F(BitmapTest, SubBytePixelSurfacesGetPackedRows) {
    MemoryDC dc(dc_test::DepthMasks{4, 0, 0, 0}, 8, 8);
    ASSERT_NE(dc.surface(), nullptr);
    std::vector<uint8_t> bits(4 * 40, 0xFF);
    MyBitmap wide = Picture(8, 40, 4, bits.data(), 40);
    PaletteEntry palette[256] = {};
    OwnedBitmap out;
    ASSERT_EQ(ExpandMyBitmap(dc.handle(), &out.b, &wide, palette, 0), 0);
    // Forty pixels at 4 bits take 20 bytes, already a multiple of 4; a whole byte per pixel would
    // give 40.
    EXPECT_EQ(out.b.pitch, 20u);
}

// Each channel has to fit one byte, so w may be at most 6 and h at most 5: at x = 6 blue would be
// 300 and carry into green.
Bytes TwentyFourBitBmp(int w, int h) {
    BmpFile f;
    f.width = w;
    f.height = h;
    f.pixels = StoredRows(24, w, h, [](int x, int y) {
        return uint32_t(x * 50) | uint32_t(y * 60) << 8 | uint32_t(x + y) << 16; // B, G, R
    });
    return f.Build();
}

// Gives the same colours as TwentyFourBitBmp, but lists the samples as red, green, blue. A change
// to one formula needs the same change in the other.
Bytes SamePicturePng(int w, int h) {
    PngFile f;
    f.width = uint32_t(w);
    f.height = uint32_t(h);
    f.samples = [](int x, int y) {
        return std::vector<uint16_t>{uint16_t(x + y), uint16_t(y * 60), uint16_t(x * 50)};
    };
    return f.Build();
}

TEST_F(BitmapTest, BmpAndPngOfOnePictureLoadToTheSamePixels) {
    MemoryDC dc(32, 4, 4);
    const Bytes bmp = TwentyFourBitBmp(3, 4), png = SamePicturePng(3, 4);
    OwnedBitmap a, b;
    ASSERT_EQ(LoadBitmapFromMem(dc.handle(), &a.b, bmp.data(), bmp.size(), "bmp"), 0);
    ASSERT_EQ(LoadBitmapFromMem(dc.handle(), &b.b, png.data(), png.size(), "png"), 0);
    ASSERT_EQ(a.b.pitch, b.b.pitch);
    // Three 32-bit pixels fill the 12-byte pitch exactly, so comparing whole rows compares no
    // padding.
    EXPECT_EQ(memcmp(a.b.bits, b.b.bits, a.b.pitch * 4), 0);
    // At (2, 3) red is 5, green 180 (B4) and blue 100 (64).
    EXPECT_EQ(GetPixelInBitmap(&a.b, 2, 3), 0x05B464u);
}

TEST_F(BitmapTest, LoadResultsFromFilesAndMemory) {
    MemoryDC dc(32, 4, 4);
    OwnedBitmap b;
    const Bytes bmp = TwentyFourBitBmp(2, 2);
    // The picture type comes from the file's extension, so a path without one fails before the
    // file matters. The next path has an extension and fails on opening.
    EXPECT_EQ(LoadBitmapFromFile(dc.handle(), &b.b, "/tmp/no-extension"), IMAGE_ERR_NO_TYPE);
    EXPECT_EQ(LoadBitmapFromFile(dc.handle(), &b.b, "/tmp/ov-missing.png"), IMAGE_ERR_OPEN);
    // The type named by the caller decides the decoder, so BMP bytes announced as PNG are refused
    // at its start. An unknown type gives the same error.
    EXPECT_EQ(LoadBitmapFromMem(dc.handle(), &b.b, bmp.data(), bmp.size(), "png"),
              IMAGE_ERR_DECODER_START);
    EXPECT_EQ(b.b.bits, nullptr);
    EXPECT_EQ(LoadBitmapFromMem(dc.handle(), &b.b, bmp.data(), bmp.size(), "tga"),
              IMAGE_ERR_DECODER_START);
    // A broken run keeps the rows decoded so far; UnloadBitmap frees them.
    BmpFile rle;
    rle.width = 2;
    rle.height = 2;
    rle.bpp = 8;
    rle.compression = 1;
    rle.palette = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // The first run puts two pixels of index 1 and 0, 0 ends the line. The next run asks for nine
    // pixels in a row of two and breaks the picture.
    rle.pixels = {2, 1, 0, 0, 9, 1};
    const Bytes broken = rle.Build();
    EXPECT_EQ(LoadBitmapFromMem(dc.handle(), &b.b, broken.data(), broken.size(), "bmp"),
              IMAGE_ERR_BROKEN);
    ASSERT_NE(b.b.bits, nullptr);
    // BMP rows start at the bottom, so the run decoded before the break is row 1.
    EXPECT_EQ(GetPixelInBitmap(&b.b, 1, 1), 0x040506u);
}

TEST_F(BitmapTest, PartsAreCutRowByRowAndChecked) {
    MemoryDC dc(32, 4, 4);
    OwnedBitmap src;
    ASSERT_EQ(InitBitmap(dc.handle(), 4, 3, 0, nullptr, &src.b), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixelInBitmap(&src.b, x, y, uint32_t(y * 10 + x));
    OwnedBitmap part;
    // The part starts at (1, 1) and is 3 wide and 2 high. Its pixel (2, 1) is source (3, 2), which
    // holds 2 * 10 + 3 = 23.
    ASSERT_EQ(LoadBitmapPartFromBitmap(dc.handle(), &part.b, 1, 1, 3, 2, src.b), 0);
    EXPECT_EQ(part.b.width, 3u);
    EXPECT_EQ(GetPixelInBitmap(&part.b, 0, 0), 11u);
    EXPECT_EQ(GetPixelInBitmap(&part.b, 2, 1), 23u);
    Bitmap none{};
    // Columns 2 to 4 would leave the source, which is 4 wide. An empty part and a negative origin
    // are refused too, and none of the three may leave pixels behind.
    EXPECT_EQ(LoadBitmapPartFromBitmap(dc.handle(), &none, 2, 0, 3, 1, src.b), IMAGE_ERR_ARGS);
    EXPECT_EQ(LoadBitmapPartFromBitmap(dc.handle(), &none, 0, 0, 0, 1, src.b), IMAGE_ERR_ARGS);
    EXPECT_EQ(LoadBitmapPartFromBitmap(dc.handle(), &none, -1, 0, 1, 1, src.b), IMAGE_ERR_ARGS);
    EXPECT_EQ(none.bits, nullptr);
}

TEST_F(BitmapTest, ZoomedAndCutBitmapsShareTheAlphaFormatUntilTheLastIsUnloaded) {
    MemoryDC dc(32, 4, 4);
    // Plain Bitmaps are used because the order of unloading is what is tested: the source goes
    // first and the copies must outlive it.
    Bitmap src{};
    ASSERT_EQ(InitBitmap(dc.handle(), 2, 2, 0, nullptr, &src), 1);
    src.type = BITMAP_ALPHA_CHANNEL;
    ASSERT_EQ(InitBitmapPixelFormat(dc.handle(), &src), 1);
    Bitmap zoomed{}, part{};
    ASSERT_EQ(ZoomBitmapFromBmp(dc.handle(), &zoomed, &src, 4, 4), 0);
    ASSERT_EQ(LoadBitmapPartFromBitmap(dc.handle(), &part, 0, 0, 1, 1, src), 0);
    EXPECT_EQ(zoomed.alpha_format, src.alpha_format);
    EXPECT_EQ(part.alpha_format, src.alpha_format);
    UnloadBitmap(&src);
    UnloadBitmap(&zoomed);
    // Still valid for the last user (AddressSanitizer would see a freed one).
    EXPECT_EQ(part.alpha_format->a_mask, 0xFFu);
    UnloadBitmap(&part);
}

TEST_F(BitmapTest, ZoomScalesEveryPixelToABlock) {
    MemoryDC dc(32, 4, 4);
    OwnedBitmap src, big;
    ASSERT_EQ(InitBitmap(dc.handle(), 2, 2, 0, nullptr, &src.b), 1);
    for (int i = 0; i < 4; ++i)
        SetPixelInBitmap(&src.b, i % 2, i / 2, uint32_t(i + 1));
    src.b.type = BITMAP_COLOR_KEY;
    // The key is a pixel value, so the zoomed bitmap takes it over unchanged.
    src.b.color_key = 3;
    EXPECT_EQ(ZoomBitmapFromBmp(dc.handle(), &big.b, &src.b, 0, 4), IMAGE_ERR_ARGS);
    ASSERT_EQ(ZoomBitmapFromBmp(dc.handle(), &big.b, &src.b, 4, 4), 0);
    EXPECT_EQ(big.b.type, BITMAP_COLOR_KEY);
    EXPECT_EQ(big.b.color_key, 3u);
    // Each source pixel becomes a 2 x 2 block: (3, 1) falls on source (1, 0), giving 0 * 2 + 1 + 1
    // = 2.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixelInBitmap(&big.b, x, y), uint32_t(y / 2 * 2 + x / 2 + 1));
}

TEST_F(BitmapTest, ZoomFromMemoryReportsTheSourceSize) {
    MemoryDC dc(32, 4, 4);
    const Bytes png = SamePicturePng(3, 2);
    OwnedBitmap out;
    int w = 0, h = 0;
    ASSERT_EQ(
        ZoomBitmapFromMem(dc.handle(), &out.b, png.data(), png.size(), "png", 6, 4, 1, &w, &h), 0);
    // The sizes handed back are the picture's own, 3 x 2, not the zoomed 6 x 4.
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Pixel (5, 3) comes from source (2, 1): red 3, green 60 (3C), blue 100 (64).
    EXPECT_EQ(GetPixelInBitmap(&out.b, 5, 3), 0x033C64u);
    // Into the caller's pixels.
    uint32_t target[6 * 4] = {};
    // The pixels are an array of the test, so this bitmap is never unloaded. With 0 in place of
    // the 1 above, the zoom writes into them instead of allocating, and the two size pointers may
    // be null.
    Bitmap mine{};
    ASSERT_EQ(InitBitmap(dc.handle(), 6, 4, 0, reinterpret_cast<uint8_t*>(target), &mine), 1);
    ASSERT_EQ(ZoomBitmapFromMem(dc.handle(), &mine, png.data(), png.size(), "png", 6, 4, 0, nullptr,
                                nullptr),
              0);
    // The last of the 24 pixels, at 3 * 6 + 5, is the same (5, 3) as above.
    EXPECT_EQ(target[23], 0x033C64u);
    EXPECT_EQ(ZoomBitmapFromMem(dc.handle(), &mine, png.data(), png.size(), "png", 0, 4, 0, nullptr,
                                nullptr),
              IMAGE_ERR_ARGS);
    // Ten bytes hold the 8-byte PNG signature but no complete header, so the decoder cannot start.
    EXPECT_EQ(
        ZoomBitmapFromMem(dc.handle(), &mine, png.data(), 10, "png", 6, 4, 0, nullptr, nullptr),
        IMAGE_ERR_DECODER_START);
}

TEST_F(BitmapTest, SavedScreenBitmapIsATwentyFourBitFileBottomRowFirst) {
    MemoryDC dc(32, 4, 4);
    OwnedBitmap b;
    ASSERT_EQ(InitBitmap(dc.handle(), 2, 2, 0, nullptr, &b.b), 1);
    SetPixelInBitmap(&b.b, 0, 0, 0x112233);
    SetPixelInBitmap(&b.b, 0, 1, 0x445566);
    char dir[] = "/tmp/ov_bmpsaveXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/shot.bmp";
    ASSERT_EQ(SaveBitmapToFile(dc.handle(), &b.b, path.c_str()), 0);
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Two pixels of 3 bytes are padded to 8 per row, so the file has 54 + 16 = 70 bytes and 60 can
    // be read.
    uint8_t head[60];
    ASSERT_EQ(fread(head, 1, sizeof head, f), sizeof head);
    fclose(f);
    // The two BMP headers take 14 + 40 bytes, so the pixels start at 54. Byte 28 is the low byte
    // of the bits per pixel.
    EXPECT_EQ(head[10], 54);
    EXPECT_EQ(head[28], 24);
    // The first stored pixel is the bottom-left one, 0x445566, written as blue, green, red.
    EXPECT_EQ(Bytes(head + 54, head + 57), (Bytes{0x66, 0x55, 0x44}));
    OwnedBitmap back;
    ASSERT_EQ(LoadBitmapFromFile(dc.handle(), &back.b, path.c_str()), 0);
    // Loading the file again turns the rows back, so the top-left pixel is the one that was set at
    // (0, 0).
    EXPECT_EQ(GetPixelInBitmap(&back.b, 0, 0), 0x112233u);
    // The file goes first, since rmdir removes only an empty folder.
    remove(path.c_str());
    rmdir(dir);
}

} // namespace
