/*
 * Checks the table that ties file extensions to image codecs, and the load, save and scan-line
 * calls that pick their codec from it. Files are built in memory by the BMP and PNG fixtures,
 * handed over as bytes or as an RWStream, and the results are compared with the error code for
 * each cause. The table is shared by the whole process, so a test that registers types changes
 * what later lookups see. Stub callbacks stand in for a codec where only the registration itself
 * matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "gui/gdi/image_codecs.h"
#include "image_fixtures.h"

namespace {

using image_test::BmpFile;
using image_test::Bytes;
using image_test::PngFile;
using image_test::StoredRows;

class ImageRegistry : public ::testing::Test {
  protected:
    // The registration test overwrites the PNG entry and fills the free slots. Without this reset,
    // a later test in the same process would find NoInit where it expects the PNG decoder.
    void TearDown() override { RestoreDefaultImageTypes(); }
};

// These stubs only have to match the callback signatures. The tests compare the address of NoInit
// with the stored pointer and load no image through them.
void* NoInit(RWStream*, MyBitmap*, PaletteEntry*) {
    return nullptr;
}
int NoLoad(RWStream*, void*, MyBitmap*, ImageRowCallback, void*) {
    return 0;
}
void NoCleanup(void*) {}
int NoCheck(RWStream*) {
    return 0;
}

TEST_F(ImageRegistry, ExtensionsAreFoundWithoutRegardToCase) {
    EXPECT_EQ(FindImageType("bmp"), 0);
    EXPECT_EQ(FindImageType("GIF"), 1);
    EXPECT_EQ(FindImageType("JPG"), 2);
    EXPECT_EQ(FindImageType("JPEG"), 3);
    EXPECT_EQ(FindImageType("Png"), 4);
    EXPECT_EQ(FindImageType(""), IMAGE_ERR_NO_TYPE);
    EXPECT_EQ(FindImageType("tif"), IMAGE_ERR_NO_TYPE);
    EXPECT_EQ(FindImageType(nullptr), IMAGE_ERR_NO_TYPE);
}

// The five built-in types hold slots 0 to 4. TIF takes 5, the long name 6, and "a" and "b" the
// next two, so "c" finds no room and gets 0.
TEST_F(ImageRegistry, RegistrationFillsFreeSlotsAndReplacesKnownTypes) {
    EXPECT_EQ(RegisterBitmapFileType("TIF", NoInit, NoLoad, NoCleanup, nullptr, NoCheck), 1);
    EXPECT_EQ(FindImageType("tif"), 5);
    EXPECT_STREQ(ImageTypeAt(5)->extension, "TIF");
    // A known extension is replaced in its own slot and uses up no new one: PNG stays at 4, and
    // the next new type still lands at 6.
    EXPECT_EQ(RegisterBitmapFileType("PNG", NoInit, NoLoad, NoCleanup, nullptr, NoCheck), 1);
    EXPECT_EQ(ImageTypeAt(4)->init, &NoInit);
    EXPECT_EQ(RegisterBitmapFileType("longextension", NoInit, NoLoad, NoCleanup, nullptr, NoCheck),
              1);
    // A long extension can be found by its first seven characters, so "longextension" answers to
    // "longext".
    EXPECT_EQ(FindImageType("longext"), 6);
    EXPECT_EQ(RegisterBitmapFileType("a", NoInit, NoLoad, NoCleanup, nullptr, NoCheck), 1);
    EXPECT_EQ(RegisterBitmapFileType("b", NoInit, NoLoad, NoCleanup, nullptr, NoCheck), 1);
    EXPECT_EQ(RegisterBitmapFileType("c", NoInit, NoLoad, NoCleanup, nullptr, NoCheck), 0);
    EXPECT_EQ(RegisterBitmapFileType("", NoInit, NoLoad, NoCleanup, nullptr, NoCheck), 0);
}

TEST_F(ImageRegistry, CheckBitmapTypeTestsFromThePositionAndKeepsIt) {
    BmpFile bmp;
    bmp.pixels = {1, 2, 3, 0};
    // The stream holds 100 filler bytes, then the BMP at 100, then the PNG at 100 + file.size(). A
    // check that looked at the start of the stream instead of the current position would see only
    // filler.
    Bytes data(100, 0xAA);
    const Bytes file = bmp.Build();
    data.insert(data.end(), file.begin(), file.end());
    const Bytes png = PngFile{.samples = [](int, int) {
                          return std::vector<uint16_t>{1, 2, 3};
                      }}.Build();
    data.insert(data.end(), png.begin(), png.end());
    RWStream* s = ORVL_RWFromMem(data.data(), data.size());
    EXPECT_EQ(CheckBitmapType(s), nullptr);
    EXPECT_EQ(s->seek(s, 0, SEEK_CUR), 0);
    s->seek(s, 100, SEEK_SET);
    EXPECT_STREQ(CheckBitmapType(s), "bmp");
    // The position has to be put back after the check, because a loader called next reads from
    // where the stream stands.
    EXPECT_EQ(s->seek(s, 0, SEEK_CUR), 100);
    s->seek(s, long(100 + file.size()), SEEK_SET);
    EXPECT_STREQ(CheckBitmapType(s), "png");
    EXPECT_EQ(s->seek(s, 0, SEEK_CUR), long(100 + file.size()));
    s->close(s);
}

TEST_F(ImageRegistry, LoadResultsNameTheirCause) {
    BmpFile bmp;
    bmp.pixels = {1, 2, 3, 0};
    const Bytes file = bmp.Build();
    MyBitmap my{};
    PaletteEntry palette[256];
    EXPECT_EQ(LoadMyBitmapFromMem(&my, palette, file.data(), file.size(), "tif"),
              IMAGE_ERR_NO_TYPE);
    // The type is known, but the bytes are a BMP, so the PNG decoder itself turns them down. That
    // gives a different code from an unknown extension.
    EXPECT_EQ(LoadMyBitmapFromMem(&my, palette, file.data(), file.size(), "png"),
              IMAGE_ERR_REFUSED);
    // The type is looked up before the file is opened: a name without an extension reports the
    // type, not the open.
    EXPECT_EQ(LoadMyBitmapFromFile(&my, palette, "/tmp/no-extension"), IMAGE_ERR_NO_TYPE);
    EXPECT_EQ(LoadMyBitmapFromFile(&my, palette, "/tmp/ov-missing-file.bmp"), IMAGE_ERR_OPEN);
    ASSERT_EQ(LoadMyBitmapFromMem(&my, palette, file.data(), file.size(), "bmp"), 0);
    EXPECT_EQ(my.frames, 1);
    EXPECT_EQ(my.bits[2], 3);
    UnloadMyBitmap(&my);
}

TEST_F(ImageRegistry, ScanLineLoadingOfBmpRunsFromTheLastRow) {
    BmpFile bmp;
    bmp.width = 2;
    bmp.height = 3;
    // Pixel values are y * 2 + x, so the rows hold 0 1, 2 3 and 4 5, and the first byte of a row
    // tells which row it is.
    bmp.pixels = StoredRows(24, 2, 3, [](int x, int y) { return uint32_t(y * 2 + x); });
    const Bytes file = bmp.Build();
    RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(file.data()), file.size());
    MyBitmap my{};
    EXPECT_EQ(InitMyBitmapSL(s, "gif", &my, nullptr), nullptr);
    EXPECT_EQ(InitMyBitmapSL(s, "xyz", &my, nullptr), nullptr);
    // The two failed attempts above leave the stream usable: the same stream still opens as a BMP
    // without a seek in between.
    void* ctx = InitMyBitmapSL(s, "bmp", &my, nullptr);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(my.flags, uint32_t(IMAGE_SCAN_LINES | IMAGE_TOP_DOWN | IMAGE_BGR));
    std::vector<std::pair<int, int>> rows;
    EXPECT_EQ(
        LoadMyBitmapSL(
            s, ctx, &my,
            [](void* d, MyBitmap* m, int row) {
                // During the callback m->bits points at the row being delivered, not at a whole
                // picture, so the value is copied out here.
                static_cast<std::vector<std::pair<int, int>>*>(d)->push_back({row, m->bits[0]});
            },
            &rows),
        0);
    // BMP stores its bottom row first, so row 2 arrives first with 4, then row 1 with 2 and row 0
    // with 0.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{2, 4}, {1, 2}, {0, 0}}));
    EXPECT_EQ(my.flags, uint32_t(0x21014));
    EXPECT_EQ(CleanupMyBitmapSL(&my, ctx), 0);
    EXPECT_EQ(LoadMyBitmapSL(s, nullptr, &my, nullptr, nullptr), -1);
    EXPECT_EQ(CleanupMyBitmapSL(&my, nullptr), -1);
    s->close(s);
}

TEST_F(ImageRegistry, SavingNeedsAWriterForTheExtension) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a string literal pointer.
    char dir[] = "/tmp/ov_saveXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string png = std::string(dir) + "/x.png";
    uint8_t pixels[4] = {};
    MyBitmap my{};
    my.depth = 24;
    my.width = 1;
    my.height = 1;
    my.pitch = 4;
    my.bits = pixels;
    EXPECT_EQ(SaveMyBitmapToFile(&my, nullptr, png.c_str()), IMAGE_ERR_NO_WRITER);
    // The missing writer is noticed before the file is opened, so a refused save leaves no empty
    // file behind.
    EXPECT_NE(access(png.c_str(), F_OK), 0);
    EXPECT_EQ(SaveMyBitmapToFile(&my, nullptr, (std::string(dir) + "/x").c_str()),
              IMAGE_ERR_NO_TYPE);
    // BMP does have a writer, so this save gets as far as opening the file and fails there.
    EXPECT_EQ(SaveMyBitmapToFile(&my, nullptr, "/nonexistent-dir/x.bmp"), IMAGE_ERR_OPEN);
    const std::string bmp = std::string(dir) + "/x.BMP";
    EXPECT_EQ(SaveMyBitmapToFile(&my, nullptr, bmp.c_str()), 0);
    // rmdir removes only an empty directory, so the saved file has to go first.
    remove(bmp.c_str());
    rmdir(dir);
}

} // namespace
