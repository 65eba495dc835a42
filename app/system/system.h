// The system area's entry points: the system and maintenance frames (sub-menu
// frames of the main menu, app/core/menu_frame.h) that the main menu and the
// live view's menu shortcuts open.
#pragma once

#include "app/core/menu_frame.h"
#include "ov/types.h"

// The frames as data, and what the runner keeps of each while the program runs.
extern const menu_area kSystemArea;
extern const menu_area kMaintenanceArea;
extern menu_frame_state systemmenu_state;
extern menu_frame_state maintenancemenu_state;

extern "C" {
// The entry to open (item -1: the first the user may open), or -1 after a box.
int systemmenu_permission(HWND owner, int item);
// Runs the frame modally; opens entry start first.
int systemmenu_open(HWND owner, int start);
int maintenancemenu_permission(HWND owner, int item);
int maintenancemenu_open(HWND owner, int start);
}
