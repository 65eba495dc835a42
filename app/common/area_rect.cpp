// Area rectangles over a video view: unit conversion and dragging on a grid.
#include "app/common/area_rect.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Low(uint32_t packed) {
    return LOWORD(packed);
}
int High(uint32_t packed) {
    return HIWORD(packed);
}

int CellInView(int cell, int reference, int view) {
    return (cell >= 2 && reference != 0) ? view * cell / reference : 1;
}

// Raises a size to the minimum m, or rounds it up to m plus whole cells.
int AtLeastMinimum(int size, int m, int cell) {
    if (m > 0 && size <= m) return m;
    if (size > m && cell > 1) return m + (size - m + cell - 1) / cell * cell;
    return size;
}

// One direction of a drag: the edges lo (left or top) and hi (right or
// bottom), the cell, the minimum size without its cell, and the bounds.
struct Axis {
    int& lo;
    int& hi;
    int cell;
    int minimum;
    int boundLo;
    int boundHi;

    bool Grid() const { return cell >= 2; }
    bool Near(int edge, int pointer) const { return std::abs(edge - pointer) < cell / 2; }
    int Partial() const { return (boundHi - boundLo) % cell; }

    // A far edge's steps take in the partial cell at the bound.
    int Grown(int edge) const {
        if (std::abs((boundHi - cell) - edge) < cell) return edge + cell + Partial();
        return edge + cell;
    }
    int Shrunk(int edge) const {
        if (std::abs((boundHi + cell) - edge) < cell) return edge - cell - Partial();
        return edge - cell;
    }

    // Moves the far edge towards the pointer; true when it moved.
    bool StepHi(int pointer) {
        if (!Grid()) {
            hi = pointer;
            return true;
        }
        if (Near(hi, pointer)) return false;
        if (pointer < hi && hi - lo >= minimum) {
            hi = Shrunk(hi);
            return true;
        }
        if (pointer > hi) {
            hi = Grown(hi);
            return true;
        }
        return false;
    }
    bool StepLo(int pointer) {
        if (!Grid()) {
            lo = pointer;
            return true;
        }
        if (Near(lo, pointer)) return false;
        if (pointer < lo) {
            lo -= cell;
            return true;
        }
        if (pointer > lo && hi - lo >= minimum) {
            lo += cell;
            return true;
        }
        return false;
    }

    // The minimum size kept by the edge that moved.
    void KeepMinimumFromHi() {
        if (std::abs(hi - lo) < minimum) hi = lo < hi ? lo + minimum : lo - minimum;
    }
    void KeepMinimumFromLo() {
        if (std::abs(hi - lo) < minimum) lo = hi < lo ? hi + minimum : hi - minimum;
    }
    // A far edge pushed below the minimum from the near bound takes the
    // whole minimum from there; past the far bound it stops at it.
    void BoundHi() {
        if (hi < boundLo + minimum) {
            hi = boundLo + minimum;
            lo = boundLo;
        }
        if (hi > boundHi) hi = boundHi;
    }
    void BoundLo() {
        if (lo > boundHi - minimum) {
            lo = boundHi - minimum;
            hi = boundHi;
        }
        if (lo < boundLo) lo = boundLo;
    }

    // The whole rectangle follows the pointer: wanted is where lo should go.
    bool Move(int wanted, int followerIfFree) {
        if (!Grid()) {
            lo = wanted;
            hi = followerIfFree;
            return true;
        }
        if (std::abs(lo - wanted) < cell / 2) return false;
        if (wanted < lo) {
            lo -= cell;
            hi = Shrunk(hi);
            return true;
        }
        if (wanted > lo) {
            lo += cell;
            hi = Grown(hi);
            return true;
        }
        return false;
    }
    // After a move: the minimum kept, then the size before the move kept
    // against the bounds.
    void KeepInside(int sizeBefore) {
        if (hi - lo < minimum) hi = lo + minimum;
        const int m = std::max(minimum, sizeBefore);
        if (lo < boundLo) {
            lo = boundLo;
            hi = boundLo + m;
        }
        if (hi > boundHi) {
            hi = boundHi;
            lo = boundHi - m;
        }
    }
    void Normalise() {
        if (std::abs(hi - lo) < minimum) {
            if (lo < hi) {
                hi = lo + minimum;
            } else {
                hi = lo > boundLo + minimum ? lo - minimum : boundLo;
            }
        }
        hi = std::min(hi, boundHi);
        lo = std::max(lo, boundLo);
    }
};

// Whether a handle's edges let the rules run: an edge moved, or one of the
// handle's directions has no grid.
bool Changed(bool moved, const Axis& axis) {
    return moved || !axis.Grid();
}

} // namespace

extern "C" {

void area_cell_size_in_view(int* cellWidth, int* cellHeight, area_grid grid, RECT view) {
    if (cellWidth)
        *cellWidth =
            CellInView(Low(grid.cell_size), Low(grid.reference_size), view.right - view.left);
    if (cellHeight)
        *cellHeight =
            CellInView(High(grid.cell_size), High(grid.reference_size), view.bottom - view.top);
}

void enforce_area_min_size(int* width, int* height, area_grid grid, RECT view) {
    int cw = 1, ch = 1;
    area_cell_size_in_view(&cw, &ch, grid, view);
    const int rw = Low(grid.reference_size), rh = High(grid.reference_size);
    // The simulated detectors report zeroed records: no reference, no minimum.
    const int mw = rw ? Low(grid.min_size) * (view.right - view.left) / rw : 0;
    const int mh = rh ? High(grid.min_size) * (view.bottom - view.top) / rh : 0;
    if (width) *width = AtLeastMinimum(*width, mw, cw);
    if (height) *height = AtLeastMinimum(*height, mh, ch);
}

void scale_area_rect_to_view(int* x, int* y, uint32_t referenceSize, uint32_t start, uint32_t end,
                             int* width, int* height) {
    const int rw = Low(referenceSize), rh = High(referenceSize);
    if (!x || !y || !width || !height || rw == 0 || rh == 0) return;
    const int x0 = Low(start) * *width / rw, x1 = Low(end) * *width / rw;
    const int y0 = High(start) * *height / rh, y1 = High(end) * *height / rh;
    *x += x0;
    *y += y0;
    *width = std::abs(x1 - x0);
    *height = std::abs(y1 - y0);
}

} // extern "C"

int drag_area_rect(int handle, RECT* area, int px, int py, int cellWidth, int cellHeight,
                   int minWidth, int minHeight, RECT bounds, area_grab grab) {
    if (!area) return 0;
    RECT r = *area;
    Axis x{r.left, r.right, cellWidth, minWidth - cellWidth, bounds.left, bounds.right};
    Axis y{r.top, r.bottom, cellHeight, minHeight - cellHeight, bounds.top, bounds.bottom};

    switch (handle) {
        case AREA_HANDLE_RIGHT:
        case AREA_HANDLE_BOTTOM: {
            Axis& a = handle == AREA_HANDLE_RIGHT ? x : y;
            if (!Changed(a.StepHi(handle == AREA_HANDLE_RIGHT ? px : py), a)) return 0;
            a.KeepMinimumFromHi();
            a.BoundHi();
            break;
        }
        case AREA_HANDLE_LEFT:
        case AREA_HANDLE_TOP: {
            Axis& a = handle == AREA_HANDLE_LEFT ? x : y;
            if (!Changed(a.StepLo(handle == AREA_HANDLE_LEFT ? px : py), a)) return 0;
            a.KeepMinimumFromLo();
            a.BoundLo();
            break;
        }
        case AREA_HANDLE_LEFT_TOP: {
            const bool mx = x.StepLo(px), my = y.StepLo(py);
            if (!Changed(mx, x) && !Changed(my, y)) return 0;
            x.KeepMinimumFromLo();
            y.KeepMinimumFromLo();
            x.BoundLo();
            y.BoundLo();
            break;
        }
        case AREA_HANDLE_RIGHT_TOP: {
            const bool mx = x.StepHi(px), my = y.StepLo(py);
            if (!Changed(mx, x) && !Changed(my, y)) return 0;
            if (y.Grid() && std::abs(r.top - bounds.top) < cellHeight) r.top = bounds.top;
            x.KeepMinimumFromHi();
            y.KeepMinimumFromLo();
            x.BoundHi();
            y.BoundLo();
            break;
        }
        case AREA_HANDLE_LEFT_BOTTOM: {
            const bool mx = x.StepLo(px), my = y.StepHi(py);
            if (!Changed(mx, x) && !Changed(my, y)) return 0;
            if (x.Grid() && std::abs(r.left - bounds.left) < cellWidth) r.left = bounds.left;
            x.KeepMinimumFromLo();
            y.KeepMinimumFromHi();
            x.BoundLo();
            y.BoundHi();
            break;
        }
        case AREA_HANDLE_RIGHT_BOTTOM: {
            const bool mx = x.StepHi(px), my = y.StepHi(py);
            if (!Changed(mx, x) && !Changed(my, y)) return 0;
            x.KeepMinimumFromHi();
            y.KeepMinimumFromHi();
            x.BoundHi();
            y.BoundHi();
            break;
        }
        case AREA_HANDLE_MOVE: {
            const int w0 = r.right - r.left, h0 = r.bottom - r.top;
            const bool mx = x.Move(px - grab.x, px + grab.to_right);
            const bool my = y.Move(py - grab.y, py + grab.to_bottom);
            if (!Changed(mx, x) && !Changed(my, y)) return 0;
            x.KeepInside(w0);
            y.KeepInside(h0);
            break;
        }
        default:
            x.Normalise();
            y.Normalise();
            break;
    }
    *area = r;
    return 1;
}
