// Which way a drag over a live pane steers the camera: eight sectors, the
// straight ones 30 degrees wide (15 either side of the axis), compared
// through tan 75 degrees so no angle is computed.
#include <cstdlib>

#include "app/core/live_view.h"

namespace {

constexpr double kTan75 = 3.732;

int g_direction = PTZ_DIR_NONE;

// The sector of a drag into one quadrant: steep drags go along the vertical
// axis, flat ones along the horizontal axis, the rest diagonally. The upper
// right and lower left quadrants resolve a 75-degree tie to the diagonal,
// the other two to the nearer axis.
int Quadrant(double ax, double ay, int vertical, int horizontal, int diagonal, bool tieToDiagonal) {
    if (ax * kTan75 < ay) return vertical;
    if (tieToDiagonal) return ay * kTan75 < ax ? horizontal : diagonal;
    return ax <= ay * kTan75 ? diagonal : horizontal;
}

} // namespace

extern "C" {

void classify_ptz_drag_direction(int pressX, int currentX, int pressY, int currentY) {
    const int dx = currentX - pressX, dy = currentY - pressY;
    const double ax = std::abs(dx), ay = std::abs(dy);
    if (dx == 0 && dy == 0)
        g_direction = PTZ_DIR_NONE;
    else if (dx == 0)
        g_direction = dy > 0 ? PTZ_DIR_DOWN : PTZ_DIR_UP;
    else if (dy == 0)
        g_direction = dx > 0 ? PTZ_DIR_RIGHT : PTZ_DIR_LEFT;
    else if (dx > 0 && dy < 0)
        g_direction = Quadrant(ax, ay, PTZ_DIR_UP, PTZ_DIR_RIGHT, PTZ_DIR_UP_RIGHT, true);
    else if (dx < 0 && dy < 0)
        g_direction = Quadrant(ax, ay, PTZ_DIR_UP, PTZ_DIR_LEFT, PTZ_DIR_UP_LEFT, false);
    else if (dx < 0)
        g_direction = Quadrant(ax, ay, PTZ_DIR_DOWN, PTZ_DIR_LEFT, PTZ_DIR_DOWN_LEFT, true);
    else
        g_direction = Quadrant(ax, ay, PTZ_DIR_DOWN, PTZ_DIR_RIGHT, PTZ_DIR_DOWN_RIGHT, false);
}

int get_ptz_drag_direction(void) {
    return g_direction;
}

void clear_ptz_drag_direction(void) {
    g_direction = PTZ_DIR_NONE;
}

} // extern "C"
