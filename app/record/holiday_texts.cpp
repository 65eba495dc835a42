/*
 * Converts the packed date bytes of a holiday entry to dates and back, and builds the texts that
 * show them. The entry's mode selects the byte layout, and the reading and writing functions must
 * agree on it case by case. Cell texts start from the unpacked date and go to one formatter per
 * mode, with words looked up in the layout captions. A missing caption or an index out of range
 * gives null, and the text then stays empty. Months count from 0 throughout, while weeks are
 * stored from 1.
 */
#include "app/record/holiday_texts.h"

#include <cstdio>
#include <cstring>

#include "app/common/dates.h"
#include "app/common/layout.h"
#include "ov/sysres.h"

namespace {

const char* const kMonthKeys[kHolidayMonths] = {"Jan",  "Feb", "Mar", "Apr", "May", "June",
                                                "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekKeys[kHolidayWeeks] = {"1st", "2nd", "3rd", "4th", "last"};
const char* const kWeekdayKeys[kHolidayWeekdays] = {"sun", "mon", "tue", "wed",
                                                    "thu", "fri", "sat"};

// The languages that put the month first and write no separators.
bool MonthFirst() {
    return SystemInfo.language >= 2 && SystemInfo.language <= 5;
}

// A missing record and a record without a caption both give null, so callers have one case to
// test.
const char* Caption(const char* section, const char* key) {
    const ControlResource* r = layout_record(section, key);
    return r && r->caption ? r->caption : nullptr;
}

// Low byte first: 0xE8, 0x07 gives 0x07E8, which is 2024.
uint16_t Year(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

} // namespace

// Fields a mode does not use keep the defaults of holiday_date, as does the whole result for an
// unknown mode.
holiday_date holiday_date_of(const holiday_entry& entry, bool end) {
    holiday_date d;
    const uint8_t* b = entry.dates; // bytes 4..11 of the entry
    switch (entry.mode) {
        case kHolidayByMonth:
            d.month = b[end ? 2 : 0];
            d.day = b[end ? 3 : 1];
            break;
        case kHolidayByWeek:
            d.month = b[end ? 4 : 0];
            // In this mode day holds the week of the month, 1 to 5, not a day. Bytes 3 and 7 are
            // unused, so the end starts at byte 4.
            d.day = b[end ? 5 : 1];
            d.weekday = b[end ? 6 : 2];
            break;
        case kHolidayByDate:
            d.year = Year(b + (end ? 4 : 0));
            d.month = b[end ? 6 : 2];
            d.day = b[end ? 7 : 3];
            break;
        default:
            break;
    }
    return d;
}

// Set entry.mode first, since it decides where the bytes go. Bytes outside the mode's layout keep
// their old values, and an unknown mode writes nothing.
void set_holiday_date(holiday_entry& entry, bool end, const holiday_date& date) {
    uint8_t* b = entry.dates;
    const auto byte = [](int v) { return static_cast<uint8_t>(v); };
    switch (entry.mode) {
        case kHolidayByMonth:
            b[end ? 2 : 0] = byte(date.month);
            b[end ? 3 : 1] = byte(date.day);
            break;
        case kHolidayByWeek:
            b[end ? 4 : 0] = byte(date.month);
            b[end ? 5 : 1] = byte(date.day);
            b[end ? 6 : 2] = byte(date.weekday);
            break;
        case kHolidayByDate:
            // The year is split low byte first to match Year: 2024 is stored as 0xE8, 0x07.
            b[end ? 4 : 0] = byte(date.year);
            b[end ? 5 : 1] = byte(date.year >> 8);
            b[end ? 6 : 2] = byte(date.month);
            b[end ? 7 : 3] = byte(date.day);
            break;
        default:
            break;
    }
}

void holiday_name(const holiday_entry& entry, char* text) {
    // A name may fill its array with no terminator, hence strnlen. The caller's buffer needs one
    // byte more than entry.name.
    const size_t n = strnlen(entry.name, sizeof entry.name);
    std::memcpy(text, entry.name, n);
    text[n] = '\0';
}

const char* holiday_month_caption(int month) {
    if (month < 0 || month >= kHolidayMonths) return nullptr;
    return Caption("commons", kMonthKeys[month]);
}

const char* holiday_week_caption(int week) {
    if (week < 1 || week > kHolidayWeeks) return nullptr;
    return Caption("displayset", kWeekKeys[week - 1]);
}

const char* holiday_weekday_caption(int weekday) {
    if (weekday < 0 || weekday >= kHolidayWeekdays) return nullptr;
    return Caption("holidayedit", kWeekdayKeys[weekday]);
}

extern "C" {

// week counts from 0 here, unlike the stored value, so 1 is added for the caption lookup. text
// must hold kHolidayTextSize bytes.
void format_week_date(int month, int week, int weekday, char* text) {
    if (!text) return;
    text[0] = '\0';
    const char* m = holiday_month_caption(month);
    const char* w = holiday_week_caption(week + 1);
    const char* d = holiday_weekday_caption(weekday);
    if (!m || !w || !d) return;
    // If the captions equal their keys, month 0, week 0, weekday 1 gives "Jan1stmon" or "1st
    // mon.Jan".
    if (MonthFirst())
        snprintf(text, kHolidayTextSize, "%s%s%s", m, w, d);
    else
        snprintf(text, kHolidayTextSize, "%s %s.%s", w, d, m);
}

void format_month_day(char* text, int month, int day) {
    if (!text) return;
    text[0] = '\0';
    const char* m = holiday_month_caption(month);
    if (!m) return;
    if (MonthFirst())
        snprintf(text, kHolidayTextSize, "%s%d", m, day);
    else
        snprintf(text, kHolidayTextSize, "%d.%s", day, m);
}

} // extern "C"

// Text is emptied first, so each early exit leaves an empty cell.
void holiday_cell_text(const holiday_entry& entry, bool end, char* text) {
    text[0] = '\0';
    const holiday_date d = holiday_date_of(entry, end);
    switch (entry.mode) {
        case kHolidayByMonth: {
            const char* day = Caption("holidayset", "day");
            if (!day) return;
            char date[kHolidayTextSize];
            format_month_day(date, d.month, d.day);
            if (date[0]) snprintf(text, kHolidayTextSize, "%s%s", date, day);
            break;
        }
        case kHolidayByWeek:
            // The stored week is 1 to 5 and the formatter counts from 0: a stored 5 is passed as 4
            // and comes out as the "last" caption.
            format_week_date(d.month, d.day - 1, d.weekday, text);
            break;
        case kHolidayByDate: {
            char date[kDateTextSize] = {};
            // format_date is given the month counted from 1, so a stored 0 goes in as 1.
            format_date(date, d.year, d.month + 1, d.day);
            snprintf(text, kHolidayTextSize, "%s", date);
            break;
        }
        default:
            break;
    }
}
