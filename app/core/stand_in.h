// Stand-in windows: the live view's destinations the simulator does not offer
// yet open as a plain window with their own caption and rectangle (from the
// "standin" layout), saying so, until the real window takes their place.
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
