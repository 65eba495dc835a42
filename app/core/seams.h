// What the live view and the login gate ask of the application core's own
// menus, dialogs and windows still to come (the main menu, quick menu,
// start-up dialogs, the shutdown dialog...), and what the window manager asks
// of the application. Until they exist these are seams (seams.cpp); the suites
// read their counts through SeamCalls (base/seam.h). The other areas are
// reached through their registrations (app/core/<area>_hooks.h), never named here.
#pragma once

#include <cstdint>

#include "app/core/status_windows.h"
#include "ov/types.h"

extern "C" {
// Menus, dialogs and windows.
void clear_mainmenu_close_marker(void);
void load_shared_bitmaps(void);

// The window the output-switch key closes first (HWND_INVALID: none).
HWND get_output_switch_close_window(int display);

// The page every frame entry whose page is not built opens (stand_in_page):
// it shows nothing of its own.
void stand_in_page_create(HWND page);
// The frame of a menu group no area registered: its stand-in window (key).
int stand_in_frame_open(HWND owner, const char* key);
}
