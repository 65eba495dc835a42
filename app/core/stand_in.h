// Stand-ins of what the simulator does not offer yet. The live view's
// destinations open as a plain window with their own caption and rectangle
// (from the "standin" layout), saying so, until the real window takes their
// place. A frame's page that is not built opens as the one stand-in page
// (stand_in_page, app/core/menu_page.h): its own caption and place in the
// frame, the page background, its caption and the same line, nothing else.
#pragma once

#include "ov/types.h"

// The layout section of the stand-in windows.
constexpr const char* kStandInSection = "standin";

// Opens the stand-in of layout key (a "win_..." key of section "standin") as a
// modeless main window hosted by owner, or raises the one already open. The
// window; HWND_INVALID when the key has no layout or the window cannot be made.
HWND open_stand_in(HWND owner, const char* key);
// The open stand-in of key; HWND_INVALID when none is open.
HWND stand_in_window(const char* key);
