// The background of the small centred dialogs that carry the menus' title
// picture (login, risky password, activation): the menu colour, the title
// picture along the top and the dark tip band at the bottom.
#pragma once

#include "ov/bitmap.h"
#include "ov/types.h"

// Where the tip band's height is read: the current display's layout, or
// always the main output's.
enum class TipLayout { kDisplay, kMain };

// Erase-background painter: dc may be 0 (a client context is used) and rc a
// screen rectangle to clip to (null: the whole client area).
void paint_titled_dialog_background(HWND window, HDC dc, const RECT* rc, const Bitmap* title,
                                    TipLayout tip);
