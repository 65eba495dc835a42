// The time-range rows: their controls from the layout, the fields of a fresh
// pair, and a chosen date and time read back as a 64-bit time.
#include <string>

#include "app/common/dates.h"
#include "app/common/time_range.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/spintime.h"
#include "ov/video.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Creates the start and end controls on a host window, fills their fields and reads them back as
// seconds since 1970. A row has to be created before init_time_range_fields sets its fields, and
// its value is read after that. The last argument of the create functions and the second of
// get_time_range_value select the side: 1 for start, 0 for end. A fixed clock gives every run the
// same current day.
constexpr char kSection[] = "timerange";
constexpr int kRowY = 100;

// 2016-05-01 12:00 UTC.
int64_t May2016Noon() {
    // Midnight of that day is 1462060800, and 12 hours add 43200.
    return 1462104000;
}

// The result is relative to the host window, not the screen, which is why the picture test
// converts it with ClientToScreen.
RECT RectOf(HWND w) {
    RECT rc{};
    GetWindowRect(w, &rc);
    return rc;
}

class TimeRangeTest : public DialogsTest {
  protected:
    void SetUp() override {
        // The clock is fixed before the base fixture starts and released after it has been torn
        // down, so nothing in between sees another day.
        set_date_clock(May2016Noon);
        DialogsTest::SetUp();
    }
    void TearDown() override {
        DialogsTest::TearDown();
        set_date_clock(nullptr);
    }
    // Both rows, the end row below the start row, their fields set up.
    void MakeRows() {
        // The return value is the y for whatever follows: 100 + 32 = 132. The end row starts 10
        // lower, at 142, which is where the label distance of 42 in the row test comes from.
        const int next = create_time_range_row(host_, kSection, "start_time", "start_date",
                                               "start_clock", kRowY, 0, 0, 0, 1);
        EXPECT_EQ(next, kRowY + 32);
        create_time_range_row(host_, kSection, "end_time", "end_date", "end_clock", next + 10, 0, 0,
                              0, 0);
        init_time_range_fields(host_, kTimeRangeStartTimeId);
        init_time_range_fields(host_, kTimeRangeEndTimeId);
        Pump();
    }
    HWND Item(intptr_t id) { return GetDlgItem(host_, id); }
    std::string Text(intptr_t id) {
        char buf[32] = {};
        SendMessage(Item(id), WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
};

TEST_F(TimeRangeTest, ARowPutsTheTimeFieldRightAfterTheDateField) {
    MakeRows();
    const RECT label = RectOf(Item(kTimeRangeStartLabelId));
    const RECT date = RectOf(Item(kTimeRangeStartDateId));
    const RECT time = RectOf(Item(kTimeRangeStartTimeId));
    EXPECT_EQ(date.top, label.top);
    // The time field has no gap before it; its left edge is the date field's right edge.
    EXPECT_EQ(time.left, date.right);
    EXPECT_EQ(time.right - time.left, 130);
    EXPECT_EQ(GetWindowStyle(Item(kTimeRangeStartDateId)) & COMBO_MODE_MASK, COMBO_MODE_DATE);
    EXPECT_EQ(GetWindowStyle(Item(kTimeRangeEndTimeId)) & COMBO_MODE_MASK, COMBO_MODE_TIME);
    EXPECT_EQ(RectOf(Item(kTimeRangeEndLabelId)).top, label.top + 42);
    // A missing key makes nothing and leaves y.
    EXPECT_EQ(create_time_range_row(host_, kSection, "start_time", "no_such_key", "start_clock",
                                    300, 0, 0, 0, 1),
              300);
    EXPECT_EQ(create_time_range_row(host_, "no_such_section", "a", "b", "c", 300, 0, 0, 0, 1), 300);
}

TEST_F(TimeRangeTest, AColumnStacksTheDateAndTimeBelowTheLabel) {
    // With a label the returned y counts the label's line alone, 50 + 32 = 82, although the date
    // field starts 36 below the label and the time field lies below that.
    const int next = create_time_range_column(host_, kSection, "start_time", "start_date",
                                              "start_clock", 50, 0, 0, 0, 1);
    EXPECT_EQ(next, 82);
    const RECT date = RectOf(Item(kTimeRangeStartDateId));
    const RECT time = RectOf(Item(kTimeRangeStartTimeId));
    EXPECT_EQ(date.top - RectOf(Item(kTimeRangeStartLabelId)).top, 36);
    EXPECT_EQ(time.top, date.bottom);
    EXPECT_EQ(time.left, date.left);
    // Without a label the next y is below the time field.
    const int below = create_time_range_column(host_, kSection, nullptr, "end_date", "end_clock",
                                               200, 0, 0, 0, 0);
    EXPECT_EQ(below, RectOf(Item(kTimeRangeEndTimeId)).bottom);
    // The date field keeps its 36 offset even with no label above it: 200 + 36 is its top, and two
    // fields of 32 each end at 300.
    EXPECT_EQ(below, 200 + 36 + 32 + 32);
}

TEST_F(TimeRangeTest, AFreshPairSpansTheWholeDay) {
    MakeRows();
    EXPECT_EQ(Text(kTimeRangeStartTimeId), "00:00:00");
    EXPECT_EQ(Text(kTimeRangeEndTimeId), "23:59:59");
    int64_t start = 0, end = 0;
    get_time_range_value(host_, 1, &start);
    get_time_range_value(host_, 0, &end);
    // Today by the application's clock: 2016-05-01.
    EXPECT_EQ(start, 1462060800);
    // 86399 is 23:59:59 in seconds, one less than a full day, so the range ends within the same
    // day.
    EXPECT_EQ(end, 1462060800 + 86399);
}

TEST_F(TimeRangeTest, AChosenDateAndTimeReadBackAsSecondsSince1970) {
    MakeRows();
    struct Case {
        const char* date;
        int hour, minute, second;
        int64_t time;
    } const cases[] = {
        {"2004-01-01", 0, 0, 0, 1072915200},
        {"2016-02-29", 13, 45, 30, 1456753530},
        {"2037-12-31", 23, 59, 59, 2145916799}, // past 2^31 - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        SendMessage(Item(kTimeRangeEndDateId), WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(c.date));
        // Fields 1, 2 and 3 are hour, minute and second. For 2016-02-29 they add 13 * 3600 + 45 *
        // 60 + 30 = 49530 to the midnight value 1456704000, giving 1456753530.
        SendMessage(Item(kTimeRangeEndTimeId), COMBO_SET_FIELD, 1, c.hour);
        SendMessage(Item(kTimeRangeEndTimeId), COMBO_SET_FIELD, 2, c.minute);
        SendMessage(Item(kTimeRangeEndTimeId), COMBO_SET_FIELD, 3, c.second);
        int64_t time = 0;
        const uint32_t low = get_time_range_value(host_, 0, &time);
        EXPECT_EQ(time, c.time);
        // The return value is the low 32 bits of the time; the full 64 bits come through the
        // pointer.
        EXPECT_EQ(low, static_cast<uint32_t>(c.time));
    }
    // With no place for the time the answer is 0, even though the end row still holds the last
    // case's value.
    EXPECT_EQ(get_time_range_value(host_, 0, nullptr), 0u);
}

// Both rows as a page shows them, once with the start date's calendar and
// once with the end time's spinner dropped.
TEST_F(TimeRangeTest, PicturesOfTheRowsWithTheirDropDowns) {
    MakeRows();
    // The click lands 5 pixels inside the right edge at half height; y goes in the high word of
    // the parameter and x in the low word.
    const auto press = [&](intptr_t id) {
        RECT rc{};
        GetClientRect(Item(id), &rc);
        SendMessage(Item(id), WMSG_LBUTTON_DOWN, 0,
                    static_cast<LPARAM>(((rc.bottom / 2) << 16) | (rc.right - 5)));
    };
    const auto compare = [&](const char* name) {
        Pump();
        RECT area{};
        GetWindowRect(Item(kTimeRangeStartLabelId), &area);
        // The picture starts 10 pixels outside the label and is made large enough to take in the
        // dropped parts as well as the rows.
        int x = area.left - 10, y = area.top - 10;
        ClientToScreen(host_, &x, &y);
        ov_test::ExpectMatchesGolden(name, ScreenSurface, RECT{x, y, x + 620, y + 310});
    };
    press(kTimeRangeStartDateId);
    compare("timerange_calendar_dropped");
    // A second press on the date field closes its calendar, so the next picture shows the spinner
    // alone.
    press(kTimeRangeStartDateId);
    press(kTimeRangeEndTimeId);
    compare("timerange_spinner_dropped");
}

} // namespace
} // namespace dialogs_test
