/*
 * Decodes xwd dumps into 0xRRGGBB pixels and counts the differences between two of them. ReadXwd
 * loads the whole file, takes the layout from its big-endian header words, then rebuilds each
 * pixel value in the dump's byte order and splits it by the channel masks. ChangedPixels works on
 * the decoded pixels alone.
 */
#include "support/xwd_shot.h"

#include <cstdio>
#include <cstring>

namespace xvfb_test {

namespace {

// Where a channel's mask starts, and the mask moved down there; 0 for none.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    explicit Channel(uint32_t m) : mask(m) {
        // Mask 0xFF00 gives shift 8, so Of(0x123456) is 0x34. Testing m as well ends the loop for
        // an empty mask.
        while (m && !(m & 1)) {
            m >>= 1;
            ++shift;
        }
    }
    uint32_t Of(uint32_t v) const { return mask ? (v & mask) >> shift : 0; }
};

bool ReadWhole(const std::string& path, std::vector<unsigned char>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(size_t(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
    }
    std::fclose(f);
    return ok;
}

} // namespace

bool ReadXwd(const std::string& path, Screenshot* shot) {
    std::vector<unsigned char> d;
    // 100 bytes make 25 header words, enough for the highest one read below, word 19.
    if (!ReadWhole(path, &d) || d.size() < 100) return false;
    auto be = [&](size_t i) {
        return uint32_t(d[4 * i]) << 24 | uint32_t(d[4 * i + 1]) << 16 |
               uint32_t(d[4 * i + 2]) << 8 | d[4 * i + 3];
    };
    const uint32_t headerSize = be(0), width = be(4), height = be(5), byteOrder = be(7),
                   bitsPerPixel = be(11), bytesPerLine = be(12), colours = be(19);
    const Channel red(be(14)), green(be(15)), blue(be(16));
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return false;
    // Pixels start after the header and a colour table of 12 bytes an entry: 107 and 256 colours
    // give 3179.
    const size_t start = headerSize + size_t(colours) * 12;
    const int bytes = int(bitsPerPixel / 8);
    if (d.size() < start + size_t(bytesPerLine) * height) return false;
    // Written only once the checks have passed, so a refused file leaves shot as it was.
    shot->width = int(width);
    shot->height = int(height);
    shot->rgb.resize(size_t(width) * height);
    // The byte that holds bits 8 * i of a pixel's value.
    int at[4] = {};
    // With 32 bits, byte order 0 gives 0, 1, 2, 3 and any other 3, 2, 1, 0.
    for (int i = 0; i < bytes; ++i)
        at[i] = byteOrder == 0 ? i : bytes - 1 - i;
    for (uint32_t y = 0; y < height; ++y) {
        // Rows lie bytesPerLine apart in the file, which may include padding, but width apart in
        // rgb.
        const unsigned char* p = &d[start + size_t(y) * bytesPerLine];
        uint32_t* out = &shot->rgb[size_t(y) * width];
        for (uint32_t x = 0; x < width; ++x, p += bytes) {
            uint32_t v = 0;
            for (int i = 0; i < bytes; ++i)
                v |= uint32_t(p[at[i]]) << (8 * i);
            out[x] = red.Of(v) << 16 | green.Of(v) << 8 | blue.Of(v);
        }
    }
    return true;
}

int ChangedPixels(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
    const auto holds = [&](const Screenshot& s) {
        return x0 >= 0 && y0 >= 0 && x1 <= s.width && y1 <= s.height &&
               s.rgb.size() >= size_t(s.width) * size_t(s.height);
    };
    // A box from (10, 10) to (20, 15) then counts as 50 changed pixels.
    if (!holds(a) || !holds(b)) return (x1 - x0) * (y1 - y0);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* pa = a.rgb.data() + size_t(y) * a.width;
        const uint32_t* pb = b.rgb.data() + size_t(y) * b.width;
        for (int x = x0; x < x1; ++x)
            n += pa[x] != pb[x];
    }
    return n;
}

} // namespace xvfb_test
