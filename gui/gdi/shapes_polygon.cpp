// Polygon generators: the one-allocation filler of y-monotone polygons and the
// general even-odd filler with its edge table in 14.18 fixed point.
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "ov/fixedmath.h"
#include "ov/shapes.h"

namespace {

// 14.18 fixed point of the general filler; held in 64 bits so that points far
// off the screen cannot overflow the shifts.
constexpr int kEdgeShift = 18;
constexpr int64_t kEdgeOne = int64_t(1) << kEdgeShift;
constexpr int64_t kEdgeHalfLess = (kEdgeOne >> 1) - 1; // rounds x to the nearer pixel

struct PolygonEdge {
    int firstRow;
    int lastRow; // inclusive
    int64_t x;
    int64_t slope; // x change per row
    int64_t extra; // pixels covered beyond x on one row, for slopes of more than one
    PolygonEdge* prev;
    PolygonEdge* next;
};

struct RowPair {
    int first;
    int second;
};

int SignOf(int64_t v) {
    return (v > 0) - (v < 0);
}

// The ceiling of a 16.16 value; values beyond the range saturate to 32767.
int FixedCeil(FIXED v) {
    if (v > 0x7FFF0000) {
        errno = ERANGE;
        return 0x7FFF;
    }
    return (v + 0xFFFF) >> 16;
}

// One side of a monotone polygon: the x of each row from y1 to y2 - 1.
void MonotoneEdge(RowPair* rows, int top, bool second, int x1, int y1, int x2, int y2) {
    const int64_t n = int64_t(y2) - y1;
    if (n <= 0) return;
    const int64_t dx = int64_t(x2) - x1;
    const FIXED slope = DoubleToFixed(static_cast<double>(dx < 0 ? -dx : dx) / n);
    const int sign = SignOf(dx);
    for (int64_t k = 0; k < n; ++k) {
        // k times the slope as in FixedMul (k << 16, slope), without the shift.
        const FIXED offset = DoubleToFixed(static_cast<double>(k) * (slope / 65536.0));
        RowPair& row = rows[int64_t(y1) + k - top];
        const int x = static_cast<int>(x1 + int64_t(sign) * FixedCeil(offset));
        (second ? row.second : row.first) = x;
    }
}

void InitPolygonEdge(PolygonEdge* edge, const POINT& a, const POINT& b) {
    const POINT& upper = a.y < b.y ? a : b;
    const POINT& lower = a.y < b.y ? b : a;
    edge->firstRow = upper.y;
    edge->lastRow = lower.y - 1;
    edge->slope = ((int64_t(lower.x) - upper.x) * kEdgeOne) / (int64_t(lower.y) - upper.y);
    edge->x = int64_t(upper.x) * kEdgeOne + kEdgeHalfLess;
    if (edge->slope < -kEdgeOne) edge->x += edge->slope + kEdgeOne;
    const int64_t steep = edge->slope < 0 ? -edge->slope : edge->slope;
    edge->extra = steep > kEdgeOne ? steep - kEdgeOne : 0;
}

// Where a newly active edge goes: its middle on the current row.
int64_t InsertKey(const PolygonEdge* e) {
    return e->x + (e->extra + e->slope) / 2;
}

// How active edges stay ordered as they advance.
int64_t OrderKey(const PolygonEdge* e) {
    return e->x + e->extra / 2;
}

class EdgeList {
  public:
    PolygonEdge* head() const { return head_; }
    void InsertBefore(PolygonEdge* edge, PolygonEdge* at) {
        edge->next = at;
        edge->prev = at ? at->prev : tail_;
        if (edge->prev)
            edge->prev->next = edge;
        else
            head_ = edge;
        if (at)
            at->prev = edge;
        else
            tail_ = edge;
    }
    void Remove(PolygonEdge* edge) {
        if (edge->prev)
            edge->prev->next = edge->next;
        else
            head_ = edge->next;
        if (edge->next)
            edge->next->prev = edge->prev;
        else
            tail_ = edge->prev;
        edge->prev = edge->next = nullptr;
    }

  private:
    PolygonEdge* head_ = nullptr;
    PolygonEdge* tail_ = nullptr;
};

} // namespace

extern "C" int PolygonIsMonotoneVertical(const POINT* points, int count) {
    if (count < 4) return 1;
    if (!points) return 0;
    if (points[0].x != points[count - 1].x || points[0].y != points[count - 1].y) return 0;
    int direction = 0, changes = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const int d = SignOf(int64_t(points[i + 1].y) - points[i].y);
        if (d == 0) continue;
        if (direction != 0 && d != direction) ++changes;
        direction = d;
    }
    return changes > 2 ? 0 : 1;
}

extern "C" int MonotoneVerticalPolygonGenerator(void* context, const POINT* points, int count,
                                                ShapeSpanProc callback) {
    if (count < 3 || !points || !callback) return 1;
    int top = 0, bottom = 0;
    for (int i = 1; i < count; ++i) {
        if (points[i].y < points[top].y) top = i;
        if (points[i].y > points[bottom].y) bottom = i;
    }
    const int topRow = points[top].y;
    const int64_t rowCount = int64_t(points[bottom].y) - topRow;
    if (rowCount <= 0) return 1;
    // Zeroed, so rows a polygon that is not monotone leaves out stay defined.
    auto* rows = static_cast<RowPair*>(calloc(static_cast<size_t>(rowCount), sizeof(RowPair)));
    if (!rows) return 0;
    for (int i = top; i != bottom;) {
        const int j = i == 0 ? count - 1 : i - 1;
        MonotoneEdge(rows, topRow, false, points[i].x, points[i].y, points[j].x, points[j].y);
        i = j;
    }
    for (int i = top; i != bottom;) {
        const int j = i == count - 1 ? 0 : i + 1;
        MonotoneEdge(rows, topRow, true, points[i].x, points[i].y, points[j].x, points[j].y);
        i = j;
    }
    for (int64_t k = 0; k < rowCount; ++k)
        callback(context, rows[k].first, rows[k].second, static_cast<int>(topRow + k));
    free(rows);
    return 1;
}

extern "C" int PolygonGenerator(void* context, const POINT* points, int count,
                                ShapeSpanProc callback) {
    if (count < 1 || !points || !callback) return 1;
    auto* edges =
        static_cast<PolygonEdge*>(calloc(static_cast<size_t>(count), sizeof(PolygonEdge)));
    if (!edges) return 0;

    // The edge table, sorted by first row; later edges go before equal ones.
    EdgeList table;
    int firstRow = 0, lastRow = -1;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[i == 0 ? count - 1 : i - 1];
        if (a.y == b.y) continue;
        PolygonEdge* edge = &edges[i];
        InitPolygonEdge(edge, a, b);
        PolygonEdge* at = table.head();
        while (at && at->firstRow < edge->firstRow)
            at = at->next;
        table.InsertBefore(edge, at);
        if (!any || edge->firstRow < firstRow) firstRow = edge->firstRow;
        if (!any || edge->lastRow > lastRow) lastRow = edge->lastRow;
        any = true;
    }

    EdgeList active;
    for (int64_t row = firstRow; any && row <= lastRow; ++row) {
        const int y = static_cast<int>(row);
        while (table.head() && table.head()->firstRow == y) {
            PolygonEdge* edge = table.head();
            table.Remove(edge);
            const int64_t key = InsertKey(edge);
            PolygonEdge* at = active.head();
            while (at && InsertKey(at) < key)
                at = at->next;
            active.InsertBefore(edge, at);
        }
        for (const PolygonEdge* e = active.head(); e && e->next; e = e->next->next) {
            const PolygonEdge* second = e->next;
            callback(context, static_cast<int>(e->x >> kEdgeShift),
                     static_cast<int>((second->x + second->extra) >> kEdgeShift), y);
        }
        for (PolygonEdge* e = active.head(); e;) {
            PolygonEdge* next = e->next;
            if (e->lastRow == y) {
                active.Remove(e);
            } else {
                e->x += e->slope;
                PolygonEdge* at = e;
                while (at->prev && OrderKey(e) < OrderKey(at->prev))
                    at = at->prev;
                if (at != e) {
                    active.Remove(e);
                    active.InsertBefore(e, at);
                }
            }
            e = next;
        }
    }
    free(edges);
    return 1;
}
