#include "support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace ov_test {
namespace {

namespace fs = std::filesystem;

int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0}) {
        const int d = std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        most = d > most ? d : most;
    }
    return most;
}

// Where the two pictures part: differing pixels in red over a dimmed copy of
// the reference, so the place stands out at a glance.
RgbImage Difference(const RgbImage& expected, const RgbImage& actual, int channel) {
    RgbImage diff(expected.width, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const uint32_t e = expected.At(x, y);
            if (ChannelDifference(e, actual.At(x, y)) > channel) {
                diff.Set(x, y, 0xFF0000);
                continue;
            }
            const uint32_t grey = ((e >> 16 & 0xFF) + (e >> 8 & 0xFF) + (e & 0xFF)) / 12;
            diff.Set(x, y, grey << 16 | grey << 8 | grey);
        }
    return diff;
}

bool UpdateRequested() {
    const char* value = getenv("OV_UPDATE_GOLDEN");
    return value && strcmp(value, "1") == 0;
}

std::string Save(const std::string& path, const RgbImage& image) {
    fs::create_directories(fs::path(path).parent_path());
    return WriteFileBytes(path, Png(image)) ? path : "(not written: " + path + ")";
}

} // namespace

std::string ArtifactDir(const std::string& sub) {
    const fs::path dir = fs::path(OV_TEST_ARTIFACT_DIR) / sub;
    fs::create_directories(dir);
    return dir.string();
}

::testing::AssertionResult MatchesGolden(const std::string& name, const RgbImage& image,
                                         GoldenTolerance tolerance) {
    return MatchesGoldenIn(std::string(OV_TEST_DATA_DIR) + "/golden", name, image, tolerance);
}

::testing::AssertionResult MatchesGoldenIn(const std::string& dir, const std::string& name,
                                           const RgbImage& image, GoldenTolerance tolerance) {
    const std::string golden = dir + "/" + name + ".png";
    const std::string artifacts = ArtifactDir("golden");
    if (image.width == 0 || image.height == 0)
        return ::testing::AssertionFailure() << "golden '" << name << "': nothing to compare";
    if (!fs::exists(golden)) {
        if (UpdateRequested()) {
            if (Save(golden, image) != golden)
                return ::testing::AssertionFailure() << "cannot write golden image " << golden;
            printf("golden image written: %s (look at it before committing it)\n", golden.c_str());
            return ::testing::AssertionSuccess();
        }
        const std::string actual = Save(artifacts + "/" + name + ".actual.png", image);
        return ::testing::AssertionFailure()
               << "no golden image " << golden << "; this run drew " << actual
               << ". Run the test with OV_UPDATE_GOLDEN=1 to create it, and look at it "
                  "before committing it";
    }
    RgbImage expected;
    if (!ReadPng(golden, &expected))
        return ::testing::AssertionFailure() << "golden image " << golden << " is unreadable";
    if (expected.width != image.width || expected.height != image.height) {
        const std::string actual = Save(artifacts + "/" + name + ".actual.png", image);
        return ::testing::AssertionFailure()
               << "golden '" << name << "' is " << expected.width << "x" << expected.height
               << ", the run drew " << image.width << "x" << image.height << ": " << actual;
    }
    int differing = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int d = ChannelDifference(expected.At(x, y), image.At(x, y));
            worst = d > worst ? d : worst;
            if (d <= tolerance.channel) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    if (differing <= tolerance.pixels) return ::testing::AssertionSuccess();
    const std::string actual = Save(artifacts + "/" + name + ".actual.png", image);
    const std::string diff =
        Save(artifacts + "/" + name + ".diff.png", Difference(expected, image, tolerance.channel));
    return ::testing::AssertionFailure()
           << "golden '" << name << "': " << differing << " pixels differ by more than "
           << tolerance.channel << " per channel (" << tolerance.pixels << " allowed), first at ("
           << firstX << "," << firstY << "), largest difference " << worst
           << "\n  reference:  " << golden << "\n  this run:   " << actual
           << "\n  difference: " << diff;
}

void ExpectMatchesGolden(const std::string& name, const RgbImage& image,
                         GoldenTolerance tolerance) {
    EXPECT_TRUE(MatchesGolden(name, image, tolerance));
}

void ExpectMatchesGolden(const std::string& name, const Surface* surface, RECT area,
                         GoldenTolerance tolerance) {
    ASSERT_NE(surface, nullptr) << name;
    ExpectMatchesGolden(name, ImageOfSurface(surface, area), tolerance);
}

} // namespace ov_test
