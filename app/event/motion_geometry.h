// The arithmetic of the motion page's region editors over its small live
// view: the grid of cells (a channel whose motion ability has mode 1) and
// the four rectangular areas (any other mode), between the record's
// reference units and view pixels. No windows here.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/device.h"

// The areas the page edits at most, and the grid's limits: one 32-bit word
// of columns per row, 64 rows.
constexpr int kMotionAreas = 4;
constexpr int kMotionGridMaxColumns = 32;
constexpr int kMotionGridMaxRows = SIM_MOTION_GRID_ROWS;
// "Clear" empties at least this many rows.
constexpr int kMotionGridClearRows = 18;

// What a channel's motion ability means for the editors, with the defaults
// for what it leaves 0 and every size made usable: cells of at least 1, a
// grid of 1 to 32 columns and 1 to 64 rows.
struct motion_space {
    uint32_t mode = 0;
    bool grid = false;
    int columns = 22, rows = 18;
    int ref_w = 704, ref_h = 576;     // reference units, defaulted
    int own_ref_w = 0, own_ref_h = 0; // the ability's own (0: none)
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int min_w = 0, min_h = 0;
    int cell_x = 1, cell_y = 1;
    bool snapping = false; // areas snap to cells (a cell size above 1)
    int areas = 0;         // areas used: min(maximum, 4)
};
motion_space motion_space_of(const motion_ability& ability, bool ntsc);

// ---- The grid. Column c spans from L + c x cw with width cw = W /
// columns, except the last, whose width is W - 1 - (columns - 1) x cw made
// even; rows likewise. Cells are clipped to the view.
int motion_grid_cell_width(const motion_space& s, RECT view);
int motion_grid_row_height(const motion_space& s, RECT view);
RECT motion_grid_cell(const motion_space& s, RECT view, int column, int row);
bool motion_grid_is_set(const motion_area& area, int column, int row);
// Whether the point lies in a set cell (each cell closed at its start, open
// at its end).
bool motion_grid_hit(const motion_space& s, RECT view, const motion_area& area, int x, int y);
// The drag rectangle from origin to the point: never left of or above the
// view; past the grid's last column or row it reaches the view's edge.
RECT motion_grid_drag_rect(const motion_space& s, RECT view, POINT origin, int x, int y);
// The cells a drag rectangle covers: columns [first_column, end_column),
// rows [first_row, end_row), inside the grid.
struct motion_cells {
    int first_column, end_column, first_row, end_row;
};
motion_cells motion_grid_cells(const motion_space& s, RECT view, RECT drag);
// Sets (or clears) the cells.
void motion_grid_apply(motion_area& area, const motion_cells& cells, bool erase);
// Every cell of the grid's rows set; the first word of at least 18 rows cleared.
void motion_grid_select_all(motion_area& area, const motion_space& s);
void motion_grid_clear_all(motion_area& area, const motion_space& s);

// ---- The areas.
// Handle codes of an area drag (area_handle of app/common/area_rect.h, and
// 0 for a new area).
constexpr int kMotionNewArea = 0;
// The part of the view the area space covers (the view without a
// reference size of the ability's own).
RECT motion_active_rect(const motion_space& s, RECT view);
// One cell, and the least area, in view pixels (the least area starts from
// 32 screen pixels of the display each way).
void motion_cell_in_view(const motion_space& s, RECT view, int* width, int* height);
void motion_min_in_view(const motion_space& s, RECT view, int display, int* width, int* height);
// A stored area in the view; false for an area of no width or height.
bool motion_area_in_view(const motion_space& s, RECT view, const motion_area_rect& area,
                         int display, RECT* out);
// An area shown at rect back in reference units: each stored coordinate that
// still maps onto its edge stays exactly; snapped to cells (and grown to the
// least size) when both cell sizes are above 1. aligned: the caller must
// still have the recorder align it (no snapping).
motion_area_rect motion_area_from_view(const motion_space& s, RECT view, RECT rect,
                                       const motion_area_rect& stored, bool* aligned);
// The area a zone button adds (zone 1 to 4): from the space's least corner,
// growing with the zone; zone 4 is the whole reference.
motion_area_rect motion_zone_area(const motion_space& s, int zone);
// The handle the point takes of an area at rect with tolerance t (-1: none):
// the edges and corners, and the move grip inside when snapping.
int motion_area_handle(RECT rect, int x, int y, int t, bool snapping);
// The stock cursor a handle shows when hovered.
int motion_handle_cursor(int handle);
