// Row blitters of palette sources and their choosers. Plain and keyed blits
// write the plan's table entry of every index (the table maps the source
// palette into destination pixels); alpha blits blend the palette colour onto
// the destination.
#include <cstring>

#include "gui/engine/blit_indexed.h"
#include "gui/engine/blitters.h"
#include "gui/engine/pixel_rules.h"

namespace {

// ---- Sources: one index per byte, or one bit per pixel, most significant
// bit first.

struct ByteSource {
    template <typename Visit> static void Rows(BlitJob* job, int db, Visit visit) {
        const uint8_t* src = job->src_pixels;
        uint8_t* dst = job->dst_pixels;
        for (int row = 0; row < job->dst_height; ++row) {
            for (int n = 0; n < job->dst_width; ++n, ++src, dst += db)
                visit(uint32_t(*src), dst);
            src += job->src_skip;
            dst += job->dst_skip;
        }
    }
};

struct BitSource {
    template <typename Visit> static void Rows(BlitJob* job, int db, Visit visit) {
        const int first = BitOffsetOf(job);
        // src_skip counts the row as one byte per pixel, so adding the width
        // back gives the pitch.
        const ptrdiff_t rowStep = ptrdiff_t(job->src_skip) + job->dst_width;
        const uint8_t* rowStart = job->src_pixels;
        uint8_t* dst = job->dst_pixels;
        for (int row = 0; row < job->dst_height; ++row) {
            unsigned byte = 0;
            for (int n = 0; n < job->dst_width; ++n, dst += db) {
                const int column = first + n;
                if (n == 0 || (column & 7) == 0)
                    byte = (rowStart[column >> 3] << (column & 7)) & 0xFF;
                visit(uint32_t(byte >> 7), dst);
                byte = (byte << 1) & 0xFF;
            }
            rowStart += rowStep;
            dst += job->dst_skip;
        }
    }
};

// ---- What is done with an index.

// The table entry of the index: one byte (or the index itself without a
// table), a 16-bit pixel, three bytes of a 4-byte cell, or a 32-bit pixel.
template <int DB> void WriteEntry(uint8_t* dst, const uint8_t* table, uint32_t index) {
    if constexpr (DB == 1) {
        *dst = table ? table[index] : static_cast<uint8_t>(index);
    } else if constexpr (DB == 2) {
        memcpy(dst, table + 2 * index, 2);
    } else {
        memcpy(dst, table + 4 * index, DB);
    }
}

template <typename Source, int DB, bool keyed> void MapEntries(BlitJob* job) {
    const uint8_t* table = job->table;
    const uint32_t key = job->src_format->color_key;
    Source::Rows(job, DB, [&](uint32_t index, uint8_t* dst) {
        if (keyed && index == key) return;
        WriteEntry<DB>(dst, table, index);
    });
}

// The palette colour blended onto the destination with the per-surface alpha;
// the result carries no alpha bits.
template <typename Source, bool keyed> void BlendEntries(BlitJob* job) {
    const PixelFormat* sf = job->src_format;
    const PixelFormat* df = job->dst_format;
    const PaletteEntry* palette = sf->palette->colors;
    const int db = df->bytes_per_pixel;
    const int a = sf->alpha;
    const uint32_t key = sf->color_key;
    Source::Rows(job, db, [&](uint32_t index, uint8_t* dst) {
        if (keyed && index == key) return;
        const PaletteEntry& c = palette[index];
        const engine::Rgba d = engine::TakeApart(engine::ReadPixel(dst, db), df);
        const auto blend = [a](int s, int dv) {
            return static_cast<uint8_t>(dv + (s - dv) * a / 255);
        };
        engine::WritePixel(
            dst, db, engine::PutTogether(df, blend(c.r, d.r), blend(c.g, d.g), blend(c.b, d.b), 0));
    });
}

// ---- The chooser tables: a row per kind, a column per destination (0 for
// fewer than 8 bits per pixel, else bytes per pixel).

constexpr int kColumns = 5;

int DestinationColumn(const Surface* src) {
    const PixelFormat* df = src->map->dst->format;
    if (df->bits_per_pixel < 8 || df->bytes_per_pixel >= kColumns) return 0;
    return df->bytes_per_pixel;
}

constexpr RowBlitter k1bppTable[4][kColumns] = {
    {nullptr, ExpandBitmapTo8, ExpandBitmapTo16, ExpandBitmapTo24, ExpandBitmapTo32},
    {nullptr, ExpandBitmapKeyedTo8, ExpandBitmapKeyedTo16, ExpandBitmapKeyedTo24,
     ExpandBitmapKeyedTo32},
    {nullptr, nullptr, BlendBitmapAlpha, BlendBitmapAlpha, BlendBitmapAlpha},
    {nullptr, nullptr, BlendBitmapAlphaKeyed, BlendBitmapAlphaKeyed, BlendBitmapAlphaKeyed},
};

constexpr RowBlitter k8bppTable[4][kColumns] = {
    {nullptr, MapIndexedTo8, MapIndexedTo16, MapIndexedTo24, MapIndexedTo32},
    {nullptr, MapIndexedKeyedTo8, MapIndexedKeyedTo16, MapIndexedKeyedTo24, MapIndexedKeyedTo32},
    {nullptr, nullptr, BlendIndexedAlpha, BlendIndexedAlpha, BlendIndexedAlpha},
    {nullptr, nullptr, BlendIndexedAlphaKeyed, BlendIndexedAlphaKeyed, BlendIndexedAlphaKeyed},
};

} // namespace

void ExpandBitmapTo8(BlitJob* job) {
    MapEntries<BitSource, 1, false>(job);
}
void ExpandBitmapTo16(BlitJob* job) {
    MapEntries<BitSource, 2, false>(job);
}
void ExpandBitmapTo24(BlitJob* job) {
    MapEntries<BitSource, 3, false>(job);
}
void ExpandBitmapTo32(BlitJob* job) {
    MapEntries<BitSource, 4, false>(job);
}
void ExpandBitmapKeyedTo8(BlitJob* job) {
    MapEntries<BitSource, 1, true>(job);
}
void ExpandBitmapKeyedTo16(BlitJob* job) {
    MapEntries<BitSource, 2, true>(job);
}
void ExpandBitmapKeyedTo24(BlitJob* job) {
    MapEntries<BitSource, 3, true>(job);
}
void ExpandBitmapKeyedTo32(BlitJob* job) {
    MapEntries<BitSource, 4, true>(job);
}
void BlendBitmapAlpha(BlitJob* job) {
    BlendEntries<BitSource, false>(job);
}
void BlendBitmapAlphaKeyed(BlitJob* job) {
    BlendEntries<BitSource, true>(job);
}

void MapIndexedTo8(BlitJob* job) {
    MapEntries<ByteSource, 1, false>(job);
}
void MapIndexedTo16(BlitJob* job) {
    MapEntries<ByteSource, 2, false>(job);
}
void MapIndexedTo24(BlitJob* job) {
    MapEntries<ByteSource, 3, false>(job);
}
void MapIndexedTo32(BlitJob* job) {
    MapEntries<ByteSource, 4, false>(job);
}
void MapIndexedKeyedTo8(BlitJob* job) {
    MapEntries<ByteSource, 1, true>(job);
}
void MapIndexedKeyedTo16(BlitJob* job) {
    MapEntries<ByteSource, 2, true>(job);
}
void MapIndexedKeyedTo24(BlitJob* job) {
    MapEntries<ByteSource, 3, true>(job);
}
void MapIndexedKeyedTo32(BlitJob* job) {
    MapEntries<ByteSource, 4, true>(job);
}
void BlendIndexedAlpha(BlitJob* job) {
    BlendEntries<ByteSource, false>(job);
}
void BlendIndexedAlphaKeyed(BlitJob* job) {
    BlendEntries<ByteSource, true>(job);
}

// Every source below 8 bits per pixel is read as one bit per pixel.
RowBlitter ChooseBlit1bpp(Surface* src, int kind) {
    return k1bppTable[kind & 3][DestinationColumn(src)];
}

RowBlitter ChooseBlit8bpp(Surface* src, int kind) {
    return k8bppTable[kind & 3][DestinationColumn(src)];
}
