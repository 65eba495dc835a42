/*
 * Turns dates into the texts of the date field, reads them back and steps them by one part. The
 * format number fixes the order of the parts for all three jobs: printing and stepping follow it
 * directly, and reading splits the text at its dashes and gives each piece to the part that Order
 * names. Nothing is kept between calls; the caller owns both the text and the CalendarDate.
 * Stepping expects a date that has already been read successfully, because it looks up the length
 * of the month without checking the month first.
 */
#include "gui/controls/combobox/combobox_date_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Part { kNone, kYear, kMonth, kDay };

// The order of the three parts in a text of `format`.
void Order(int format, Part order[3]) {
    switch (format) {
        case 1:
            order[0] = Part::kMonth, order[1] = Part::kDay, order[2] = Part::kYear;
            break;
        case 2:
            order[0] = Part::kDay, order[1] = Part::kMonth, order[2] = Part::kYear;
            break;
        default:
            order[0] = Part::kYear, order[1] = Part::kMonth, order[2] = Part::kDay;
            break;
    }
}

// The part under the caret, as the full form lays the text out.
Part PartAt(int format, int caret) {
    // A ten-character text has eleven caret places, 0 to 10, the last one behind the final digit.
    if (caret < 0 || caret > 10) return Part::kNone;
    switch (format) {
        case 0:
            // A caret just before a dash belongs to the part it follows. In "2016-05-01" places 0
            // to 4 are the year, 5 to 7 the month and 8 to 10 the day.
            return caret <= 4 ? Part::kYear : caret <= 7 ? Part::kMonth : Part::kDay;
        case 1:
            return caret <= 2 ? Part::kMonth : caret <= 5 ? Part::kDay : Part::kYear;
        case 2:
            return caret <= 2 ? Part::kDay : caret <= 5 ? Part::kMonth : Part::kYear;
        default:
            return Part::kNone;
    }
}

// A part of digits only, at most four, not empty.
bool Number(const char* begin, const char* end, int* value) {
    // Four digits keep the value at 9999 or less, so the sum below cannot overflow. On failure
    // *value is left untouched.
    if (begin == end || end - begin > 4) return false;
    int v = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
    }
    *value = v;
    return true;
}

} // namespace

void FormatComboDate(char* out, size_t size, int format, bool oneYear, int year, int month,
                     int day) {
    // A longer text is cut to size and still terminated by snprintf.
    if (!out || size == 0) return;
    if (format == 2) {
        if (oneYear)
            std::snprintf(out, size, "%02d-%02d", day, month);
        else
            std::snprintf(out, size, "%02d-%02d-%4d", day, month, year);
    } else if (format == 1) {
        if (oneYear)
            std::snprintf(out, size, "%02d-%02d", month, day);
        else
            std::snprintf(out, size, "%02d-%02d-%4d", month, day, year);
    } else if (oneYear) {
        std::snprintf(out, size, "%02d-%02d", month, day);
    } else {
        std::snprintf(out, size, "%4d-%02d-%02d", year, month, day);
    }
}

bool ParseComboDate(const char* text, int format, CalendarDate* d) {
    // Tested before the pointers, so with such a format even a null d is accepted.
    if (format < 0 || format > 2) return true;
    if (!text || !d) return false;
    // Two dashes are required. A third one ends up in the last piece, where Number refuses it as
    // no digit.
    const char* first = std::strchr(text, '-');
    const char* second = first ? std::strchr(first + 1, '-') : nullptr;
    if (!second) return false;
    // For "2016-05-01" the bounds are 0, 4, 7 and 10. Each piece after the first starts one past
    // its dash, giving 0 to 4, 5 to 7 and 8 to 10.
    const char* bounds[4] = {text, first, second, text + std::strlen(text)};
    Part order[3];
    Order(format, order);
    for (int i = 0; i < 3; ++i) {
        const char* begin = i == 0 ? bounds[0] : bounds[i] + 1;
        int v = 0;
        if (!Number(begin, bounds[i + 1], &v)) return false;
        switch (order[i]) {
            case Part::kYear:
                // Stored before the range check, so a refused value is still left in d.
                d->year = v;
                if (v < kComboDateFirstYear || v > kComboDateLastYear) return false;
                break;
            case Part::kMonth:
                d->month = v;
                // Leaving here on a bad month keeps it from reaching GetDaysInMonth.
                if (v < 1 || v > 12) return false;
                break;
            default:
                d->day = v;
                break;
        }
    }
    // The day is checked once the year and month are both known.
    return d->day >= 1 && d->day <= GetDaysInMonth(d->year, d->month);
}

// Each refusal comes before the first change to d, so a false answer leaves the date as it was.
bool StepComboDate(int format, int caret, bool up, int firstYear, int lastYear, CalendarDate* d) {
    switch (PartAt(format, caret)) {
        case Part::kYear:
            if (up ? d->year >= lastYear : d->year <= firstYear) return false;
            d->year += up ? 1 : -1;
            // 29 February stepped to a common year keeps a date.
            d->day = std::min(d->day, GetDaysInMonth(d->year, d->month));
            return true;
        case Part::kMonth:
            // December stepped up becomes January of the next year, and January stepped down
            // December of the year before; both need that year to be in range.
            if (up && d->month == 12) {
                if (d->year >= lastYear) return false;
                d->month = 1, ++d->year;
            } else if (!up && d->month == 1) {
                if (d->year <= firstYear) return false;
                d->month = 12, --d->year;
            } else {
                d->month += up ? 1 : -1;
            }
            // 31 March stepped up becomes 30 April, as April has no 31st.
            d->day = std::min(d->day, GetDaysInMonth(d->year, d->month));
            return true;
        // A day step carries into the month and year. 28 February 2017 goes up to 1 March, and 31
        // December goes up only if there is a later year in the range.
        case Part::kDay:
            if (up && d->day < GetDaysInMonth(d->year, d->month)) {
                ++d->day;
            } else if (up) {
                if (d->month == 12 && d->year >= lastYear) return false;
                d->day = 1;
                if (d->month == 12)
                    d->month = 1, ++d->year;
                else
                    ++d->month;
            } else if (d->day > 1) {
                --d->day;
            } else {
                if (d->month == 1 && d->year <= firstYear) return false;
                if (d->month == 1)
                    d->month = 12, --d->year;
                else
                    --d->month;
                // Looked up after the month and year have moved, so 1 March 2016 goes down to 29
                // February.
                d->day = GetDaysInMonth(d->year, d->month);
            }
            return true;
        default:
            return false;
    }
}
