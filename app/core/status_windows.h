// Two small borderless windows over the live view: the zoom-exit button at
// the top-right corner of the digital-zoom rectangle, and the PTZ status
// picture near the bottom-left of a display while the PTZ panel hides in one
// of its positioning modes (a click on it brings the panel back).
#pragma once

#include "app/common/window_tail.h"
#include "ov/bitmap.h"
#include "ov/dialog.h"
#include "ov/types.h"

constexpr const char* kPtzStatusSection = "ptzstatus";

// Back to no windows (tests).
void reset_zoom_exit();
void reset_ptz_status();
// Both windows' state: their picture, made with the window and freed with it.
struct picture_window_state {
    Bitmap picture{};
};
// Makes such a window from t (its size the picture's) over host with picture
// as its state; HWND_INVALID when it could not be made.
HWND open_picture_window(DialogTemplate t, HWND host, WNDPROC proc, const Bitmap& picture);
// Erase-background painter of both: the menu colour, the picture at the
// client origin in its own size.
void paint_picture_window(HWND window, HDC dc, const RECT* rc);
// What both hand on: the tail's answer, and the state freed with the window.
LRESULT picture_window_tail(const window_tail& tail, HWND window, int message, WPARAM wParam,
                            LPARAM lParam);

extern "C" {
HWND zoomexit_create(int display, HWND host);
LRESULT zoomexit_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
// The open zoom-exit window when it belongs to display, else HWND_INVALID.
HWND zoomexit_window(int display);

HWND ptzstatus_create(int display, HWND host);
LRESULT ptzstatus_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
// The display's status window (HWND_INVALID: none).
HWND ptzstatus_window(int display);
// Shows (raised) or hides the display's status window.
void ptzstatus_show(int display, int show);
void ptzstatus_close(int display);
// -1 while the display has no PTZ status window, else 0.
int get_ptz_selection_handle(int display);
}
