// What the playback screen calls of its time bar and side bar
// before those are written: each does the least its caller needs.
#pragma once

#include <cstdint>

#include "ov/types.h"

extern "C" {
void playback_time_bar_channels(int display, HWND window);
}

// The time bar's and side bar's parts that the window's messages use.
extern "C" {
// The side bar's calendar: the month's day marks loaded, the 31
// day-has-records flags of the month it shows, a month shown with no day
// chosen, and the marks drawn.
void sidebar_load_day_marks(int display, int year, int month);
void sidebar_day_flags(int display, uint8_t flags[31]);
void sidebar_show_month(int display, int day, int year, int month);
void sidebar_apply_day_marks(int display, const uint8_t flags[31]);
// The day the calendar shows (-1 each while none shows) and the selected
// row of the channel list (-1: none).
void sidebar_calendar_day(int display, int* year, int* month, int* day);
int sidebar_selected_channel_row(int display);
}
