// Circle, ellipse and circle-arc generators: integer walks that hand out the
// rows of a filled shape or the points of an arc.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ov/shapes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Arc angles are 1/64 degree.
double AngleToRadians(int64_t angle) {
    return static_cast<double>(angle) * kPi / (180.0 * 64.0);
}

// Rounded half away from zero.
int RoundCoordinate(double v) {
    return static_cast<int>(std::lround(v));
}

// 0 upper right, 1 upper left, 2 lower left, 3 lower right (y grows downwards);
// the axes belong to the quadrant the counter-clockwise walk leaves them by.
int QuadrantOf(int x, int y) {
    if (x >= 0) return y <= 0 ? 0 : 3;
    return y < 0 ? 1 : 2;
}

int64_t CircleError(int64_t x, int64_t y, int64_t r2) {
    return std::llabs(x * x + y * y - r2);
}

// Whether a coordinate has reached or passed its end in the walk's direction.
bool ReachedEnd(int v, int end, int step) {
    return step > 0 ? v >= end : v <= end;
}

} // namespace

// Midpoint walk of one octant; each step hands out the four rows it mirrors
// to, so rows near the top and bottom receive several growing spans.
extern "C" void CircleGenerator(void* context, int cx, int cy, int r, ShapeSpanProc callback) {
    if (!callback) return;
    int x = 0, y = r;
    int64_t d = 1 - int64_t(r);
    int64_t kx = 3;
    int64_t kxy = 5 - 2 * int64_t(r);
    while (x <= y) {
        callback(context, cx - x, cx + x, cy + y);
        if (y != 0) callback(context, cx - x, cx + x, cy - y);
        if (x != y) {
            callback(context, cx - y, cx + y, cy + x);
            if (x != 0) callback(context, cx - y, cx + y, cy - x);
        }
        if (d < 0) {
            d += kx;
        } else {
            --y;
            d += kxy;
            kxy += 2;
        }
        kx += 2;
        kxy += 2;
        ++x;
    }
}

// A circle of the larger radius, walked with 6 fractional bits by the rotation
// recurrence over one octant, with one axis scaled down to the smaller radius.
extern "C" void EllipseGenerator(void* context, int cx, int cy, int rx, int ry,
                                 ShapeSpanProc callback) {
    if (!callback) return;
    rx = std::max(rx, 1);
    ry = std::max(ry, 1);
    const int64_t big = std::max(rx, ry);
    int64_t u = big << 6, v = 0;
    int64_t pa = 0xFFFF, pb = 0xFFFF, pc = 0xFFFF, po = 0xFFFF;
    auto span = [&](int64_t half, int64_t row) {
        callback(context, static_cast<int>(cx - half), static_cast<int>(cx + half),
                 static_cast<int>(cy + row));
        if (row != 0)
            callback(context, static_cast<int>(cx - half), static_cast<int>(cx + half),
                     static_cast<int>(cy - row));
    };
    int64_t a, o;
    do {
        a = (v + 32) >> 6; // the smaller circle coordinate
        o = (u + 32) >> 6;
        int64_t b, c;
        if (rx > ry) {
            c = a * ry / rx;
            b = o * ry / rx;
            if ((a != pa || b != pb) && a < po) span(a, b);
            if ((o != po || c != pc) && a < o) span(o, c);
        } else {
            c = a * rx / ry;
            b = o * rx / ry;
            if ((c != pc || o != po) && a < o) span(c, o);
            if ((b != pb || a != pa) && a < po) span(b, a);
        }
        v += u / big;
        u -= v / big;
        pa = a;
        pb = b;
        pc = c;
        po = o;
    } while (o > a);
}

// Walks counter-clockwise from the start point to the end point quadrant by
// quadrant, choosing at each step the neighbour closest to the circle.
extern "C" void CircleArcGenerator(void* context, int cx, int cy, int r, int start, int sweep,
                                   ShapePointProc callback) {
    if (!callback) return;
    int64_t a1 = start, a2 = int64_t(start) + sweep;
    if (sweep < 0) std::swap(a1, a2);
    const double t1 = AngleToRadians(a1), t2 = AngleToRadians(a2);
    const int x1 = RoundCoordinate(r * std::cos(t1)), y1 = RoundCoordinate(-r * std::sin(t1));
    int x2 = RoundCoordinate(r * std::cos(t2)), y2 = RoundCoordinate(-r * std::sin(t2));
    const int startQuadrant = QuadrantOf(x1, y1);
    int q = startQuadrant;
    int qe = QuadrantOf(x2, y2);
    if (q > qe) qe += 4;
    // An end in the start's quadrant but more than half a turn on lies behind
    // the start: the walk goes once round. A whole turn or more ends where it
    // started.
    const int64_t span = a2 - a1;
    if (span >= 360 * 64) {
        x2 = x1;
        y2 = y1;
        qe = q + 4;
    } else if (qe == q && span > 180 * 64) {
        qe += 4;
    }
    int xs = (q & 3) <= 1 ? -1 : 1;
    int ys = (q & 3) == 0 || (q & 3) == 3 ? -1 : 1;
    const int64_t r2 = int64_t(r) * r;
    int x = x1, y = y1;
    for (;;) {
        if ((q & 1) == 0 ? x == 0 : y == 0) {
            if (q == qe) break;
            ++q;
            if (q & 1)
                ys = -ys;
            else
                xs = -xs;
        }
        if (q == qe && ReachedEnd(y, y2, ys) && ReachedEnd(x, x2, xs)) break;
        callback(context, cx + x, cy + y);
        const int nx = x + xs, ny = y + ys;
        const int64_t e1 = CircleError(nx, y, r2);
        const int64_t e2 = CircleError(nx, ny, r2);
        const int64_t e3 = CircleError(x, ny, r2);
        const bool moveX = e3 >= std::min(e1, e2);
        const bool moveY = e1 > std::min(e2, e3);
        if (moveX) x = nx;
        if (moveY) y = ny;
    }
    if (!(x == x1 && y == y1 && (startQuadrant & 3) == (q & 3))) callback(context, cx + x, cy + y);
}
