// Dates in the recorder's date format, time zones, and 64-bit times (seconds
// since 1970-01-01 00:00) converted to and from calendar dates in plain UTC
// calendar arithmetic: no host time zone, no daylight saving, any year.
//
// Today's date comes from one clock (UTC seconds) moved into the recorder's
// own time zone (time_zone_index), never the host's; tests fix both.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ov/ctrl/calendar.h" // IsLeapYear, GetDaysInMonth: the toolkit's
#include "ov/ctrl/combobox.h" // DateFormat
#include "ov/types.h"

// Date formats of the process-wide date-format byte, the toolkit's DateFormat
// (ov/ctrl/combobox.h), which the date fields read too (captions
// "datetype0".."datetype2").
constexpr uint8_t kDateYearMonthDay = 0;
constexpr uint8_t kDateMonthDayYear = 1;
constexpr uint8_t kDateDayMonthYear = 2;
// Seconds in a day.
constexpr int kDaySeconds = 86400;
// A date text of any three ints fits: "-2147483648-..." is 35 characters.
constexpr size_t kDateTextSize = 36;

struct time_zone_row {
    int16_t hours;
    int16_t minutes; // stored positive; subtracted for a negative zone
    int32_t index;   // caption "timezone<index + 1>"
};
constexpr int kTimeZoneRows = 34;
// The zone index of UTC itself.
constexpr int kUtcZoneIndex = 14;
extern const time_zone_row time_zone_table[kTimeZoneRows];

struct date_time_record {
    int32_t year;
    int32_t month; // 1..12
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int16_t zone_hours;
    uint8_t zone_minutes;
};
static_assert(sizeof(date_time_record) == 28);

// The recorder's current time-zone index (a row index of time_zone_table).
extern std::atomic<int32_t> time_zone_index;

extern "C" {
// 28..31, or -1 for a month outside 1..12.
int get_days_in_month(int year, int month);
// The date in the date format (DateFormat) into kDateTextSize bytes; another
// format leaves the text unchanged.
void format_date(char* text, int year, int month, int day);
// "<date> HH:MM:SS" of a 64-bit time, cut to size; the length written.
int format_date_time(int64_t time, char* text, int size);
// Moves record by offset(to) - offset(from); 0, or -1 for an unknown zone
// index or a null record. The record's zone stays as it was.
int convert_time_between_zones(int from, int to, date_time_record* record);
}

// Stores the index of the zone whose hours and minutes are the record's;
// without such a zone the index stays as it was.
void set_time_zone_index(date_time_record record);

// Seconds east of UTC of a zone index; 0 for an unknown index.
int32_t time_zone_offset(int index);
// Calendar arithmetic: the record's date and time (its zone not applied) as
// seconds since 1970, and back. Fields out of their ranges carry over.
int64_t date_time_to_seconds(const date_time_record& record);
date_time_record seconds_to_date_time(int64_t seconds);
// 0 Sunday .. 6 Saturday.
int day_of_week(int year, int month, int day);

// The clock: UTC seconds since 1970. Null restores the system clock. Setting
// it also gives the toolkit this clock in the recorder's zone, so the
// calendars' and date fields' today is the application's.
using date_clock = int64_t (*)();
void set_date_clock(date_clock clock);
// The clock's now: UTC seconds since 1970.
int64_t date_clock_now();
// Now in the recorder's zone, with its weekday (0 Sunday) when asked.
date_time_record current_local_date_time(int* weekday);
