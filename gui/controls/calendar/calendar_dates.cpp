// Month lengths, weekdays and today's date for the calendar and the date
// fields. Weekdays come from calendar arithmetic, so the host's time zone
// cannot shift a date; only today's date reads the clock.
#include <atomic>
#include <ctime>

#include "base/civil_date.h"
#include "ov/ctrl/calendar.h"

namespace {

int64_t HostLocalClock() {
    const time_t now = time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local)) return static_cast<int64_t>(now);
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

std::atomic<LocalClock> g_clock{HostLocalClock};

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
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days, &y, &m, &d);
    *year = static_cast<int>(y);
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}
