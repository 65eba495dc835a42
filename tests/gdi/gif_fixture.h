// GIF files made by the tests: a plain LZW encoder and a file builder with
// colour tables, extensions, interlacing and hand-made image data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "ov/pixelformat.h"
#include "tests/support/le_bytes.h"

namespace gif_test {

using test_bytes::Bytes;
using test_bytes::Put16;

// Packs codes least significant bit first, as GIF image data stores them.
class CodeWriter {
  public:
    void Put(int code, int size) {
        for (int i = 0; i < size; ++i) {
            if (bit_ % 8 == 0) bytes_.push_back(0);
            if ((code >> i) & 1) bytes_.back() |= uint8_t(1 << (bit_ % 8));
            ++bit_;
        }
    }
    const Bytes& bytes() const { return bytes_; }

  private:
    Bytes bytes_;
    size_t bit_ = 0;
};

// LZW codes of `indexes` for minimum code size m, starting with a clear code
// and ending with the end code. A clear code is also sent before every
// position in `clearBefore`. The code size follows the decoder's table, which
// gains its first entry one code later than the encoder's.
inline Bytes LzwEncode(const std::vector<uint8_t>& indexes, int m,
                       const std::set<size_t>& clearBefore = {}) {
    const int clear = 1 << m, end = clear + 1;
    CodeWriter out;
    std::map<std::pair<int, int>, int> table;
    int next = 0, size = m + 1, limit = 0, decoderNext = 0;
    bool first = true;
    // The clear code goes out at the size in force, then everything restarts.
    auto reset = [&] {
        out.Put(clear, size);
        table.clear();
        next = clear + 2;
        size = m + 1;
        limit = 2 * clear;
        decoderNext = clear + 2;
        first = true;
    };
    auto emit = [&](int code) {
        out.Put(code, size);
        if (!first && decoderNext < 4096) {
            ++decoderNext;
            if (decoderNext >= limit && limit < 4096) {
                limit *= 2;
                ++size;
            }
        }
        first = false;
    };
    reset();
    int w = -1;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int k = indexes[i];
        if (clearBefore.count(i) && w >= 0) {
            emit(w);
            reset();
            w = -1;
        }
        if (w < 0) {
            w = k;
            continue;
        }
        const auto found = table.find({w, k});
        if (found != table.end()) {
            w = found->second;
            continue;
        }
        emit(w);
        if (next < 4096) table[{w, k}] = next++;
        w = k;
    }
    if (w >= 0) emit(w);
    out.Put(end, size);
    return out.bytes();
}

// Data blocks of at most `blockSize` bytes and the zero-length block.
inline Bytes Blocks(const Bytes& data, size_t blockSize = 255, bool terminate = true) {
    Bytes out;
    for (size_t i = 0; i < data.size(); i += blockSize) {
        const size_t n = std::min(blockSize, data.size() - i);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    if (terminate) out.push_back(0);
    return out;
}

inline Bytes Extension(uint8_t label, const Bytes& data, size_t blockSize = 255) {
    Bytes out{0x21, label};
    const Bytes blocks = Blocks(data, blockSize);
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

// A graphic control extension; transparency bit set when `transparent` >= 0.
inline Bytes GraphicControl(int transparent, int delay = 0, int disposal = 0) {
    const uint8_t packed = uint8_t((disposal & 7) << 2 | (transparent >= 0 ? 1 : 0));
    return Extension(0xF9, {packed, uint8_t(delay), uint8_t(delay >> 8),
                            uint8_t(transparent >= 0 ? transparent : 0)});
}

struct GifFile {
    const char* version = "89a";
    uint16_t width = 1;
    uint16_t height = 1;
    std::vector<PaletteEntry> global; // 2, 4 ... 256 entries, or none
    int globalBits = -1;              // size field without a table; -1: from the table
    std::vector<PaletteEntry> local;
    bool interlaced = false;
    std::vector<Bytes> before; // extensions (or any bytes) before the image
    int minCodeSize = 2;
    // Pixel indexes in the order they are stored (pass order when interlaced).
    std::vector<uint8_t> indexes;
    std::set<size_t> clearBefore;
    size_t blockSize = 255;
    bool trailer = true;
    const Bytes* imageData = nullptr; // raw bytes after the minimum code size, if given

    static int SizeBits(size_t entries) {
        int bits = 0;
        while ((2u << bits) < entries)
            ++bits;
        return bits;
    }
    static void PutTable(Bytes& b, const std::vector<PaletteEntry>& table) {
        for (const PaletteEntry& c : table) {
            b.push_back(c.r);
            b.push_back(c.g);
            b.push_back(c.b);
        }
    }

    Bytes Build() const {
        Bytes b{'G', 'I', 'F', uint8_t(version[0]), uint8_t(version[1]), uint8_t(version[2])};
        Put16(b, width);
        Put16(b, height);
        const int gbits = globalBits >= 0 ? globalBits : SizeBits(global.size());
        b.push_back(uint8_t((global.empty() ? 0 : 0x80) | 0x70 | gbits));
        b.push_back(0); // background
        b.push_back(0); // aspect
        PutTable(b, global);
        for (const Bytes& e : before)
            b.insert(b.end(), e.begin(), e.end());
        b.push_back(0x2C);
        Put16(b, 0);
        Put16(b, 0);
        Put16(b, width);
        Put16(b, height);
        b.push_back(
            uint8_t((local.empty() ? 0 : 0x80 | SizeBits(local.size())) | (interlaced ? 0x40 : 0)));
        PutTable(b, local);
        b.push_back(uint8_t(minCodeSize));
        const Bytes data = imageData
                               ? *imageData
                               : Blocks(LzwEncode(indexes, minCodeSize, clearBefore), blockSize);
        b.insert(b.end(), data.begin(), data.end());
        if (trailer) b.push_back(0x3B);
        return b;
    }
};

// Palettes of n grey levels.
inline std::vector<PaletteEntry> Greys(int n) {
    std::vector<PaletteEntry> p;
    for (int i = 0; i < n; ++i) {
        const uint8_t v = uint8_t(n > 1 ? i * 255 / (n - 1) : 0);
        p.push_back(PaletteEntry{v, v, uint8_t(255 - v), 0});
    }
    return p;
}

// The rows of an interlaced image of height h in the order they are stored.
inline std::vector<int> InterlacedOrder(int h) {
    std::vector<int> order;
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int r = start[pass]; r < h; r += step[pass])
            order.push_back(r);
    return order;
}

} // namespace gif_test
