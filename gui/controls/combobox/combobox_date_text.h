// Date texts of the date field: printing in the display's date format,
// reading back with validation, and stepping the part under the caret.
#pragma once

#include <cstddef>

#include "ov/ctrl/calendar.h"

// Bytes of a date text with its end ("2016-05-01").
constexpr size_t kComboDateBytes = 12;
// Years a date text may hold.
constexpr int kComboDateFirstYear = 1970;
constexpr int kComboDateLastYear = 2037;

// Prints the date in `format`: the full form, or month and day alone when
// oneYear (day and month for format 2).
void FormatComboDate(char* out, size_t size, int format, bool oneYear, int year, int month,
                     int day);
// Reads a date text in `format` into d, part by part, so an invalid text
// leaves the parts read so far. True for a valid date (years 1970..2037).
// Any format other than 0, 1 and 2 takes every text and leaves d alone.
bool ParseComboDate(const char* text, int format, CalendarDate* d);
// Steps the part under the caret (up: forward) within first..last years.
// False when the caret is in no part or the step goes outside the range.
bool StepComboDate(int format, int caret, bool up, int firstYear, int lastYear, CalendarDate* d);
