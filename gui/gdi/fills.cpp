// Box fills in the brush colour: through the DC's clip region, or straight
// into the buffer of a given display.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "gui/gdi/bitmap_box.h"
#include "ov/rect.h"

namespace {

// x + n without leaving the int range.
int Far(int x, int n) {
    return int(std::clamp<int64_t>(int64_t(x) + n, INT32_MIN, INT32_MAX));
}

} // namespace

RECT DeviceBoxOf(const DeviceContext* dc, int x, int y, int width, int height) {
    int x0 = x, y0 = y, x1 = Far(x, width), y1 = Far(y, height);
    LogicalToDevice(dc, &x0, &y0);
    LogicalToDevice(dc, &x1, &y1);
    RECT r{x0, y0, x1, y1};
    NormalizeRect(&r);
    return r;
}

bool VisibleLogicalBound(HDC handle, RECT* bound) {
    DCClipScope scope(handle);
    const DeviceContext* dc = scope.get();
    if (!dc) return false;
    const RECT device = dc->effClip.rcBound;
    if (IsRectEmpty(&device)) return false;
    int x0 = device.left, y0 = device.top, x1 = device.right, y1 = device.bottom;
    DeviceToLogical(dc, &x0, &y0);
    DeviceToLogical(dc, &x1, &y1);
    *bound = RECT{x0, y0, x1, y1};
    NormalizeRect(bound);
    // A scaling mapping rounds each way: one logical pixel may cover several
    // device ones, and a device edge may fall inside a logical pixel.
    int mx = 1, my = 1;
    if (dc->kind != kKindScreenDC && dc->attr[DC_ATTR_MAP_MODE] != 0) {
        const auto ratio = [](int w, int v) { return v ? std::abs(w / v) + 1 : 1; };
        mx += ratio(dc->windowExtent.x, dc->viewportExtent.x);
        my += ratio(dc->windowExtent.y, dc->viewportExtent.y);
    }
    *bound = RECT{Far(bound->left, -mx), Far(bound->top, -my), Far(bound->right, mx),
                  Far(bound->bottom, my)};
    return true;
}

void PrepareBoxDrawing(DeviceContext* dc) {
    dc->curPixel = dc->attr[DC_ATTR_BRUSH_COLOR];
    dc->pixelStep = 1;
    dc->clipCursor = nullptr;
}

void FillBoxThroughClip(DeviceContext* dc, const RECT& box) {
    const int display = GetDCDisplay(dc);
    const SurfaceRect whole = ToSurfaceRect(box);
    SurfaceClipScope keep(dc->surface);
    for (const ClipRect* n = dc->effClip.head; n; n = n->next) {
        RECT r;
        if (!IntersectRect(&r, &n->rc, &dc->outputRect)) continue;
        if (dc->rop == ROP_SET) {
            dc->surface->clip_rect = ToSurfaceRect(r);
            FillSurfaceRect(dc->surface, &whole, dc->curPixel, display);
            continue;
        }
        for (int row = r.top; row < r.bottom; ++row) {
            dc->ops.moveTo(dc, r.left, row);
            dc->ops.putRun(dc, r.right - r.left);
        }
    }
}

extern "C" {

void FillBox(HDC handle, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    DCClipScope scope(handle);
    DeviceContext* dc = scope.get();
    if (!dc) return;
    const RECT box = DeviceBoxOf(dc, x, y, width, height);
    dc->outputRect = box;
    PrepareBoxDrawing(dc);
    DCDrawScope draw(dc);
    if (draw) FillBoxThroughClip(dc, box);
}

// Not cut by the clip rectangles. A display other than the DC's is written
// under that display's own screen lock; the cursor never lies there.
void FillBoxByVoIdx(HDC handle, int x, int y, int width, int height, int display) {
    if (width <= 0 || height <= 0) return;
    DCClipScope scope(handle);
    DeviceContext* dc = scope.get();
    if (!dc) return;
    const RECT box = DeviceBoxOf(dc, x, y, width, height);
    dc->outputRect = box;
    PrepareBoxDrawing(dc);
    Surface* s = dc->surface;
    const SurfaceRect target = ToSurfaceRect(box);
    auto fill = [&] {
        SurfaceClipScope keep(s);
        s->clip_rect =
            SurfaceRect{0, 0, std::max(s->width, s->aux_width), std::max(s->height, s->aux_height)};
        FillSurfaceRect(s, &target, dc->curPixel, display);
    };
    if (DisplaySlotOf(display) == DisplaySlotOf(GetDCDisplay(dc))) {
        DCDrawScope draw(dc);
        if (draw) fill();
        return;
    }
    std::lock_guard guard(ScreenLockOf(display));
    fill();
}

} // extern "C"
