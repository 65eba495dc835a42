// Drawing bitmaps into a DC: at their size, scaled into a box, and as
// sections, through the DC's clip region.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/bitmap_internal.h"
#include "ov/rect.h"

namespace {

bool Drawable(const Bitmap* b) {
    // Nothing makes run-length bitmaps and their rows have no end mark, so
    // they are not drawn.
    return b && b->width > 0 && b->height > 0 && b->bits && !(b->type & BITMAP_RUN_LENGTH);
}

// Pixels are handed over as raw bytes without conversion, so bitmap and surface must agree on
// bytes per pixel. Surfaces under 8 bits are refused because their pixels do not fill whole bytes,
// which the address arithmetic here counts on.
bool SamePixelSize(const DeviceContext* dc, const Bitmap* b) {
    return dc->surface->format->bytes_per_pixel == b->bytes_per_pixel &&
           dc->surface->format->bits_per_pixel >= 8;
}

// Key pixels are skipped by the pixel operations in transparent mode.
void UseBitmapKey(DeviceContext* dc, const Bitmap* b, uint32_t* savedBkMode) {
    dc->keyPixel = b->color_key;
    *savedBkMode = dc->attr[DC_ATTR_BK_MODE];
    // A bitmap without a key leaves the DC's own background mode in force. The caller puts
    // savedBkMode back once drawing is over.
    if (b->type & BITMAP_COLOR_KEY) dc->attr[DC_ATTR_BK_MODE] = BM_TRANSPARENT;
}

// The box's rows and columns that the clip leaves (the output rectangle,
// already cut to the effective region), each pixel sampled as the scaling of
// the whole box samples it: a box far larger than the screen costs what
// shows of it. False when the row buffer cannot be had.
bool PutScaledThroughClip(const BitmapBox& box) {
    DeviceContext* dc = box.dc;
    const Bitmap* bitmap = box.bitmap;
    RECT seen;
    // A box with nothing to show counts as drawn, so the caller does not take it for a failure.
    if (!IntersectRect(&seen, &box.box, &dc->outputRect)) return true;
    const int width = RectWidth(&box.box), height = RectHeight(&box.box);
    // Position and length of the visible columns within the scaled box: a box from -100 to 300
    // seen from 0 on gives first 100 and count 300.
    const int first = seen.left - box.box.left, count = seen.right - seen.left;
    const int bpp = bitmap->bytes_per_pixel;
    // Room for the visible part of one row, reused for each row. The non-throwing form lets a
    // failure return normally, so the caller still reaches EndBitmapBox.
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size_t(count) * bpp]);
    if (!pixels) return false;
    const int display = GetDCDisplay(dc);
    SurfaceClipScope keep(dc->surface);
    int current = -1;
    for (int row = seen.top; row < seen.bottom; ++row) {
        const int source = ScaledSourceRow(bitmap, height, row - box.box.top);
        // When enlarging, neighbouring rows often share a source row, and the sampled pixels are
        // then reused: 10 bitmap rows over 40 box rows need about 10 samplings, not 40.
        if (source != current) {
            if (!ScaleRowPart(pixels.get(), bitmap, source, width, first, count)) return true;
            current = source;
        }
        const ClipRect* band = FindClipBand(dc, row);
        if (!band) continue;
        // Rectangles of one band share their top, so the walk ends at the first with another top
        // instead of running through the rest of the region.
        for (const ClipRect* n = band; n && n->rc.top == band->rc.top; n = n->next) {
            if (row < n->rc.top || row >= n->rc.bottom) continue;
            const int left = std::max(n->rc.left, seen.left);
            const int right = std::min(n->rc.right, seen.right);
            if (left >= right) continue;
            if (dc->rop == ROP_SET) {
                // A one-row view of the sampled pixels: the copy keeps the bitmap's type and key,
                // while size, pitch and bits describe the row buffer.
                Bitmap one = *bitmap;
                one.width = uint32_t(count);
                one.height = 1;
                one.pitch = uint32_t(count * bpp);
                one.bits = pixels.get();
                const SurfaceRect at{seen.left, row, count, 1};
                // The row is placed whole and the surface clip cuts it to this rectangle, so the
                // source needs no shift here.
                dc->surface->clip_rect = SurfaceRect{left, row, right - left, 1};
                PutBitmapToSurface(dc->surface, &at, &one, display, 0);
            } else {
                dc->ops.moveTo(dc, left, row);
                // This path has no surface clip to cut the run, so the source is advanced by hand:
                // with left 40 pixels past seen.left at 4 bytes each, it starts at byte 160.
                dc->ops.putRunFromSource(dc, pixels.get() + size_t(left - seen.left) * bpp,
                                         right - left);
            }
        }
    }
    return true;
}

} // namespace

// On success the DC comes back locked with drawing begun, and EndBitmapBox must follow. On null
// nothing is left held and there is nothing to end.
DeviceContext* BeginBitmapBox(HDC handle, int x, int y, int width, int height, const Bitmap* bitmap,
                              BitmapBox* box) {
    if (!Drawable(bitmap) || !box) return nullptr;
    DeviceContext* dc = LockDCWindowClip(handle);
    if (!dc) return nullptr;
    if (!SamePixelSize(dc, bitmap)) {
        UnlockDCWindowClip(dc);
        return nullptr;
    }
    // A size of zero or less asks for the bitmap's own, capped because the bitmap's sizes are
    // unsigned and the box's are int.
    if (width <= 0) width = int(std::min<uint32_t>(bitmap->width, INT32_MAX));
    if (height <= 0) height = int(std::min<uint32_t>(bitmap->height, INT32_MAX));
    *box = BitmapBox{};
    box->dc = dc;
    box->bitmap = bitmap;
    box->box = DeviceBoxOf(dc, x, y, width, height);
    dc->outputRect = box->box;
    const uint32_t w = uint32_t(RectWidth(&box->box)), h = uint32_t(RectHeight(&box->box));
    // Compared in device pixels, after mapping: a 32 pixel bitmap drawn at its own size under a
    // mapping that doubles it gives a box of 64 and counts as scaled.
    box->scaled = w != bitmap->width || h != bitmap->height;
    PrepareBoxDrawing(dc);
    UseBitmapKey(dc, bitmap, &box->savedBkMode);
    if (BeginDCDraw(dc) != 0) {
        dc->attr[DC_ATTR_BK_MODE] = box->savedBkMode;
        UnlockDCWindowClip(dc);
        return nullptr;
    }
    return dc;
}

// Undoes BeginBitmapBox: drawing ends while the window clip is still locked, and the lock goes
// last.
void EndBitmapBox(BitmapBox* box) {
    DeviceContext* dc = box->dc;
    dc->attr[DC_ATTR_BK_MODE] = box->savedBkMode;
    EndDCDraw(dc);
    UnlockDCWindowClip(dc);
}

// Lays the bitmap's first pixel on the box's top left corner and draws it unscaled, one clip
// rectangle at a time. The DC must be prepared and drawing begun by the caller.
void PutBitmapThroughClip(DeviceContext* dc, const RECT& box, const Bitmap* bitmap,
                          int binaryAlpha) {
    const int display = GetDCDisplay(dc);
    const SurfaceRect at = ToSurfaceRect(box);
    const int bpp = bitmap->bytes_per_pixel;
    // Never past the bitmap, whatever the box says.
    RECT limit = box;
    // Summed in 64 bits, since left plus an unsigned width can pass the int range. A box from 10
    // to 110 with a bitmap 60 wide ends at 70.
    limit.right = int(std::min<int64_t>(limit.right, int64_t(box.left) + bitmap->width));
    limit.bottom = int(std::min<int64_t>(limit.bottom, int64_t(box.top) + bitmap->height));
    SurfaceClipScope keep(dc->surface);
    for (const ClipRect* n = dc->effClip.head; n; n = n->next) {
        RECT r;
        // The output rectangle may be larger than this box, as when DrawBitmapSections sets it to
        // the union of its parts, so the cut to limit is needed too.
        if (!IntersectRect(&r, &n->rc, &dc->outputRect) || !IntersectRect(&r, &r, &limit)) continue;
        if (dc->rop == ROP_SET) {
            // The destination stays the whole box and the clip alone changes, which keeps the
            // source aligned in every rectangle.
            dc->surface->clip_rect = ToSurfaceRect(r);
            PutBitmapToSurface(dc->surface, &at, bitmap, display, binaryAlpha);
            continue;
        }
        for (int row = r.top; row < r.bottom; ++row) {
            const uint8_t* src = bitmap->bits + size_t(row - box.top) * bitmap->pitch +
                                 size_t(r.left - box.left) * bpp;
            dc->ops.moveTo(dc, r.left, row);
            dc->ops.putRunFromSource(dc, src, r.right - r.left);
        }
    }
}

int DrawBitmapSection(HDC handle, int x, int y, int width, int height, const Bitmap* bitmap, int sx,
                      int sy, int binaryAlpha) {
    if (!Drawable(bitmap) || width <= 0 || height <= 0) return 0;
    DCClipScope scope(handle);
    DeviceContext* dc = scope.get();
    if (!dc || !SamePixelSize(dc, bitmap)) return 0;
    const RECT box = DeviceBoxOf(dc, x, y, width, height);
    const int64_t w = RectWidth(&box), h = RectHeight(&box);
    // The section is measured in device pixels and must lie wholly inside the bitmap, or nothing
    // is drawn: sx 80 with w 30 reaches 110 and is refused for a width of 100.
    if (sx < 0 || sy < 0 || sx + w > int64_t(bitmap->width) || sy + h > int64_t(bitmap->height))
        return 0;
    // The section borrows the bitmap's pixels and keeps its pitch, so stepping down a row still
    // crosses the full bitmap row.
    Bitmap section = *bitmap;
    section.bits = bitmap->bits + size_t(sy) * bitmap->pitch + size_t(sx) * bitmap->bytes_per_pixel;
    section.width = uint32_t(w);
    section.height = uint32_t(h);
    dc->outputRect = box;
    PrepareBoxDrawing(dc);
    uint32_t savedBkMode;
    UseBitmapKey(dc, bitmap, &savedBkMode);
    {
        // The inner block ends drawing before the background mode is put back.
        DCDrawScope draw(dc);
        if (draw) PutBitmapThroughClip(dc, box, &section, binaryAlpha);
    }
    dc->attr[DC_ATTR_BK_MODE] = savedBkMode;
    return 1;
}

// Draws the parts in array order within a single drawing scope, so later ones land over earlier
// ones. An empty list returns before parts is read.
void DrawBitmapSections(HDC handle, const Bitmap* bitmap, const BitmapSection* parts, int count,
                        int binaryAlpha) {
    if (!Drawable(bitmap) || count <= 0) return;
    DCClipScope scope(handle);
    DeviceContext* dc = scope.get();
    if (!dc || !SamePixelSize(dc, bitmap)) return;
    // The device box of each part drawn (an empty one for a part left out, as
    // DrawBitmapSection leaves it out), and all of them.
    std::vector<RECT> boxes(size_t(count), RECT{0, 0, 0, 0});
    RECT all{0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const BitmapSection& p = parts[i];
        if (p.width <= 0 || p.height <= 0) continue;
        const RECT box = DeviceBoxOf(dc, p.x, p.y, p.width, p.height);
        const int64_t w = RectWidth(&box), h = RectHeight(&box);
        // The same bounds as in DrawBitmapSection, but a part that breaks them is skipped and the
        // others are still drawn.
        if (p.sx < 0 || p.sy < 0 || p.sx + w > int64_t(bitmap->width) ||
            p.sy + h > int64_t(bitmap->height) || w <= 0 || h <= 0)
            continue;
        boxes[size_t(i)] = box;
        if (IsRectEmpty(&all))
            all = box;
        else
            UnionRect(&all, &all, &box);
    }
    if (IsRectEmpty(&all)) return;
    // One output rectangle has to cover every part, as drawing is begun once for all of them.
    dc->outputRect = all;
    PrepareBoxDrawing(dc);
    uint32_t savedBkMode;
    UseBitmapKey(dc, bitmap, &savedBkMode);
    {
        DCDrawScope draw(dc);
        for (int i = 0; draw && i < count; ++i) {
            const RECT& box = boxes[size_t(i)];
            if (IsRectEmpty(&box)) continue;
            Bitmap section = *bitmap;
            section.bits = bitmap->bits + size_t(parts[i].sy) * bitmap->pitch +
                           size_t(parts[i].sx) * bitmap->bytes_per_pixel;
            section.width = uint32_t(RectWidth(&box));
            section.height = uint32_t(RectHeight(&box));
            PutBitmapThroughClip(dc, box, &section, binaryAlpha);
        }
    }
    dc->attr[DC_ATTR_BK_MODE] = savedBkMode;
}

extern "C" int DrawBitmapSection(HDC handle, int x, int y, int width, int height,
                                 const Bitmap* bitmap, int sx, int sy) {
    // Sections drawn through the C entry have binary alpha off.
    return DrawBitmapSection(handle, x, y, width, height, bitmap, sx, sy, 0);
}

// Returns 0 when drawing could not begin or the scaled path got no row buffer, otherwise 1. A
// width or height of zero or less takes the bitmap's own.
extern "C" int FillBoxWithBitmapEx(HDC handle, int x, int y, int width, int height,
                                   const Bitmap* bitmap, int binaryAlpha) {
    BitmapBox box;
    DeviceContext* dc = BeginBitmapBox(handle, x, y, width, height, bitmap, &box);
    if (!dc) return 0;
    bool drawn = true;
    if (!box.scaled)
        PutBitmapThroughClip(dc, box.box, bitmap, binaryAlpha);
    else
        drawn = PutScaledThroughClip(box); // binary alpha off, whatever the caller asked
    // Reached after a failed scaling as well, since the lock and the changed background mode must
    // be undone either way.
    EndBitmapBox(&box);
    return drawn ? 1 : 0;
}
