// One glyph through a DC: its box and pen movement, the opaque background,
// the bold, italic, grey, smoothing, outline and mirror effects expanded into
// the glyph buffer in the DC's pixel format, and the buffer put through the
// DC's clip region. Runs under TextLock: the buffers are shared.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/bitmap_internal.h"
#include "gui/gdi/glyph.h"
#include "ov/rect.h"
#include "ov/video.h"

namespace {

// A buffer that only grows, in steps of 32 bytes; its contents are not kept.
struct GrowBuffer {
    uint8_t* data = nullptr;
    size_t capacity = 0;

    bool Reserve(size_t bytes) {
        if (data && bytes <= capacity) return true;
        const size_t wanted = std::max<size_t>((bytes + 31) & ~size_t{31}, 32);
        auto* grown = static_cast<uint8_t*>(malloc(wanted));
        if (!grown) return false;
        free(data);
        data = grown;
        capacity = wanted;
        return true;
    }
    void Release() {
        free(data);
        data = nullptr;
        capacity = 0;
    }
};

GrowBuffer g_glyphBuffer;  // the glyph in the DC's pixel format
GrowBuffer g_filterBuffer; // 1-bit glyphs as one byte per pixel; row buffer of the mirrors

// Glyphs larger than this are not drawn (a corrupt font or an absurd size).
constexpr int kMaxGlyphSide = 4096;

enum class Expansion { Grey, Smooth, Outline, Mono };

// The glyph as the device font gave it, with the effects it gets.
struct Glyph {
    const uint8_t* bits = nullptr;
    int pitch = 0; // grey rows
    int scale = 1;
    int width = 0; // box from the device font
    int height = 0;
    int bold = 0;   // extra column
    int italic = 0; // extra columns
    int Columns() const { return width + bold + italic; }
    // Shift of the output row `row` (0 at the top) of a slanted glyph; kept
    // inside the extra columns, which an even height would pass by one.
    int Slant(int row) const { return italic ? std::min((height - row) / 2, italic) : 0; }
};

void WritePixel(const Bitmap& b, int x, int y, uint32_t value) {
    uint8_t* at = b.bits + size_t(y) * b.pitch + size_t(x) * b.bytes_per_pixel;
    // Every glyph pixel passes here: 32-bit pixels are one little-endian store.
    if (std::endian::native == std::endian::little && b.bytes_per_pixel == 4) {
        memcpy(at, &value, 4);
        return;
    }
    WritePixelBytes(at, b.bytes_per_pixel, value);
}

void FillRow(const Bitmap& b, int y, uint32_t value) {
    for (uint32_t x = 0; x < b.width; ++x)
        WritePixel(b, int(x), y, value);
}

// 1-bit rows (most significant bit first) into a byte mask whose glyph area
// starts at (off, off): every set source pixel covers scale columns, one more
// with bold, shifted by the row's slant.
void ExpandMonoMask(const Glyph& g, uint8_t* mask, int maskWidth, int off) {
    const int s = g.scale;
    const int sw = g.width / s, sh = g.height / s;
    const int rowBytes = (sw + 7) / 8;
    const int limit = g.Columns();
    for (int sr = 0; sr < sh; ++sr) {
        const uint8_t* src = g.bits + size_t(sr) * rowBytes;
        const int shift = g.Slant(sr * s);
        for (int k = 0; k < s; ++k) {
            uint8_t* row = mask + size_t(sr * s + k + off) * maskWidth + off;
            for (int sx = 0; sx < sw; ++sx) {
                if (!(src[sx >> 3] & (0x80 >> (sx & 7)))) continue;
                const int x0 = shift + sx * s;
                const int x1 = std::min(x0 + s + g.bold, limit);
                for (int x = x0; x < x1; ++x)
                    row[x] = 1;
            }
        }
    }
}

// Grey levels through the colour ramp: level v gives entry 16 for 255, else
// v / 16. Each source pixel also lands one column further right, which only
// shows after a row's last pixel (the bold column).
void ExpandGrey(const Glyph& g, const Bitmap& b, const uint32_t* ramp) {
    for (uint32_t y = 0; y < b.height; ++y)
        FillRow(b, int(y), ramp[0]);
    const int s = g.scale;
    const int sw = g.width / s, sh = g.height / s;
    const int limit = int(b.width);
    for (int sr = 0; sr < sh; ++sr) {
        const uint8_t* src = g.bits + size_t(sr) * g.pitch;
        const int shift = g.Slant(sr * s);
        for (int k = 0; k < s; ++k) {
            const int y = sr * s + k;
            for (int sx = 0; sx < sw; ++sx) {
                const uint8_t v = src[sx];
                const uint32_t pixel = ramp[v == 255 ? 16 : v / 16];
                const int x0 = shift + sx * s;
                const int x1 = std::min(x0 + s + 1, limit);
                for (int x = x0; x < x1; ++x)
                    WritePixel(b, x, y, pixel);
            }
        }
    }
}

int MaskAt(const uint8_t* mask, int w, int h, int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h ? mask[size_t(y) * w + x] : 0;
}

// Smoothed 1-bit glyph: a set pixel is full text colour, a clear one takes 3
// for each set side neighbour and 1 for each set corner neighbour (at most 16).
void MapSmoothed(const Bitmap& b, const uint8_t* mask, const uint32_t* alphaRamp) {
    const int w = int(b.width), h = int(b.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int level = 16;
            if (!MaskAt(mask, w, h, x, y)) {
                level = 3 * (MaskAt(mask, w, h, x - 1, y) + MaskAt(mask, w, h, x + 1, y) +
                             MaskAt(mask, w, h, x, y - 1) + MaskAt(mask, w, h, x, y + 1)) +
                        MaskAt(mask, w, h, x - 1, y - 1) + MaskAt(mask, w, h, x + 1, y - 1) +
                        MaskAt(mask, w, h, x - 1, y + 1) + MaskAt(mask, w, h, x + 1, y + 1);
            }
            WritePixel(b, x, y, alphaRamp[level]);
        }
    }
}

// Outlined 1-bit glyph: text colour inside, a one-pixel halo of background
// colour on the sides, the filter pixel (the key) everywhere else.
void MapOutlined(const Bitmap& b, const uint8_t* mask, uint32_t text, uint32_t back,
                 uint32_t filter) {
    const int w = int(b.width), h = int(b.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t pixel = filter;
            if (MaskAt(mask, w, h, x, y))
                pixel = text;
            else if (MaskAt(mask, w, h, x - 1, y) || MaskAt(mask, w, h, x + 1, y) ||
                     MaskAt(mask, w, h, x, y - 1) || MaskAt(mask, w, h, x, y + 1))
                pixel = back;
            WritePixel(b, x, y, pixel);
        }
    }
}

void MapMono(const Bitmap& b, const uint8_t* mask, uint32_t set, uint32_t clear) {
    const int w = int(b.width);
    for (uint32_t y = 0; y < b.height; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(b, x, int(y), mask[size_t(y) * w + x] ? set : clear);
}

bool Empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Rectangle covering both; an empty one adds nothing.
RECT Cover(const RECT& a, const RECT& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    RECT r;
    GetBoundRect(&r, &a, &b);
    return r;
}

void Offset(RECT* r, int dx, int dy) {
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

// Builds the glyph buffer for the glyph over box (outline glyphs: the box
// already grown by one pixel on every side); false when nothing can be drawn.
bool BuildGlyphBitmap(DeviceContext* dc, const Glyph& g, Expansion kind, const RECT& box,
                      Bitmap* b) {
    const PixelFormat* format = dc->surface->format;
    // The expansion writes whole bytes per pixel.
    if (format->bits_per_pixel < 8) return false;
    const int w = RectWidth(&box), h = RectHeight(&box);
    const int bpp = format->bytes_per_pixel;
    // Two spare columns and three spare rows, as the outline may need them.
    const size_t pitch = (size_t(w + 2) * bpp + 3) & ~size_t{3};
    // The filter buffer holds the 1-bit mask, and a row for the mirrors.
    const size_t maskBytes = kind == Expansion::Grey ? 0 : size_t(w) * h;
    if (!g_glyphBuffer.Reserve(size_t(h + 3) * pitch) ||
        !g_filterBuffer.Reserve(std::max(maskBytes, pitch)))
        return false;
    *b = Bitmap{};
    b->bits_per_pixel = format->bits_per_pixel;
    b->bytes_per_pixel = uint8_t(bpp);
    b->width = uint32_t(w);
    b->height = uint32_t(h);
    b->pitch = uint32_t(pitch);
    b->bits = g_glyphBuffer.data;

    const uint32_t back = dc->attr[DC_ATTR_BK_COLOR];
    const uint32_t text = dc->attr[DC_ATTR_TEXT_COLOR];
    const bool transparent = dc->attr[DC_ATTR_BK_MODE] == BM_TRANSPARENT;
    if (kind == Expansion::Grey) {
        if (transparent && dc->alphaFormat && dc->rop == ROP_SET) {
            b->type = BITMAP_ALPHA_CHANNEL | BITMAP_OWN_FORMAT;
            b->alpha_format = dc->alphaFormat;
        } else if (transparent) {
            b->type = BITMAP_COLOR_KEY;
            b->color_key = dc->colorRamp[0];
        }
        ExpandGrey(g, *b, dc->colorRamp);
        return true;
    }

    uint8_t* mask = g_filterBuffer.data;
    memset(mask, 0, maskBytes);
    ExpandMonoMask(g, mask, w, kind == Expansion::Outline ? 1 : 0);
    switch (kind) {
        case Expansion::Smooth:
            b->type = BITMAP_ALPHA_CHANNEL | BITMAP_OWN_FORMAT;
            b->alpha_format = dc->alphaFormat;
            MapSmoothed(*b, mask, dc->alphaRamp);
            break;
        case Expansion::Outline: {
            // A value that is neither the background nor the text colour.
            const uint32_t filter = (back ^ 1) == text ? back ^ 3 : back ^ 1;
            b->type = BITMAP_COLOR_KEY;
            b->color_key = filter;
            MapOutlined(*b, mask, text, back, filter);
            break;
        }
        default: {
            const bool keyed = transparent || g.italic > 0 || back == SysPixelIndex[0];
            const uint32_t key = back == text ? back ^ 1 : back;
            if (keyed) {
                b->type = BITMAP_COLOR_KEY;
                b->color_key = key;
            }
            MapMono(*b, mask, text, keyed ? key : back);
            break;
        }
    }
    return true;
}

// The common glyph written straight into the DC's buffer: a plain 1-bit glyph
// in transparent mode onto 32-bit pixels gets the text colour where its bits
// are set, as the keyed expansion would put it through the clip region, with
// neither pass over the glyph buffer. False (nothing drawn) for any other.
bool PutPlainMonoGlyph(DeviceContext* dc, const Glyph& g, Expansion kind, DWORD style,
                       const RECT& box) {
    const Surface* s = dc->surface;
    if (kind != Expansion::Mono || g.scale != 1 || g.bold || g.italic ||
        (style & (FS_FLIP_HORZ | FS_FLIP_VERT)) || dc->rop != ROP_SET ||
        dc->attr[DC_ATTR_BK_MODE] != BM_TRANSPARENT || s->format->bytes_per_pixel != 4 ||
        std::endian::native != std::endian::little || !dc->buffer)
        return false;
    const bool main = dc->lockedSlot == 0;
    RECT limit = {0, 0, main ? s->width : s->aux_width, main ? s->height : s->aux_height};
    if (!IntersectRect(&limit, &limit, &box) || !IntersectRect(&limit, &limit, &dc->outputRect))
        return true;
    const uint32_t text = dc->attr[DC_ATTR_TEXT_COLOR];
    const size_t rowBytes = size_t(g.width + 7) / 8;
    for (const ClipRect* n = dc->effClip.head; n; n = n->next) {
        RECT r;
        if (!IntersectRect(&r, &n->rc, &limit)) continue;
        const int first = r.left - box.left, end = r.right - box.left;
        // The source bytes the columns touch, the first and last cut to them
        // (the most significant bit is the leftmost pixel).
        const int firstByte = first >> 3, lastByte = (end - 1) >> 3;
        const unsigned firstMask = 0xFFu >> (first & 7);
        const unsigned lastMask = (0xFFu << (7 - ((end - 1) & 7))) & 0xFFu;
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* src = g.bits + size_t(y - box.top) * rowBytes;
            uint8_t* row = dc->buffer + ptrdiff_t(y) * dc->pitch + ptrdiff_t(box.left) * 4;
            for (int b = firstByte; b <= lastByte; ++b) {
                unsigned bits = src[b];
                if (b == firstByte) bits &= firstMask;
                if (b == lastByte) bits &= lastMask;
                // Only the set pixels, each found at once.
                while (bits) {
                    const int k = std::countl_zero(uint8_t(bits));
                    memcpy(row + ptrdiff_t(b * 8 + k) * 4, &text, 4);
                    bits &= ~(0x80u >> k);
                }
            }
        }
    }
    return true;
}

bool MeetsClip(const ClipRegion& clip, const RECT& area) {
    RECT meet;
    for (const ClipRect* n = clip.head; n; n = n->next)
        if (IntersectRect(&meet, &n->rc, &area)) return true;
    return false;
}

// Puts the glyph buffer through the clip region; key pixels stay out of the
// raster-operation path as well.
void PutGlyphBitmap(DeviceContext* dc, const RECT& box, const Bitmap& b) {
    const uint32_t savedMode = dc->attr[DC_ATTR_BK_MODE];
    dc->keyPixel = b.color_key;
    if (b.type & BITMAP_COLOR_KEY) dc->attr[DC_ATTR_BK_MODE] = BM_TRANSPARENT;
    PutBitmapThroughClip(dc, box, &b, 0);
    dc->attr[DC_ATTR_BK_MODE] = savedMode;
}

} // namespace

void DrawGlyph(DeviceContext* dc, LogFont* font, DevFont* devfont, int* penX, int* penY, int height,
               int ascent, const unsigned char* mchar, int len) {
    const DevFontOperations* ops = devfont->font_ops;
    const DWORD style = font->style;
    const DWORD own = devfont->style;

    // 1. The glyph box.
    int bx = *penX, by = *penY, bw = 0, bh = 0;
    if (ops->glyph_box) {
        ops->glyph_box(font, devfont, mchar, len, &bx, &by, &bw, &bh);
    } else {
        by = *penY - ascent;
        bw = ops->glyph_width(font, devfont, mchar, len);
        bh = height;
    }
    Glyph g;
    g.width = std::max(bw, 0);
    g.height = std::max(bh, 0);
    const bool drawable = g.width <= kMaxGlyphSide && g.height <= kMaxGlyphSide;

    // 2. Effects the device font does not have itself.
    g.bold = (style & FS_WEIGHT_BOLD) && !(own & FS_WEIGHT_BOLD) ? 1 : 0;
    g.italic = (style & FS_SLANT_ITALIC) && !(own & FS_SLANT_ITALIC) && g.height > 0
                   ? (g.height - 1) / 2
                   : 0;

    // 3. The bits. Control characters are blanks of their advance: a font
    // would show its missing-glyph box for them.
    const bool blank = len == 1 && mchar[0] < 0x20;
    bool grey = false;
    if (!blank) {
        unsigned short scale = 1;
        if ((style & FS_WEIGHT_GREY) && ops->grey_glyph) {
            g.bits = ops->grey_glyph(font, devfont, mchar, len, &g.pitch, &scale);
            grey = g.bits != nullptr;
        }
        if (!g.bits) g.bits = ops->mono_glyph(font, devfont, mchar, len, &scale);
        if (!g.bits) return;
        g.scale = scale > 0 ? scale : 1;
    }

    // 4. The pen.
    const int oldX = *penX, oldY = *penY;
    if (ops->glyph_advance) {
        ops->glyph_advance(font, devfont, mchar, len, penX, penY);
        *penX += g.bold;
    } else {
        *penX = oldX + bw + g.bold;
    }

    // 5. What the glyph touches.
    const uint32_t back = dc->attr[DC_ATTR_BK_COLOR];
    const uint32_t text = dc->attr[DC_ATTR_TEXT_COLOR];
    const bool opaque = dc->attr[DC_ATTR_BK_MODE] != BM_TRANSPARENT;
    Expansion kind = Expansion::Mono;
    if (grey)
        kind = Expansion::Grey;
    else if ((style & FS_WEIGHT_GREY) && dc->alphaFormat)
        kind = Expansion::Smooth;
    else if ((style & FS_WEIGHT_OUTLINE) && text != back)
        kind = Expansion::Outline;

    RECT glyphBox = {bx, by, bx + g.Columns(), by + g.height};
    RECT background = {0, 0, 0, 0};
    if (opaque) {
        if (*penY == oldY)
            background = {std::min(oldX, *penX), *penY - ascent, std::max(oldX, *penX),
                          *penY - ascent + height};
        else
            background = glyphBox;
    }
    if (kind == Expansion::Outline) {
        glyphBox.left -= 1;
        glyphBox.top -= 1;
        glyphBox.right += 1;
        glyphBox.bottom += 1;
    }
    // A top-bottom mirror moves the glyph around the line; the area follows it.
    if (style & FS_FLIP_VERT) Offset(&glyphBox, 0, 2 * (*penY - by) - height / 2 - g.height);
    const bool hasGlyph = !blank && drawable && !Empty(glyphBox);

    const RECT saved = dc->outputRect;
    RECT area = Cover(hasGlyph ? glyphBox : RECT{0, 0, 0, 0}, background);
    if (!IntersectRect(&area, &area, &saved)) return;
    // A region of separate strips (a scrolled field's edges) has most of a
    // line's glyphs between them: those touch nothing and skip the drawing.
    if (!MeetsClip(dc->effClip, area)) return;
    dc->outputRect = area;
    dc->pixelStep = 1;
    dc->clipCursor = nullptr;
    dc->curPixel = text;
    {
        DCDrawScope draw(dc);
        if (draw) {
            // 6. The background behind the advance.
            RECT fill;
            if (opaque && IntersectRect(&fill, &background, &dc->outputRect)) {
                const RECT drawn = dc->outputRect;
                dc->outputRect = fill;
                dc->curPixel = back;
                FillBoxThroughClip(dc, fill);
                dc->curPixel = text;
                dc->outputRect = drawn;
            }
            // 7-10. The glyph.
            Bitmap b;
            if (hasGlyph && !PutPlainMonoGlyph(dc, g, kind, style, glyphBox) &&
                BuildGlyphBitmap(dc, g, kind, glyphBox, &b)) {
                if (style & FS_FLIP_HORZ) MirrorBitmapRows(g_filterBuffer.data, &b);
                if (style & FS_FLIP_VERT) FlipBitmapRows(g_filterBuffer.data, &b);
                PutGlyphBitmap(dc, glyphBox, b);
            }
        }
    }
    dc->outputRect = saved;
}

void FreeGlyphBuffers() {
    std::lock_guard lock(TextLock());
    g_glyphBuffer.Release();
    g_filterBuffer.Release();
}
