// The general settings shared by the general settings page and the wizard's
// date page: the simulated recorder's all-zero clock (year 0, month 0) shown
// and converted through every zone, and the time-zone rows by index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/common/display_settings.h"

namespace {

class DisplaySettingsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        DateFormat = kDateYearMonthDay;
        time_zone_index = kUtcZoneIndex;
    }
};

TEST_F(DisplaySettingsTest, TheZeroedClockShowsInEveryFormat) {
    struct Case {
        uint8_t format;
        const char* text;
    } const cases[] = {
        {kDateYearMonthDay, "   0-00-00"},
        {kDateMonthDayYear, "00-00-   0"},
        {kDateDayMonthYear, "00-00-   0"},
        {7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DateFormat = c.format;
        char text[kDateTextSize] = {};
        format_date(text, 0, 0, 0);
        EXPECT_STREQ(text, c.text);
    }
}

// Month 0 and day 0 carry back into the year before; every zone moves the
// zeroed clock to a calendar date and the way back gives the same time.
TEST_F(DisplaySettingsTest, TheZeroedClockConvertsThroughEveryZone) {
    const date_time_record zero{};
    for (int zone = 0; zone < kTimeZoneRows; ++zone) {
        SCOPED_TRACE(zone);
        date_time_record r = zero;
        ASSERT_EQ(convert_time_between_zones(kUtcZoneIndex, zone, &r), 0);
        EXPECT_GE(r.month, 1);
        EXPECT_LE(r.month, 12);
        EXPECT_GE(r.day, 1);
        EXPECT_LE(r.day, get_days_in_month(r.year, r.month));
        EXPECT_GE(r.hour, 0);
        EXPECT_LE(r.hour, 23);
        EXPECT_EQ(date_time_to_seconds(r) - date_time_to_seconds(zero), time_zone_offset(zone));
        ASSERT_EQ(convert_time_between_zones(zone, kUtcZoneIndex, &r), 0);
        EXPECT_EQ(date_time_to_seconds(r), date_time_to_seconds(zero));
        char text[kDateTextSize] = {};
        format_date(text, r.year, r.month, r.day);
        EXPECT_LT(std::strlen(text), kDateTextSize);
    }
}

TEST_F(DisplaySettingsTest, ZoneRowsByIndex) {
    struct Case {
        int index;
        bool found;
        int hours, minutes;
    } const cases[] = {
        {-1, false, 0, 0}, {0, true, -12, 0}, {8, true, -4, 30},
        {23, true, 5, 45}, {33, true, 13, 0}, {34, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const time_zone_row* row = time_zone_row_of(c.index);
        ASSERT_EQ(row != nullptr, c.found);
        if (!row) continue;
        EXPECT_EQ(row->hours, c.hours);
        EXPECT_EQ(row->minutes, c.minutes);
    }
}

} // namespace
