// Lines, rectangle outlines, focus frames, dotted lines and cubic curves, with
// the clipped runs that every line and shape writes through.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "gui/gdi/device_context.h"
#include "ov/fixedmath.h"
#include "ov/rect.h"

namespace {

// Size of the point array in SplineTo, and so the upper limit for its point count.
constexpr int kMaxSplinePoints = 64;

// Rounds towards minus infinity for either sign of the divisor, where plain division cuts towards
// zero: -7 / 2 gives -3 and is corrected to -4. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Rounds up by negating twice: for 7 and 2, FloorDiv(-7, 2) is -4, so the result is 4.
int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

// Offset of the first lit pixel of a dotted run at or after v; a floor
// remainder keeps the lit pixels on multiples of the step for any sign of v.
int StepRemainder(int v, int step) {
    // With step 2, v = -3 has remainder -1, which becomes 1, and -3 + 1 = -2 is even.
    const int r = v % step;
    return r < 0 ? r + step : r;
}

// A step below 1 counts as 1; a zero would divide by zero in StepRemainder and keep StepDownRun
// looping forever.
int StepOf(const DeviceContext* dc) {
    return dc->pixelStep > 0 ? dc->pixelStep : 1;
}

// Needs moveTo to have placed writePos. The count is a length in rows, not a number of dots: 5
// with step 2 writes three pixels, as the count goes 5, 3, 1.
void StepDownRun(DeviceContext* dc, int count) {
    const int step = StepOf(dc);
    const ptrdiff_t rows = static_cast<ptrdiff_t>(step) * dc->pitch;
    while (count > 0) {
        dc->ops.putPixel(dc);
        dc->writePos += rows;
        count -= step;
    }
}

// Coordinates stay in 64 bits until the box test has passed, so narrowing them to int loses
// nothing. The right and bottom edges are outside.
void PlotInBox(DeviceContext* dc, int64_t x, int64_t y, const RECT& box) {
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
        dc->ops.moveTo(dc, static_cast<int>(x), static_cast<int>(y));
        dc->ops.putPixel(dc);
    }
}

// The pixels of the whole sloped segment that fall into box, computed from the
// segment's own stepping state so that a line cut into pieces by the clip
// region lights exactly the pixels it lights uncut (start excluded, end included).
void DrawSlopedInBox(DeviceContext* dc, int x0, int y0, int x1, int y1, const RECT& box) {
    const int64_t dx = std::llabs(int64_t(x1) - x0);
    const int64_t dy = std::llabs(int64_t(y1) - y0);
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    // Along the major axis: the steps whose coordinate lies inside the box.
    const bool xMajor = dx >= dy;
    // The major length must not be zero because it is a divisor below; LineToCore sends flat and
    // upright lines elsewhere.
    const int64_t major = xMajor ? dx : dy;
    const int64_t minor = xMajor ? dy : dx;
    const int origin = xMajor ? x0 : y0;
    const int s = xMajor ? sx : sy;
    const int lo = xMajor ? box.left : box.top;
    const int hi = (xMajor ? box.right : box.bottom) - 1;
    // Step t has the major coordinate origin + s * t. Solving that for the box edges gives the
    // steps to draw; a line running backwards meets the high edge first.
    int64_t tFirst = s > 0 ? int64_t(lo) - origin : int64_t(origin) - hi;
    int64_t tLast = s > 0 ? int64_t(hi) - origin : int64_t(origin) - lo;
    // Beginning at step 1 leaves out the start pixel, and stopping at the major length keeps the
    // end pixel.
    tFirst = std::max<int64_t>(tFirst, 1);
    tLast = std::min(tLast, major);
    if (tFirst > tLast) return;
    // Jumps straight to the state that stepping would have reached: the quotient is the number of
    // minor moves, the remainder the running error. From (0,0) to (10,4) with the box starting at
    // x = 5, acc is 5 + 5 * 4 = 25, so err is 5 and y is 2.
    const int64_t acc = (major >> 1) + tFirst * minor;
    int64_t err = acc % major;
    int64_t a = origin + s * tFirst; // major coordinate
    int64_t b = (xMajor ? y0 : x0) + (xMajor ? sy : sx) * (acc / major);
    const int sb = xMajor ? sy : sx;
    // Only the major axis has been limited so far, so PlotInBox still has to reject pixels beside
    // the box on the minor axis.
    for (int64_t t = tFirst; t <= tLast; ++t) {
        if (xMajor)
            PlotInBox(dc, a, b, box);
        else
            PlotInBox(dc, b, a, box);
        a += s;
        err += minor;
        if (err >= major) {
            err -= major;
            b += sb;
        }
    }
}

// One bit per side: 1 left, 2 right, 4 top, 8 bottom, and 0 inside. Right and bottom are
// exclusive, so x equal to rc.right already counts as outside.
int OutCode(const RECT& rc, int64_t x, int64_t y) {
    int code = 0;
    if (x < rc.left)
        code |= 1;
    else if (x >= rc.right)
        code |= 2;
    if (y < rc.top)
        code |= 4;
    else if (y >= rc.bottom)
        code |= 8;
    return code;
}

// One end of a sloped segment moved to an edge; always computed from the
// unclipped start and deltas so repeated clipping does not drift.
void ClipEndToEdge(const RECT& rc, int code, int64_t x0, int64_t y0, int64_t dx, int64_t dy,
                   bool xMajor, bool sameSign, int64_t* nx, int64_t* ny) {
    if (code & 3) {
        const bool left = code & 1;
        *nx = left ? rc.left : rc.right - 1;
        // A flat line has one row per column, found by rounding dy * t / dx: with dx 10, dy 4 and
        // t 5, FloorDiv(50, 20) is 2. A steep line has several rows per column, so the half-pixel
        // border of the column is used instead. With dx 4, dy 10 and t 1, the left edge gives the
        // first row inside, CeilDiv(10, 8) = 2, and the right edge the last, CeilDiv(30, 8) - 1 =
        // 3.
        const int64_t t = *nx - x0;
        int64_t q;
        if (xMajor)
            q = FloorDiv(dx + 2 * dy * t, 2 * dx);
        else if (left)
            q = sameSign ? CeilDiv((2 * t - 1) * dy, 2 * dx) : FloorDiv((2 * t - 1) * dy, 2 * dx);
        else
            q = sameSign ? CeilDiv((2 * t + 1) * dy, 2 * dx) - 1
                         : FloorDiv((2 * t + 1) * dy, 2 * dx) + 1;
        *ny = y0 + q;
        return;
    }
    const bool top = code & 4;
    *ny = top ? rc.top : rc.bottom - 1;
    // The same rules with the axes exchanged: here the steep line has one column per row and the
    // flat one has several.
    const int64_t t = *ny - y0;
    int64_t q;
    if (!xMajor)
        q = FloorDiv(dy + 2 * dx * t, 2 * dy);
    else if (top)
        q = sameSign ? CeilDiv((2 * t - 1) * dx, 2 * dy) : FloorDiv((2 * t - 1) * dx, 2 * dy);
    else
        q = sameSign ? CeilDiv((2 * t + 1) * dx, 2 * dy) - 1
                     : FloorDiv((2 * t + 1) * dx, 2 * dy) + 1;
    *nx = x0 + q;
}

// A span already inside keeps its direction, but a trimmed one comes back in ascending order: 20
// to -5 within 0 and 10 becomes 0 to 9. On 0 the ends are left unchanged.
int ClipAxisSpan(int fixed, int fixedLo, int fixedHi, int* a, int* b, int lo, int hi) {
    int mn = std::min(*a, *b), mx = std::max(*a, *b);
    if (fixed >= fixedHi || mn >= hi || fixed < fixedLo || mx < lo) return 0;
    if (mn >= lo && mx < hi) return 1;
    mn = std::max(mn, lo);
    mx = std::min(mx, hi - 1);
    if (mx < mn) return 0;
    *a = mn;
    *b = mx;
    return 1;
}

void LineToCore(DeviceContext* dc, int x, int y) {
    int ox = dc->penPos.x, oy = dc->penPos.y;
    // The pen moves before the clip scope is tried, so the next line starts here even when nothing
    // can be drawn. It is kept in logical coordinates; only the local copies are converted.
    dc->penPos = POINT{x, y};
    DCClipScope scope(HandleOfDC(dc));
    if (!scope) return;
    LogicalToDevice(dc, &ox, &oy);
    LogicalToDevice(dc, &x, &y);
    dc->curPixel = dc->attr[DC_ATTR_PEN_COLOR];
    // Without this, FindClipBand would start from a node remembered by an earlier drawing.
    dc->clipCursor = nullptr;
    dc->pixelStep = 1;
    if (ox == x && oy == y) return;
    // The margin matters on the right and bottom, which are exclusive: without it the furthest
    // pixels would be clipped away.
    dc->outputRect =
        RECT{std::min(ox, x) - 1, std::min(oy, y) - 1, std::max(ox, x) + 1, std::max(oy, y) + 1};
    DCDrawScope draw(dc);
    if (!draw) return;
    if (oy == y) {
        DrawClippedHLine(dc, ox, x, y);
    } else if (ox == x) {
        DrawClippedVLine(dc, oy, y, x);
    } else {
        for (const ClipRect* node = dc->effClip.head; node; node = node->next) {
            RECT box;
            if (IntersectRect(&box, &node->rc, &dc->outputRect))
                DrawSlopedInBox(dc, ox, oy, x, y, box);
        }
    }
}

// Evaluates a cubic Bezier curve at count evenly spaced parameters, both ends included. The count
// must be at least 2, since the spacing is 1 / (count - 1).
void ComputeSplinePoints(const POINT* p, int count, POINT* out) {
    out[0] = p[0];
    const double e = 1.0 / (count - 1);
    const double e2 = e * e, e3 = e2 * e;
    auto axis = [&](auto coord, auto store) {
        const double p0 = coord(p[0]), p1 = coord(p[1]), p2 = coord(p[2]), p3 = coord(p[3]);
        const double a = -p0 + 3 * p1 - 3 * p2 + p3;
        const double b = 3 * p0 - 6 * p1 + 3 * p2;
        const double c = 3 * p1 - 3 * p0;
        // The added half makes the cut to int round to the nearest pixel for positive coordinates.
        double v = p0 + 0.5;
        // First, second and third differences of the cubic, so each further point costs three
        // additions per axis. Controls 0, 1, 2, 3 with four points give a = b = 0 and c = 3, so d1
        // is 1 and the values after 0 are 1, 2 and 3.
        double d1 = a * e3 + b * e2 + c * e;
        double d2 = 6 * a * e3 + 2 * b * e2;
        const double d3 = 6 * a * e3;
        for (int i = 1; i < count; ++i) {
            v += d1;
            d1 += d2;
            d2 += d3;
            store(out[i], static_cast<int>(v));
        }
    };
    axis([](const POINT& q) { return double(q.x); }, [](POINT& q, int v) { q.x = v; });
    axis([](const POINT& q) { return double(q.y); }, [](POINT& q, int v) { q.y = v; });
}

// Chord length in pixels; squares too large for a 16.16 value are taken in
// double precision instead of saturating.
double ChordLength(const POINT& a, const POINT& b) {
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    const int64_t squares = dx * dx + dy * dy;
    // The limit is 32767: a chord of 181 pixels has the square 32761 and takes the fixed-point
    // path, one of 182 has 33124 and does not.
    if (squares <= (int64_t(INT32_MAX) >> 16))
        return fixsqrt(static_cast<FIXED>(squares << 16)) / 65536.0;
    return std::sqrt(static_cast<double>(squares));
}

// Outline runs of Rectangle and (dotted) FocusRect; the caller holds the clip lock.
void DrawOutline(DeviceContext* dc, int x0, int y0, int x1, int y1, bool dotted) {
    const int step = dotted ? 2 : 1;
    LogicalToDevice(dc, &x0, &y0);
    LogicalToDevice(dc, &x1, &y1);
    const int l = std::min(x0, x1), r = std::max(x0, x1);
    const int t = std::min(y0, y1), b = std::max(y0, y1);
    // One is added because right and bottom are exclusive while the outline includes both corners.
    dc->outputRect = RECT{l, t, r + 1, b + 1};
    dc->curPixel = dc->attr[DC_ATTR_PEN_COLOR];
    dc->clipCursor = nullptr;
    dc->pixelStep = step;
    // Such an outline consists only of runs with equal ends, which the run functions drop, so the
    // dotted form plots its pixel directly.
    if (l == r && t == b) {
        if (dotted) PlotDCPixel(dc, l, t);
        return;
    }
    DCDrawScope draw(dc);
    if (!draw) return;
    DrawClippedHLine(dc, l, r, t);
    // A flat outline has one row only; drawing it twice under XOR would erase it again. The test
    // before the right side does the same for columns.
    if (b != t) DrawClippedHLine(dc, l, r, b);
    DrawClippedVLine(dc, t, b, l);
    if (r != l) DrawClippedVLine(dc, t, b, r);
}

} // namespace

// Finds the band of clip rectangles, those sharing one top, from which a run on row y has to
// start. The list is ordered from top to bottom. If y falls in a gap the result is a neighbouring
// band, so callers must still test y, as ClipHRun does.
const ClipRect* FindClipBand(DeviceContext* dc, int y) {
    const ClipRegion& region = dc->effClip;
    if (!region.head || y >= region.tail->rc.bottom || y < region.head->rc.top) {
        dc->clipCursor = nullptr;
        return nullptr;
    }
    // Starting from the last band found keeps the search short when rows are drawn one after
    // another.
    const ClipRect* node = dc->clipCursor ? dc->clipCursor : region.head;
    if (y < node->rc.top) {
        while (node->prev && node->rc.top > y)
            node = node->prev;
        // Goes back to the first rectangle of the band, because DrawClippedHLine only walks
        // forward.
        while (node->prev && node->prev->rc.top == node->rc.top)
            node = node->prev;
    } else {
        while (node->next && y >= node->rc.bottom)
            node = node->next;
    }
    dc->clipCursor = node;
    return node;
}

// Trims the run in place: with a box from 10 to 20, x = 5 and count = 8 become x = 10 and count =
// 3. The row is only tested.
int ClipHRun(const RECT* box, int* x, int* y, int* count) {
    if (*x >= box->right || *y >= box->bottom || *x + *count < box->left || *y < box->top) return 0;
    if (*x < box->left) {
        *count = *x + *count - box->left;
        *x = box->left;
    }
    if (*x + *count >= box->right) *count = box->right - *x;
    // A run that ends exactly at the left edge passes the first test and arrives here with count
    // zero.
    return *count > 0;
}

// Both ends are drawn, yet equal ends draw nothing, so single pixels have to go another way.
void DrawClippedHLine(DeviceContext* dc, int x1, int x2, int y) {
    if (x1 == x2) return;
    if (x1 > x2) std::swap(x1, x2);
    const int count = x2 - x1 + 1;
    const ClipRect* node = FindClipBand(dc, y);
    if (!node) return;
    const int step = StepOf(dc);
    const int bandTop = node->rc.top;
    for (; node && node->rc.top == bandTop; node = node->next) {
        RECT box;
        if (!IntersectRect(&box, &node->rc, &dc->outputRect)) continue;
        // Each rectangle needs fresh copies, since ClipHRun changes them.
        int x = x1, row = y, n = count;
        if (!ClipHRun(&box, &x, &row, &n)) continue;
        const int r = StepRemainder(x, step);
        // The remainder is taken off both ends: with step 2 the run 3 to 8 becomes 4 to 7. With
        // step 1 it is zero and the run stays whole.
        n -= 2 * r;
        if (n > 0) {
            dc->ops.moveTo(dc, x + r, y);
            dc->ops.putRun(dc, n);
        }
    }
}

// Unlike the horizontal run, the lower end is left out: 2 to 5 draws rows 2, 3 and 4.
// LineGeneratorCore uses this to draw one pixel as y to y + 1.
void DrawClippedVLine(DeviceContext* dc, int y1, int y2, int x) {
    if (y1 == y2) return;
    int a = std::min(y1, y2);
    const int b = std::max(y1, y2);
    const ClipRegion& region = dc->effClip;
    if (!region.head || a >= region.tail->rc.bottom || b < region.head->rc.top) return;
    const ClipRect* node = region.head;
    while (node && node->rc.bottom <= a)
        node = node->next;
    const int step = StepOf(dc);
    while (node && b > a && node->rc.top < b) {
        const int bandTop = node->rc.top;
        for (; node && node->rc.top == bandTop; node = node->next) {
            RECT box;
            if (!IntersectRect(&box, &node->rc, &dc->outputRect) || x < box.left || x >= box.right)
                continue;
            const int start = std::max(a, static_cast<int>(box.top));
            const int end = std::min(b, static_cast<int>(box.bottom));
            const int d = end - start;
            const int r = StepRemainder(start, step);
            const int n = d - 2 * r;
            if (n > 0) {
                dc->ops.moveTo(dc, x, start + r);
                StepDownRun(dc, n);
            }
            // Moving the start down to the rows already handled prevents drawing them twice and
            // ends the outer loop once b is reached.
            if (d > 0) a = end;
        }
    }
}

// Works in device coordinates and sets up nothing itself: colour, output rectangle and pixel step
// must be in the context already. Sloped lines leave out the start pixel and include the end.
void LineGeneratorCore(DeviceContext* dc, int x0, int y0, int x1, int y1) {
    if (x0 == x1) {
        if (y0 != y1) DrawClippedVLine(dc, y0, y1, x0);
        return;
    }
    if (y0 == y1) {
        DrawClippedHLine(dc, x0, x1, y0);
        return;
    }
    const int64_t dx = std::llabs(int64_t(x1) - x0), dy = std::llabs(int64_t(y1) - y0);
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    int x = x0, y = y0;
    if (dx >= dy) {
        // Starting at half the major length centres the steps, as in DrawSlopedInBox: (0,0) to
        // (4,2) draws (1,1), (2,1), (3,2) and (4,2).
        int64_t err = dx >> 1;
        do {
            x += sx;
            err += dy;
            if (err >= dx) {
                err -= dx;
                y += sy;
            }
            DrawClippedVLine(dc, y, y + 1, x);
        } while (x != x1);
    } else {
        int64_t err = dy >> 1;
        do {
            y += sy;
            err += dx;
            if (err >= dy) {
                err -= dy;
                x += sx;
            }
            DrawClippedVLine(dc, y, y + 1, x);
        } while (y != y1);
    }
}

// Returns 1 with the ends moved inside the rectangle, or 0 with them unchanged. In a box from 0 to
// 10, the line (-5,3) to (5,8) has t = 5 at the left edge, and FloorDiv(60, 20) = 3 moves its
// start to (0,6).
extern "C" int LineClipper(const RECT* rc, int* x0, int* y0, int* x1, int* y1) {
    if (!rc || !x0 || !y0 || !x1 || !y1 || rc->left >= rc->right || rc->top >= rc->bottom) return 0;
    if (*x0 == *x1 && *y0 == *y1) return PtInRect(rc, *x0, *y0);
    if (*x0 == *x1) return ClipAxisSpan(*x0, rc->left, rc->right, y0, y1, rc->top, rc->bottom);
    if (*y0 == *y1) return ClipAxisSpan(*y0, rc->top, rc->bottom, x0, x1, rc->left, rc->right);
    const int64_t sx0 = *x0, sy0 = *y0;
    const int64_t dx = int64_t(*x1) - sx0, dy = int64_t(*y1) - sy0;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const bool sameSign = (dx >= 0 && dy >= 0) || (dx < 0 && dy < 0);
    int64_t ax = *x0, ay = *y0, bx = *x1, by = *y1;
    int codeA = OutCode(*rc, ax, ay), codeB = OutCode(*rc, bx, by);
    // Each end meets at most two edges; the bound only guards against rounding loops.
    for (int round = 0; round < 8; ++round) {
        if (!(codeA | codeB)) {
            *x0 = static_cast<int>(ax);
            *y0 = static_cast<int>(ay);
            *x1 = static_cast<int>(bx);
            *y1 = static_cast<int>(by);
            return 1;
        }
        // A shared bit means both ends lie beyond the same side, so no part can be visible.
        if (codeA & codeB) return 0;
        const bool moveStart = codeA != 0;
        const int code = moveStart ? codeA : codeB;
        // Takes one edge at a time, left or right before top or bottom: code 6 gives 2. The new
        // point gets a new code, since it may still lie beyond another edge.
        const int edge = code & -code; // lowest set bit
        int64_t nx, ny;
        ClipEndToEdge(*rc, edge, sx0, sy0, dx, dy, xMajor, sameSign, &nx, &ny);
        if (moveStart) {
            ax = nx;
            ay = ny;
            codeA = OutCode(*rc, ax, ay);
        } else {
            bx = nx;
            by = ny;
            codeB = OutCode(*rc, bx, by);
        }
    }
    return 0;
}

extern "C" void LineGenerator(HDC handle, int x0, int y0, int x1, int y1, LineStepProc) {
    if (DeviceContext* dc = DCFromHandle(handle)) LineGeneratorCore(dc, x0, y0, x1, y1);
}

// The point stays in logical coordinates and is converted only when a line is drawn from it.
extern "C" void MoveTo(HDC handle, int x, int y) {
    if (DeviceContext* dc = DCFromHandle(handle)) dc->penPos = POINT{x, y};
}

extern "C" void LineTo(HDC handle, int x, int y) {
    if (DeviceContext* dc = DCFromHandle(handle)) LineToCore(dc, x, y);
}

// The first point only moves the pen, so no line is drawn from its old position; a count of 1
// draws nothing.
extern "C" void PolyLineTo(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !points || count < 1) return;
    dc->penPos = points[0];
    for (int i = 1; i < count; ++i)
        LineToCore(dc, points[i].x, points[i].y);
}

extern "C" void Rectangle(HDC handle, int x0, int y0, int x1, int y1) {
    DCClipScope scope(handle);
    if (scope) DrawOutline(scope.get(), x0, y0, x1, y1, false);
}

// Drawn with XOR, so a second call with the same corners over unchanged pixels restores what was
// there.
extern "C" void FocusRect(HDC handle, int x0, int y0, int x1, int y1) {
    DCClipScope scope(handle);
    if (!scope) return;
    DeviceContext* dc = scope.get();
    const int previous = dc->rop;
    dc->rop = ROP_XOR;
    // The pixel functions must be chosen again after each change of rop, both here and when the
    // old value is put back.
    SelectPixelOps(dc);
    DrawOutline(dc, x0, y0, x1, y1, true);
    dc->rop = previous;
    SelectPixelOps(dc);
}

extern "C" void DrawHVDotLine(HDC handle, int x, int y, int length, int horizontal) {
    if (length < 1) return;
    DCClipScope scope(handle);
    if (!scope) return;
    DeviceContext* dc = scope.get();
    LogicalToDevice(dc, &x, &y);
    dc->curPixel = dc->attr[DC_ATTR_PEN_COLOR];
    if (length == 1) {
        // Only even device coordinates are lit, so neighbouring dotted lines keep a common
        // pattern. A negative odd number leaves -1, which also fails the test.
        if ((horizontal ? x : y) % 2 == 0) PlotDCPixel(dc, x, y);
        return;
    }
    dc->outputRect =
        horizontal ? RECT{x, y, x + length + 1, y + 2} : RECT{x, y, x + 2, y + length + 1};
    dc->clipCursor = nullptr;
    dc->pixelStep = 2;
    DCDrawScope draw(dc);
    if (!draw) return;
    if (horizontal)
        DrawClippedHLine(dc, x, x + length, y);
    else
        DrawClippedVLine(dc, y, y + length, x);
}

// Reads four points: start, two controls and end. The length of the three chords between them
// stands in for the curve length when choosing the number of points.
extern "C" void SplineTo(HDC handle, const POINT* points) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !points) return;
    double length = 0;
    for (int i = 0; i < 3; ++i)
        length += ChordLength(points[i], points[i + 1]);
    // About 1.2 times the square root of the length, rounded by adding the top fraction bit: a
    // length of 100 gives 12 points.
    const FIXED n = FixedMul(fixsqrt(DoubleToFixed(length)), DoubleToFixed(1.2));
    const int count = std::min((n >> 16) + ((n >> 15) & 1), kMaxSplinePoints);
    // Too short to draw; this also keeps ComputeSplinePoints from dividing by zero.
    if (count < 2) {
        dc->penPos = points[0];
        return;
    }
    POINT out[kMaxSplinePoints];
    ComputeSplinePoints(points, count, out);
    dc->penPos = out[0];
    for (int i = 1; i < count; ++i) {
        LineToCore(dc, out[i].x, out[i].y);
        if (dc->rop == ROP_XOR) SetDCPixel(dc, out[i].x, out[i].y, dc->attr[DC_ATTR_PEN_COLOR]);
    }
}
