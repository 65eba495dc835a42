// What the camera frame asks of its pages beyond the page contract: the
// motion page's area editor (1 while it draws its grid, and the redraw of
// the grid after a box covered it). Seams until the page is written
// (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int motionset_area_drawing(void);
void motionset_reload_grid(HWND page);
}
