// The live view's mouse: what a press, release, double click, right click,
// move or wheel step does in each preview mode of the current display. The
// point comes in lParam (x in the low 16 bits, y in the high 16 bits).
#pragma once

#include "ov/types.h"

// preview_mouse_flags: the zoom region is drawn from scratch instead of moved.
constexpr uint32_t kMouseFlagDrawZoom = 0x10;
// The cursor shown while a zoom pane is to be chosen.
constexpr int kSystemCursorZoom = 19;

// Refreshes the display's context and reads the display settings: true when
// their event-hint flag is set.
bool preview_event_hint_on(int display);

extern "C" {
void preview_on_lbutton_down(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_lbutton_up(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_double_click(int display, HWND window, LPARAM lParam);
void preview_on_mouse_move(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_rbutton_up(HWND window, WPARAM wParam, LPARAM lParam);
void preview_on_wheel(HWND window, int message, WPARAM wParam, LPARAM lParam);
}
