// The storage area's entry points: the HDD frame (a sub-menu frame of the
// main menu, app/core/menu_frame.h) and the disk-detection tests the
// maintenance frame asks for through app/core/storage_hooks.h.
#pragma once

#include "app/core/menu_frame.h"
#include "ov/types.h"

// The frame as data, and what the runner keeps of it while the program runs.
extern const menu_area kDiskArea;
extern menu_frame_state diskmenu_state;

extern "C" {
// The entry to open (item -1: the first the user may open), or -1 after a box.
int diskmenu_permission(HWND owner, int item);
// Runs the frame modally; opens entry start first.
int diskmenu_open(HWND owner, int start);
// Whether the disk-detection page offers its S.M.A.R.T. and bad-track tabs.
int is_smart_supported(void);
int is_badtrack_detect_supported(void);
}
