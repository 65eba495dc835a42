/*
 * Converts the motion page's regions between reference units and view pixels, for a bit grid and
 * for rectangular areas. A channel's ability is first reduced to a motion_space, whose defaults
 * and clamps the other functions rely on when they divide by its sizes. For the grid, a drag
 * becomes a rectangle, then a range of cells, then bits in the record. For areas, stored
 * coordinates become a view rectangle, hit tests pick a handle on it, and the edited rectangle is
 * turned back into units. Nothing is kept between calls, so a caller must pass the same space and
 * view in both directions.
 */
#include "app/event/motion_geometry.h"

#include <algorithm>

#include "app/common/area_rect.h"
#include "base/display_model.h"
#include "ov/rect.h"
#include "ov/window.h"

namespace {

// The reference pictures and grids of the video standards.
constexpr int kRefWidth = 704;
constexpr int kNtscRefHeight = 480;
constexpr int kPalRefHeight = 576;
// With the default reference sizes these counts give cells of 32 by 32 units in both standards:
// 704 / 22, 480 / 15 and 576 / 18.
constexpr int kDefaultColumns = 22;
constexpr int kNtscRows = 15;
constexpr int kPalRows = 18;
// The least area starts from this many screen pixels each way.
constexpr int kMinAreaPixels = 32;
// The stock cursors of the area handles.
constexpr int kCursorMove = 4;
constexpr int kCursorNwse = 5;
constexpr int kCursorNesw = 6;
constexpr int kCursorWe = 7;
constexpr int kCursorNs = 8;

// The first value goes in the low 16 bits and the second in the high 16; anything wider is cut by
// the masks.
uint32_t Pack(int low, int high) {
    return static_cast<uint32_t>(low & 0xFFFF) | static_cast<uint32_t>(high & 0xFFFF) << 16;
}

// Takes the ability's own reference size, not the defaulted ref_w and ref_h, so a missing one
// reaches the area_rect helpers as 0.
area_grid GridOf(const motion_space& s) {
    area_grid g{};
    g.reference_size = Pack(s.own_ref_w, s.own_ref_h);
    g.min_size = Pack(s.min_w, s.min_h);
    g.cell_size = Pack(s.cell_x, s.cell_y);
    return g;
}

int Width(RECT r) {
    return r.right - r.left;
}
int Height(RECT r) {
    return r.bottom - r.top;
}

// The extent of cell i of n cells of size step over length, from start.
void Span(int start, int length, int step, int n, int i, int* from, int* size) {
    *from = start + i * step;
    *size = i == n - 1 ? (length - 1 - (n - 1) * step) & ~1 : step;
}

// The nearest cell line from origin in steps of cell.
int Snap(int v, int origin, int cell) {
    // Adding half a cell before the truncating division rounds to the nearest line: v 25, origin
    // 10, cell 10 gives 10 + (20 / 10) * 10 = 30. The cell must not be 0.
    return origin + ((v - origin + cell / 2) / cell) * cell;
}

uint16_t SnapUnits(int v, int cell) {
    return static_cast<uint16_t>(((v + cell / 2) / cell) * cell);
}

// Both ends are excluded, which decides who gets the boundary pixels in motion_area_handle.
bool Between(int lo, int v, int hi) {
    return lo < v && v < hi;
}

} // namespace

motion_space motion_space_of(const motion_ability& a, bool ntsc) {
    motion_space s;
    s.mode = a.mode;
    s.grid = a.mode == MOTION_MODE_GRID;
    s.ref_w = kRefWidth;
    s.ref_h = ntsc ? kNtscRefHeight : kPalRefHeight;
    s.columns = kDefaultColumns;
    s.rows = ntsc ? kNtscRows : kPalRows;
    // The reference size is replaced only as a pair; if either half is 0, both defaults stay.
    if (a.ref_width && a.ref_height) {
        s.ref_w = a.ref_width;
        s.ref_h = a.ref_height;
    }
    s.own_ref_w = a.ref_width;
    s.own_ref_h = a.ref_height;
    // The same two ability fields hold the row and column counts in grid mode and the least corner
    // in the other modes, so they are read according to s.grid. A count of 0 leaves both default
    // counts in place.
    if (s.grid && a.rows_or_xmin && a.columns_or_ymin) {
        s.rows = std::min<int>(a.rows_or_xmin, kMotionGridMaxRows);
        s.columns = std::min<int>(a.columns_or_ymin, kMotionGridMaxColumns);
    }
    if (!s.grid) {
        s.xmin = a.rows_or_xmin;
        s.ymin = a.columns_or_ymin;
    }
    s.xmax = a.xmax;
    s.ymax = a.ymax;
    s.min_w = a.min_width;
    s.min_h = a.min_height;
    // One cell size above 1 is enough to set this, while motion_area_from_view snaps only when
    // both are.
    s.snapping = a.cell_width > 1 || a.cell_height > 1;
    s.cell_x = std::max<int>(a.cell_width, 1);
    s.cell_y = std::max<int>(a.cell_height, 1);
    s.areas = std::min<int>(a.max_areas, kMotionAreas);
    return s;
}

int motion_grid_cell_width(const motion_space& s, RECT view) {
    // At least 1, because motion_grid_cells divides by it even when the view is narrower than the
    // column count.
    return std::max(Width(view) / s.columns, 1);
}

int motion_grid_row_height(const motion_space& s, RECT view) {
    return std::max(Height(view) / s.rows, 1);
}

RECT motion_grid_cell(const motion_space& s, RECT view, int column, int row) {
    int x = 0, w = 0, y = 0, h = 0;
    // In a view 360 wide with 22 columns a cell is 16 wide; the last starts at 336 and gets 359 -
    // 336 = 23, made even: 22.
    Span(view.left, Width(view), motion_grid_cell_width(s, view), s.columns, column, &x, &w);
    Span(view.top, Height(view), motion_grid_row_height(s, view), s.rows, row, &y, &h);
    // In a very narrow view the last cell's computed size can be negative, so it is raised to 0. A
    // cell wholly outside the view comes back as an empty rectangle at its own corner.
    RECT cell{x, y, x + std::max(w, 0), y + std::max(h, 0)};
    RECT shown{};
    return IntersectRect(&shown, &cell, &view) ? shown : RECT{x, y, x, y};
}

bool motion_grid_is_set(const motion_area& area, int column, int row) {
    // The bounds are tested before the row is indexed and the word shifted, so out-of-range cells
    // simply read as not set.
    return row >= 0 && row < kMotionGridMaxRows && column >= 0 && column < kMotionGridMaxColumns &&
           (area.grid[row][0] >> column & 1u);
}

bool motion_grid_hit(const motion_space& s, RECT view, const motion_area& area, int x, int y) {
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            if (!motion_grid_is_set(area, c, r)) continue;
            // Testing against the cell's real rectangle respects the odd-sized last column and
            // row; a point in the strip beyond them hits nothing.
            const RECT cell = motion_grid_cell(s, view, c, r);
            if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return true;
        }
    }
    return false;
}

RECT motion_grid_drag_rect(const motion_space& s, RECT view, POINT origin, int x, int y) {
    RECT r;
    r.left = std::max<int>(origin.x, view.left);
    r.top = std::max<int>(origin.y, view.top);
    // With 22 columns of 16 in a view 360 wide, an x more than 352 past the left edge jumps to the
    // view's right edge. The result may still be inverted when dragging left or up;
    // motion_grid_cells normalizes it.
    r.right = x > view.left + motion_grid_cell_width(s, view) * s.columns ? view.right : x;
    r.bottom = y > view.top + motion_grid_row_height(s, view) * s.rows ? view.bottom : y;
    return r;
}

motion_cells motion_grid_cells(const motion_space& s, RECT view, RECT drag) {
    NormalizeRect(&drag);
    const int cw = motion_grid_cell_width(s, view), rh = motion_grid_row_height(s, view);
    // Plain division truncates toward zero, which would put a point just left of the view in
    // column 0. Here -1 over 16 gives -1, and ceil_div of 33 over 16 gives 3. Starts round down
    // and ends round up, so a partly covered cell counts as covered.
    const auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const auto ceil_div = [&](int a, int b) { return -floor_div(-a, b); };
    motion_cells cells{floor_div(drag.left - view.left, cw), ceil_div(drag.right - view.left, cw),
                       floor_div(drag.top - view.top, rh), ceil_div(drag.bottom - view.top, rh)};
    // A start past the last cell becomes the last cell; nothing goes beyond
    // the grid.
    const auto clamp = [](int& first, int& end, int count) {
        // The last column can be wider than the others: with 22 columns of 16, a drag starting at
        // 355 computes column 22 and must still select column 21.
        if (first > count - 1) {
            first = count - 1;
            end = count;
        }
        first = std::max(first, 0);
        end = std::min(end, count);
    };
    clamp(cells.first_column, cells.end_column, s.columns);
    clamp(cells.first_row, cells.end_row, s.rows);
    return cells;
}

void motion_grid_apply(motion_area& area, const motion_cells& cells, bool erase) {
    for (int r = cells.first_row; r < cells.end_row && r < kMotionGridMaxRows; ++r) {
        for (int c = cells.first_column; c < cells.end_column && c < kMotionGridMaxColumns; ++c) {
            const uint32_t bit = 1u << c;
            area.grid[r][0] = erase ? area.grid[r][0] & ~bit : area.grid[r][0] | bit;
        }
    }
}

void motion_grid_select_all(motion_area& area, const motion_space& s) {
    // Shifting a 32-bit value by 32 is undefined, so a full word is spelled out. 22 columns give
    // 0x3FFFFF.
    const uint32_t all = s.columns >= 32 ? 0xFFFFFFFFu : (1u << s.columns) - 1;
    for (int r = 0; r < s.rows; ++r)
        area.grid[r][0] = all;
}

void motion_grid_clear_all(motion_area& area, const motion_space& s) {
    // Bits in rows below a smaller grid are emptied too: a 15-row grid still clears 18 rows.
    for (int r = 0; r < std::max(kMotionGridClearRows, s.rows); ++r)
        area.grid[r][0] = 0;
}

RECT motion_active_rect(const motion_space& s, RECT view) {
    int x = view.left, y = view.top, w = Width(view), h = Height(view);
    // The helper receives the view's position and size and changes them in place.
    scale_area_rect_to_view(&x, &y, Pack(s.own_ref_w, s.own_ref_h), Pack(s.xmin, s.ymin),
                            Pack(s.xmax, s.ymax), &w, &h);
    return RECT{x, y, x + w, y + h};
}

void motion_cell_in_view(const motion_space& s, RECT view, int* width, int* height) {
    area_cell_size_in_view(width, height, GridOf(s), view);
}

void motion_min_in_view(const motion_space& s, RECT view, int display, int* width, int* height) {
    int sw = 0, sh = 0;
    // The screen extent is display-wide: a view 480 wide on a 1920-pixel screen gives 480 * 32 /
    // 1920 = 8 pixels. An extent of 0 yields 0 instead of a division by zero, before the grid's
    // own minimum is applied.
    GetScreenExtentEx(display, &sw, &sh);
    *width = sw > 0 ? Width(view) * kMinAreaPixels / sw : 0;
    *height = sh > 0 ? Height(view) * kMinAreaPixels / sh : 0;
    enforce_area_min_size(width, height, GridOf(s), view);
}

bool motion_area_in_view(const motion_space& s, RECT view, const motion_area_rect& a, int display,
                         RECT* out) {
    // On this early return the output rectangle is left untouched.
    if (a.x2 == a.x1 || a.y2 == a.y1) return false;
    const RECT active = motion_active_rect(s, view);
    const int w = Width(view), h = Height(view);
    RECT r;
    // An edge lying on the space's limit takes the active rectangle's edge directly, so rounding
    // cannot leave a gap there.
    r.left = a.x1 == s.xmin ? active.left : view.left + a.x1 * w / s.ref_w;
    r.top = a.y1 == s.ymin ? active.top : view.top + a.y1 * h / s.ref_h;
    r.right = a.x2 == s.xmax ? active.right : view.left + a.x2 * w / s.ref_w;
    r.bottom = a.y2 == s.ymax ? active.bottom : view.top + a.y2 * h / s.ref_h;
    int cw = 1, ch = 1, mw = 0, mh = 0;
    motion_cell_in_view(s, view, &cw, &ch);
    motion_min_in_view(s, view, display, &mw, &mh);
    if (s.cell_x > 1) {
        r.left = Snap(r.left, active.left, cw);
        // A right edge already at the active limit is not snapped, since the active width need not
        // be a whole number of cells and the edge would move off the border.
        if (r.right < active.right) r.right = Snap(r.right, active.left, cw);
    }
    if (s.cell_y > 1) {
        r.top = Snap(r.top, active.top, ch);
        if (r.bottom < active.bottom) r.bottom = Snap(r.bottom, active.top, ch);
    }
    // Growth moves only the right and bottom edges, after snapping, so the snapped left and top
    // stay put.
    if (s.min_w && r.right - r.left < mw) r.right = r.left + mw;
    if (s.min_h && r.bottom - r.top < mh) r.bottom = r.top + mh;
    *out = r;
    return true;
}

motion_area_rect motion_area_from_view(const motion_space& s, RECT view, RECT r,
                                       const motion_area_rect& stored, bool* aligned) {
    const int w = std::max(Width(view), 1), h = std::max(Height(view), 1);
    // Guards against drift from rounding. With a view 360 wide and 704 units, a stored 100 shows
    // at pixel 51, which converts back to 99; since 100 still maps to that pixel, 100 is kept.
    const auto keep = [](uint16_t value, int origin, int size, int ref, int edge, int units) {
        return origin + value * size / ref == edge ? value : static_cast<uint16_t>(units);
    };
    motion_area_rect a = stored;
    a.x1 = keep(stored.x1, view.left, w, s.ref_w, r.left, (r.left - view.left) * s.ref_w / w);
    a.y1 = keep(stored.y1, view.top, h, s.ref_h, r.top, (r.top - view.top) * s.ref_h / h);
    a.x2 = keep(stored.x2, view.left, w, s.ref_w, r.right, (r.right - view.left) * s.ref_w / w);
    a.y2 = keep(stored.y2, view.top, h, s.ref_h, r.bottom, (r.bottom - view.top) * s.ref_h / h);
    *aligned = false;
    if (s.cell_x > 1 && s.cell_y > 1) {
        a.x1 = SnapUnits(a.x1, s.cell_x);
        a.x2 = SnapUnits(a.x2, s.cell_x);
        a.y1 = SnapUnits(a.y1, s.cell_y);
        a.y2 = SnapUnits(a.y2, s.cell_y);
        // The minimum is checked after snapping, because rounding two edges to cell lines can
        // shrink the area.
        if (s.min_w && a.x2 - a.x1 < s.min_w) a.x2 = static_cast<uint16_t>(a.x1 + s.min_w);
        if (s.min_h && a.y2 - a.y1 < s.min_h) a.y2 = static_cast<uint16_t>(a.y1 + s.min_h);
    } else {
        *aligned = true;
    }
    return a;
}

motion_area_rect motion_zone_area(const motion_space& s, int zone) {
    motion_area_rect a{};
    a.x1 = static_cast<uint16_t>(s.xmin);
    a.y1 = static_cast<uint16_t>(s.ymin);
    // A fraction of the reference in whole cells, or the least size plus
    // cells.
    const auto part = [](int minimum, int cell, int ref, int extra, int divisor) {
        // Without a minimum, dividing by the cell first keeps the result a whole number of cells:
        // 704 units with cells of 16 give 80, 176 and 352 for divisors 8, 4 and 2. With a minimum
        // of 64, the divisor is ignored and the zones get 64, 80 and 96.
        return minimum ? minimum + extra * cell : cell * (ref / cell / divisor);
    };
    switch (zone) {
        case 1:
            a.x2 = static_cast<uint16_t>(part(s.min_w, s.cell_x, s.ref_w, 0, 8));
            a.y2 = static_cast<uint16_t>(part(s.min_h, s.cell_y, s.ref_h, 0, 8));
            break;
        case 2:
            a.x2 = static_cast<uint16_t>(part(s.min_w, s.cell_x, s.ref_w, 1, 4));
            a.y2 = static_cast<uint16_t>(part(s.min_h, s.cell_y, s.ref_h, 1, 4));
            break;
        case 3:
            a.x2 = static_cast<uint16_t>(part(s.min_w, s.cell_x, s.ref_w, 2, 2));
            a.y2 = static_cast<uint16_t>(part(s.min_h, s.cell_y, s.ref_h, 2, 2));
            break;
        default:
            a.x2 = static_cast<uint16_t>(s.ref_w);
            a.y2 = static_cast<uint16_t>(s.ref_h);
            break;
    }
    return a;
}

// The left side is tested before the right, so it wins where an area is too narrow to separate
// them. Beside a vertical edge, a point above the top or below the bottom takes no handle, even
// within the tolerance.
int motion_area_handle(RECT a, int x, int y, int t, bool snapping) {
    const int l = a.left, t0 = a.top, r = a.right, b = a.bottom;
    const auto sides = [&](int onMiddle, int onTop, int onBottom) {
        if (Between(t0 + t, y, b - t)) return onMiddle;
        if (y >= t0 && y <= t0 + t) return onTop;
        if (y >= b - t && y <= b) return onBottom;
        return -1;
    };
    if (Between(l - t, x, l + t))
        return sides(AREA_HANDLE_LEFT, AREA_HANDLE_LEFT_TOP, AREA_HANDLE_LEFT_BOTTOM);
    if (Between(r - t, x, r + t))
        return sides(AREA_HANDLE_RIGHT, AREA_HANDLE_RIGHT_TOP, AREA_HANDLE_RIGHT_BOTTOM);
    if (Between(t0 - t, y, t0 + t)) {
        if (Between(l + t, x, r - t)) return AREA_HANDLE_TOP;
        // The strict ranges leave x = r - t to neither the side nor the top; with right 100 and
        // tolerance 5, x = 95 is given to the corner here.
        return x == r - t ? AREA_HANDLE_RIGHT_TOP : -1;
    }
    if (Between(b - t, y, b + t)) {
        if (Between(l + t, x, r - t)) return AREA_HANDLE_BOTTOM;
        return x == r - t ? AREA_HANDLE_RIGHT_BOTTOM : -1;
    }
    // Without snapping the inside yields -1, which lets motionset_area_hit_test start a new area
    // within an existing one.
    if (snapping && Between(l + t, x, r - t) && Between(t0 + t, y, b - t)) return AREA_HANDLE_MOVE;
    return -1;
}

int motion_handle_cursor(int handle) {
    // Opposite handles resize along the same line, so they share a cursor; a code that is no
    // handle gives -1.
    switch (handle) {
        case AREA_HANDLE_MOVE:
            return kCursorMove;
        case AREA_HANDLE_LEFT:
        case AREA_HANDLE_RIGHT:
            return kCursorWe;
        case AREA_HANDLE_TOP:
        case AREA_HANDLE_BOTTOM:
            return kCursorNs;
        case AREA_HANDLE_LEFT_TOP:
        case AREA_HANDLE_RIGHT_BOTTOM:
            return kCursorNwse;
        case AREA_HANDLE_RIGHT_TOP:
        case AREA_HANDLE_LEFT_BOTTOM:
            return kCursorNesw;
        default:
            return -1;
    }
}
