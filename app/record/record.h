// The record area's entry points: the manual and record frames the live
// view's menu shortcuts open (as in app/search/search.h), and the right-click
// menu's one-touch all-day recording of every channel. Seams until they are
// written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int manualmenu_permission(HWND owner, int item);
int manualmenu_open(HWND owner);
int recordmenu_permission(HWND owner, int item);
int recordmenu_open(HWND owner);
void start_all_day_timing_record(int display, HWND owner);
void start_all_day_motion_record(int display, HWND owner);
}
