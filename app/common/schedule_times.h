// What the schedule dialogs share about a day's time segments: the four-field
// time combo box of one segment (start hour, start minute, end hour, end
// minute), its minute limits at hour 24, and which schedule types the
// recorder offers. Used by the linkage dialog's arming schedule and by the
// record and capture schedule editors.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The fields of a segment's time combo box; a field a control lacks reads
// kMissingTimeField.
constexpr int kSegmentTimeFields = 4;
constexpr int kMissingTimeField = 255;
// Hour 24 ends the day; its minute can only be 0.
constexpr int kDayEndHour = 24;
constexpr int kMinutesPerHour = 60;

// One segment's four time values.
struct segment_times {
    int start_hour = 0;
    int start_minute = 0;
    int end_hour = 0;
    int end_minute = 0;

    int start() const { return start_hour * kMinutesPerHour + start_minute; }
    int end() const { return end_hour * kMinutesPerHour + end_minute; }
};

extern "C" {
// The minute fields of time combo box id follow its hour fields: 0 to 0 at
// hour 24, else 0 to 59 (a minute outside moves to the bound).
void limit_time_range_minutes(HWND window, intptr_t id);
// 1 when the recorder supports schedule type (the middleware's verdict), else 0.
int is_schedule_type_supported(int type);
}

// Puts control id in four-field mode, hours 0 to 24 and minutes 0 to 59.
void init_segment_time_fields(HWND window, intptr_t id);
// Shows a segment in control id, the minute ranges following the hours.
void show_segment_times(HWND window, intptr_t id, const segment_times& t);
// The four fields of control id; kMissingTimeField in each without it.
segment_times read_segment_times(HWND window, intptr_t id);
