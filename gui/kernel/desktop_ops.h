// Desktop window operations beyond entering, showing, hiding and raising:
// moving, scrolling, enabling, cursors, walking the stack, layered controls
// and the linking of controls. All of them run on the desktop thread (a
// window's own scroll may run on its thread).
#pragma once

#include "gui/kernel/window_record.h"

// What WMSG_SCROLL_MAIN_WINDOW takes; rectangles in client coordinates.
struct ScrollRequest {
    int dx;
    int dy;
    const RECT* scrollRect;
    const RECT* clipRect; // not used by the desktop
};

// Copies the window's visible pixels inside the request's rectangle by (dx,
// dy) and invalidates the strips the copy leaves; on the desktop thread, or
// on the window's own thread for its own window.
void ScrollWindowPixels(WindowRecord* w, const ScrollRequest& req);

// Messages 247, 253, 256-259, 266, 267, 377 and 378.
LRESULT DesktopWindowOperation(int message, WPARAM wParam, LPARAM lParam);

// The window after `from` in stacking order (0: the first), skipping layered main windows.
HWND NextMainWindowInZOrder(HWND from);
