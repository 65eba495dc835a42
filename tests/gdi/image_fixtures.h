// Tiny image files made in memory by the tests: BMP and PNG through the
// shared writer (support/image_files.h), JPEG through libjpeg.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "ov/image.h"
#include "tests/support/image_files.h"
#include "tests/support/le_bytes.h"

namespace image_test {

using test_bytes::Bytes;
using test_bytes::Put16;
using test_bytes::Put32;

// BMP and PNG files come from the suites' one image writer.
using ov_test::BmpFile;
using ov_test::PngFile;
using ov_test::StoredRows;

// --- JPEG ------------------------------------------------------------------

struct JpegFile {
    uint32_t width = 8;
    uint32_t height = 8;
    int components = 3; // 1 grey, 3 RGB, 4 CMYK
    int quality = 95;
    // Four components only: stored as CMYK or YCCK, with or without the
    // Adobe marker.
    J_COLOR_SPACE stored = JCS_CMYK;
    bool adobeMarker = true;
    std::function<std::vector<uint8_t>(int, int)> samples;

    Bytes Build() const {
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &buffer, &size);
        c.image_width = width;
        c.image_height = height;
        c.input_components = components;
        c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, quality, TRUE);
        if (components == 4) {
            jpeg_set_colorspace(&c, stored);
            c.write_Adobe_marker = adobeMarker;
            // The loader's start test wants a JFIF (or Exif) marker first.
            c.write_JFIF_header = TRUE;
        }
        jpeg_start_compress(&c, TRUE);
        Bytes row(size_t(width) * components);
        while (c.next_scanline < height) {
            for (uint32_t x = 0; x < width; ++x) {
                const std::vector<uint8_t> s = samples(int(x), int(c.next_scanline));
                for (int k = 0; k < components; ++k)
                    row[size_t(x) * components + k] = s[k];
            }
            JSAMPROW p = row.data();
            jpeg_write_scanlines(&c, &p, 1);
        }
        jpeg_finish_compress(&c);
        Bytes out(buffer, buffer + size);
        jpeg_destroy_compress(&c);
        free(buffer);
        return out;
    }
};

// A loaded MyBitmap that frees its pixels.
struct LoadedImage {
    MyBitmap my{};
    PaletteEntry palette[IMAGE_PALETTE_SIZE]{};
    int result = 0;
    LoadedImage(const Bytes& data, const char* ext) {
        result = LoadMyBitmapFromMem(&my, palette, data.data(), data.size(), ext);
    }
    ~LoadedImage() { UnloadMyBitmap(&my); }
    LoadedImage(const LoadedImage&) = delete;
    LoadedImage& operator=(const LoadedImage&) = delete;
    const uint8_t* Pixel(int x, int y) const {
        return my.bits + size_t(y) * my.pitch + size_t(x) * (my.depth / 8);
    }
};

} // namespace image_test
