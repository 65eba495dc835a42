// The BMP decoder: Windows and OS/2 bitmap files, uncompressed (1, 4, 8, 16,
// 24 and 32 bits), run-length encoded (RLE8, RLE4) and with bit-field masks
// (an alpha mask of a 56-byte or longer header keeps 32-bit pixels' alpha).
// Rows are delivered from the bottom of the file up, so the picture ends up
// top-down.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "gui/gdi/image_codecs.h"

namespace {

constexpr uint16_t kBmpType = 0x4D42;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kOs2HeaderSize = 12;
constexpr uint32_t kWindowsHeaderSize = 40;
// The first header with an alpha mask (then the V4 and V5 ones, 108 and 124).
constexpr uint32_t kAlphaMaskHeaderSize = 56;
constexpr uint32_t kLargestHeaderRead = 124;

enum Compression : uint32_t { kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };
enum class RowEnd { Row, Bitmap, Broken };

struct BmpDecoder {
    int32_t width;
    int32_t height; // rows, always positive
    bool topDown;   // a negative height in the file: first stored row on top
    int bitsPerPixel;
    uint32_t compression;
    // Channel masks of 16- and 32-bit pixels (red, green, blue, alpha); plain
    // 16-bit files are 5-5-5. Alpha is kept for 32-bit pixels only.
    uint32_t masks[4];
    uint32_t fileRow; // bytes of one stored row of an uncompressed file
    uint8_t* rowBuffer;
};

uint16_t LE16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t LE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool ReadExact(RWStream* s, void* buffer, size_t n) {
    return s->read(s, buffer, 1, n) == n;
}

// 8 bits of the channel under mask, its top bits kept or its value moved up.
uint8_t Channel(uint32_t v, uint32_t mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::bit_width(mask >> shift);
    uint32_t c = (v & mask) >> shift;
    c = bits > 8 ? c >> (bits - 8) : c << (8 - bits);
    return uint8_t(c);
}

bool SupportedDepth(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Each combination that a row decoder can write without passing its row.
bool CompressionFits(uint32_t compression, int bpp) {
    switch (compression) {
        case kPlain:
            return true;
        case kRle8:
            return bpp == 8;
        case kRle4:
            return bpp == 4;
        case kBitFields:
            return bpp == 16 || bpp == 32;
        default:
            return false;
    }
}

// Palette entries come as blue, green, red (and a fourth byte in the Windows
// form); a byte that cannot be read becomes 255. Entries past 256 are not kept.
void ReadPalette(RWStream* s, PaletteEntry* palette, uint32_t count, int entryBytes) {
    count = std::min<uint32_t>(count, IMAGE_PALETTE_SIZE);
    for (uint32_t i = 0; i < count; ++i) {
        int c[4] = {255, 255, 255, 0};
        for (int k = 0; k < entryBytes; ++k) {
            const int v = ORVL_RWgetc(s);
            c[k] = v < 0 ? 255 : v;
        }
        if (palette) palette[i] = PaletteEntry{uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), 0};
    }
}

void ConvertMaskedRow(const BmpDecoder& d, const uint8_t* src, uint8_t* dst) {
    const int bytes = d.bitsPerPixel / 8;
    const int outBytes = d.bitsPerPixel == 32 ? 4 : 3;
    for (int x = 0; x < d.width; ++x, src += bytes, dst += outBytes) {
        const uint32_t v = bytes == 2 ? LE16(src) : LE32(src);
        dst[0] = Channel(v, d.masks[2]);
        dst[1] = Channel(v, d.masks[1]);
        dst[2] = Channel(v, d.masks[0]);
        if (outBytes == 4) dst[3] = Channel(v, d.masks[3]);
    }
}

// Unread bytes of a short row are left zero.
void ReadPlainRow(RWStream* s, const BmpDecoder& d, uint8_t* dst, uint32_t pitch) {
    if (d.bitsPerPixel == 16 || d.compression == kBitFields) {
        const size_t got = s->read(s, d.rowBuffer, 1, d.fileRow);
        memset(d.rowBuffer + got, 0, d.fileRow - got);
        ConvertMaskedRow(d, d.rowBuffer, dst);
        return;
    }
    const size_t got = s->read(s, dst, 1, pitch);
    memset(dst + got, 0, pitch - got);
}

// Writes into the row are cut at its end; a run that passes the end leaves the
// position past the width, which ends the row as broken.
class RleRow {
  public:
    RleRow(uint8_t* row, int width, bool nibbles) : row_(row), width_(width), nibbles_(nibbles) {}
    void Put(int p, int value) {
        if (p < 0 || p >= width_) return;
        if (!nibbles_) {
            row_[p] = uint8_t(value);
            return;
        }
        uint8_t& b = row_[p / 2];
        b = p % 2 ? uint8_t((b & 0xF0) | (value & 0x0F))
                  : uint8_t((b & 0x0F) | (value & 0x0F) << 4);
    }

  private:
    uint8_t* row_;
    int width_;
    bool nibbles_;
};

RowEnd DecodeRleRow(RWStream* s, const BmpDecoder& d, uint8_t* dst) {
    const bool nibbles = d.compression == kRle4;
    RleRow row(dst, d.width, nibbles);
    long p = 0;
    while (p <= d.width) {
        const int count = ORVL_RWgetc(s);
        const int value = ORVL_RWgetc(s);
        if (count < 0 || value < 0) return RowEnd::Broken;
        if (count > 0) {
            for (int i = 0; i < count && p + i < d.width; ++i)
                row.Put(int(p + i), nibbles ? (i % 2 ? value : value >> 4) : value);
            p += count;
            continue;
        }
        if (value == 0) return RowEnd::Row;
        if (value == 1) return RowEnd::Bitmap;
        if (value == 2) {
            const int dx = ORVL_RWgetc(s);
            const int dy = ORVL_RWgetc(s); // read and not used
            if (dx < 0 || dy < 0) return RowEnd::Broken;
            p += dx;
            continue;
        }
        if (!nibbles) {
            for (int i = 0; i < value; ++i) {
                const int b = ORVL_RWgetc(s);
                if (b < 0) return RowEnd::Broken;
                row.Put(int(p + i), b);
            }
            if (value % 2) ORVL_RWgetc(s);
        } else {
            // Literal nibbles come in whole 16-bit words.
            const int words = (value + 3) / 4;
            int i = 0;
            for (int w = 0; w < words * 2; ++w) {
                const int b = ORVL_RWgetc(s);
                if (b < 0) return RowEnd::Broken;
                if (i < value) row.Put(int(p + i++), b >> 4);
                if (i < value) row.Put(int(p + i++), b);
            }
        }
        p += value;
    }
    return RowEnd::Broken;
}

// The rest of the info header by its size; false for a form this decoder
// does not read.
bool ReadInfoHeader(RWStream* s, BmpDecoder* d, uint32_t headerSize, uint32_t* maskBytes) {
    uint8_t h[kLargestHeaderRead] = {};
    if (headerSize == kOs2HeaderSize) {
        if (!ReadExact(s, h, 8)) return false;
        d->width = LE16(h);
        d->height = LE16(h + 2);
        d->bitsPerPixel = LE16(h + 6);
        d->compression = kPlain;
        return true;
    }
    if (headerSize < kWindowsHeaderSize) return false;
    const uint32_t inHeader = std::min(headerSize, kLargestHeaderRead) - 4;
    if (!ReadExact(s, h, inHeader)) return false;
    if (headerSize > kLargestHeaderRead &&
        s->seek(s, long(headerSize - kLargestHeaderRead), SEEK_CUR) < 0)
        return false;
    d->width = int32_t(LE32(h));
    const int32_t height = int32_t(LE32(h + 4));
    d->bitsPerPixel = LE16(h + 10);
    d->compression = LE32(h + 12);
    d->topDown = height < 0;
    // INT32_MIN has no positive counterpart; the size check refuses it below.
    d->height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
    if (d->compression != kBitFields) return true;
    // Masks sit in longer headers, and right after a 40-byte one.
    if (headerSize >= kWindowsHeaderSize + 12) {
        d->masks[0] = LE32(h + 36);
        d->masks[1] = LE32(h + 40);
        d->masks[2] = LE32(h + 44);
        if (headerSize >= kAlphaMaskHeaderSize) d->masks[3] = LE32(h + 48);
        return true;
    }
    uint8_t m[12];
    if (!ReadExact(s, m, sizeof m)) return false;
    d->masks[0] = LE32(m);
    d->masks[1] = LE32(m + 4);
    d->masks[2] = LE32(m + 8);
    *maskBytes = sizeof m;
    return true;
}

} // namespace

void* BmpInit(RWStream* s, MyBitmap* my, PaletteEntry* palette) {
    const long start = s->seek(s, 0, SEEK_CUR);
    uint8_t fh[kFileHeaderSize + 4];
    if (!ReadExact(s, fh, sizeof fh) || LE16(fh) != kBmpType) return nullptr;
    const uint32_t dataOffset = LE32(fh + 10);
    const uint32_t headerSize = LE32(fh + 14);

    BmpDecoder d{};
    d.masks[0] = 0x7C00;
    d.masks[1] = 0x3E0;
    d.masks[2] = 0x1F;
    uint32_t maskBytes = 0;
    if (!ReadInfoHeader(s, &d, headerSize, &maskBytes)) return nullptr;
    if (d.width <= 0 || !SupportedDepth(d.bitsPerPixel)) return nullptr;

    const int depth = d.bitsPerPixel == 16 ? 24 : d.bitsPerPixel;
    const uint32_t pitch = ImagePitch(depth, uint32_t(d.width));
    if (!ImageSizeFits(uint32_t(d.width), uint32_t(d.height), pitch)) return nullptr;
    d.fileRow = ((uint32_t(d.width) * uint32_t(d.bitsPerPixel) + 31) / 32) * 4;

    // The palette fills the room between the headers and the pixels; pixels
    // that start inside the headers mean a broken file.
    const bool os2 = headerSize == kOs2HeaderSize;
    const uint64_t headersEnd = uint64_t(kFileHeaderSize) + headerSize + maskBytes;
    if (dataOffset < headersEnd) return nullptr;
    const uint64_t room = dataOffset - headersEnd;
    ReadPalette(s, palette, uint32_t(std::min<uint64_t>(room / (os2 ? 3 : 4), UINT32_MAX)),
                os2 ? 3 : 4);
    if (start >= 0 && s->seek(s, 0, SEEK_CUR) != long(start + dataOffset))
        s->seek(s, long(start + dataOffset), SEEK_SET);

    auto* decoder = static_cast<BmpDecoder*>(calloc(1, sizeof(BmpDecoder)));
    if (!decoder) return nullptr;
    *decoder = d;
    if (d.bitsPerPixel == 16 || d.compression == kBitFields) {
        decoder->rowBuffer = static_cast<uint8_t*>(calloc(d.fileRow, 1));
        if (!decoder->rowBuffer) {
            free(decoder);
            return nullptr;
        }
    }
    my->flags |= IMAGE_TOP_DOWN | IMAGE_BGR;
    if (d.bitsPerPixel == 32 && d.compression == kBitFields && d.masks[3])
        my->flags |= IMAGE_ALPHA_CHANNEL;
    my->depth = uint8_t(depth);
    my->width = uint32_t(d.width);
    my->height = d.height;
    my->frames = 1;
    my->pitch = pitch;
    return decoder;
}

int BmpLoad(RWStream* s, void* context, MyBitmap* my, ImageRowCallback callback, void* data) {
    auto* d = static_cast<BmpDecoder*>(context);
    if (!d || !my || !my->bits) return IMAGE_ERR_ARGS;
    if (!CompressionFits(d->compression, d->bitsPerPixel)) return IMAGE_ERR_BROKEN;
    const bool scan = my->flags & IMAGE_SCAN_LINES;
    const bool rle = d->compression == kRle8 || d->compression == kRle4;
    if (!rle) my->flags |= d->bitsPerPixel == 32 ? IMAGE_4_BYTE_PIXELS : IMAGE_3_BYTE_PIXELS;
    for (int k = 0; k < d->height; ++k) {
        const int row = d->topDown ? k : d->height - 1 - k;
        uint8_t* dst = scan ? my->bits : my->bits + size_t(row) * my->pitch;
        RowEnd end = RowEnd::Row;
        if (rle) {
            if (scan) memset(dst, 0, my->pitch);
            end = DecodeRleRow(s, *d, dst);
            if (end == RowEnd::Broken) return IMAGE_ERR_BROKEN;
        } else {
            ReadPlainRow(s, *d, dst, my->pitch);
        }
        if (scan && callback) callback(data, my, row);
        if (end == RowEnd::Bitmap) break;
    }
    return 0;
}

void BmpCleanup(void* context) {
    auto* d = static_cast<BmpDecoder*>(context);
    if (!d) return;
    free(d->rowBuffer);
    free(d);
}

int BmpCheck(RWStream* s) {
    uint8_t sig[2];
    return ReadExact(s, sig, 2) && sig[0] == 0x42 && sig[1] == 0x4D;
}
