/*
 * Compares a picture in memory with a stored PNG and reports the result as a test assertion.
 * MatchesGolden brings both into the same packed form, checks the size and then each pixel with a
 * small tolerance. On a failure it writes the actual picture, and for differing pixels also a
 * difference picture, to a folder under the build directory. A missing golden is created only when
 * the environment asks for it.
 */
#include "support/golden.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Largest difference in one colour channel that still passes: 8 is accepted, 9 is not.
constexpr int kTolerance = 8;

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
};

bool ReadPng(const std::string& path, Image* out) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format: four bytes a
    // pixel here.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->pixels.resize(size_t(out->width) * out->height);
    for (size_t i = 0; i < out->pixels.size(); ++i) {
        const uint8_t* p = &buffer[i * 4];
        // The bytes lie as blue, green, red, alpha, so 30 20 10 FF in hex becomes 0x102030; alpha
        // is dropped.
        out->pixels[i] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    return true;
}

bool WritePng(const std::string& path, const Image& in) {
    std::vector<uint8_t> buffer(in.pixels.size() * 3);
    for (size_t i = 0; i < in.pixels.size(); ++i) {
        buffer[i * 3] = uint8_t(in.pixels[i] >> 16);
        buffer[i * 3 + 1] = uint8_t(in.pixels[i] >> 8);
        buffer[i * 3 + 2] = uint8_t(in.pixels[i]);
    }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(in.width);
    image.height = uint32_t(in.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, buffer.data(), 0, nullptr) != 0;
}

std::string GoldenPath(const std::string& name) {
    return std::string(OV_TEST_DATA_DIR) + "/golden/" + name + ".png";
}

std::string ArtifactDir() {
    const std::string dir = std::string(OV_BUILD_DIR) + "/golden_out";
    // The result is ignored because the folder usually exists already. mkdir makes one level only,
    // so OV_BUILD_DIR itself must exist.
    mkdir(dir.c_str(), 0755);
    return dir;
}

int Channel(uint32_t v, int shift) {
    return int((v >> shift) & 0xFF);
}

} // namespace

::testing::AssertionResult MatchesGolden(const std::string& name, const uint32_t* pixels, int width,
                                         int height, int pitchBytes) {
    Image actual;
    actual.width = width;
    actual.height = height;
    actual.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may be more than width * 4, so the row is found through a byte
        // pointer. Masking the top byte makes the pixels comparable with those of ReadPng.
        const auto* row = reinterpret_cast<const uint32_t*>(
            reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * pitchBytes);
        for (int x = 0; x < width; ++x)
            actual.pixels[size_t(y) * width + x] = row[x] & 0xFFFFFF;
    }
    Image golden;
    // A golden that can be read is not written again, even with OV_UPDATE_GOLDEN=1; to renew one,
    // delete it first.
    if (!ReadPng(GoldenPath(name), &golden)) {
        const char* update = getenv("OV_UPDATE_GOLDEN");
        if (update && strcmp(update, "1") == 0) {
            mkdir((std::string(OV_TEST_DATA_DIR) + "/golden").c_str(), 0755);
            if (WritePng(GoldenPath(name), actual))
                return ::testing::AssertionSuccess() << "wrote " << GoldenPath(name);
        }
        WritePng(ArtifactDir() + "/" + name + ".actual.png", actual);
        return ::testing::AssertionFailure() << "no golden image " << GoldenPath(name);
    }
    // The pixels are compared by index below, which needs equal sizes, so this case leaves no
    // difference picture.
    if (golden.width != width || golden.height != height) {
        WritePng(ArtifactDir() + "/" + name + ".actual.png", actual);
        return ::testing::AssertionFailure()
               << name << ": golden is " << golden.width << "x" << golden.height << ", image is "
               << width << "x" << height;
    }
    Image diff = actual;
    int bad = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        const uint32_t a = actual.pixels[i], g = golden.pixels[i];
        int worst = 0;
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(Channel(a, shift) - Channel(g, shift)));
        // A pixel over the tolerance turns red and the others go to a quarter of their brightness:
        // 0xFF8040 becomes 0x3F2010. The mask clears the bits that the shift carries over from the
        // neighbouring channel.
        diff.pixels[i] = worst > kTolerance ? 0xFF0000u : (a >> 2) & 0x3F3F3Fu;
        if (worst > kTolerance) ++bad;
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    const std::string dir = ArtifactDir();
    WritePng(dir + "/" + name + ".actual.png", actual);
    WritePng(dir + "/" + name + ".diff.png", diff);
    return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ; see " << dir;
}
