// The holiday list's record and the texts its dates are shown in, which
// the holiday list and the holiday editor share.
#pragma once

#include <cstddef>

#include "sim/device.h"

static_assert(sizeof(holiday_entry) == 56);
static_assert(sizeof(holiday_entry) * SIM_HOLIDAY_COUNT == 1792);

// How a holiday's dates are given (holiday_entry::mode).
constexpr int kHolidayByMonth = 1; // start month and day, end month and day
constexpr int kHolidayByWeek = 2;  // month, week of month (5: last) and weekday
constexpr int kHolidayByDate = 3;  // year, month and day
// Months run from 0 (January) to 11, weeks of month from 1 to 5, weekdays
// from 0 (Sunday) to 6.
constexpr int kHolidayMonths = 12;
constexpr int kHolidayWeeks = 5;
constexpr int kHolidayWeekdays = 7;
// The date texts' buffers.
constexpr size_t kHolidayTextSize = 128;

// The dates of one end of a holiday, as its mode lays them out.
struct holiday_date {
    int year = 0;
    int month = 0; // 0..11
    int day = 0;   // day of month, or week of month (by week)
    int weekday = 0;
};
// The start (end false) or the end of entry.
holiday_date holiday_date_of(const holiday_entry& entry, bool end);
// Writes date into entry at its end's place for entry's mode.
void set_holiday_date(holiday_entry& entry, bool end, const holiday_date& date);

// The name of a holiday, bounded by its 32 bytes (a full name has no
// terminator), into text (at least 33 bytes).
void holiday_name(const holiday_entry& entry, char* text);

// The caption of a month (0..11), a week of month (1..5) or a weekday
// (0..6); null outside the range or without the caption.
const char* holiday_month_caption(int month);
const char* holiday_week_caption(int week);
const char* holiday_weekday_caption(int weekday);

extern "C" {
// "<week> <weekday>.<month>", or month, week and weekday run together in the
// languages 2 to 5; week is counted from 0 here (0: the first, 4: the last).
// Empty when a field is out of range or its caption is missing.
void format_week_date(int month, int week, int weekday, char* text);
// "<day>.<month>", or "<month><day>" in the languages 2 to 5; empty when the
// month is out of range or has no caption.
void format_month_day(char* text, int month, int day);
}

// The list's start (end false) or end cell of entry, kHolidayTextSize
// bytes: by its mode, empty for any other mode; by month the day is followed
// by ("holidayset", "day"), and the cell is empty without that caption.
void holiday_cell_text(const holiday_entry& entry, bool end, char* text);
