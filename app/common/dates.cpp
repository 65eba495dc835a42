// Dates, time zones and 64-bit times.
#include "app/common/dates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/civil_date.h"

// Each row's index equals its position, which lets time_zone_offset subscript the table directly.
// For zones west of UTC only the hours carry the sign: {-4, 30, 8} means 4 hours 30 minutes
// behind.
const time_zone_row time_zone_table[kTimeZoneRows] = {
    {-12, 0, 0}, {-11, 0, 1}, {-10, 0, 2}, {-9, 0, 3},   {-8, 0, 4},  {-7, 0, 5},  {-6, 0, 6},
    {-5, 0, 7},  {-4, 30, 8}, {-4, 0, 9},  {-3, 30, 10}, {-3, 0, 11}, {-2, 0, 12}, {-1, 0, 13},
    {0, 0, 14},  {1, 0, 15},  {2, 0, 16},  {3, 0, 17},   {3, 30, 18}, {4, 0, 19},  {4, 30, 20},
    {5, 0, 21},  {5, 30, 22}, {5, 45, 23}, {6, 0, 24},   {6, 30, 25}, {7, 0, 26},  {8, 0, 27},
    {9, 0, 28},  {9, 30, 29}, {10, 0, 30}, {11, 0, 31},  {12, 0, 32}, {13, 0, 33},
};

std::atomic<int32_t> time_zone_index{kUtcZoneIndex};

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t SystemClock() {
    return static_cast<int64_t>(time(nullptr));
}

// Atomic, as is the zone index, so a reader on another thread sees either the old clock or the new
// one.
std::atomic<date_clock> g_clock{SystemClock};

// Floor division, for times and days before 1970.
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division rounds towards zero, so -1 / 86400 is 0; the correction makes it -1, the day
    // before 1970-01-01.
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool KnownZone(int index) {
    return index >= 0 && index < kTimeZoneRows;
}

// Now in the recorder's zone: what the toolkit's calendars and date fields
// take for today.
int64_t RecorderLocalClock() {
    // The clock counts UTC seconds, and the offset is added on each call, so a zone change shows
    // at the next reading.
    return g_clock.load()() + time_zone_offset(time_zone_index);
}

// v (0..99) as two digits at p; the end.
char* TwoDigits(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

// The date in the date format at p, unterminated, for the common dates (four-digit
// years, two-digit months and days): the end, or null for any other date or format,
// which printf writes. A page of logs writes a hundred of these.
char* WriteDate(char* p, int year, int month, int day) {
    // These bounds are what TwoDigits needs: a value above 99 would give a character that is no
    // digit. Month 0 or 99 passes, as this checks width and not the calendar.
    if (year < 1000 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99)
        return nullptr;
    const auto year4 = [](char* q, int y) { return TwoDigits(TwoDigits(q, y / 100), y % 100); };
    switch (DateFormat) {
        case kDateYearMonthDay:
            p = year4(p, year);
            *p++ = '-';
            p = TwoDigits(p, month);
            *p++ = '-';
            return TwoDigits(p, day);
        case kDateMonthDayYear:
        case kDateDayMonthYear:
            p = TwoDigits(p, DateFormat == kDateMonthDayYear ? month : day);
            *p++ = '-';
            p = TwoDigits(p, DateFormat == kDateMonthDayYear ? day : month);
            *p++ = '-';
            return year4(p, year);
        default:
            return nullptr;
    }
}

} // namespace

extern "C" {

int get_days_in_month(int year, int month) {
    return GetDaysInMonth(year, month);
}

// The buffer must hold kDateTextSize characters. An unknown DateFormat leaves the text untouched,
// so callers that may meet one have to initialise it. Years below 1000 take the printf path and
// are padded with spaces.
void format_date(char* text, int year, int month, int day) {
    if (!text) return;
    if (char* end = WriteDate(text, year, month, day)) {
        *end = '\0';
        return;
    }
    switch (DateFormat) {
        case kDateYearMonthDay:
            snprintf(text, kDateTextSize, "%4d-%02d-%02d", year, month, day);
            break;
        case kDateMonthDayYear:
            snprintf(text, kDateTextSize, "%02d-%02d-%4d", month, day, year);
            break;
        case kDateDayMonthYear:
            snprintf(text, kDateTextSize, "%02d-%02d-%4d", day, month, year);
            break;
        default:
            break;
    }
}

// Builds the full text in a local buffer and copies what fits, always terminated. With size 11, a
// date of ten characters is kept and the time is cut off. Returns the length written, not the
// length needed.
int format_date_time(int64_t time, char* text, int size) {
    if (!text || size < 1) return 0;
    const date_time_record r = seconds_to_date_time(time);
    // The date and room for " HH:MM:SS" after it.
    char date[kDateTextSize + 16] = {};
    format_date(date, r.year, r.month, r.day);
    // The buffer starts zeroed, so if format_date writes nothing the length is 0 and the text is
    // just a space and the time.
    char* end = date + strlen(date);
    // Hours, minutes and seconds are always two digits: no printf for them.
    *end++ = ' ';
    end = TwoDigits(end, r.hour);
    *end++ = ':';
    end = TwoDigits(end, r.minute);
    *end++ = ':';
    end = TwoDigits(end, r.second);
    const size_t length = std::min(static_cast<size_t>(end - date), static_cast<size_t>(size) - 1);
    memcpy(text, date, length);
    text[length] = '\0';
    return static_cast<int>(length);
}

int convert_time_between_zones(int from, int to, date_time_record* record) {
    if (!record || !KnownZone(from) || !KnownZone(to)) return -1;
    // Removing the source offset gives UTC, and adding the target's gives the new local time. From
    // zone 14 (UTC) to zone 22 (+5:30), 2024-01-31 23:00 becomes 2024-02-01 04:30.
    const int64_t moved =
        date_time_to_seconds(*record) + time_zone_offset(to) - time_zone_offset(from);
    const date_time_record converted = seconds_to_date_time(moved);
    // Only the date and time are copied back; the record's zone fields keep the values they had.
    record->year = converted.year;
    record->month = converted.month;
    record->day = converted.day;
    record->hour = converted.hour;
    record->minute = converted.minute;
    record->second = converted.second;
    return 0;
}

} // extern "C"

// Looks for an exact match of hours and minutes. If no row matches, the current zone stays in
// force.
void set_time_zone_index(date_time_record record) {
    for (const time_zone_row& row : time_zone_table) {
        if (row.hours == record.zone_hours && row.minutes == record.zone_minutes) {
            time_zone_index = row.index;
            return;
        }
    }
}

int32_t time_zone_offset(int index) {
    if (!KnownZone(index)) return 0;
    const time_zone_row& row = time_zone_table[index];
    // The minutes take the sign of the hours: -4 and 30 give -14400 - 1800 = -16200 seconds. An
    // unknown index counts as UTC.
    const int32_t minutes = row.hours < 0 ? -row.minutes : row.minutes;
    return row.hours * 3600 + minutes * 60;
}

int64_t date_time_to_seconds(const date_time_record& r) {
    // Months out of 1..12 carry into the year first.
    const int64_t months = static_cast<int64_t>(r.month) - 1;
    // Month 13 gives months 12, so the year rises by one and the month becomes 1; month 0 gives
    // -1, which is December of the year before.
    const int64_t year = r.year + FloorDiv(months, 12);
    const int64_t month = months - FloorDiv(months, 12) * 12 + 1;
    // The day is added as a plain count from the first of the month, so day 0 is the last day of
    // the previous month, and days past the month's end run into the next.
    const int64_t days = DaysFromCivil(year, month, 1) + static_cast<int64_t>(r.day) - 1;
    return days * kSecondsPerDay + static_cast<int64_t>(r.hour) * 3600 +
           static_cast<int64_t>(r.minute) * 60 + r.second;
}

date_time_record seconds_to_date_time(int64_t seconds) {
    // Floor division keeps rest within 0 to 86399, also before 1970: -1 gives day -1 and rest
    // 86399, which is 1969-12-31 23:59:59. The zone fields of the result stay 0.
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t rest = seconds - days * kSecondsPerDay;
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days, &y, &m, &d);
    date_time_record r{};
    r.year = static_cast<int32_t>(y);
    r.month = static_cast<int32_t>(m);
    r.day = static_cast<int32_t>(d);
    r.hour = static_cast<int32_t>(rest / 3600);
    r.minute = static_cast<int32_t>(rest % 3600 / 60);
    r.second = static_cast<int32_t>(rest % 60);
    return r;
}

int day_of_week(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    const int64_t days = DaysFromCivil(year, month, day);
    // This is (days + 4) modulo 7 with Sunday as 0. 1970-01-04 is day 3: FloorDiv(7, 7) is 1, and
    // 3 - 7 + 4 gives 0.
    return static_cast<int>(days - FloorDiv(days + 4, 7) * 7 + 4);
}

// A null clock restores the system's. The toolkit is given RecorderLocalClock, which loads g_clock
// on each call and so follows later changes.
void set_date_clock(date_clock clock) {
    g_clock = clock ? clock : SystemClock;
    SetLocalClock(RecorderLocalClock);
}

int64_t date_clock_now() {
    return g_clock.load()();
}

date_time_record current_local_date_time(int* weekday) {
    const int64_t now = RecorderLocalClock();
    date_time_record r = seconds_to_date_time(now);
    // An unknown index falls back to the UTC row, in line with time_zone_offset, which gives 0 for
    // it, so the recorded zone agrees with the time.
    const time_zone_row& zone =
        time_zone_table[KnownZone(time_zone_index) ? time_zone_index.load() : kUtcZoneIndex];
    r.zone_hours = zone.hours;
    r.zone_minutes = static_cast<uint8_t>(zone.minutes);
    if (weekday) *weekday = day_of_week(r.year, r.month, r.day);
    return r;
}
