// Calendar arithmetic on 64-bit times (before 1970 and after 2038 too), date
// texts in the three formats, the time-zone table, zone conversion and
// today's date from a fixed clock and zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/common/dates.h"
#include "ov/ctrl/calendar.h"

namespace {

// Checks the date module with tables of known dates, texts and zones. Most tests build a record
// with Record, pass it through the module and compare the fields with ExpectDate. The module keeps
// its date format, zone index and clock process-wide, so a test sets them before the call it
// checks and the fixture puts them back afterwards. Unnamed record fields, the zone among them,
// start at zero.
date_time_record Record(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    date_time_record r{};
    r.year = y;
    r.month = mo;
    r.day = d;
    r.hour = h;
    r.minute = mi;
    r.second = s;
    return r;
}

// Leaves the zone fields out; tests that care about them compare them on their own.
void ExpectDate(const date_time_record& r, int y, int mo, int d, int h, int mi, int s) {
    EXPECT_EQ(r.year, y);
    EXPECT_EQ(r.month, mo);
    EXPECT_EQ(r.day, d);
    EXPECT_EQ(r.hour, h);
    EXPECT_EQ(r.minute, mi);
    EXPECT_EQ(r.second, s);
}

// Restores the process-wide date state after each test.
class DatesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        DateFormat = kDateYearMonthDay;
        time_zone_index = kUtcZoneIndex;
        // A null clock brings back the running time, which the test of today's date relies on for
        // its last check.
        set_date_clock(nullptr);
    }
};

TEST_F(DatesTest, DaysInMonth) {
    // Years divisible by 4 are leap years, except centuries not divisible by 400: 1900 and 2100
    // have 28 days in February, 1600 and 2000 have 29. The rule holds for year -4 too, and a month
    // outside 1 to 12 gives -1.
    struct Case {
        int year, month, days;
    } const cases[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2016, 2, 29},  {2015, 2, 28}, {2015, 13, -1}, {2015, 0, -1},
        {2015, 1, 31}, {2015, 4, 30}, {2015, 12, 31}, {1600, 2, 29}, {-4, 2, 29},    {2100, 2, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(get_days_in_month(c.year, c.month), c.days);
    }
}

TEST_F(DatesTest, SecondsAndCalendarDatesAgree) {
    // Weekdays count from Sunday as 0, so 1 January 1970, a Thursday, is 4. Negative times round
    // down to the day before: -1 is 23:59:59 on 31 December 1969. The pair 2147483647 and
    // 2147483648 crosses the end of signed 32-bit seconds.
    struct Case {
        int64_t seconds;
        int y, mo, d, h, mi, s, weekday;
    } const cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 4},
        {-1, 1969, 12, 31, 23, 59, 59, 3},
        {-86400, 1969, 12, 31, 0, 0, 0, 3},
        {-2208988800, 1900, 1, 1, 0, 0, 0, 1},
        {951782400, 2000, 2, 29, 0, 0, 0, 2},
        {2147483647, 2038, 1, 19, 3, 14, 7, 2},
        {2147483648, 2038, 1, 19, 3, 14, 8, 2},
        {4102444800, 2100, 1, 1, 0, 0, 0, 5},
        {253402300799, 9999, 12, 31, 23, 59, 59, 5},
        {-62135596800, 1, 1, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const date_time_record r = seconds_to_date_time(c.seconds);
        ExpectDate(r, c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(date_time_to_seconds(r), c.seconds);
        EXPECT_EQ(day_of_week(c.y, c.mo, c.d), c.weekday);
    }
    // Every day for eight centuries goes there and back.
    for (int64_t day = -200000; day <= 100000; day += 97) {
        // The 3723 seconds add 01:02:03, so the time of day has to survive as well, also on days
        // before 1970 where the total is negative.
        const int64_t t = day * 86400 + 3723;
        ASSERT_EQ(date_time_to_seconds(seconds_to_date_time(t)), t);
    }
    // Fields past their ranges carry over.
    EXPECT_EQ(date_time_to_seconds(Record(2015, 13, 1)), date_time_to_seconds(Record(2016, 1, 1)));
    // Day 0 is the day before the first: 0 March 2016 is 29 February, as 2016 is a leap year.
    EXPECT_EQ(date_time_to_seconds(Record(2016, 3, 0)), date_time_to_seconds(Record(2016, 2, 29)));
}

TEST_F(DatesTest, DatesInTheThreeFormats) {
    struct Case {
        uint8_t format;
        const char* text;
    } const cases[] = {
        {kDateYearMonthDay, "2015-11-03"},
        {kDateMonthDayYear, "11-03-2015"},
        {kDateDayMonthYear, "03-11-2015"},
        {3, "unchanged"},
    };
    for (const Case& c : cases) {
        DateFormat = c.format;
        // Filled beforehand so that format 3, which is none of the three, can be seen to write
        // nothing.
        char text[kDateTextSize] = "unchanged";
        format_date(text, 2015, 11, 3);
        EXPECT_STREQ(text, c.text);
    }
    DateFormat = kDateYearMonthDay;
    char text[kDateTextSize];
    // The year is padded to four places with spaces, month and day to two with zeros.
    format_date(text, 812, 1, 2);
    EXPECT_STREQ(text, " 812-01-02");
    // The longest text possible: three numbers of 11 characters and two dashes make 35, plus the
    // terminator. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int.
    format_date(text, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1);
    EXPECT_EQ(std::string(text), "-2147483648--2147483648--2147483648");
}

TEST_F(DatesTest, DateTimeTexts) {
    char text[32];
    // The return value is the text's length without the terminator: 10 for the date, 1 for the
    // space and 8 for the time.
    EXPECT_EQ(format_date_time(1446519845, text, sizeof text), 19);
    EXPECT_STREQ(text, "2015-11-03 03:04:05");
    DateFormat = kDateDayMonthYear;
    format_date_time(-1, text, sizeof text);
    EXPECT_STREQ(text, "31-12-1969 23:59:59");
    format_date_time(4102444800 + 61, text, sizeof text);
    EXPECT_STREQ(text, "01-01-2100 00:01:01");
    // Eleven bytes hold the ten characters of the date and the terminator; the result counts what
    // was written, not the full 19.
    EXPECT_EQ(format_date_time(0, text, 11), 10);
    EXPECT_STREQ(text, "01-01-1970");
}

// Four-digit years with two-digit months and days are written without
// printf; every other date must read as printf writes it.
TEST_F(DatesTest, DatesAroundTheFourDigitYears) {
    // The rows sit on both sides of each limit: 999 gets a leading space and 10000 takes five
    // places. Month -1 already fills its two places and day 100 runs over them, so neither is
    // padded or cut.
    struct Case {
        uint8_t format;
        int year, month, day;
        const char* text;
    } const cases[] = {
        {kDateYearMonthDay, 1000, 1, 1, "1000-01-01"},
        {kDateYearMonthDay, 999, 12, 31, " 999-12-31"},
        {kDateYearMonthDay, 9999, 12, 31, "9999-12-31"},
        {kDateYearMonthDay, 10000, 1, 1, "10000-01-01"},
        {kDateYearMonthDay, 2015, 0, 100, "2015-00-100"},
        {kDateYearMonthDay, 2015, -1, 5, "2015--1-05"},
        {kDateMonthDayYear, 10000, 2, 3, "02-03-10000"},
        {kDateMonthDayYear, 1970, 99, 9, "99-09-1970"},
        {kDateDayMonthYear, 999, 2, 3, "03-02- 999"},
        {kDateDayMonthYear, 2106, 2, 7, "07-02-2106"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateFormat = c.format;
        char text[kDateTextSize] = {};
        format_date(text, c.year, c.month, c.day);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(DatesTest, DateTimeTextsCutToAnySize) {
    const std::string full = "2015-11-03 03:04:05";
    // Size 1 leaves room for the terminator alone, 19 loses the last digit, and from 20 on the
    // whole text fits.
    for (int size = 1; size <= 22; ++size) {
        SCOPED_TRACE(size);
        char text[24];
        // The filler shows a missing terminator as extra characters, and it lets the byte just
        // past the given size prove that the writer stopped in time.
        std::memset(text, 'x', sizeof text);
        const int length = format_date_time(1446519845, text, size);
        const size_t kept = std::min(full.size(), static_cast<size_t>(size - 1));
        EXPECT_EQ(length, static_cast<int>(kept));
        EXPECT_EQ(std::string(text), full.substr(0, kept));
        EXPECT_EQ(text[size], 'x') << "nothing written past the size";
    }
    // A five-digit year and an unknown format go through printf.
    char text[40];
    // Five digits of year make the date 11 characters, so the whole text has 20.
    EXPECT_EQ(
        format_date_time(date_time_to_seconds(Record(10000, 1, 1, 1, 2, 3)), text, sizeof text),
        20);
    EXPECT_STREQ(text, "10000-01-01 01:02:03");
    DateFormat = 3;
    // An unknown format leaves the date empty but keeps the space and the time, 9 characters in
    // all.
    EXPECT_EQ(format_date_time(1446519845, text, sizeof text), 9);
    EXPECT_STREQ(text, " 03:04:05");
}

TEST_F(DatesTest, ZoneIndexFromTheRecordsZone) {
    struct Case {
        int hours, minutes, index;
    } const cases[] = {
        {-4, 30, 8}, {-4, 0, 9}, {5, 45, 23}, {13, 0, 33},
        {-12, 0, 0}, {0, 0, 14}, {5, 15, 14}, // no such zone: the index stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes);
        // Set again for each row, so that +5:15, which has no row in the table, must leave 14
        // standing and not the index of the row before.
        time_zone_index = 14;
        date_time_record r = Record(2015, 1, 1);
        r.zone_hours = static_cast<int16_t>(c.hours);
        r.zone_minutes = static_cast<uint8_t>(c.minutes);
        set_time_zone_index(r);
        EXPECT_EQ(time_zone_index, c.index);
    }
    // Each row's index equals its position, so an index can be used directly as a subscript, as
    // the test of today's date does.
    for (int i = 0; i < kTimeZoneRows; ++i)
        EXPECT_EQ(time_zone_table[i].index, i);
    // The minutes are unsigned and take the sign of the hours: -4 and 30 mean 4:30 behind UTC, or
    // -16200 seconds.
    EXPECT_EQ(time_zone_offset(8), -(4 * 3600 + 30 * 60));
    EXPECT_EQ(time_zone_offset(23), 5 * 3600 + 45 * 60);
    // An index past the last row gives offset 0, the same as UTC, so the offset alone does not
    // tell a bad index; the conversion reports one with -1.
    EXPECT_EQ(time_zone_offset(34), 0);
}

TEST_F(DatesTest, ConversionBetweenZones) {
    // From 14 (UTC) to 23 (+5:45), 20:00 becomes 25:45, which is 01:45 on the next day and here in
    // the next year. From 0 (-12) to 33 (+13) the step is 25 hours, so noon on 31 December 1969
    // becomes 13:00 on 1 January 1970.
    struct Case {
        int from, to;
        date_time_record in;
        int y, mo, d, h, mi, s;
    } const cases[] = {
        {14, 23, Record(2015, 12, 31, 20, 0, 0), 2016, 1, 1, 1, 45, 0},
        {23, 14, Record(2016, 1, 1, 1, 45, 0), 2015, 12, 31, 20, 0, 0},
        {14, 8, Record(2016, 3, 1, 2, 0, 0), 2016, 2, 29, 21, 30, 0}, // UTC-4:30
        {0, 33, Record(1969, 12, 31, 12, 0, 0), 1970, 1, 1, 13, 0, 0},
        {14, 0, Record(2038, 1, 19, 3, 14, 8), 2038, 1, 18, 15, 14, 8},
        {10, 10, Record(1900, 2, 28, 23, 59, 59), 1900, 2, 28, 23, 59, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        date_time_record r = c.in;
        // Deliberately at odds with both zones: the conversion goes by the two indexes alone and
        // must hand these fields back as they were.
        r.zone_hours = 7;
        r.zone_minutes = 9;
        EXPECT_EQ(convert_time_between_zones(c.from, c.to, &r), 0);
        ExpectDate(r, c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(r.zone_hours, 7);
        EXPECT_EQ(r.zone_minutes, 9);
    }
    date_time_record r = Record(2015, 1, 1);
    EXPECT_EQ(convert_time_between_zones(14, 34, &r), -1);
    EXPECT_EQ(convert_time_between_zones(-1, 14, &r), -1);
    EXPECT_EQ(convert_time_between_zones(14, 14, nullptr), -1);
    // A refused conversion leaves the record untouched.
    ExpectDate(r, 2015, 1, 1, 0, 0, 0);
}

// One second before a new year in UTC, so a zone even one hour ahead has another year, month, day
// and weekday.
int64_t FixedClock() {
    return 1451606399; // 2015-12-31 23:59:59 UTC
}

TEST_F(DatesTest, TodayComesFromTheClockInTheRecordersZone) {
    // The TZ value set next is 14 hours ahead of UTC, where it is already 1 January; if the host's
    // zone leaked in, the UTC row would show the wrong year.
    set_date_clock(FixedClock);
    // The host's zone plays no part.
    setenv("TZ", "Pacific/Kiritimati", 1);
    struct Case {
        int zone;
        int y, mo, d, h, weekday;
    } const cases[] = {
        {14, 2015, 12, 31, 23, 4},
        {15, 2016, 1, 1, 0, 5},
        {9, 2015, 12, 31, 19, 4},
        {0, 2015, 12, 31, 11, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        time_zone_index = c.zone;
        // Outside 0 to 6, so a weekday that was not written is noticed.
        int weekday = -1;
        const date_time_record r = current_local_date_time(&weekday);
        EXPECT_EQ(r.year, c.y);
        EXPECT_EQ(r.month, c.mo);
        EXPECT_EQ(r.day, c.d);
        EXPECT_EQ(r.hour, c.h);
        EXPECT_EQ(weekday, c.weekday);
        EXPECT_EQ(r.zone_hours, time_zone_table[c.zone].hours);
    }
    unsetenv("TZ");
    set_date_clock(nullptr);
    // The weekday pointer may be null when the caller has no use for it.
    const date_time_record now = current_local_date_time(nullptr);
    EXPECT_GE(now.year, 2024);
}

// The toolkit's calendars and date fields take today from the same clock and
// zone as the application, once the application has set its clock.
TEST_F(DatesTest, TheToolkitsTodayIsTheRecordersToday) {
    // The application's setter is the one called here, yet GetLocalToday below must follow it: at
    // +5:45 the fixed time is 05:44:59 on 1 January 2016.
    set_date_clock(FixedClock);
    struct Case {
        int zone;
        int y, mo, d;
    } const cases[] = {
        {kUtcZoneIndex, 2015, 12, 31},
        {23, 2016, 1, 1}, // +5:45
        {0, 2015, 12, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        time_zone_index = c.zone;
        int y = 0, mo = 0, d = 0;
        GetLocalToday(&y, &mo, &d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(mo, c.mo);
        EXPECT_EQ(d, c.d);
        const date_time_record app = current_local_date_time(nullptr);
        EXPECT_EQ(app.day, d);
    }
    // TearDown resets the clock through the application's setter; this call clears the toolkit's
    // own.
    SetLocalClock(nullptr);
}

} // namespace
