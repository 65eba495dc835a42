// Run-length encoding of surfaces: the colour-key and alpha encoders, and
// undoing an encoding. The runs replace the main buffer: blits then skip
// transparent pixels without testing them.
//
// Colour-key runs, row after row: records of (skip, run) counts, bytes for
// pixels of 1 to 3 bytes and little-endian 16-bit words for 4-byte pixels,
// each followed by its run of pixels as stored. Alpha runs: a 24-byte header
// with the destination format, then per row an opaque section, (16-bit
// destinations) padding to a 4-byte boundary and a translucent section. Both
// end with a zero record after the last row that draws anything.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/engine/pixel_rules.h"
#include "gui/engine/rle.h"
#include "gui/engine/rle_runs.h"

namespace {

void ReportOutOfMemory() {
    fputs("Out of memory\n", stderr);
}

// Appends to a block allocated for the worst case; writing past it is
// refused and marks the block as failed rather than overrunning it.
class RunWriter {
  public:
    explicit RunWriter(size_t capacity)
        : buf_(static_cast<uint8_t*>(malloc(capacity ? capacity : 1))), cap_(capacity) {}
    ~RunWriter() { free(buf_); }
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    bool ok() const { return buf_ && !overflow_; }
    size_t pos() const { return pos_; }
    void Rewind(size_t pos) { pos_ = pos; }

    void Byte(uint32_t v) {
        if (Room(1)) buf_[pos_++] = static_cast<uint8_t>(v);
    }
    void Word16(uint32_t v) {
        Byte(v);
        Byte(v >> 8);
    }
    void Word32(uint32_t v) {
        Word16(v);
        Word16(v >> 16);
    }
    void Count(uint32_t v, int countBytes) {
        if (countBytes == 1)
            Byte(v);
        else
            Word16(v);
    }
    void Bytes(const uint8_t* p, size_t n) {
        if (Room(n)) {
            memcpy(buf_ + pos_, p, n);
            pos_ += n;
        }
    }

    // The block shrunk to what was written; the writer lets go of it.
    uint8_t* Release() {
        uint8_t* out = buf_;
        if (void* smaller = realloc(buf_, pos_ ? pos_ : 1)) out = static_cast<uint8_t*>(smaller);
        buf_ = nullptr;
        return out;
    }

  private:
    bool Room(size_t n) {
        if (!buf_ || overflow_ || cap_ - pos_ < n) {
            overflow_ = true;
            return false;
        }
        return true;
    }

    uint8_t* buf_;
    size_t cap_;
    size_t pos_ = 0;
    bool overflow_ = false;
};

// One section of a row: repeatedly count the pixels outside the section
// (skip), then the pixels in it (run), and write records of at most maxCount
// each; a skip longer than that goes out as records of run 0 first. A row that
// ends outside the section ends with a record of run 0.
template <typename InSection, typename EmitPixel>
void EncodeRow(RunWriter& out, int width, uint32_t maxCount, int countBytes, InSection in,
               EmitPixel emit) {
    int x = 0;
    while (x < width) {
        uint32_t skip = 0, run = 0;
        while (x + int(skip) < width && !in(x + int(skip)))
            ++skip;
        x += int(skip);
        while (x + int(run) < width && in(x + int(run)))
            ++run;
        for (; skip > maxCount; skip -= maxCount) {
            out.Count(maxCount, countBytes);
            out.Count(0, countBytes);
        }
        do {
            const uint32_t n = run < maxCount ? run : maxCount;
            out.Count(skip, countBytes);
            out.Count(n, countBytes);
            for (uint32_t i = 0; i < n; ++i)
                emit(x + int(i));
            x += int(n);
            run -= n;
            skip = 0;
        } while (run > 0);
    }
}

bool AddSize(uint64_t& total, uint64_t a, uint64_t b) {
    // total = a x b + total, refusing what no allocation can hold
    if (b && a > (uint64_t(PTRDIFF_MAX) - total) / b) return false;
    total += a * b;
    return true;
}

// Stores the runs in the slot and lets go of the pixels the surface owns.
void InstallRuns(Surface* s, uint8_t* runs) {
    s->map->row_slot->aux = runs;
    if (!(s->flags & (SURFACE_PREALLOC | SURFACE_HW))) {
        free(s->pixels);
        s->pixels = nullptr;
    }
}

uint8_t* RowOf(const Surface* s, int y) {
    return s->pixels + s->offset + ptrdiff_t(y) * s->pitch;
}

// ---- Alpha runs.

enum class AlphaTarget { None, Rgb565, Rgb555, Rgb32 };

AlphaTarget TargetOf(const PixelFormat* df) {
    const uint32_t all = df->r_mask | df->g_mask | df->b_mask;
    const auto has = [df](uint32_t m) {
        return df->r_mask == m || df->g_mask == m || df->b_mask == m;
    };
    if (df->bytes_per_pixel == 2 && all == 0xFFFF && has(0x7E0)) return AlphaTarget::Rgb565;
    if (df->bytes_per_pixel == 2 && all == 0x7FFF && has(0x3E0)) return AlphaTarget::Rgb555;
    if (df->bytes_per_pixel == 4 && all == 0xFFFFFF) return AlphaTarget::Rgb32;
    return AlphaTarget::None;
}

void WriteAlphaHeader(RunWriter& out, const PixelFormat* df) {
    for (uint32_t v : {uint32_t(df->bytes_per_pixel), uint32_t(df->r_loss), uint32_t(df->g_loss),
                       uint32_t(df->b_loss), uint32_t(df->r_shift), uint32_t(df->g_shift),
                       uint32_t(df->b_shift), uint32_t(df->a_shift)})
        out.Byte(v);
    for (uint32_t m : {df->r_mask, df->g_mask, df->b_mask, df->a_mask})
        out.Word32(m);
}

// The format a run header describes, enough to take stored pixels apart.
PixelFormat HeaderFormat(const uint8_t* h) {
    PixelFormat f{};
    f.bytes_per_pixel = h[0];
    f.r_loss = h[1];
    f.g_loss = h[2];
    f.b_loss = h[3];
    f.r_shift = h[4];
    f.g_shift = h[5];
    f.b_shift = h[6];
    f.a_shift = h[7];
    f.r_mask = engine::ReadLE32(h + 8);
    f.g_mask = engine::ReadLE32(h + 12);
    f.b_mask = engine::ReadLE32(h + 16);
    f.a_mask = engine::ReadLE32(h + 20);
    return f;
}

} // namespace

int EncodeKeyedRLE(Surface* surface) {
    const PixelFormat* f = surface->format;
    const int B = f->bytes_per_pixel;
    const int w = surface->width, h = surface->height;
    if (!surface->pixels || !surface->map || B < 1 || B > 4 || w <= 0 || h <= 0) return -1;
    const int countBytes = B == 4 ? 2 : 1;
    const uint32_t maxCount = B == 4 ? 65535 : 255;

    uint64_t size = 0;
    bool fits;
    if (B == 1)
        fits = AddSize(size, uint64_t(h), 3 * (uint64_t(w) / 2 + 1)) && AddSize(size, 2, 1);
    else if (B == 4)
        fits = AddSize(size, uint64_t(h), 4 * (uint64_t(w) / 65535 + 1) + 4 * uint64_t(w)) &&
               AddSize(size, 4, 1);
    else
        fits = AddSize(size, uint64_t(h), 2 * (uint64_t(w) / 255 + 1) + uint64_t(w) * B) &&
               AddSize(size, 2, 1);
    RunWriter out(fits ? size_t(size) : 0);
    if (!fits || !out.ok()) {
        ReportOutOfMemory();
        return -1;
    }

    const uint32_t keyMask = ~f->a_mask;
    const uint32_t keyValue = f->color_key & keyMask;
    size_t lastDrawn = 0; // the end of the last row with an opaque pixel
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = RowOf(surface, y);
        bool drawn = false;
        const auto opaque = [&](int x) {
            const uint8_t* p = row + ptrdiff_t(x) * B;
            const uint32_t v = B == 1 ? *p : engine::ReadPixel(p, B);
            return (v & keyMask) != keyValue;
        };
        EncodeRow(out, w, maxCount, countBytes, opaque, [&](int x) {
            out.Bytes(row + ptrdiff_t(x) * B, size_t(B));
            drawn = true;
        });
        if (drawn) lastDrawn = out.pos();
    }
    // Wholly transparent rows at the bottom are not stored.
    out.Rewind(lastDrawn);
    out.Count(0, countBytes);
    out.Count(0, countBytes);
    if (!out.ok()) return -1;
    InstallRuns(surface, out.Release());
    return 0;
}

int EncodeAlphaRLE(Surface* surface) {
    const BlitPlan* plan = surface->map;
    const PixelFormat* sf = surface->format;
    if (!plan || !plan->dst || sf->bits_per_pixel != 32 || !sf->a_mask) return -1;
    const PixelFormat* df = plan->dst->format;
    const AlphaTarget target = TargetOf(df);
    const int w = surface->width, h = surface->height;
    if (target == AlphaTarget::None || !surface->pixels || w <= 0 || h <= 0) return -1;
    const bool to16 = target != AlphaTarget::Rgb32;

    uint64_t size = engine::kAlphaRLEHeaderBytes;
    const bool fits =
        to16 ? AddSize(size, uint64_t(h), 2 + 6 * (uint64_t(w) + 1)) && AddSize(size, 2, 1)
             : AddSize(size, uint64_t(h), 8 * (uint64_t(w) + 1)) && AddSize(size, 4, 1);
    RunWriter out(fits ? size_t(size) : 0);
    if (!fits || !out.ok()) {
        ReportOutOfMemory();
        return -1;
    }
    WriteAlphaHeader(out, df);

    // Colour in the destination format, without alpha.
    const auto colour = [sf, df](uint32_t s) {
        const engine::Rgba c = engine::TakeApart(s, sf);
        return engine::PutTogether(df, c.r, c.g, c.b, 0);
    };
    const int opaqueCount = to16 ? 1 : 2; // header counts: bytes, or 16-bit words
    size_t lastDrawn = out.pos();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = RowOf(surface, y);
        const auto pixel = [row](int x) { return engine::ReadPixel(row + ptrdiff_t(x) * 4, 4); };
        const auto alphaAt = [&](int x) { return engine::WidenAlpha(pixel(x), sf); };
        bool drawn = false;

        EncodeRow(
            out, w, 255, opaqueCount, [&](int x) { return alphaAt(x) == 255; },
            [&](int x) {
                const uint32_t p = colour(pixel(x));
                if (to16)
                    out.Word16(p);
                else
                    out.Word32(p | 0xFF000000u);
                drawn = true;
            });
        if (to16 && out.pos() % 4 == 2) out.Word16(0);
        EncodeRow(
            out, w, 65535, 2,
            [&](int x) {
                const uint32_t a = alphaAt(x);
                return a != 0 && a != 255;
            },
            [&](int x) {
                const uint32_t a = alphaAt(x);
                const uint32_t p = colour(pixel(x));
                if (target == AlphaTarget::Rgb565)
                    out.Word32((p & 0x7E0) << 16 | (p & 0xF81F) | ((a << 2) & 0x7E0));
                else if (target == AlphaTarget::Rgb555)
                    out.Word32((p & 0x3E0) << 16 | (p & 0xFC1F) | ((a << 2) & 0x3E0));
                else
                    out.Word32(p | a << 24);
                drawn = true;
            });
        if (drawn) lastDrawn = out.pos();
    }
    out.Rewind(lastDrawn);
    out.Count(0, opaqueCount);
    out.Count(0, opaqueCount);
    if (!out.ok()) return -1;
    InstallRuns(surface, out.Release());
    return 0;
}

int DecodeAlphaRLE(Surface* surface) {
    const uint8_t* runs = static_cast<const uint8_t*>(surface->map->row_slot->aux);
    const PixelFormat* sf = surface->format;
    auto* pixels = static_cast<uint8_t*>(calloc(size_t(surface->height) * surface->pitch, 1));
    if (!pixels) {
        ReportOutOfMemory();
        return -1;
    }
    const PixelFormat hf = HeaderFormat(runs);
    const bool from16 = hf.bytes_per_pixel == 2;
    const int opaqueCount = from16 ? 1 : 2;
    const int opaqueBytes = from16 ? 2 : 4;
    const uint8_t opaqueAlpha = sf->a_mask ? 255 : 0;
    const int w = surface->width;
    const auto store = [sf, &hf](uint8_t* at, uint32_t stored, uint8_t a) {
        const engine::Rgba c = engine::TakeApart(stored, &hf);
        engine::WritePixel(at, 4, engine::PutTogether(sf, c.r, c.g, c.b, a));
    };
    const uint8_t* p = runs + engine::kAlphaRLEHeaderBytes;
    for (int y = 0; y < surface->height; ++y) {
        if (engine::AtEndRecord(p, opaqueCount)) break;
        uint8_t* row = pixels + ptrdiff_t(y) * surface->pitch;
        p = engine::WalkRow(
            p, opaqueCount, opaqueBytes, w, 0, w, [&](int column, const uint8_t* px, int count) {
                for (int i = 0; i < count; ++i) {
                    const uint32_t v =
                        from16 ? engine::ReadLE16(px + 2 * i) : engine::ReadLE32(px + 4 * i);
                    store(row + 4 * (column + i), v, from16 ? opaqueAlpha : uint8_t(v >> 24));
                }
            });
        if (from16 && (p - runs) % 4 == 2) p += 2;
        p = engine::WalkRow(p, 2, 4, w, 0, w, [&](int column, const uint8_t* px, int count) {
            for (int i = 0; i < count; ++i) {
                const uint32_t v = engine::ReadLE32(px + 4 * i);
                if (from16)
                    store(row + 4 * (column + i), (v & ~0x3E0u) | v >> 16,
                          uint8_t((v & 0x3E0) >> 2));
                else
                    store(row + 4 * (column + i), v, uint8_t(v >> 24));
            }
        });
    }
    surface->pixels = pixels;
    return 0;
}

int SetSurfaceRLE(Surface* surface) {
    if (surface->flags & SURFACE_RLE) {
        ClearSurfaceRLE(surface, 1);
        if (surface->flags & SURFACE_RLE) return -1; // could not be undone
    }
    if (surface->format->bits_per_pixel < 8 || !surface->map) return -1;
    // A surface that is blitted onto itself needs its pixels as the target.
    if (surface->map->dst == surface) return -1;
    int result = -1;
    if (surface->flags & SURFACE_COLOR_KEY)
        result = EncodeKeyedRLE(surface);
    else if ((surface->flags & SURFACE_ALPHA) && surface->format->a_mask)
        result = EncodeAlphaRLE(surface);
    if (result == 0) surface->flags |= SURFACE_RLE;
    return result;
}

void ClearSurfaceRLE(Surface* surface, int recreate) {
    if (!(surface->flags & SURFACE_RLE)) return;
    RowBlitterSlot* slot = surface->map ? surface->map->row_slot : nullptr;
    void* runs = slot ? slot->aux : nullptr;
    if (recreate && runs && !(surface->flags & (SURFACE_PREALLOC | SURFACE_HW))) {
        if (surface->flags & SURFACE_COLOR_KEY) {
            const PixelFormat* f = surface->format;
            const int B = f->bytes_per_pixel;
            auto* pixels =
                static_cast<uint8_t*>(calloc(size_t(surface->height) * surface->pitch, 1));
            if (!pixels) {
                ReportOutOfMemory();
                return; // still encoded: the runs are all there is of the picture
            }
            // Every pixel of the buffer holds the key (not only those inside
            // the clip rectangle), then the runs are copied over it.
            for (int y = 0; y < surface->height; ++y) {
                uint8_t* row = pixels + ptrdiff_t(y) * surface->pitch;
                for (int x = 0; x < surface->width; ++x) {
                    if (B == 1)
                        row[x] = static_cast<uint8_t>(f->color_key);
                    else
                        engine::WritePixel(row + ptrdiff_t(x) * B, B, f->color_key);
                }
            }
            const SurfaceRect whole{0, 0, surface->width, surface->height};
            engine::DrawKeyedRuns(static_cast<const uint8_t*>(runs), f, surface->width, whole,
                                  pixels, surface->pitch, 255);
            surface->pixels = pixels;
        } else if (DecodeAlphaRLE(surface) != 0) {
            return;
        }
    }
    surface->flags &= ~uint32_t(SURFACE_RLE);
    free(runs);
    if (slot) slot->aux = nullptr;
}
