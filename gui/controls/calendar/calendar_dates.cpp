// Month lengths, weekdays and today's date for the calendar and the date
// fields. Weekdays come from calendar arithmetic, so the host's time zone
// cannot shift a date; only today's date reads the clock.
#include <atomic>
#include <ctime>

#include "ov/ctrl/calendar.h"

namespace {

int64_t HostLocalClock() {
    const time_t now = time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local)) return static_cast<int64_t>(now);
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

std::atomic<LocalClock> g_clock{HostLocalClock};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* year, int* month, int* day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

} // namespace

extern "C" int IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

extern "C" int GetDaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return -1;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

extern "C" int GetFirstWeekday(int year, int month) {
    if (year < CALENDAR_FIRST_YEAR || year > CALENDAR_LAST_YEAR || month < 1 || month > 12)
        return -1;
    // 1970-01-01 was a Thursday.
    const int64_t days = DaysFromCivil(year, month, 1);
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

extern "C" void SetLocalClock(LocalClock clock) {
    g_clock = clock ? clock : HostLocalClock;
}

extern "C" void GetLocalToday(int* year, int* month, int* day) {
    const int64_t seconds = g_clock.load()();
    const int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    CivilFromDays(days, year, month, day);
}
