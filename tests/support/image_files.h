// Image files made and read by the tests: BMP written field by field, PNG
// through libpng, and an RGB picture type that both can be made from.
#pragma once

#include <png.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ov/pixelformat.h"
#include "ov/rect.h"
#include "ov/surface.h"
#include "support/le_bytes.h"

namespace ov_test {

using test_bytes::Bytes;

// An RGB picture, one 0xRRGGBB value per pixel, rows top-down.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    RgbImage() = default;
    RgbImage(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    void Set(int x, int y, uint32_t rgb) { pixels[size_t(y) * width + x] = rgb; }
};

// The pixels of area (clipped to the surface) as RGB, through the surface's
// own format.
RgbImage ImageOfSurface(const Surface* surface, RECT area);

// A BMP file: headers, palette and the pixel data exactly as given.
struct BmpFile {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bpp = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;          // 12 for the OS/2 form
    std::vector<PaletteEntry> palette; // written blue, green, red (, 0)
    std::vector<uint32_t> masks;       // after a 40-byte header, or inside a longer one
    Bytes pixels;                      // stored rows
    int64_t dataOffset = -1;           // -1: right after the palette

    Bytes Build() const;
};

// Stored BMP rows (bottom row first, each padded to 4 bytes) of `bits` per
// pixel, value(x, y) giving the pixel (top-down coordinates).
Bytes StoredRows(int bits, int w, int h, const std::function<uint32_t(int, int)>& value);

// A 24-bit BMP file of the picture.
Bytes Bmp24(const RgbImage& image);

// A PNG file with every header choice open to the test.
struct PngFile {
    uint32_t width = 1;
    uint32_t height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<uint8_t> trnsAlpha; // palette images: per-entry alpha
    bool trnsGray = false;          // grey images: a transparent grey value
    uint16_t trnsGrayValue = 0;
    // Samples of pixel (x, y), one per channel, each of bitDepth bits.
    std::function<std::vector<uint16_t>(int, int)> samples;
    // Or the rows as stored, each packed already (samples then unused).
    std::vector<Bytes> packedRows;

    Bytes Build() const; // empty when libpng refuses
};

// An 8-bit RGB PNG file of the picture.
Bytes Png(const RgbImage& image);
// Reads an 8-bit RGB PNG (other kinds are converted); false when unreadable.
bool ReadPng(const std::string& path, RgbImage* image);

// Writes bytes to path, replacing it; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

} // namespace ov_test
