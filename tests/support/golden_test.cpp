// The golden-picture comparison and the image files it reads and writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ov/image.h"
#include "support/golden.h"
#include "support/image_files.h"

namespace {

namespace fs = std::filesystem;
using ov_test::GoldenTolerance;
using ov_test::MatchesGoldenIn;
using ov_test::RgbImage;

// Red grows by 20 a column and green by 30 a row, so no two pixels of the small pictures here are
// alike and a swapped or shifted pixel shows. Each channel must stay within its byte: x up to 12
// (240) and y up to 8 (240), since a larger product would run into the next channel. Blue stays at
// 0x40, which leaves room to add to it without a carry into green.
RgbImage Gradient(int w, int h) {
    RgbImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y, uint32_t(x * 20) << 16 | uint32_t(y * 30) << 8 | 0x40);
    return image;
}

class GoldenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/ov_golden_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // A switch inherited from the shell would make the missing-reference test create its file
        // instead of failing.
        unsetenv("OV_UPDATE_GOLDEN");
    }
    void TearDown() override {
        // The environment belongs to the process, so a switch set by one test would otherwise
        // reach the next one.
        unsetenv("OV_UPDATE_GOLDEN");
        fs::remove_all(dir_);
    }
    // The ASSERT ends only this helper: a failed write is reported, but the calling test goes on.
    void Store(const std::string& name, const RgbImage& image) {
        ASSERT_TRUE(ov_test::WriteFileBytes(dir_ + "/" + name + ".png", ov_test::Png(image)));
    }
    static std::string Artifact(const std::string& file) {
        return ov_test::ArtifactDir("golden") + "/" + file;
    }
    std::string dir_;
};

TEST_F(GoldenTest, PngFilesReadBackPixelForPixel) {
    // Unequal sides make an exchange of width and height visible.
    const RgbImage image = Gradient(7, 5);
    Store("round", image);
    RgbImage back;
    ASSERT_TRUE(ov_test::ReadPng(dir_ + "/round.png", &back));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_FALSE(ov_test::ReadPng(dir_ + "/missing.png", &back));
}

TEST_F(GoldenTest, DifferencesWithinTheToleranceMatch) {
    // 6 by 4 gives 24 pixels, so the case that changes 24 changes the whole picture.
    const RgbImage golden = Gradient(6, 4);
    Store("near", golden);
    // An empty tolerance allows 8 per channel and no pixel beyond that. In {8, 1} the second
    // number is how many pixels may exceed the first, so one pixel off by 9 passes and two off by
    // 40 fail. The largest step gives 0x40 + 40 = 104, still within the blue byte.
    struct Case {
        const char* what;
        int changedPixels;
        uint32_t offBy; // added to the blue channel
        GoldenTolerance tolerance;
        bool matches;
    } const cases[] = {
        {"identical", 0, 0, {}, true},
        {"every channel within 8", 24, 8, {}, true},
        {"one pixel off by 9", 1, 9, {}, false},
        {"one pixel off by 9, one allowed", 1, 9, {8, 1}, true},
        {"two pixels off, one allowed", 2, 40, {8, 1}, false},
        {"strict", 1, 1, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so the changes of one do not add to the next.
        RgbImage run = golden;
        for (int i = 0; i < c.changedPixels; ++i)
            run.pixels[size_t(i)] += c.offBy;
        EXPECT_EQ(bool(MatchesGoldenIn(dir_, "near", run, c.tolerance)), c.matches);
    }
}

TEST_F(GoldenTest, AMismatchLeavesTheRunAndTheDifferenceAmongTheArtifacts) {
    const RgbImage golden = Gradient(6, 4);
    Store("mismatch", golden);
    // The artifacts lie outside dir_ and outlive a run; without removing them, files left by an
    // earlier run could satisfy the checks below. Removing a file that is not there is no error.
    fs::remove(Artifact("mismatch.actual.png"));
    fs::remove(Artifact("mismatch.diff.png"));
    RgbImage run = golden;
    // The gradient holds 0x503C40 here, so white is far outside the tolerance in all three
    // channels.
    run.Set(4, 2, 0xFFFFFF);
    const ::testing::AssertionResult result = MatchesGoldenIn(dir_, "mismatch", run);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("first at (4,2)"), std::string::npos) << message;
    EXPECT_NE(message.find(Artifact("mismatch.actual.png")), std::string::npos) << message;
    EXPECT_NE(message.find(Artifact("mismatch.diff.png")), std::string::npos) << message;

    RgbImage actual, diff;
    ASSERT_TRUE(ov_test::ReadPng(Artifact("mismatch.actual.png"), &actual));
    EXPECT_EQ(actual.pixels, run.pixels);
    ASSERT_TRUE(ov_test::ReadPng(Artifact("mismatch.diff.png"), &diff));
    EXPECT_EQ(diff.At(4, 2), 0xFF0000u) << "the differing pixel in red";
    // Two corners that did not change must not be marked.
    EXPECT_NE(diff.At(0, 0), 0xFF0000u);
    EXPECT_NE(diff.At(5, 3), 0xFF0000u);
}

TEST_F(GoldenTest, ASizeMismatchFails) {
    Store("size", Gradient(6, 4));
    // Only the height differs, by one row; the message has to name the stored size, 6x4.
    const ::testing::AssertionResult result = MatchesGoldenIn(dir_, "size", Gradient(6, 5));
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("6x4"), std::string::npos) << result.message();
}

TEST_F(GoldenTest, AMissingReferenceFailsAndSaysHowToCreateIt) {
    const ::testing::AssertionResult result = MatchesGoldenIn(dir_, "absent", Gradient(3, 3));
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("OV_UPDATE_GOLDEN=1"), std::string::npos)
        << result.message();
    // Without the switch a comparison must not create the reference.
    EXPECT_FALSE(fs::exists(dir_ + "/absent.png"));
}

TEST_F(GoldenTest, TheUpdateSwitchWritesOnlyMissingReferences) {
    setenv("OV_UPDATE_GOLDEN", "1", 1);
    const RgbImage first = Gradient(5, 5);
    // The path of the new file is printed to stdout, not returned in the result, so the output is
    // captured around this one call.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(MatchesGoldenIn(dir_, "made", first));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(dir_ + "/made.png"), std::string::npos) << printed;
    RgbImage stored;
    ASSERT_TRUE(ov_test::ReadPng(dir_ + "/made.png", &stored));
    EXPECT_EQ(stored.pixels, first.pixels);

    // A reference that exists is compared, never replaced.
    RgbImage other = first;
    // The switch is still on here, so the mismatch has to be reported in spite of it, and the file
    // read back must still hold the first picture.
    other.Set(0, 0, 0xFFFFFF);
    EXPECT_FALSE(MatchesGoldenIn(dir_, "made", other));
    ASSERT_TRUE(ov_test::ReadPng(dir_ + "/made.png", &stored));
    EXPECT_EQ(stored.pixels, first.pixels);
}

TEST(ImageOfSurface, ReadsThroughTheFormatAndClipsTheArea) {
    // A 16-bit surface with 5 bits of red, 6 of green and 5 of blue, and no alpha mask.
    Surface* s = CreateSurface(0, 4, 3, 16, 0xF800, 0x7E0, 0x1F, 0);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint16_t v = x == 2 && y == 1 ? 0xF800 : 0x001F; // red at (2, 1), else blue
            memcpy(s->pixels + y * s->pitch + x * 2, &v, 2);
        }
    // The area reaches past all four sides and is cut down to the surface's 4 by 3.
    const RgbImage all = ov_test::ImageOfSurface(s, RECT{-5, -5, 50, 50});
    ASSERT_EQ(all.width, 4);
    ASSERT_EQ(all.height, 3);
    // 5-bit channels come back as the top bits of 8.
    EXPECT_EQ(all.At(2, 1), 0xF80000u);
    EXPECT_EQ(all.At(0, 0), 0x0000F8u);
    // Right and bottom are exclusive, so this area is the single pixel (2, 1), which lands at (0,
    // 0) of the result.
    const RgbImage part = ov_test::ImageOfSurface(s, RECT{2, 1, 3, 2});
    ASSERT_EQ(part.width, 1);
    EXPECT_EQ(part.At(0, 0), 0xF80000u);
    // An area wholly outside gives an empty picture, not a failure.
    EXPECT_EQ(ov_test::ImageOfSurface(s, RECT{5, 5, 9, 9}).width, 0);
    FreeSurface(s);
}

TEST(Bmp24, DecodesToThePicture) {
    const RgbImage image = Gradient(5, 3); // rows of 15 bytes, padded to 16
    const ov_test::Bytes file = ov_test::Bmp24(image);
    MyBitmap my{};
    PaletteEntry palette[IMAGE_PALETTE_SIZE]{};
    ASSERT_EQ(LoadMyBitmapFromMem(&my, palette, file.data(), file.size(), "bmp"), 0);
    ASSERT_EQ(my.width, 5u);
    ASSERT_EQ(my.height, 3);
    ASSERT_EQ(my.depth, 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Rows are stepped by the bitmap's own pitch, as they may be padded. Row y is compared
            // with row y of the picture, so the bottom-up order of the file must be undone by now.
            const uint8_t* p = my.bits + size_t(y) * my.pitch + size_t(x) * 3;
            // The loader keeps the file's blue, green, red byte order.
            EXPECT_EQ(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0], image.At(x, y))
                << x << "," << y;
        }
    UnloadMyBitmap(&my);
}

} // namespace
