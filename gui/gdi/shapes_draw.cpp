// The shape drawing calls: the generators run inside the drawing protocol,
// fills as clipped row runs, outlines and arcs as clipped single pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gui/gdi/device_context.h"
#include "ov/rect.h"
#include "ov/shapes.h"

namespace {

bool InNode(const ClipRect* node, int x, int y) {
    return x >= node->rc.left && x < node->rc.right && y >= node->rc.top && y < node->rc.bottom;
}

// The node of the band starting at `from` that holds (x, y), or null.
const ClipRect* FindInBand(const ClipRect* from, int bandTop, int x, int y) {
    for (const ClipRect* node = from; node && node->rc.top == bandTop; node = node->next)
        if (InNode(node, x, y)) return node;
    return nullptr;
}

void PutAt(DeviceContext* dc, int x, int y) {
    dc->ops.moveTo(dc, x, y);
    dc->ops.putPixel(dc);
}

void PutClippedPixel(DeviceContext* dc, int x, int y) {
    const ClipRect* band = FindClipBand(dc, y);
    if (!band || !PtInRect(&dc->outputRect, x, y)) return;
    if (FindInBand(band, band->rc.top, x, y)) PutAt(dc, x, y);
}

// Both ends of a span; the second search goes on from where the first point
// was found, since nodes of a band run from left to right.
void PutClippedPixelPair(DeviceContext* dc, int x1, int x2, int y) {
    if (x1 > x2) std::swap(x1, x2);
    const ClipRect* band = FindClipBand(dc, y);
    if (!band) return;
    const int bandTop = band->rc.top;
    const ClipRect* found = nullptr;
    if (PtInRect(&dc->outputRect, x1, y)) {
        found = FindInBand(band, bandTop, x1, y);
        if (found) PutAt(dc, x1, y);
    }
    if (x2 != x1 && PtInRect(&dc->outputRect, x2, y) &&
        FindInBand(found ? found : band, bandTop, x2, y))
        PutAt(dc, x2, y);
}

void FillSpan(void* context, int x1, int x2, int y) {
    DrawClippedHLine(static_cast<DeviceContext*>(context), x1, x2, y);
}

void OutlineSpan(void* context, int x1, int x2, int y) {
    PutClippedPixelPair(static_cast<DeviceContext*>(context), x1, x2, y);
}

void ArcPoint(void* context, int x, int y) {
    PutClippedPixel(static_cast<DeviceContext*>(context), x, y);
}

enum class Paint { Pen, Brush };

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The box of a shape around a centre, right and bottom exclusive.
RECT BoxAround(int x, int y, int rx, int ry) {
    return RECT{Saturate(int64_t(x) - rx), Saturate(int64_t(y) - ry), Saturate(int64_t(x) + rx + 1),
                Saturate(int64_t(y) + ry + 1)};
}

// Steps shared by the round shapes: centre to the screen, the colour, and the
// centre pixel alone for a radius below 1. False when the shape is done.
bool PrepareRoundShape(DeviceContext* dc, int* x, int* y, Paint paint, bool degenerate) {
    LogicalToDevice(dc, x, y);
    dc->curPixel = dc->attr[paint == Paint::Pen ? DC_ATTR_PEN_COLOR : DC_ATTR_BRUSH_COLOR];
    dc->clipCursor = nullptr;
    dc->pixelStep = 1;
    if (degenerate) {
        PlotDCPixel(dc, *x, *y);
        return false;
    }
    return true;
}

template <typename Generate>
void DrawRoundShape(HDC handle, int x, int y, int rx, int ry, Paint paint, Generate generate) {
    DCClipScope scope(handle);
    if (!scope) return;
    DeviceContext* dc = scope.get();
    if (!PrepareRoundShape(dc, &x, &y, paint, rx < 1 || ry < 1)) return;
    dc->outputRect = BoxAround(x, y, rx, ry);
    DCDrawScope draw(dc);
    if (draw) generate(dc, x, y);
}

// The points in screen coordinates and their bounding box; null when memory
// is exhausted.
POINT* MakeScreenPolygon(const DeviceContext* dc, const POINT* points, int count, RECT* box) {
    auto* copy = static_cast<POINT*>(malloc(sizeof(POINT) * static_cast<size_t>(count)));
    if (!copy) return nullptr;
    for (int i = 0; i < count; ++i) {
        int x = points[i].x, y = points[i].y;
        LogicalToDevice(dc, &x, &y);
        copy[i] = POINT{x, y};
        if (i == 0) {
            *box = RECT{x, y, x, y};
        } else {
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x);
            box->bottom = std::max(box->bottom, y);
        }
    }
    return copy;
}

} // namespace

extern "C" void Circle(HDC dc, int x, int y, int r) {
    DrawRoundShape(dc, x, y, r, r, Paint::Pen, [r](DeviceContext* d, int cx, int cy) {
        CircleGenerator(d, cx, cy, r, OutlineSpan);
    });
}

extern "C" void FillCircle(HDC dc, int x, int y, int r) {
    DrawRoundShape(dc, x, y, r, r, Paint::Brush, [r](DeviceContext* d, int cx, int cy) {
        CircleGenerator(d, cx, cy, r, FillSpan);
    });
}

extern "C" void Ellipse(HDC dc, int x, int y, int rx, int ry) {
    DrawRoundShape(dc, x, y, rx, ry, Paint::Pen, [rx, ry](DeviceContext* d, int cx, int cy) {
        EllipseGenerator(d, cx, cy, rx, ry, OutlineSpan);
    });
}

extern "C" void FillEllipse(HDC dc, int x, int y, int rx, int ry) {
    DrawRoundShape(dc, x, y, rx, ry, Paint::Brush, [rx, ry](DeviceContext* d, int cx, int cy) {
        EllipseGenerator(d, cx, cy, rx, ry, FillSpan);
    });
}

extern "C" void CircleArc(HDC dc, int x, int y, int r, int start, int sweep) {
    DrawRoundShape(dc, x, y, r, r, Paint::Pen, [r, start, sweep](DeviceContext* d, int cx, int cy) {
        CircleArcGenerator(d, cx, cy, r, start, sweep, ArcPoint);
    });
}

extern "C" int FillPolygon(HDC handle, const POINT* points, int count) {
    if (count < 3 || !points) return 0;
    DCClipScope scope(handle);
    if (!scope) return 1;
    DeviceContext* dc = scope.get();
    const int monotone = PolygonIsMonotoneVertical(points, count);
    RECT box;
    POINT* screen = MakeScreenPolygon(dc, points, count, &box);
    if (!screen) return 0;
    dc->outputRect = RECT{box.left, box.top, Saturate(int64_t(box.right) + 1),
                          Saturate(int64_t(box.bottom) + 1)};
    dc->curPixel = dc->attr[DC_ATTR_BRUSH_COLOR];
    dc->clipCursor = nullptr;
    dc->pixelStep = 1;
    int result = 1;
    {
        DCDrawScope draw(dc);
        if (draw) {
            if (box.left == box.right)
                DrawClippedVLine(dc, box.top, box.bottom, box.left);
            else if (box.top == box.bottom)
                DrawClippedHLine(dc, box.left, box.right, box.top);
            else if (monotone)
                result = MonotoneVerticalPolygonGenerator(dc, screen, count, FillSpan);
            else
                result = PolygonGenerator(dc, screen, count, FillSpan);
        }
    }
    free(screen);
    return result;
}
