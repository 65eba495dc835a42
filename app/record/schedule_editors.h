// The record and capture schedule editors: modal dialogs over a schedule
// tab that set the tab's record in use by exact times, one day at a time
// (Monday to Sunday): an all-day switch with the day's type, or eight time
// segments of their own types. A day is stored when the user leaves it,
// copies it or presses Apply or OK; Cancel puts back the record as it was
// at the last Apply, or at the opening.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr const char* kScheduleEditSection = "scheduleedit";
constexpr const char* kSnapEditSection = "scheduleedit_for_snap";

// Controls of the record editor; the capture editor's are kSnapEditOffset
// higher. Segment k (0 to 7): its time at kEditTimeId + 2k, its type at
// kEditTypeId + 2k.
constexpr intptr_t kEditDayId = 18960;
constexpr intptr_t kEditAllDayId = 18961;
constexpr intptr_t kEditDayTypeId = 18962;
constexpr intptr_t kEditTimeId = 18963;
constexpr intptr_t kEditTypeId = 18964;
constexpr intptr_t kSnapEditOffset = 32;

extern "C" {
// Runs the editor of the record (capture) tab's record in use over tab;
// returns when it closed.
void scheduleedit_create(HWND tab);
void scheduleedit_for_snap_create(HWND tab);
LRESULT scheduleedit_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
LRESULT scheduleedit_for_snap_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
