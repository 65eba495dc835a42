/*
 * Turns pictures into BMP and PNG bytes and reads surfaces and PNG files back into pictures, so
 * that tests can compare plain 0xRRGGBB values. The two Build methods assemble a file in memory
 * from the fields a test has set; Bmp24 and Png fill those fields from a picture, and
 * WriteFileBytes puts the bytes on disk. BmpFile writes its fields without checking them against
 * each other, which lets a test describe an inconsistent file, while PngFile leaves the checking
 * to libpng.
 */
#include "support/image_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ov_test {

using test_bytes::Put16;
using test_bytes::Put32;

RgbImage ImageOfSurface(const Surface* surface, RECT area) {
    const int left = std::max(0, int(area.left)), top = std::max(0, int(area.top));
    const int right = std::min(int(surface->width), int(area.right));
    const int bottom = std::min(int(surface->height), int(area.bottom));
    // Tested before the picture is made, because a negative width or height would turn into a huge
    // pixel count.
    if (right <= left || bottom <= top) return RgbImage{};
    RgbImage image(right - left, bottom - top);
    const int bytes = surface->format->bytes_per_pixel;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Cleared for each pixel, since memcpy fills only as many bytes as the format uses and
            // the rest must read as zero.
            uint32_t pixel = 0;
            memcpy(&pixel, surface->pixels + size_t(y) * surface->pitch + size_t(x) * bytes, bytes);
            uint8_t r = 0, g = 0, b = 0;
            GetRGBFromPixel(pixel, surface->format, &r, &g, &b);
            image.Set(x - left, y - top, uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        }
    return image;
}

Bytes BmpFile::Build() const {
    Bytes info;
    // The 12-byte header has 16-bit sizes and no compression or mask fields, so those members are
    // ignored in this form.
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
        // These four zero fields complete the 40 bytes: 24 are written above and 16 here.
        for (int i = 0; i < 4; ++i)
            Put32(info, 0);
        // A longer header holds the masks within its own size: three of them bring 40 bytes to 52,
        // and the loop below pads with zeros up to headerSize.
        if (headerSize >= 52)
            for (uint32_t m : masks)
                Put32(info, m);
        while (info.size() < headerSize)
            info.push_back(0);
        // With a 40-byte header the masks follow it. They still go into info, so the data offset
        // computed below counts them.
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
    // 14 is the size of the file header: a 24-bit file with a 40-byte header and no palette has
    // its pixels at 54. An explicit dataOffset is written as given; if it lies past the palette
    // the gap is filled with zeros, and if it is smaller the pixels still follow the palette.
    const uint32_t offset =
        dataOffset >= 0 ? uint32_t(dataOffset) : uint32_t(14 + info.size() + pal.size());
    Bytes file;
    // Stored low byte first, this gives the letters BM.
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

Bytes StoredRows(int bits, int w, int h, const std::function<uint32_t(int, int)>& value) {
    // Rounded up to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 = 2 words, or 8
    // bytes.
    const size_t row = ((size_t(w) * bits + 31) / 32) * 4;
    Bytes out(row * h, 0);
    for (int y = 0; y < h; ++y) {
        // Row 0 of the picture goes to the last stored row.
        uint8_t* r = out.data() + size_t(h - 1 - y) * row;
        for (int x = 0; x < w; ++x) {
            const uint32_t v = value(x, y);
            if (bits < 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel takes the highest bits: with 4 bits, x = 0 is shifted by 4
                // and x = 1 by 0. The value is masked so that excess bits cannot spill into a
                // neighbour, and OR relies on the buffer starting at zero.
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

Bytes Bmp24(const RgbImage& image) {
    BmpFile bmp;
    bmp.width = image.width;
    bmp.height = image.height;
    // Little-endian 0xRRGGBB is the blue, green, red order of a 24-bit row.
    bmp.pixels =
        StoredRows(24, image.width, image.height, [&](int x, int y) { return image.At(x, y); });
    return bmp.Build();
}

Bytes PngFile::Build() const {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a combination of fields it refuses
    // ends here with an empty result.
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
    // The header comes first because the palette and transparency calls are checked against its
    // colour type and depth.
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
    std::vector<Bytes> rows;
    if (!packedRows.empty())
        rows = packedRows;
    else
        rows.assign(height, Bytes(rowBytes, 0));
    // Given packedRows are used as they are, and samples is then not called, so it may be left
    // empty.
    for (uint32_t y = 0; y < height && packedRows.empty(); ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const std::vector<uint16_t> s = samples(int(x), int(y));
            for (int c = 0; c < channels; ++c) {
                // Position of the sample in bits from the start of the row. For 8-bit RGB, x = 2
                // and c = 1 give (2 * 3 + 1) * 8 = 56, byte 7; for 2-bit grey, x = 3 gives bit 6,
                // the lowest two bits of byte 0.
                const size_t bit = (size_t(x) * channels + c) * bitDepth;
                if (bitDepth == 16) {
                    // PNG stores 16-bit samples high byte first.
                    rows[y][bit / 8] = uint8_t(s[c] >> 8);
                    rows[y][bit / 8 + 1] = uint8_t(s[c]);
                } else {
                    const int shift = 8 - bitDepth - int(bit % 8);
                    rows[y][bit / 8] |= uint8_t(s[c] << shift);
                }
            }
        }
    }
    // libpng wants an array of row pointers; they point into rows, which must not change until the
    // image is written.
    std::vector<png_bytep> pointers;
    for (Bytes& r : rows)
        pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes Png(const RgbImage& image) {
    PngFile png;
    png.width = uint32_t(image.width);
    // The default RGB type at 8 bits needs three bytes a pixel, and PNG rows have no padding.
    png.height = uint32_t(image.height);
    // Packed here: a pixel at a time through samples costs a vector each.
    png.packedRows.assign(size_t(image.height), Bytes(size_t(image.width) * 3));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = png.packedRows[size_t(y)].data();
        for (int x = 0; x < image.width; ++x) {
            const uint32_t v = image.At(x, y);
            row[3 * x] = uint8_t(v >> 16);
            row[3 * x + 1] = uint8_t(v >> 8);
            row[3 * x + 2] = uint8_t(v);
        }
    }
    return png.Build();
}

bool ReadPng(const std::string& path, RgbImage* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    // The size depends on the format, so the format has to be set first. *image is assigned only
    // after both reading steps succeed and keeps its old content on failure.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    *image = RgbImage(int(png.width), int(png.height));
    for (size_t i = 0; i < image->pixels.size(); ++i)
        image->pixels[i] =
            uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return true;
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write;
    // its result counts because buffered bytes may fail only then.
    return fclose(f) == 0 && written;
}

} // namespace ov_test
