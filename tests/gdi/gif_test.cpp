/*
 * Each test builds a GIF in memory with GifFile, decodes it and compares the result with the
 * indexes and colours that went in, so the encoder in the fixture serves as the reference. Most go
 * through Decoded, which loads the whole picture in its constructor and unloads it in its
 * destructor. The interlace test also drives the row-by-row loader, where the order is init, load,
 * cleanup and only then closing the stream. Damaged files are made by cutting or patching the
 * built bytes, or by supplying raw image data. The last test loads through a memory DC to check
 * device pixels and the colour key.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "dc_fixture.h"
#include "gif_fixture.h"
#include "ov/bitmap.h"
#include "ov/image.h"

namespace {

using gif_test::Blocks;
using gif_test::Bytes;
using gif_test::Extension;
using gif_test::GifFile;
using gif_test::GraphicControl;
using gif_test::Greys;
using gif_test::LzwEncode;

// A GIF decoded whole through the registry.
struct Decoded {
    // Zeroed because the destructor passes it to UnloadMyBitmap even when the load failed.
    MyBitmap my{};
    PaletteEntry palette[IMAGE_PALETTE_SIZE]{};
    int result;
    explicit Decoded(const Bytes& file) {
        result = LoadMyBitmapFromMem(&my, palette, file.data(), file.size(), "gif");
    }
    ~Decoded() { UnloadMyBitmap(&my); }
    // A copy would share the bits, and both destructors would unload them.
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    int At(int x, int y) const { return my.bits[size_t(y) * my.pitch + x]; }
    // Rows are joined without their padding, so the result can be compared with GifFile::indexes
    // directly. A row 5 wide with a pitch of 8 gives 5 bytes and skips 3.
    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> out;
        for (int y = 0; y < my.height; ++y)
            for (uint32_t x = 0; x < my.width; ++x)
                out.push_back(my.bits[size_t(y) * my.pitch + x]);
        return out;
    }
};

// w x h pixels of a pattern that repeats runs, so the encoder makes long
// table chains and codes for strings it has just added.
std::vector<uint8_t> Pattern(int w, int h, int colors) {
    std::vector<uint8_t> p;
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245 + 12345;
        // Four of the seven remainders pick the run value, which is the same for five neighbouring
        // positions; the other three pick a pseudo-random colour that breaks the run.
        p.push_back(uint8_t((seed >> 16) % 7 < 4 ? (i / 5) % colors : (seed >> 8) % colors));
    }
    return p;
}

// The number of indexes is not checked against w * h. The header tests rely on this and pass an
// empty list, since their files should be refused before pixels matter.
GifFile Plain(int w, int h, int colors, std::vector<uint8_t> indexes) {
    GifFile g;
    g.width = uint16_t(w);
    g.height = uint16_t(h);
    g.global = Greys(colors);
    // The bits needed per index, but at least 2. SizeBits gives one less than the bit count: 16
    // colours give 3 + 1 = 4, 256 give 7 + 1 = 8, and 2 colours give 1, raised to 2.
    g.minCodeSize = std::max(2, GifFile::SizeBits(size_t(colors)) + 1);
    g.indexes = std::move(indexes);
    return g;
}

TEST(GifLoader, PlainImageLoadsItsIndexesAndPalette) {
    GifFile g = Plain(5, 3, 4, {0, 1, 2, 3, 0, 3, 3, 3, 3, 3, 1, 1, 0, 0, 2});
    g.version = "87a";
    Decoded d(g.Build());
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.my.depth, 8);
    EXPECT_EQ(d.my.width, 5u);
    EXPECT_EQ(d.my.height, 3);
    EXPECT_EQ(d.my.pitch, 8u);
    EXPECT_EQ(d.my.frames, 1);
    // Masking both flags checks two things at once: top-down is set and transparent is clear, as
    // this file has no graphic control extension.
    EXPECT_EQ(d.my.flags & (IMAGE_TOP_DOWN | IMAGE_TRANSPARENT), uint32_t(IMAGE_TOP_DOWN));
    EXPECT_EQ(d.Pixels(), g.indexes);
    // Greys makes blue the complement of red, so entry 0 has red 0 and blue 255. Swapped channels
    // would therefore fail here.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.palette[i].r, g.global[size_t(i)].r) << i;
        EXPECT_EQ(d.palette[i].b, g.global[size_t(i)].b) << i;
    }
}

TEST(GifLoader, LargeImagesAndClearCodesRoundTrip) {
    struct Case {
        int w, h, colors;
        std::set<size_t> clears;
        size_t blockSize;
    };
    const Case cases[] = {
        {64, 64, 16, {}, 255},       // the code size grows to 12 bits
        {200, 100, 256, {}, 255},    // the table fills up and stays full
        {40, 30, 16, {7, 600}, 255}, // clear codes in the middle restart the code size
        {33, 17, 2, {}, 1},          // one-byte blocks: codes span three blocks
        {48, 20, 4, {100}, 3},
    };
    for (const Case& c : cases) {
        GifFile g = Plain(c.w, c.h, c.colors, Pattern(c.w, c.h, c.colors));
        g.clearBefore = c.clears;
        g.blockSize = c.blockSize;
        Decoded d(g.Build());
        ASSERT_EQ(d.result, 0) << c.w << "x" << c.h;
        EXPECT_EQ(d.Pixels(), g.indexes) << c.w << "x" << c.h;
    }
}

TEST(GifLoader, GraphicControlSetsTheTransparentIndex) {
    struct Case {
        int transparent;
        bool flagged;
    };
    // GraphicControl writes index byte 0 for both 0 and -1, so those two cases differ only in the
    // flag bit: packed is 0x09 against 0x08. The loader has to go by the bit, not by a nonzero
    // index.
    for (const Case c : {Case{1, true}, Case{0, true}, Case{-1, false}}) {
        GifFile g = Plain(2, 2, 2, {0, 1, 1, 0});
        g.before = {GraphicControl(c.transparent, 10, 2)};
        Decoded d(g.Build());
        ASSERT_EQ(d.result, 0);
        EXPECT_EQ((d.my.flags & IMAGE_TRANSPARENT) != 0, c.flagged) << c.transparent;
        if (c.flagged) {
            EXPECT_EQ(d.my.transparent, uint32_t(c.transparent));
        }
    }
}

TEST(GifLoader, ExtensionsAreSkippedBlockByBlock) {
    // Data bytes that look like introducers must not end the skipping.
    const Bytes tricky{0x2C, 0x21, 0x3B, 0x2C, 0x00, 0xFF, 0x2C};
    GifFile g = Plain(3, 2, 4, {3, 2, 1, 0, 1, 2});
    // The graphic control comes last on purpose: index 2 is found only if the reader is still in
    // step after everything before it. The 300-byte comment splits into blocks of 255 and 45, and
    // the plain text into 3, 3 and 1.
    g.before = {
        Extension(0xFE, Bytes(300, 0x2C)), // comment over two blocks
        Extension(0xFF, Bytes{'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'}),
        Extension(0x01, tricky, 3), // plain text
        Extension(0x7A, tricky),    // unknown label
        Bytes{0x00, 0x17},          // stray bytes are passed over
        GraphicControl(2),
    };
    Decoded d(g.Build());
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.Pixels(), g.indexes);
    EXPECT_EQ(d.my.transparent, 2u);
}

TEST(GifLoader, InterlacedRowsArriveInPassOrder) {
    // Sixteen rows match the 16 colours, so every pixel can hold the number of the row it belongs
    // to, and a misplaced row shows in its own value.
    const int w = 3, h = 16;
    std::vector<uint8_t> stored;
    for (int row : gif_test::InterlacedOrder(h))
        for (int x = 0; x < w; ++x)
            stored.push_back(uint8_t(row));
    GifFile g = Plain(w, h, 16, stored);
    g.interlaced = true;
    const Bytes file = g.Build();

    Decoded whole(file);
    ASSERT_EQ(whole.result, 0);
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(whole.At(2, y), y);

    RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(file.data()), file.size());
    MyBitmap my{};
    PaletteEntry palette[IMAGE_PALETTE_SIZE];
    void* load = InitMyBitmapSL(s, "gif", &my, palette);
    ASSERT_NE(load, nullptr);
    // Filled by the callback, which captures nothing and gets this object through its data
    // pointer.
    struct Seen {
        std::vector<int> rows;
        bool rowsMatch = true;
    } seen;
    // The callback reads from the start of m->bits whatever the row number, because the bitmap
    // holds just the current row here. Adding row * pitch would read the wrong place.
    LoadMyBitmapSL(
        s, load, &my,
        [](void* data, MyBitmap* m, int row) {
            auto* out = static_cast<Seen*>(data);
            out->rows.push_back(row);
            for (uint32_t x = 0; x < m->width; ++x)
                out->rowsMatch = out->rowsMatch && m->bits[x] == row;
        },
        &seen);
    CleanupMyBitmapSL(&my, load);
    s->close(s);
    // The four passes for 16 rows: 0 and 8, then 4 and 12, then every fourth row from 2, then the
    // odd rows.
    EXPECT_EQ(seen.rows, (std::vector<int>{0, 8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}));
    EXPECT_TRUE(seen.rowsMatch);
}

TEST(GifLoader, LocalColourTables) {
    // A local table of 4 under a global count of 16: 16 entries, 12 of them 0.
    GifFile g = Plain(2, 1, 16, {3, 1});
    // The global greys have a nonzero channel in every entry, so zeros in entries 4 to 15 show
    // that no global colour remains behind the shorter local table.
    g.local = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}};
    Decoded d(g.Build());
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.palette[3].r, 10);
    EXPECT_EQ(d.palette[3].b, 12);
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(d.palette[i].r | d.palette[i].g | d.palette[i].b, 0) << i;

    // Without a global table the global count is 2, yet all 256 local colours
    // reach the palette.
    GifFile only = Plain(2, 1, 2, {200, 255});
    only.global.clear();
    // A size field of 0 with no table still declares 2 colours.
    only.globalBits = 0;
    only.local = Greys(256);
    // Plain chose 2 for its two colours; indexes 200 and 255 need 8 bits.
    only.minCodeSize = 8;
    Decoded o(only.Build());
    ASSERT_EQ(o.result, 0);
    EXPECT_EQ(o.palette[200].r, only.local[200].r);
    EXPECT_EQ(o.palette[255].b, only.local[255].b);
    EXPECT_EQ(o.At(0, 0), 200);
}

TEST(GifLoader, BrokenHeadersAreRefused) {
    const Bytes good = Plain(4, 4, 4, Pattern(4, 4, 4)).Build();
    GifFile wide = Plain(4, 1, 4, {});
    wide.width = 20000;
    GifFile empty = Plain(4, 1, 4, {});
    empty.width = 0;
    GifFile trailerFirst = Plain(4, 1, 4, {});
    trailerFirst.before = {Bytes{0x3B}};
    GifFile comment = Plain(1, 1, 2, {0});
    comment.before = {Bytes{0x21, 0xFE, 10, 'a', 'b'}};
    Bytes cutComment = comment.Build();
    // 13 bytes of header, 6 for two colours, then the introducer, label, length 10 and a single
    // data byte.
    cutComment.resize(13 + 6 + 4); // inside the comment's first block
    Bytes badVersion = good;
    badVersion[4] = '8';
    struct Case {
        const char* name;
        Bytes file;
    };
    // The cuts count from the layout of the good file: 13 bytes of signature and screen
    // descriptor, then 12 for four colours. Length 16 keeps one colour, 25 stops just before the
    // image separator, and 30 leaves the separator and 4 of the 9 descriptor bytes.
    const Case cases[] = {
        {"bad version", badVersion},
        {"short signature", Bytes(good.begin(), good.begin() + 4)},
        {"cut screen descriptor", Bytes(good.begin(), good.begin() + 10)},
        {"cut global table", Bytes(good.begin(), good.begin() + 16)},
        {"cut image descriptor", Bytes(good.begin(), good.begin() + 13 + 12 + 5)},
        {"no image", Bytes(good.begin(), good.begin() + 13 + 12)},
        {"trailer first", trailerFirst.Build()},
        {"too wide", wide.Build()},
        {"zero width", empty.Build()},
        {"comment cut short", cutComment},
    };
    for (const Case& c : cases) {
        Decoded d(c.file);
        EXPECT_EQ(d.result, IMAGE_ERR_REFUSED) << c.name;
    }
}

TEST(GifLoader, CodeSizesAboveTwelveAreRefused) {
    GifFile g = Plain(2, 2, 4, {});
    const Bytes data = Blocks(Bytes{0x00, 0x00, 0x00});
    // GifFile keeps only the pointer, so the bytes must outlive Build.
    g.imageData = &data;
    g.minCodeSize = 13;
    Decoded big(g.Build());
    EXPECT_EQ(big.result, IMAGE_ERR_GIF_START);
    g.minCodeSize = 255;
    Decoded huge(g.Build());
    EXPECT_EQ(huge.result, IMAGE_ERR_GIF_START);
    // Twelve is the largest the tables hold: codes of 13 bits decode safely.
    g.minCodeSize = 12;
    const Bytes garbage = Blocks(Bytes(200, 0xA7));
    g.imageData = &garbage;
    // The bytes are not a meaningful picture, so only the result is checked, not the pixels.
    Decoded twelve(g.Build());
    EXPECT_EQ(twelve.result, 0);

    // No code size byte at all.
    Bytes cut = Plain(2, 2, 4, {0, 1, 2, 3}).Build();
    // The 10 bytes after the colour table are the separator and image descriptor, so the file ends
    // right before the code size.
    cut.resize(13 + 12 + 10);
    Decoded none(cut);
    EXPECT_EQ(none.result, IMAGE_ERR_GIF_START);
}

TEST(GifLoader, DataThatEndsEarlyKeepsTheRowsDecoded) {
    // 8 rows of 16 pixels, every pixel 1; the image data is cut short.
    GifFile g = Plain(16, 8, 4, std::vector<uint8_t>(128, 1));
    g.blockSize = 4;
    const Bytes lzw = Blocks(LzwEncode(g.indexes, 2), 4, false);
    // One length byte and its 4 data bytes, enough for the first pixels but not the last, which
    // stays 0.
    Bytes cut(lzw.begin(), lzw.begin() + 5); // the first block only
    g.imageData = &cut;
    g.trailer = false;
    Decoded d(g.Build());
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.At(0, 0), 1);
    EXPECT_EQ(d.At(15, 7), 0);

    // A block whose length promises more than the data holds ends the image
    // without its bytes being decoded.
    Bytes promise{200};
    const Bytes codes = LzwEncode(g.indexes, 2);
    promise.insert(promise.end(), codes.begin(), codes.end());
    g.imageData = &promise;
    Decoded p(g.Build());
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(p.At(0, 0), 0);
}

TEST(GifLoader, CheckRecognisesTheSignature) {
    const Bytes good = Plain(1, 1, 2, {0}).Build();
    struct Case {
        Bytes data;
        int expected;
    };
    const Case cases[] = {
        {good, 1},
        {Bytes{'G', 'I', 'F', '8', '7', 'a'}, 1},
        {Bytes{'G', 'I', 'F', '9', '0', 'a'}, 0},
        {Bytes{'G', 'I', 'F'}, 0},
    };
    for (const Case& c : cases) {
        RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(c.data.data()), c.data.size());
        const char* type = CheckBitmapType(s);
        // The null test comes first, so no string is built from a null type.
        EXPECT_EQ(type != nullptr && std::string(type) == "gif", c.expected == 1);
        s->close(s);
    }
}

// Each decode keeps its own tables: two threads decoding different pictures
// over and over always get their own picture back.
TEST(GifLoader, ConcurrentDecodesDoNotMix) {
    // Different sizes, colour counts, clear codes and block lengths make the two decoders' tables
    // diverge, so any sharing would spoil a picture.
    const GifFile a = Plain(97, 61, 256, Pattern(97, 61, 256));
    GifFile b = Plain(64, 80, 16, Pattern(64, 80, 16));
    b.clearBefore = {1000, 3000};
    b.blockSize = 7;
    const Bytes fileA = a.Build(), fileB = b.Build();
    std::atomic<int> mismatches{0};
    auto run = [&](const Bytes& file, const std::vector<uint8_t>& expected) {
        for (int i = 0; i < 60; ++i) {
            Decoded d(file);
            if (d.result != 0 || d.Pixels() != expected) ++mismatches;
        }
    };
    // std::cref stops std::thread from copying the arguments; the files and indexes outlive both
    // joins.
    std::thread ta(run, std::cref(fileA), std::cref(a.indexes));
    std::thread tb(run, std::cref(fileB), std::cref(b.indexes));
    ta.join();
    tb.join();
    EXPECT_EQ(mismatches.load(), 0);
}

class GifBitmapTest : public dc_test::ClipHeapTest {};

TEST_F(GifBitmapTest, LoadsAsABitmapWithItsColourKey) {
    dc_test::MemoryDC dc(32, 4, 4);
    GifFile g = Plain(2, 1, 4, {1, 3});
    // Replaces the greys so that index 1 is pure red, a known colour to look for after conversion
    // to the device format.
    g.global = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    g.before = {GraphicControl(3)};
    const Bytes file = g.Build();
    Bitmap b{};
    ASSERT_EQ(LoadBitmapFromMem(dc.handle(), &b, file.data(), file.size(), "gif"), 0);
    const PixelFormat* f = dc.surface()->format;
    uint32_t p0, p1;
    // Pixels take four bytes on this DC, so the second one starts at bits + 4.
    memcpy(&p0, b.bits, 4);
    memcpy(&p1, b.bits + 4, 4);
    EXPECT_EQ(p0, MapRGBColor(f, 255, 0, 0));
    EXPECT_TRUE(b.type & BITMAP_COLOR_KEY);
    // Index 3 was marked transparent, so its converted pixel must equal the key exactly.
    EXPECT_EQ(p1, b.color_key);
    UnloadBitmap(&b);
}

} // namespace
