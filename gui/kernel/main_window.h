// Internal helpers over main windows and controls.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/control.h"

// The main-window field of a window; 0 for 0, -1, the desktop and non-windows.
HWND GetOwnerMainWindow(HWND window);
// The handle itself when it names a main window, else 0.
HWND AsMainWindow(HWND window);

// Scroll-bar state of a new window: range 0..100 with a thumb of 10 when the
// style asks for the bar, else disabled and hidden.
void InitScrollBars(WindowRecord* w);
