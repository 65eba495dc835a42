// The record area's entry points: the manual and record frames (sub-menu
// frames of the main menu, app/core/menu_frame.h) that the main menu and the
// live view's menu shortcuts open, and the right-click menu's one-touch
// all-day recording of every channel (seams until it is written, seams.cpp).
#pragma once

#include "app/core/menu_frame.h"
#include "ov/types.h"

// The frames as data, and what the runner keeps of each while the program runs.
extern const menu_area kManualArea;
extern const menu_area kRecordArea;
extern menu_frame_state manualmenu_state;
extern menu_frame_state recordmenu_state;

extern "C" {
// The entry to open (item -1: the first the user may open), or -1 after a box.
int manualmenu_permission(HWND owner, int item);
// Runs the frame modally; opens entry start first.
int manualmenu_open(HWND owner, int start);
int recordmenu_permission(HWND owner, int item);
int recordmenu_open(HWND owner, int start);
void start_all_day_timing_record(int display, HWND owner);
void start_all_day_motion_record(int display, HWND owner);
}
