// The copy-to-days dialog: a small centred dialog in which the user ticks the
// days of the week a schedule dialog copies the day it shows to. The
// caller's day has its box unchecked and disabled; the holiday is never
// offered. Opened by the linkage dialog's arming schedule and by the record
// and capture schedule editors.
//
//   copyweek_create(dialog, day);
//   for (int d = 0; d < kCopyWeekDays; ++d)
//       if (copyweek_chosen(d)) ...copy day to d...
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr const char* kCopyWeekSection = "copyweek";
// Day 0 is Monday, 6 Sunday, 7 the holiday.
constexpr int kCopyWeekDays = 8;
constexpr int kCopyWeekHoliday = 7;

// The boxes: the all-days box, then one per day (kCopyWeekDayBoxId + day).
constexpr intptr_t kCopyWeekAllId = 4176;
constexpr intptr_t kCopyWeekDayBoxId = 4192;

extern "C" {
// The days ticked when the last dialog closed with OK (bit d for day d, low
// word first); empty after Cancel, Esc or OK with nothing ticked. It keeps
// its value until the next copyweek_create.
extern uint32_t copyweek_result[2];
// Runs the dialog over owner for the caller's day (0 to 7; another value
// disables no box); returns when it closed.
void copyweek_create(HWND owner, int day);
LRESULT copyweek_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

// Whether day d was ticked in the last dialog.
bool copyweek_chosen(int day);
