// Dragging a floating window over the live view by its grip. While the button
// is held the window only works out where it would go; it moves when the
// thread's queue is idle, and a release at most kDragSnap pixels from where
// the drag began leaves it where it was.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The distance (x and y) within which a drag moves nothing.
constexpr int kDragSnap = 32;

// One per kind of floating window. Rectangles and points are in screen
// coordinates; an all-zero pending rectangle means nothing is pending.
struct window_drag_state {
    RECT pending{0, 0, 0, 0};
    RECT start{0, 0, 0, 0};
    POINT press{0, 0};
    int32_t armed = 0;
    int32_t moved = 0;
};

// The button-held flag every floating window shares with the toolkit (its
// cursor-override flag, ov/input.h): set by the window that starts a drag,
// cleared at its release and by the desktop's routing of every left-button
// up, so a move handled after the release was routed finishes the drag.
int drag_button_held();
void set_drag_button_held(int held);

extern "C" {
// pointer: a mouse message's lParam in the window's client coordinates.
void begin_window_drag(HWND window, RECT* start, POINT* press, LPARAM pointer);
// pointer: screen coordinates, x and y signed 16-bit.
void offset_drag_rect(HWND window, RECT* pending, const POINT* press, LPARAM pointer);
void track_window_drag(RECT* pending, HWND window, POINT* press, LPARAM pointer);
void drag_window(RECT* pending, HWND window, const RECT* start, POINT* press, LPARAM pointer);
void end_window_drag(HWND window, const RECT* pending, POINT* press);
}

// The protocol a floating window runs from its procedure: press in the grip
// (client coordinates), pointer moves, the idle message and the release (both
// in screen coordinates while the window holds the capture).
void drag_on_press(HWND window, window_drag_state& s, LPARAM pointer);
void drag_on_move(HWND window, window_drag_state& s, LPARAM pointer);
void drag_on_idle(HWND window, window_drag_state& s);
void drag_on_release(HWND window, window_drag_state& s, LPARAM pointer);
