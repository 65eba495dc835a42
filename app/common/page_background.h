// The erase-background painter of pages and dialogs: a body in the menu
// background colour over a dark grey band at the bottom.
#pragma once

#include "ov/types.h"

extern "C" {
// dc 0 takes a client DC of the window; rc (may be null; screen coordinates
// for a main window, client coordinates for a control, as an erase gives
// them) is added to the DC's clip region. Answers WMSG_ERASE_BACKGROUND with its
// wParam and lParam.
void paint_page_background(HWND window, HDC dc, const RECT* rc);
}

// Height of the bottom band on the current display.
int page_background_band();
