/*
 * Checks the icon loaders and DrawIcon against icon files built in memory by IcoFile and IcoImage.
 * A test describes an image by its colour and mask functions, loads the built bytes for a
 * MemoryDC, and compares the images in the icon record, or the pixels that reach the surface, with
 * those same functions. Loaded pixels are in the format of the DC given to the loader, so expected
 * colours go through MapRGBColor with that format. Refused input shows as handle 0.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "dc_fixture.h"
#include "gui/gdi/icon_internal.h"
#include "icon_fixture.h"
#include "ov/icon.h"

namespace {

using dc_test::MemoryDC;
using icon_test::Bytes;
using icon_test::IcoFile;
using icon_test::IcoImage;

class IconTest : public dc_test::ClipHeapTest {};

// An icon that is destroyed at the end of the test.
struct OwnedIcon {
    HICON icon;
    explicit OwnedIcon(HICON i) : icon(i) {}
    // A refused load leaves 0 here; DestroyIcon answers 0 for that, so no check is needed.
    ~OwnedIcon() { DestroyIcon(icon); }
    // Two copies would both destroy the same handle.
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;
    const IconRecord* operator->() const { return FindIcon(icon); }
};

// The entries all differ, so a wrong index changes the expected colour, and ones such as 10, 20,
// 30 also show red and blue swapped.
const std::vector<PaletteEntry> kSixteen = {
    {0, 0, 0, 0},     {255, 0, 0, 0},   {0, 255, 0, 0},   {0, 0, 255, 0},
    {255, 255, 0, 0}, {0, 255, 255, 0}, {255, 0, 255, 0}, {10, 20, 30, 0},
    {40, 50, 60, 0},  {70, 80, 90, 0},  {1, 2, 3, 0},     {4, 5, 6, 0},
    {7, 8, 9, 0},     {11, 12, 13, 0},  {14, 15, 16, 0},  {255, 255, 255, 0},
};

IcoImage SixteenColours(int size = 32) {
    IcoImage im;
    im.width = im.height = size;
    im.bitCount = 4;
    im.palette = kSixteen;
    im.color = [](int x, int y) { return (x + y) % 16; };
    im.mask = [](int x, int) { return x < 8 ? 1 : 0; };
    return im;
}

// Keeps the default 16 x 16 size. Row 0 starts with index 0 and row 15 with index 1, so a picture
// loaded upside down does not match; the mask, set only in the bottom four rows, shows the same.
IcoImage TwoColours() {
    IcoImage im;
    im.bitCount = 1;
    im.palette = {{0, 0, 128, 0}, {200, 100, 0, 0}};
    im.color = [](int x, int y) { return (x / 4 + y) % 2; };
    im.mask = [](int, int y) { return y >= 12 ? 1 : 0; };
    return im;
}

// Steps by the record's pitch for rows and by four bytes for pixels, so it fits only icons loaded
// for a 32-bit DC. The memcpy reads the value without needing an aligned address.
uint32_t ImagePixel(const uint8_t* image, const IconRecord* icon, int x, int y) {
    uint32_t v;
    memcpy(&v, image + size_t(y) * icon->pitch + size_t(x) * 4, 4);
    return v;
}

HICON FromMem(MemoryDC& dc, const Bytes& data, int index = 0) {
    return LoadIconFromMem(dc.handle(), data.data(), data.size(), index);
}

TEST_F(IconTest, TwoAndSixteenColourIconsLoadWithTheirMasks) {
    MemoryDC dc(32, 8, 8);
    const PixelFormat* f = dc.surface()->format;
    for (const IcoImage& im : {TwoColours(), SixteenColours(), SixteenColours(16)}) {
        OwnedIcon icon(FromMem(dc, IcoFile{1, {im}}.Build()));
        ASSERT_NE(icon.icon, 0u) << im.bitCount;
        int w = 0, h = 0;
        EXPECT_EQ(GetIconSize(icon.icon, &w, &h), 1);
        EXPECT_EQ(w, im.width);
        EXPECT_EQ(h, im.height);
        for (int y = 0; y < im.height; ++y) {
            for (int x = 0; x < im.width; ++x) {
                const PaletteEntry c = im.palette[size_t(im.color(x, y))];
                // The colour is compared under mask 1 as well: loading must keep it, since drawing
                // XORs it with the screen there.
                ASSERT_EQ(ImagePixel(icon->xorImage, icon.operator->(), x, y),
                          MapRGBColor(f, c.r, c.g, c.b))
                    << x << "," << y;
                // Each mask bit is widened to a whole pixel of ones or zeros, ready to be ANDed
                // with a screen pixel.
                ASSERT_EQ(ImagePixel(icon->andImage, icon.operator->(), x, y),
                          im.mask(x, y) ? 0xFFFFFFFFu : 0u)
                    << x << "," << y;
            }
        }
    }
}

TEST_F(IconTest, OnlyAcceptedImagesLoad) {
    MemoryDC dc(32, 8, 8);
    auto with = [](auto change) {
        IcoFile file{1, {SixteenColours(16)}};
        change(file);
        return file.Build();
    };
    struct Case {
        const char* name;
        Bytes data;
        bool loads;
    };
    // Apart from the file without images, each case makes one change to a valid 16 x 16 file.
    // Directory planes and bit count may be 0, but header planes may not. For the offset near 4
    // GB, 0xFFFFFFF0 plus just the 40-byte header wraps to 24 in 32-bit arithmetic, so a bounds
    // check that added them that way would let it pass.
    const Case cases[] = {
        {"plain", with([](IcoFile&) {}), true},
        {"cursor type", with([](IcoFile& f) { f.type = 2; }), false},
        {"no images", IcoFile{1, {}}.Build(), false},
        {"24 x 24", with([](IcoFile& f) { f.images[0].width = f.images[0].height = 24; }), false},
        {"width 0", with([](IcoFile& f) { f.images[0].dirWidth = 0; }), false},
        {"8 colours", with([](IcoFile& f) { f.images[0].dirColors = 8; }), false},
        {"directory planes 2", with([](IcoFile& f) { f.images[0].dirPlanes = 2; }), false},
        {"directory planes 0", with([](IcoFile& f) { f.images[0].dirPlanes = 0; }), true},
        {"directory 24 bits", with([](IcoFile& f) { f.images[0].dirBitCount = 24; }), false},
        {"directory 0 bits", with([](IcoFile& f) { f.images[0].dirBitCount = 0; }), true},
        {"header planes 0", with([](IcoFile& f) { f.images[0].headerPlanes = 0; }), false},
        {"header 2 bits", with([](IcoFile& f) { f.images[0].headerBitCount = 2; }), false},
        {"offset past the data", with([](IcoFile& f) { f.images[0].offset = 100000; }), false},
        {"offset near 4 GB", with([](IcoFile& f) { f.images[0].offset = 0xFFFFFFF0; }), false},
    };
    for (const Case& c : cases) {
        OwnedIcon icon(FromMem(dc, c.data));
        EXPECT_EQ(icon.icon != 0, c.loads) << c.name;
    }
    // 256 colours load with their palette.
    IcoImage eight = SixteenColours(16);
    eight.bitCount = 8;
    // Column 15 gets index 15 * 3 = 45, past the sixteen entries that resize keeps, so the check
    // below needs the larger palette to be read.
    eight.color = [](int x, int) { return x * 3; };
    eight.palette.resize(256, PaletteEntry{9, 9, 9, 0});
    eight.palette[45] = {1, 200, 3, 0};
    OwnedIcon icon(FromMem(dc, IcoFile{1, {eight}}.Build()));
    ASSERT_NE(icon.icon, 0u);
    EXPECT_EQ(ImagePixel(icon->xorImage, icon.operator->(), 15, 0),
              MapRGBColor(dc.surface()->format, 1, 200, 3));
}

TEST_F(IconTest, EverySizeIsCheckedAgainstTheDataLength) {
    MemoryDC dc(32, 8, 8);
    const Bytes data = IcoFile{1, {TwoColours()}}.Build();
    // The mask rows end the file, so even the longest cut, one byte short, lacks part of the
    // image. The first pass covers empty data.
    for (size_t n = 0; n < data.size(); ++n) {
        // A copy of exactly n bytes, so reading past it is caught.
        const Bytes cut(data.begin(), data.begin() + long(n));
        OwnedIcon icon(LoadIconFromMem(dc.handle(), cut.data(), cut.size(), 0));
        EXPECT_EQ(icon.icon, 0u) << n;
    }
    OwnedIcon whole(FromMem(dc, data));
    EXPECT_NE(whole.icon, 0u);
    EXPECT_EQ(LoadIconFromMem(dc.handle(), nullptr, 100, 0), 0u);
}

TEST_F(IconTest, IndexPicksTheImage) {
    MemoryDC dc(32, 8, 8);
    const Bytes data = IcoFile{1, {TwoColours(), SixteenColours()}}.Build();
    struct Case {
        int index, width;
    };
    // An index outside the file goes to the nearest end: with two images, 5 picks the last and -3
    // the first.
    for (const Case c : {Case{0, 16}, Case{1, 32}, Case{5, 32}, Case{-3, 16}}) {
        OwnedIcon icon(FromMem(dc, data, c.index));
        int w = 0;
        ASSERT_EQ(GetIconSize(icon.icon, &w, nullptr), 1) << c.index;
        EXPECT_EQ(w, c.width) << c.index;
    }
}

TEST_F(IconTest, FilesLoadLikeMemory) {
    MemoryDC dc(32, 8, 8);
    const Bytes data = IcoFile{1, {TwoColours(), SixteenColours()}}.Build();
    char path[] = "/tmp/ov_icon_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, data.data(), data.size()), ssize_t(data.size()));
    close(fd);
    OwnedIcon icon(LoadIconFromFile(dc.handle(), path, 7));
    int w = 0;
    EXPECT_EQ(GetIconSize(icon.icon, &w, nullptr), 1);
    EXPECT_EQ(w, 32);
    // Cut short on disk: refused as well.
    ASSERT_EQ(truncate(path, off_t(data.size() - 1)), 0);
    // The lost byte belongs to the second image, so index 1 asks for the one that was cut.
    EXPECT_EQ(LoadIconFromFile(dc.handle(), path, 1), 0u);
    unlink(path);
    EXPECT_EQ(LoadIconFromFile(dc.handle(), path, 0), 0u);
}

TEST_F(IconTest, CreateIconExAndTheNullIcon) {
    MemoryDC dc(32, 8, 8);
    const uint8_t rows[16 * 16] = {};
    const PaletteEntry pal[2] = {};
    // Each refused call has one wrong argument: width 24, height 0, a fifth argument of 2, or an
    // invalid DC.
    EXPECT_EQ(CreateIconEx(dc.handle(), 24, 16, rows, rows, 1, pal), 0u);
    EXPECT_EQ(CreateIconEx(dc.handle(), 16, 0, rows, rows, 1, pal), 0u);
    EXPECT_EQ(CreateIconEx(dc.handle(), 16, 16, rows, rows, 2, pal), 0u);
    EXPECT_EQ(CreateIconEx(HDC_INVALID, 16, 16, rows, rows, 1, pal), 0u);
    OwnedIcon made(CreateIconEx(dc.handle(), 16, 16, rows, rows, 1, nullptr));
    EXPECT_NE(made.icon, 0u);
}

// Only live icons are used: no icon, a made-up handle and a destroyed one are
// all refused, and nothing is drawn for them.
TEST_F(IconTest, HandlesThatNameNoIconAreRefused) {
    MemoryDC dc(32, 16, 16);
    const uint8_t rows[16 * 16] = {};
    // Not held by an OwnedIcon, because the test destroys it by hand and needs the stale handle
    // afterwards.
    const HICON gone = CreateIconEx(dc.handle(), 16, 16, rows, rows, 1, nullptr);
    ASSERT_EQ(DestroyIcon(gone), 1);
    dc.Fill(3);
    for (const HICON handle : {HICON(0), HICON(0x77), gone}) {
        int w = 5;
        // Both pointers name w, so writing either output on a refused call would change the 5.
        EXPECT_EQ(GetIconSize(handle, &w, &w), 0);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(DestroyIcon(handle), 0);
        DrawIcon(dc.handle(), 0, 0, 0, 0, handle);
    }
    EXPECT_EQ(dc.Lit(3).size(), 0u);
}

// Screen AND mask XOR image: where the mask is 1 and the colour 0 the screen
// shows through, where the mask is 0 the colour replaces it.
TEST_F(IconTest, DrawIconCombinesWithTheScreen) {
    MemoryDC dc(32, 40, 40);
    const PixelFormat* f = dc.surface()->format;
    const uint32_t background = MapRGBColor(f, 50, 60, 70);
    IcoImage im = TwoColours();
    im.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    OwnedIcon icon(FromMem(dc, IcoFile{1, {im}}.Build()));
    ASSERT_NE(icon.icon, 0u);
    dc.Fill(background);
    DrawIcon(dc.handle(), 4, 6, 0, 0, icon.icon);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint32_t colour = im.color(x, y) ? MapRGBColor(f, 255, 255, 255) : 0;
            // In icon row 12 the mask is 1: column 0 has colour (0 + 12) % 2 = 0 and keeps the
            // background, while column 4 has (1 + 12) % 2 = 1 and shows it inverted.
            const uint32_t expected = im.mask(x, y) ? background ^ colour : colour;
            ASSERT_EQ(dc.Raw(4 + x, 6 + y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(dc.Raw(3, 6), background);
    EXPECT_EQ(dc.Raw(20, 6), background);
    EXPECT_EQ(dc.Raw(4, 22), background);
}

TEST_F(IconTest, DrawIconScalesAndClips) {
    MemoryDC dc(32, 40, 40);
    const PixelFormat* f = dc.surface()->format;
    IcoImage im = SixteenColours(16);
    im.mask = [](int, int) { return 0; };
    OwnedIcon icon(FromMem(dc, IcoFile{1, {im}}.Build()));
    ASSERT_NE(icon.icon, 0u);
    DrawIcon(dc.handle(), 0, 0, 32, 32, icon.icon);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const PaletteEntry c = kSixteen[size_t(im.color(x / 2, y / 2))];
            ASSERT_EQ(dc.Raw(x, y), MapRGBColor(f, c.r, c.g, c.b)) << x << "," << y;
        }
    // Half off the surface: the part inside is drawn, nothing else is touched.
    dc.Fill(0);
    // Icon rows 0 to 7 fall above the surface and columns 10 to 15 to its right. Surface row 0
    // therefore shows icon row 8, whose first pixel has index 8, and surface row 8 is the first
    // one below the icon.
    DrawIcon(dc.handle(), 30, -8, 0, 0, icon.icon);
    const PaletteEntry c = kSixteen[size_t(im.color(0, 8))];
    EXPECT_EQ(dc.Raw(30, 0), MapRGBColor(f, c.r, c.g, c.b));
    EXPECT_EQ(dc.Raw(29, 0), 0u);
    EXPECT_EQ(dc.Raw(30, 8), 0u);
}

TEST_F(IconTest, IconsOfAnotherFormatAreNotDrawn) {
    MemoryDC dc32(32, 16, 16), dc16(16, 16, 16);
    OwnedIcon icon(FromMem(dc32, IcoFile{1, {SixteenColours(16)}}.Build()));
    ASSERT_NE(icon.icon, 0u);
    dc16.Fill(0x1234);
    // The icon holds 32-bit pixels because it was loaded for dc32, so this call must leave the
    // whole 16-bit surface at its fill value.
    DrawIcon(dc16.handle(), 0, 0, 0, 0, icon.icon);
    EXPECT_EQ(dc16.Lit(0x1234).size(), 0u);
}

} // namespace
