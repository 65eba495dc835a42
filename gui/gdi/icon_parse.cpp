// Reading one image of icon (ICO) data: the header, the chosen directory
// entry, the bitmap header, the palette and the stored rows. Nothing is read
// or allocated for a size that the data cannot hold.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/gdi/icon_internal.h"

namespace {

constexpr uint16_t kIconType = 1;
constexpr uint32_t kHeaderBytes = 6;
constexpr uint32_t kEntryBytes = 16;
constexpr uint32_t kInfoHeaderBytes = 40;

uint16_t LE16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t LE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The icon data as a window of the stream: offsets are from its start and
// never reach past its end.
class IconData {
  public:
    explicit IconData(RWStream* s) : s_(s) {
        start_ = s->seek(s, 0, SEEK_CUR);
        const long end = s->seek(s, 0, SEEK_END);
        length_ = start_ >= 0 && end >= start_ ? uint64_t(end - start_) : 0;
    }
    bool Read(uint64_t offset, void* buffer, uint64_t n) {
        if (offset > length_ || n > length_ - offset) return false;
        if (s_->seek(s_, long(start_ + int64_t(offset)), SEEK_SET) !=
            long(start_ + int64_t(offset)))
            return false;
        return s_->read(s_, buffer, 1, size_t(n)) == size_t(n);
    }
    bool Holds(uint64_t offset, uint64_t n) const {
        return offset <= length_ && n <= length_ - offset;
    }

  private:
    RWStream* s_;
    long start_ = 0;
    uint64_t length_ = 0;
};

bool MultipleOf16(int v) {
    return v > 0 && v % 16 == 0;
}

} // namespace

uint32_t IconXorRowBytes(int width, int bitCount) {
    const uint32_t w = uint32_t(width);
    const uint32_t row = bitCount == 1 ? w / 8 : bitCount == 4 ? w / 2 : w;
    return (row + 3) & ~3u;
}

uint32_t IconAndRowBytes(int width) {
    return (uint32_t(width) / 8 + 3) & ~3u;
}

bool ReadIconImage(RWStream* s, int index, IconImage* image) {
    if (!s || !image) return false;
    *image = IconImage{};
    IconData data(s);
    uint8_t header[kHeaderBytes];
    if (!data.Read(0, header, sizeof header) || LE16(header + 2) != kIconType) return false;
    const int count = LE16(header + 4);
    if (count == 0) return false;
    index = std::clamp(index, 0, count - 1);

    uint8_t entry[kEntryBytes];
    if (!data.Read(kHeaderBytes + uint64_t(index) * kEntryBytes, entry, sizeof entry)) return false;
    const int width = entry[0], height = entry[1], colors = entry[2];
    const uint16_t planes = LE16(entry + 4), entryBits = LE16(entry + 6);
    const uint32_t offset = LE32(entry + 12);
    // A size of 0 (256 in some files) names no icon this toolkit draws.
    if (!MultipleOf16(width) || !MultipleOf16(height)) return false;
    if ((colors != 0 && colors != 2 && colors != 16) || planes > 1 || entryBits > 8) return false;

    uint8_t info[kInfoHeaderBytes];
    if (!data.Read(offset, info, sizeof info)) return false;
    const uint16_t infoPlanes = LE16(info + 12), bitCount = LE16(info + 14);
    // Other depths up to 8 bits have no expander: such icons are refused.
    if (infoPlanes != 1 || (bitCount != 1 && bitCount != 4 && bitCount != 8)) return false;

    const uint64_t paletteAt = uint64_t(offset) + kInfoHeaderBytes;
    const uint32_t entries = 1u << bitCount;
    const uint64_t rowsAt = paletteAt + uint64_t(entries) * 4;
    const uint32_t xorRow = IconXorRowBytes(width, bitCount), andRow = IconAndRowBytes(width);
    const uint64_t rowBytes = (uint64_t(xorRow) + andRow) * uint64_t(height);
    if (!data.Holds(rowsAt, rowBytes)) return false;

    uint8_t palette[256 * 4];
    if (!data.Read(paletteAt, palette, uint64_t(entries) * 4)) return false;
    for (uint32_t i = 0; i < entries; ++i)
        image->palette[i] = PaletteEntry{palette[4 * i + 2], palette[4 * i + 1], palette[4 * i], 0};

    image->rows = static_cast<uint8_t*>(malloc(size_t(rowBytes)));
    if (!image->rows) return false;
    if (!data.Read(rowsAt, image->rows, rowBytes)) {
        FreeIconImage(image);
        return false;
    }
    image->width = width;
    image->height = height;
    image->bitCount = bitCount;
    image->xorRowBytes = xorRow;
    image->andRowBytes = andRow;
    return true;
}

void FreeIconImage(IconImage* image) {
    if (!image) return;
    free(image->rows);
    image->rows = nullptr;
}
