// What the live view's small pop-ups share: a group of mode choices of which
// exactly one stays checked once the user picked one, the drag by the
// caption bar and the plain menu-coloured background.
#pragma once

#include <cstdint>

#include "app/core/window_drag.h"
#include "ov/types.h"

// Whether display is one of the main outputs (indexes 2 and 3, HDMI and VGA).
bool is_main_output(int display);

// A click on choice clicked of the count choices from first: only it stays
// checked, a checked one included.
void check_only_choice(HWND window, intptr_t first, int count, intptr_t clicked);
// Clears every choice, then checks the one at position (none for -1 or a
// position out of range).
void show_choice(HWND window, intptr_t first, int count, int position);
// The position of the first checked choice, -1 when none is.
int checked_choice(HWND window, intptr_t first, int count);

// The drag by the caption bar: a press on the caption (non-client, screen
// coordinates), the pointer's moves, the idle steps and the release. True
// when message belonged to it; the caller still hands it on.
bool caption_drag_message(HWND window, window_drag_state& s, int message, WPARAM wParam,
                          LPARAM lParam);

// What the small pop-ups that hold the display in their preview mode answer
// alike: the caption drag, Esc closing only while the display is in mode
// (every key answered, so none reaches the live view behind), the caption's
// double click, the plain background, painting and the destroy. True when
// message was one of them, with the procedure's answer in result.
bool mode_popup_message(HWND window, window_drag_state& drag, int mode, int message, WPARAM wParam,
                        LPARAM lParam, LRESULT* result);

extern "C" {
// Erase-background painter: the whole client area in the menu colour. dc may
// be 0 (a client context is used) and rc a screen rectangle to clip to.
void paint_plain_background(HWND window, HDC dc, const RECT* rc);
}
