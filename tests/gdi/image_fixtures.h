// Tiny image files made in memory by the tests: BMP written field by field,
// PNG through libpng, JPEG through libjpeg.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "ov/image.h"
#include "tests/support/le_bytes.h"

namespace image_test {

using test_bytes::Bytes;
using test_bytes::Put16;
using test_bytes::Put32;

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

    Bytes Build() const {
        Bytes info;
        if (headerSize == 12) {
            Put32(info, 12);
            Put16(info, uint32_t(width));
            Put16(info, uint32_t(height));
            Put16(info, 1);
            Put16(info, bpp);
        } else {
            Put32(info, headerSize);
            Put32(info, uint32_t(width));
            Put32(info, uint32_t(height));
            Put16(info, 1);
            Put16(info, bpp);
            Put32(info, compression);
            Put32(info, uint32_t(pixels.size()));
            for (int i = 0; i < 4; ++i)
                Put32(info, 0);
            size_t inHeader = 0;
            if (headerSize >= 52)
                for (uint32_t m : masks) {
                    Put32(info, m);
                    ++inHeader;
                }
            while (info.size() < headerSize)
                info.push_back(0);
            if (headerSize == 40)
                for (uint32_t m : masks)
                    Put32(info, m);
        }
        Bytes pal;
        for (const PaletteEntry& c : palette) {
            pal.push_back(c.b);
            pal.push_back(c.g);
            pal.push_back(c.r);
            if (headerSize != 12) pal.push_back(0);
        }
        const uint32_t offset =
            dataOffset >= 0 ? uint32_t(dataOffset) : uint32_t(14 + info.size() + pal.size());
        Bytes file;
        Put16(file, 0x4D42);
        Put32(file, uint32_t(offset + pixels.size()));
        Put32(file, 0);
        Put32(file, offset);
        file.insert(file.end(), info.begin(), info.end());
        file.insert(file.end(), pal.begin(), pal.end());
        while (file.size() < offset)
            file.push_back(0);
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }
};

// Stored BMP rows (bottom row first, each padded to 4 bytes) of `bits` per
// pixel, value(x, y) giving the pixel (top-down coordinates).
inline Bytes StoredRows(int bits, int w, int h, const std::function<uint32_t(int, int)>& value) {
    const size_t row = ((size_t(w) * bits + 31) / 32) * 4;
    Bytes out(row * h, 0);
    for (int y = 0; y < h; ++y) {
        uint8_t* r = out.data() + size_t(h - 1 - y) * row;
        for (int x = 0; x < w; ++x) {
            const uint32_t v = value(x, y);
            if (bits < 8) {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                r[x / perByte] |= uint8_t((v & ((1u << bits) - 1)) << shift);
            } else {
                for (int k = 0; k < bits / 8; ++k)
                    r[size_t(x) * (bits / 8) + k] = uint8_t(v >> (8 * k));
            }
        }
    }
    return out;
}

// --- PNG -------------------------------------------------------------------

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

    Bytes Build() const {
        Bytes out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return {};
        }
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
                o->insert(o->end(), data, data + n);
            },
            nullptr);
        png_set_IHDR(png, info, width, height, bitDepth, colorType,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (!trnsAlpha.empty())
            png_set_tRNS(png, info, trnsAlpha.data(), int(trnsAlpha.size()), nullptr);
        if (trnsGray) {
            png_color_16 c{};
            c.gray = trnsGrayValue;
            png_set_tRNS(png, info, nullptr, 0, &c);
        }
        png_write_info(png, info);
        const int channels = png_get_channels(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        std::vector<Bytes> rows(height, Bytes(rowBytes, 0));
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const std::vector<uint16_t> s = samples(int(x), int(y));
                for (int c = 0; c < channels; ++c) {
                    const size_t bit = (size_t(x) * channels + c) * bitDepth;
                    if (bitDepth == 16) {
                        rows[y][bit / 8] = uint8_t(s[c] >> 8);
                        rows[y][bit / 8 + 1] = uint8_t(s[c]);
                    } else {
                        const int shift = 8 - bitDepth - int(bit % 8);
                        rows[y][bit / 8] |= uint8_t(s[c] << shift);
                    }
                }
            }
        }
        std::vector<png_bytep> pointers;
        for (Bytes& r : rows)
            pointers.push_back(r.data());
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return out;
    }
};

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
