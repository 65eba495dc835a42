// Dragging a main window with an XOR focus rectangle on the screen. The
// desktop runs it: WMSG_START_DRAG starts it, pointer moves move the
// rectangle, and the next other input or desktop message ends it, moving the
// window to the rectangle shown.
#pragma once

#include "ov/types.h"

// The window being dragged (0 when none) and the rectangle shown for it, in
// screen coordinates; desktop thread, or after a synchronous send to it.
HWND DraggedWindow();
RECT DragRectangle();

// The window-drag messages (268, 269) the desktop receives.
int HandleDragMessage(int message, WPARAM wParam, LPARAM lParam);
// Ends a running drag of a main window, moving it (before every message 240-271).
void EndRunningDrag();
// The drag tracker's look at an input message (keys with the point 0, 0):
// non-zero when it took the message.
int TrackDragInput(int message, int x, int y);
