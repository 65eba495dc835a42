// Areas drawn over a small video view (motion, privacy mask, tamper, rules):
// conversion between the reference picture's units and view pixels, and
// moving or resizing an area under the mouse on the detector's grid, above
// its minimum size and inside the view.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Sizes pack the width in the low 16 bits and the height in the high 16 bits.
struct area_grid {
    uint32_t reference_size;
    uint32_t reserved[2];
    uint32_t min_size;  // in reference units
    uint32_t cell_size; // in reference units; 0 or 1: no grid in that direction
};

// What a drag takes hold of.
enum area_handle {
    AREA_HANDLE_RIGHT = 1,
    AREA_HANDLE_LEFT = 2,
    AREA_HANDLE_BOTTOM = 3,
    AREA_HANDLE_TOP = 4,
    AREA_HANDLE_LEFT_TOP = 5,
    AREA_HANDLE_RIGHT_TOP = 6,
    AREA_HANDLE_LEFT_BOTTOM = 7,
    AREA_HANDLE_RIGHT_BOTTOM = 8,
    AREA_HANDLE_MOVE = 9,
};

// Where a move began: the click's distances to the area's four edges.
struct area_grab {
    int x;
    int y;
    int to_right;
    int to_bottom;
};

extern "C" {
// One grid cell in view pixels; 1 in a direction without a grid.
void area_cell_size_in_view(int* cellWidth, int* cellHeight, area_grid grid, RECT view);
// Raises a size to the minimum and rounds a larger one up to whole cells
// past it. A zero reference size means no minimum.
void enforce_area_min_size(int* width, int* height, area_grid grid, RECT view);
// In: the view's origin (x, y) and size (width, height). Out: the area's
// rectangle in the view. Unchanged for a zero reference size.
void scale_area_rect_to_view(int* x, int* y, uint32_t referenceSize, uint32_t start, uint32_t end,
                             int* width, int* height);
}

// Moves the edges `handle` holds towards the pointer, by whole cells when the
// direction has a grid; 1 when the area was updated, 0 when the pointer has
// not gone far enough (the area is then untouched). Every value is in view
// pixels; the minimum sizes include one cell; `bounds` is the view.
int drag_area_rect(int handle, RECT* area, int px, int py, int cellWidth, int cellHeight,
                   int minWidth, int minHeight, RECT bounds, area_grab grab);
