// The pages of the camera menu, each made in the frame's page area with the
// frame as host; the page window, HWND_INVALID when it could not be made.
// Pages not written yet are stand-ins (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
HWND cameraset_create(HWND frame);
HWND osdset_create(HWND frame);
HWND colorset_create(HWND frame);
HWND ptzset_create(HWND frame);
HWND motionset_create(HWND frame);
HWND privacyset_create(HWND frame);
HWND videotamperset_create(HWND frame);
HWND videolossset_create(HWND frame);
HWND vcadetectionset_create(HWND frame);
HWND videodiagnosisset_create(HWND frame);

// The motion page's area editor: 1 while it draws its grid, and the redraw
// of the grid after a box covered it.
int motionset_area_drawing(void);
void motionset_reload_grid(HWND page);
}

// An empty page of section's layout window key: its caption, the frame's
// page area, the page background; it records itself as the open page.
HWND camera_stand_in_page(HWND frame, const char* section, const char* key);
