// The GIF decoder: the first image of a GIF87a or GIF89a file as 8-bit
// palette indexes, with the transparent index of a graphic control
// extension. The LZW tables, the output stack and the bit reader live in the
// decoder context, so decodes on different threads never share state; the
// context is one plain allocation, which the registry releases with free().
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gui/gdi/image_codecs.h"

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits; // 4096 codes
constexpr int kStackSize = 2 * kTableSize;
constexpr int kMaxBlock = 255;
constexpr int kColors = 256;

constexpr int kTrailer = 0x3B;
constexpr int kExtension = 0x21;
constexpr int kImageDescriptor = 0x2C;
constexpr int kGraphicControlLabel = 0xF9;

// Bytes not yet read as code bits, followed by the latest data block. A code
// never spans more than 13 bits, so at most three bytes are carried over.
struct BitReader {
    uint8_t buffer[4 + kMaxBlock];
    int currentBit;
    int lastBit;
    int lastByte;
    bool done;
};

struct LzwState {
    uint16_t prefix[kTableSize];
    uint16_t suffix[kTableSize];
    uint16_t stack[kStackSize];
    int stackTop;
    int inputCodeSize;
    int codeSize;
    int clearCode;
    int endCode;
    int nextCode;
    int codeLimit;
    int firstCode;
    int oldCode;
    bool freshStart;
    BitReader bits;
};

struct GifDecoder {
    uint32_t screenWidth;
    uint32_t screenHeight;
    uint8_t colorMap[3][kColors]; // red, green and blue planes
    int globalCount;
    int colorResolution;
    int background;
    int aspectRatio;
    // Graphic control values; -1 where the file gave none.
    int transparent;
    int delay;
    int inputFlag;
    int disposal;
    bool endOfBlocks; // the last data block read had length 0
    bool useGlobalMap;
    int localCount;
    uint32_t width;
    uint32_t height;
    bool interlaced;
    LzwState lzw;
};

uint16_t LE16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool ReadExact(RWStream* s, void* buffer, size_t n) {
    return s->read(s, buffer, 1, n) == n;
}

bool HasGifSignature(RWStream* s) {
    uint8_t head[6];
    if (!ReadExact(s, head, sizeof head)) return false;
    return memcmp(head, "GIF", 3) == 0 &&
           (memcmp(head + 3, "87a", 3) == 0 || memcmp(head + 3, "89a", 3) == 0);
}

// A length byte and that many bytes; the length, or -1 when the block cannot
// be read whole.
int ReadDataBlock(GifDecoder* d, RWStream* s, uint8_t* buffer) {
    const int count = ORVL_RWgetc(s);
    if (count < 0) return -1;
    d->endOfBlocks = count == 0;
    if (count > 0 && !ReadExact(s, buffer, size_t(count))) return -1;
    return count;
}

// Reads blocks up to the zero-length one; false on a read failure.
bool SkipDataBlocks(GifDecoder* d, RWStream* s) {
    uint8_t block[kMaxBlock];
    for (;;) {
        const int count = ReadDataBlock(d, s, block);
        if (count < 0) return false;
        if (count == 0) return true;
    }
}

bool ReadColorMap(RWStream* s, GifDecoder* d, int count) {
    uint8_t rgb[3 * kColors];
    if (!ReadExact(s, rgb, size_t(count) * 3)) return false;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            d->colorMap[c][i] = rgb[3 * i + c];
    return true;
}

void ReadGraphicControl(GifDecoder* d, const uint8_t* block) {
    d->disposal = (block[0] >> 2) & 7;
    d->inputFlag = (block[0] >> 1) & 1;
    d->delay = LE16(block + 1);
    if (block[0] & 1) d->transparent = block[3];
}

// The image descriptor after its introducer; false when it is cut short, its
// size is out of range or its colour table cannot be read.
bool ReadImageDescriptor(RWStream* s, GifDecoder* d) {
    uint8_t desc[9];
    if (!ReadExact(s, desc, sizeof desc)) return false;
    d->width = LE16(desc + 4);
    d->height = LE16(desc + 6);
    const uint8_t flags = desc[8];
    if (!ImageSizeFits(d->width, d->height, ImagePitch(8, d->width))) return false;
    d->useGlobalMap = !(flags & 0x80);
    d->localCount = 1 << ((flags & 7) + 1);
    d->interlaced = flags & 0x40;
    if (!d->useGlobalMap) {
        memset(d->colorMap, 0, sizeof d->colorMap);
        if (!ReadColorMap(s, d, d->localCount)) return false;
    } else {
        d->localCount = d->globalCount;
    }
    return true;
}

// ---- LZW decoding ----------------------------------------------------------

void ResetTables(LzwState& z) {
    z.codeSize = z.inputCodeSize + 1;
    z.codeLimit = 2 * z.clearCode;
    z.nextCode = z.clearCode + 2;
    memset(z.prefix, 0, sizeof z.prefix);
    memset(z.suffix, 0, sizeof z.suffix);
    for (int i = 0; i < z.clearCode && i < kTableSize; ++i)
        z.suffix[i] = uint16_t(i);
}

// False for a code size the tables cannot hold.
bool StartLzw(GifDecoder* d, int inputCodeSize) {
    if (inputCodeSize > kMaxCodeBits) return false;
    LzwState& z = d->lzw;
    z.inputCodeSize = inputCodeSize;
    z.clearCode = 1 << inputCodeSize;
    z.endCode = z.clearCode + 1;
    ResetTables(z);
    z.bits = BitReader{};
    z.stackTop = 0;
    z.freshStart = true;
    return true;
}

// The next code of n bits, least significant bit first; -1 when the data
// ends, when its blocks run out before the code is whole, or when a block
// cannot be read.
int ReadCode(GifDecoder* d, RWStream* s, int n) {
    BitReader& b = d->lzw.bits;
    while (b.currentBit + n > b.lastBit) {
        if (b.done) return -1;
        const int first = b.currentBit / 8;
        const int keep = b.lastByte - first;
        memmove(b.buffer, b.buffer + first, size_t(keep));
        const int count = ReadDataBlock(d, s, b.buffer + keep);
        if (count <= 0) {
            b.done = true;
            if (count < 0) return -1;
        }
        b.currentBit -= first * 8;
        b.lastByte = keep + std::max(count, 0);
        b.lastBit = b.lastByte * 8;
    }
    int code = 0;
    for (int i = 0; i < n; ++i) {
        const int bit = b.currentBit + i;
        code |= ((b.buffer[bit / 8] >> (bit % 8)) & 1) << i;
    }
    b.currentBit += n;
    return code;
}

bool Push(LzwState& z, int value) {
    if (z.stackTop >= kStackSize) return false;
    z.stack[z.stackTop++] = uint16_t(value);
    return true;
}

// The next pixel index, or a negative value when the image data ends (its
// end code, the end of the data, or a corrupt code).
int ReadLzwByte(GifDecoder* d, RWStream* s) {
    LzwState& z = d->lzw;
    if (z.freshStart) {
        z.freshStart = false;
        int code;
        do {
            code = ReadCode(d, s, z.codeSize);
        } while (code == z.clearCode);
        z.firstCode = z.oldCode = code;
        return code;
    }
    if (z.stackTop > 0) return z.stack[--z.stackTop];

    int code = ReadCode(d, s, z.codeSize);
    if (code < 0) return -1;
    if (code == z.clearCode) {
        ResetTables(z);
        code = ReadCode(d, s, z.codeSize);
        z.firstCode = z.oldCode = code;
        return code;
    }
    if (code == z.endCode) {
        if (!d->endOfBlocks) SkipDataBlocks(d, s);
        return -1;
    }
    const int incoming = code;
    if (code >= z.nextCode) {
        if (!Push(z, z.firstCode)) return -1;
        code = z.oldCode;
    }
    while (code >= z.clearCode) {
        // A code outside the tables or one that is its own prefix would loop.
        if (code >= kTableSize || z.prefix[code] == code || !Push(z, z.suffix[code])) return -1;
        code = z.prefix[code];
    }
    z.firstCode = z.suffix[code];
    if (!Push(z, z.firstCode)) return -1;
    if (z.nextCode < kTableSize) {
        z.prefix[z.nextCode] = uint16_t(z.oldCode);
        z.suffix[z.nextCode] = uint16_t(z.firstCode);
        ++z.nextCode;
        if (z.nextCode >= z.codeLimit && z.codeLimit < kTableSize) {
            z.codeLimit *= 2;
            ++z.codeSize;
        }
    }
    z.oldCode = incoming;
    return z.stack[--z.stackTop];
}

// The row after `row`: in order, or in the four passes of an interlaced
// image (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd
// from 1). False after the last row.
bool NextRow(bool interlaced, uint32_t height, uint32_t* row, int* pass) {
    if (!interlaced) return ++*row < height;
    static constexpr uint32_t kStart[4] = {0, 4, 2, 1};
    static constexpr uint32_t kStep[4] = {8, 8, 4, 2};
    *row += kStep[*pass];
    while (*row >= height) {
        if (++*pass >= 4) return false;
        *row = kStart[*pass];
    }
    return true;
}

struct DecoderFree {
    void operator()(GifDecoder* d) const { free(d); }
};

// The header up to the first image descriptor; null when it is not a GIF or
// cannot be read. my and palette are only written on success.
GifDecoder* StartGif(RWStream* s, MyBitmap* my, PaletteEntry* palette) {
    if (!HasGifSignature(s)) return nullptr;
    uint8_t screen[7];
    if (!ReadExact(s, screen, sizeof screen)) return nullptr;
    std::unique_ptr<GifDecoder, DecoderFree> d(
        static_cast<GifDecoder*>(calloc(1, sizeof(GifDecoder))));
    if (!d) return nullptr;
    d->transparent = d->delay = d->inputFlag = -1;
    d->screenWidth = LE16(screen);
    d->screenHeight = LE16(screen + 2);
    const uint8_t flags = screen[4];
    d->globalCount = 2 << (flags & 7);
    d->colorResolution = ((flags >> 4) & 7) * 2 + 1;
    d->background = screen[5];
    d->aspectRatio = screen[6];
    if ((flags & 0x80) && !ReadColorMap(s, d.get(), d->globalCount)) return nullptr;

    for (;;) {
        const int c = ORVL_RWgetc(s);
        if (c < 0 || c == kTrailer) return nullptr;
        if (c == kImageDescriptor) {
            if (!ReadImageDescriptor(s, d.get())) return nullptr;
            break;
        }
        if (c != kExtension) continue;
        const int label = ORVL_RWgetc(s);
        if (label < 0) return nullptr;
        if (label == kGraphicControlLabel) {
            uint8_t block[kMaxBlock] = {};
            if (ReadDataBlock(d.get(), s, block) < 0) return nullptr;
            ReadGraphicControl(d.get(), block);
        } else if (!SkipDataBlocks(d.get(), s)) {
            // Comments and every other extension are skipped block by block,
            // so their contents are never taken for introducers.
            return nullptr;
        }
    }

    if (palette) {
        // A local table larger than the global count keeps all its colours.
        const int count = std::min(std::max(d->globalCount, d->localCount), kColors);
        for (int i = 0; i < count; ++i)
            palette[i] = PaletteEntry{d->colorMap[0][i], d->colorMap[1][i], d->colorMap[2][i], 0};
    }
    my->width = d->width;
    my->height = int32_t(d->height);
    my->frames = 1;
    my->depth = 8;
    my->pitch = ImagePitch(8, d->width);
    my->flags |= IMAGE_TOP_DOWN;
    if (d->transparent >= 0) {
        my->flags |= IMAGE_TRANSPARENT;
        my->transparent = uint32_t(d->transparent);
    }
    return d.release();
}

} // namespace

void* GifInit(RWStream* s, MyBitmap* my, PaletteEntry* palette) {
    if (!s || !my) return nullptr;
    // Data that is refused is left where it was, for another decoder to try.
    const long start = s->seek(s, 0, SEEK_CUR);
    GifDecoder* d = StartGif(s, my, palette);
    if (!d && start >= 0) s->seek(s, start, SEEK_SET);
    return d;
}

int GifLoad(RWStream* s, void* context, MyBitmap* my, ImageRowCallback callback, void* data) {
    auto* d = static_cast<GifDecoder*>(context);
    if (!s || !d || !my || !my->bits) return IMAGE_ERR_GIF_START;
    // The pixels were sized from this header; anything else is not ours.
    if (my->width != d->width || my->height != int32_t(d->height) || my->pitch < d->width)
        return IMAGE_ERR_GIF_START;
    const int codeSize = ORVL_RWgetc(s);
    if (codeSize < 0 || !StartLzw(d, codeSize)) return IMAGE_ERR_GIF_START;

    const bool scanLines = my->flags & IMAGE_SCAN_LINES;
    uint32_t x = 0, row = 0;
    int pass = 0;
    for (;;) {
        const int v = ReadLzwByte(d, s);
        if (v < 0) break;
        uint8_t* line = scanLines ? my->bits : my->bits + size_t(row) * my->pitch;
        line[x] = uint8_t(v);
        if (++x < d->width) continue;
        x = 0;
        if (callback) callback(data, my, int(row));
        if (!NextRow(d->interlaced, d->height, &row, &pass)) break;
    }
    return 0;
}

void GifCleanup(void* context) {
    free(context);
}

int GifCheck(RWStream* s) {
    return s && HasGifSignature(s) ? 1 : 0;
}
