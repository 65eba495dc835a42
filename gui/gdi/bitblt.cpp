// Copies between DCs at equal and different sizes, and the reading of a DC's
// pixels into a bitmap.
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/bitmap_internal.h"
#include "ov/rect.h"
#include "ov/video.h"

namespace {

// Context handed through the scaler as an opaque pointer and cast back in the two row callbacks.
// The members x, y and width give the destination box in device coordinates. The row buffer holds
// one destination row and is reused for each row, so a row has to be written out before the next
// one is made.
struct StretchState {
    DeviceContext* dc;
    uint8_t* row;
    int x, y, width;
    int bpp;
    bool bottomUp;
};

void* StretchRow(void* ctx, int) {
    return static_cast<StretchState*>(ctx)->row;
}

// Row i of the scaled picture belongs to device row y + i. It is cut against each clip rectangle
// of the band found for that row, and only the visible runs are sent.
void PutStretchedRow(void* ctx, void* buffer, int i) {
    auto* st = static_cast<StretchState*>(ctx);
    DeviceContext* dc = st->dc;
    const int r = st->y + i;
    // With bottomUp set, the cursor left by the previous row is dropped first, so the lookup
    // starts without a remembered band.
    if (st->bottomUp) dc->clipCursor = nullptr;
    const ClipRect* band = FindClipBand(dc, r);
    if (!band) return;
    // Rectangles with the same top stand next to each other in the list and form one band; the
    // first different top ends the walk.
    for (const ClipRect* n = band; n && n->rc.top == band->rc.top; n = n->next) {
        const int first = std::max(n->rc.left, st->x);
        const int last = std::min(n->rc.right, st->x + st->width);
        if (first >= last || r < n->rc.top || r >= n->rc.bottom) continue;
        // The run call takes no position, so moveTo must come first. With x = 10, a clip rectangle
        // starting at 14 and 4 bytes a pixel, the run starts 16 bytes into the buffer.
        dc->ops.moveTo(dc, first, r);
        dc->ops.putRunFromSource(
            dc, static_cast<uint8_t*>(buffer) + size_t(first - st->x) * st->bpp, last - first);
    }
}

// Cuts a box (x, y, w, h) to the rectangle [0, limitW) x [0, limitH).
bool CutToBuffer(int* x, int* y, int* w, int* h, int limitW, int limitH) {
    // With x = -3, w = 10 and a limit of 5, w becomes 7 and x 0, then w is cut to 5.
    if (*x < 0) {
        *w += *x;
        *x = 0;
    }
    if (*y < 0) {
        *h += *y;
        *y = 0;
    }
    *w = std::min(*w, limitW - *x);
    *h = std::min(*h, limitH - *y);
    // A box starting at or past the limit ends with a size of zero or less and is reported as
    // empty.
    return *w > 0 && *h > 0;
}

// The output rectangle of a copy: the bound of source and destination within
// one surface, else the destination. True when the copy stays within one surface.
bool SetCopyOutputRect(const DeviceContext* src, DeviceContext* dst, const RECT& srcRect,
                       const RECT& dstRect) {
    const bool oneSurface = src->surface == dst->surface;
    if (oneSurface)
        GetBoundRect(&dst->outputRect, &srcRect, &dstRect);
    else
        dst->outputRect = dstRect;
    return oneSurface;
}

} // namespace

// Turns coordinates relative to a window into surface coordinates: with a left edge of 100, x = 5
// becomes 105. Other DCs keep their values.
void AddWindowOrigin(const DeviceContext* dc, int* x, int* y) {
    if (!IsWindowDC(dc)) return;
    *x += dc->devRect.left;
    *y += dc->devRect.top;
}

extern "C" {

// Returns 1 when the box was copied into the bitmap, and 0 for a bad handle, a null bitmap, an
// empty box or a failed read.
int GetBitmapFromDC(HDC handle, int x, int y, int width, int height, Bitmap* bitmap) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !bitmap) return 0;
    // A window DC's region is brought up to date, but a hidden window is read
    // all the same.
    pthread_mutex_t* clipLock = IsWindowDC(dc) && dc->clipInfo ? &dc->clipInfo->lock : nullptr;
    // The lock is held from the region update until the read has ended, so the region can't be
    // changed in between by a thread that also takes this lock.
    if (clipLock) {
        pthread_mutex_lock(clipLock);
        UpdateDCClipRegion(dc, 0);
    }
    int x0 = x, y0 = y, x1 = x + width, y1 = y + height;
    LogicalToDevice(dc, &x0, &y0);
    // Both corners are mapped instead of the size, so a mapping that scales changes the extent as
    // well.
    LogicalToDevice(dc, &x1, &y1);
    RECT out{x0, y0, x1, y1};
    NormalizeRect(&out);
    dc->outputRect = out;
    const SurfaceRect box{x0, y0, RectWidth(&out), RectHeight(&out)};
    int result = 0;
    if (box.w >= 1 && box.h >= 1 && BeginDCRead(dc) == 0) {
        // CopySurfaceBox reports success as 0, which is turned into 1 here. EndDCRead is reached
        // only after a BeginDCRead that succeeded.
        result = CopySurfaceBox(dc->surface, &box, bitmap) == 0;
        EndDCRead(dc);
    }
    if (clipLock) pthread_mutex_unlock(clipLock);
    return result;
}

void BitBlt(HDC srcHandle, int sx, int sy, int width, int height, HDC dstHandle, int dx, int dy,
            DWORD) {
    // Declared ahead of the other scopes, so it is destroyed last, after the surface clip is
    // restored and the drawing has ended.
    DCClipScope scope(dstHandle);
    DeviceContext* dst = scope.get();
    DeviceContext* src = DCFromHandle(srcHandle);
    if (!dst || !src) return;
    // A width or height below 1 takes the whole extent of the source DC, not what is left of it
    // after sx or sy.
    if (width < 1) width = RectWidth(&src->devRect);
    if (height < 1) height = RectHeight(&src->devRect);
    AddWindowOrigin(src, &sx, &sy);
    AddWindowOrigin(dst, &dx, &dy);
    const RECT srcRect{sx, sy, sx + width, sy + height};
    const RECT dstRect{dx, dy, dx + width, dy + height};
    const bool oneSurface = SetCopyOutputRect(src, dst, srcRect, dstRect);
    DCDrawScope draw(dst);
    if (!draw) return;
    SurfaceClipScope keep(dst->surface);
    // Copying downwards within one surface starts with the lowest rectangles,
    // so no source row is overwritten before it is read.
    const bool backwards = oneSurface && sy < dy;
    for (const ClipRect* n = backwards ? dst->effClip.tail : dst->effClip.head; n;
         n = backwards ? n->prev : n->next) {
        RECT r;
        if (!IntersectRect(&r, &n->rc, &dst->outputRect)) continue;
        dst->surface->clip_rect = ToSurfaceRect(r);
        // Each blit gets the full boxes and the surface's clip rectangle narrows the result. They
        // are rebuilt every time, so nothing a blit may write into them carries over.
        SurfaceRect s{sx, sy, width, height};
        SurfaceRect d{dx, dy, width, height};
        BlitSurface(src->surface, &s, dst->surface, &d);
    }
}

void StretchBlt(HDC srcHandle, int sx, int sy, int sw, int sh, HDC dstHandle, int dx, int dy,
                int dw, int dh) {
    DCClipScope scope(dstHandle);
    DeviceContext* dst = scope.get();
    DeviceContext* src = DCFromHandle(srcHandle);
    if (!dst || !src) return;
    const PixelFormat* sf = src->surface->format;
    const PixelFormat* df = dst->surface->format;
    // Pixels are moved as raw bytes with no colour conversion, so both depths must agree and a
    // pixel must fill at least a byte.
    if (sf->bits_per_pixel != df->bits_per_pixel || df->bits_per_pixel < 8) return;
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    dx = std::max(dx, 0);
    dy = std::max(dy, 0);
    const int srcW = RectWidth(&src->devRect), srcH = RectHeight(&src->devRect);
    const int dstW = RectWidth(&dst->devRect), dstH = RectHeight(&dst->devRect);
    if (sx >= srcW || sy >= srcH || dx >= dstW || dy >= dstH) return;
    // A missing or too large size becomes what is left of the DC: with srcW = 100, sx = 30 and sw
    // = 90, sw becomes 70.
    if (sw < 1 || sw > srcW - sx) sw = srcW - sx;
    if (sh < 1 || sh > srcH - sy) sh = srcH - sy;
    if (dw < 1 || dw > dstW - dx) dw = dstW - dx;
    if (dh < 1 || dh > dstH - dy) dh = dstH - dy;
    // Added only after the limits above, which are relative to each DC's own corner.
    AddWindowOrigin(src, &sx, &sy);
    AddWindowOrigin(dst, &dx, &dy);
    // A window reaching past the screen would have the source read past the
    // buffer; only the part inside it is scaled.
    Surface* ss = src->surface;
    if (!ss->pixels || !CutToBuffer(&sx, &sy, &sw, &sh, ss->width, ss->height)) return;
    const int bpp = df->bytes_per_pixel;
    std::unique_ptr<uint8_t, decltype(&free)> row(static_cast<uint8_t*>(malloc(size_t(dw) * bpp)),
                                                  free);
    if (!row) return;
    // A temporary header over the source surface's own pixels. Nothing is copied, so it must not
    // be released like a loaded bitmap.
    Bitmap source{};
    source.bits_per_pixel = sf->bits_per_pixel;
    source.bytes_per_pixel = sf->bytes_per_pixel;
    source.width = uint32_t(sw);
    source.height = uint32_t(sh);
    source.pitch = uint32_t(ss->pitch);
    source.bits = ss->pixels + size_t(sy) * ss->pitch + size_t(sx) * bpp;

    const RECT srcRect{sx, sy, sx + sw, sy + sh};
    const RECT dstRect{dx, dy, dx + dw, dy + dh};
    const bool oneSurface = SetCopyOutputRect(src, dst, srcRect, dstRect);
    DCDrawScope draw(dst);
    if (!draw) return;
    dst->pixelStep = 1;
    dst->clipCursor = nullptr;
    // Overlap within one surface selects the other scaler. The flag in the state must match that
    // choice, since PutStretchedRow handles the clip cursor by it.
    const bool bottomUp = oneSurface && DoesIntersect(&srcRect, &dstRect);
    StretchState st{dst, row.get(), dx, dy, dw, bpp, bottomUp};
    if (bottomUp)
        BitmapDDAScaler2(&st, &source, dw, dh, StretchRow, PutStretchedRow);
    else
        BitmapDDAScaler(&st, &source, dw, dh, StretchRow, PutStretchedRow);
}

} // extern "C"
