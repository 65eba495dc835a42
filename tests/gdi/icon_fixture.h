// Icon (ICO) data made by the tests, field by field, with every field that
// the loaders check open to change.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ov/pixelformat.h"
#include "tests/support/image_files.h"
#include "tests/support/le_bytes.h"

namespace icon_test {

using test_bytes::Bytes;
using test_bytes::Put16;
using test_bytes::Put32;

struct IcoImage {
    int width = 16;
    int height = 16;
    int bitCount = 4;
    std::vector<PaletteEntry> palette; // written blue, green, red, 0
    // Colour index and mask bit of pixel (x, y), top-down coordinates.
    std::function<int(int, int)> color = [](int, int) { return 0; };
    std::function<int(int, int)> mask = [](int, int) { return 0; };
    // Directory and header fields; -1 takes the value that fits the image.
    int dirWidth = -1;
    int dirHeight = -1;
    int dirColors = -1;
    int dirPlanes = 1;
    int dirBitCount = -1;
    int headerPlanes = 1;
    int headerBitCount = -1;
    int64_t offset = -1; // -1: where the image is placed

    // Bottom-up rows of `bits` per pixel from value(x, y).
    Bytes Rows(int bits, const std::function<int(int, int)>& value) const {
        return ov_test::StoredRows(bits, width, height,
                                   [&](int x, int y) { return uint32_t(value(x, y)); });
    }

    // Bitmap header, palette, XOR rows, AND rows.
    Bytes Body() const {
        Bytes b;
        Put32(b, 40);
        Put32(b, uint32_t(width));
        Put32(b, uint32_t(height * 2));
        Put16(b, uint32_t(headerPlanes));
        Put16(b, uint32_t(headerBitCount >= 0 ? headerBitCount : bitCount));
        for (int i = 0; i < 6; ++i)
            Put32(b, 0);
        for (int i = 0; i < (1 << bitCount); ++i) {
            const PaletteEntry c = i < int(palette.size()) ? palette[size_t(i)] : PaletteEntry{};
            b.push_back(c.b);
            b.push_back(c.g);
            b.push_back(c.r);
            b.push_back(0);
        }
        const Bytes xorRows = Rows(bitCount, color);
        const Bytes andRows = Rows(1, mask);
        b.insert(b.end(), xorRows.begin(), xorRows.end());
        b.insert(b.end(), andRows.begin(), andRows.end());
        return b;
    }
};

struct IcoFile {
    uint16_t type = 1;
    std::vector<IcoImage> images;

    Bytes Build() const {
        Bytes b;
        Put16(b, 0);
        Put16(b, type);
        Put16(b, uint32_t(images.size()));
        std::vector<Bytes> bodies;
        uint32_t at = uint32_t(6 + 16 * images.size());
        for (const IcoImage& im : images) {
            bodies.push_back(im.Body());
            const int colors = im.bitCount >= 8 ? 0 : 1 << im.bitCount;
            b.push_back(uint8_t(im.dirWidth >= 0 ? im.dirWidth : im.width));
            b.push_back(uint8_t(im.dirHeight >= 0 ? im.dirHeight : im.height));
            b.push_back(uint8_t(im.dirColors >= 0 ? im.dirColors : colors));
            b.push_back(0);
            Put16(b, uint32_t(im.dirPlanes));
            Put16(b, uint32_t(im.dirBitCount >= 0 ? im.dirBitCount : im.bitCount));
            Put32(b, uint32_t(bodies.back().size()));
            Put32(b, im.offset >= 0 ? uint32_t(im.offset) : at);
            at += uint32_t(bodies.back().size());
        }
        for (const Bytes& body : bodies)
            b.insert(b.end(), body.begin(), body.end());
        return b;
    }
};

} // namespace icon_test
