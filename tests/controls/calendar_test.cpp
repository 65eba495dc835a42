// The month calendar: month lengths and weekdays, today's date from the fixed
// clock, the class messages, key and mouse navigation with their
// notifications, and its picture.
#include <cstring>
#include <vector>

#include "base/display_model.h"
#include "controls_fixture.h"
#include "gui/controls/calendar/calendar_internal.h"
#include "ov/ctrl/calendar.h"

namespace {

using controls_test::ControlsTest;

// Checks the month calendar first through its date helpers, called directly, and then through real
// windows driven by messages. The fixture pins the local clock to 1 May 2016 before a window
// exists, so a new calendar has a known date. The table tests share one path: set a date and often
// a view, throw away the notifications so far, send one key or click, then compare the date, the
// view and the exact list of codes. That works because CodesOf hands over the pending codes and
// leaves none behind. One window serves a whole table, so each row must set the state it depends
// on.
constexpr int kId = 61;
constexpr RECT kRect = {20, 20, 300, 236};

// 2016-05-01 00:00 local: a Sunday.
int64_t May2016() {
    // This is 16922 whole days of 86400 seconds, so it falls exactly on midnight and one second
    // less belongs to 30 April.
    return 1462060800;
}

class CalendarTest : public ControlsTest {
  protected:
    void SetUp() override {
        // The clock has to be in place before the base SetUp, so that whatever asks for today's
        // date from then on gets the fixed one.
        SetLocalClock(May2016);
        ControlsTest::SetUp();
    }
    void TearDown() override {
        // Reverse order of SetUp: the base class finishes while the clock is still fixed, and then
        // the clock is released so that later tests do not inherit it.
        ControlsTest::TearDown();
        SetLocalClock(nullptr);
    }

    HWND MakeCalendar(DWORD style = CALENDAR_STYLE_NOTIFY) {
        const HWND h = Make(CALENDAR_CLASS_NAME, "", style, kId, kRect);
        // Discards the codes sent while the window was being made, so that a test compares the
        // codes of its own input and no others.
        CodesOf(h);
        return h;
    }

    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }

    static void SetDate(HWND h, int year, int month, int day) {
        // The weekday is passed as 0 whatever the date. The struct may live on this stack frame
        // because SendMessage returns after the message has been handled.
        CalendarDate d{year, month, day, 0};
        Send(h, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&d));
    }

    static CalendarDate DateOf(HWND h) {
        CalendarDate d{};
        Send(h, CALENDAR_GET_DATE, 0, reinterpret_cast<LPARAM>(&d));
        return d;
    }

    // Packs y into the high 16 bits and x into the low 16, as mouse messages carry them: Point(3,
    // 2) is 0x20003. The mask keeps a negative x from overwriting y.
    static LPARAM Point(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }

    // Client point of the middle of grid cell (row, column).
    static LPARAM Cell(HWND h, int row, int column) {
        // The layout is taken afresh from the window, so the point follows its real size. With
        // left 0 and cells 40 wide, column 3 gives 0 + 120 + 20 = 140, well clear of the cell's
        // borders.
        const CalendarLayout l = LayoutCalendar(h);
        return Point(l.left + column * l.cellWidth + l.cellWidth / 2,
                     l.gridTop + row * l.cellHeight + l.cellHeight / 2);
    }

    static LPARAM Middle(const RECT& r) {
        return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST(CalendarDates, MonthLengthsLeapYearsAndFirstWeekdays) {
    // Weekdays count from Sunday as 0. A -1 in first means no weekday is given: 2003 and 2100
    // still have their month lengths, while months 0 and 13 have neither answer.
    struct Case {
        int year, month, days, first;
    } cases[] = {
        {2004, 2, 29, 0},   {2008, 2, 29, 5},  {2036, 2, 29, 5},   {2015, 2, 28, 0},
        {2016, 5, 31, 0},   {2016, 4, 30, 5},  {2037, 12, 31, 2},  {2100, 2, 28, -1},
        {2003, 12, 31, -1}, {2016, 0, -1, -1}, {2016, 13, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(GetDaysInMonth(c.year, c.month), c.days);
        EXPECT_EQ(GetFirstWeekday(c.year, c.month), c.first);
    }
    // The century rule decides the first two: 2000 divides by 400 and is a leap year, 1900 divides
    // by 100 but not by 400 and is not.
    EXPECT_EQ(IsLeapYear(2000), 1);
    EXPECT_EQ(IsLeapYear(1900), 0);
    EXPECT_EQ(IsLeapYear(2016), 1);
    EXPECT_EQ(IsLeapYear(2015), 0);
}

TEST(CalendarDates, TodayComesFromTheFixedClock) {
    // There is no fixture here, so the test sets the clock itself and must release it at the end.
    SetLocalClock(May2016);
    int y = 0, m = 0, d = 0;
    GetLocalToday(&y, &m, &d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{2016, 5, 1}));
    // One second before midnight, which must turn back both the day and the month.
    SetLocalClock([]() -> int64_t { return May2016() - 1; });
    GetLocalToday(&y, &m, &d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{2016, 4, 30}));
    SetLocalClock(nullptr);
}

TEST_F(CalendarTest, ANewCalendarShowsTodayInItsGrid) {
    const HWND h = MakeCalendar();
    ASSERT_NE(h, HWND_INVALID);
    const CalendarDate d = DateOf(h);
    EXPECT_EQ((std::vector<int>{d.year, d.month, d.day, d.weekday}),
              (std::vector<int>{2016, 5, 1, 0}));
    CalendarDate initial{};
    Send(h, CALENDAR_GET_INITIAL_DATE, 0, reinterpret_cast<LPARAM>(&initial));
    EXPECT_EQ(initial.year, 2016);
    EXPECT_EQ(Send(h, CALENDAR_GET_FIRST_WEEKDAY), 0);
    EXPECT_EQ(Send(h, CALENDAR_GET_DAY_COUNT), 31);
    // With the 1st on a Sunday, the 31st has index 30 in the grid: 30 / 7 is row 4 and 30 % 7 is
    // column 2, hence weekday 2.
    Send(h, CALENDAR_SET_DAY, 31);
    EXPECT_EQ(Send(h, CALENDAR_GET_WEEKDAY), 2); // row 4, column 2
    EXPECT_EQ(Send(h, CALENDAR_GET_MIN_WIDTH), CALENDAR_MIN_WIDTH);
    RECT rc;
    // A window asked for at 50 by 40 is widened to the minimum. The client area may be up to 4
    // pixels narrower than that minimum.
    GetClientRect(Make(CALENDAR_CLASS_NAME, "", 0, kId + 1, RECT{0, 0, 50, 40}), &rc);
    EXPECT_GE(rc.right - rc.left, CALENDAR_MIN_WIDTH - 4);
}

TEST_F(CalendarTest, SetMessagesClampAndTheYearRangeHoldsItsEnds) {
    const HWND h = MakeCalendar();
    // Year and month are brought into range before the day is cut to the month's length:
    // 1999-02-00 becomes 2004-02-01, and the 29th of February 2015 becomes the 28th.
    struct Case {
        int year, month, day;
        int wantYear, wantMonth, wantDay;
    } dates[] = {
        {2016, 4, 31, 2016, 4, 30},
        {2016, 13, 5, 2016, 12, 5},
        {1999, 2, 0, 2004, 2, 1},
        {2015, 2, 29, 2015, 2, 28},
    };
    for (const Case& c : dates) {
        SetDate(h, c.year, c.month, c.day);
        const CalendarDate d = DateOf(h);
        EXPECT_EQ((std::vector<int>{d.year, d.month, d.day}),
                  (std::vector<int>{c.wantYear, c.wantMonth, c.wantDay}));
    }
    // The rows build on each other, because a refused end keeps its earlier value. After
    // 2016..2016, the reversed pair and 1990..2050 change nothing; 2010..2040 then takes the first
    // year and refuses the last, which shows that each end is judged separately.
    struct Range {
        int first, last, wantFirst, wantLast;
    } ranges[] = {
        {2016, 2016, 2016, 2016}, {2030, 2020, 2016, 2016}, {1990, 2050, 2016, 2016},
        {2010, 2040, 2010, 2016}, {2004, 2037, 2004, 2037},
    };
    for (const Range& r : ranges) {
        Send(h, CALENDAR_SET_YEAR_RANGE, r.first, r.last);
        int first = 0, last = 0;
        Send(h, CALENDAR_GET_YEAR_RANGE, reinterpret_cast<WPARAM>(&first),
             reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ((std::vector<int>{first, last}), (std::vector<int>{r.wantFirst, r.wantLast}))
            << r.first << ".." << r.last;
    }
    EXPECT_EQ(Send(h, CALENDAR_GET_DAYS_IN_MONTH, 2016, 2), 29);
}

TEST_F(CalendarTest, MonthMarksTakeOnlyTheTwelveMonths) {
    const HWND h = MakeCalendar();
    unsigned char marks[31];
    std::memset(marks, CALENDAR_MARK_RECORD, sizeof marks);
    // The month is the low byte of the index, counted from 0. So 11 is December, 12 and 0xFF name
    // no month, and 0x104 has low byte 4 and means May.
    struct Case {
        WPARAM index;
        int month; // the month whose marks change, 0 none
    } cases[] = {{2, 3}, {11, 12}, {12, 0}, {0xFF, 0}, {0x100 | 4, 5}};
    for (const Case& c : cases) {
        // Wipes the marks of every month before each row, so that a write into the wrong month
        // cannot hide behind marks left by the row before.
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                Send(h, CALENDAR_SET_DAY_MARK, static_cast<WPARAM>(m << 16 | d), 0);
        EXPECT_EQ(Send(h, CALENDAR_SET_MONTH_MARKS, c.index, reinterpret_cast<LPARAM>(marks)), 0);
        // Day 31 is read even for short months, since every month keeps 31 marks whatever its
        // length.
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(Send(h, CALENDAR_GET_DAY_MARK, static_cast<WPARAM>(m << 16 | 31)),
                      m == c.month ? CALENDAR_MARK_RECORD : 0)
                << "index " << c.index << " month " << m;
    }
    // A month outside 1 to 12 is dropped, but a day past 31 is held to 31: the mark sent for day
    // 40 of February is read back from day 31.
    Send(h, CALENDAR_SET_DAY_MARK, static_cast<WPARAM>(13 << 16 | 40), CALENDAR_MARK_PLAN);
    EXPECT_EQ(Send(h, CALENDAR_GET_DAY_MARK, static_cast<WPARAM>(13 << 16 | 31)), 0);
    Send(h, CALENDAR_SET_DAY_MARK, static_cast<WPARAM>(2 << 16 | 40), CALENDAR_MARK_PLAN);
    EXPECT_EQ(Send(h, CALENDAR_GET_DAY_MARK, static_cast<WPARAM>(2 << 16 | 31)),
              CALENDAR_MARK_PLAN);
}

TEST_F(CalendarTest, ArrowKeysStepDaysMonthsAndYearsWithinTheRange) {
    const HWND h = MakeCalendar();
    // View 1 steps by days, with up and down moving a week; view 2 steps by months and view 3 by
    // years. From 2015-02-28, seven days on is 2015-03-07. Code 5 follows each key, even one that
    // a range end stops. Code 1 comes before it when the month or year changed, and 7 comes first
    // when a day or month step crosses a year end, though not for a year step.
    struct Case {
        int year, month, day, view, key;
        int wantYear, wantMonth, wantDay;
        std::vector<int> codes;
    } cases[] = {
        {2015, 2, 28, 1, SCANCODE_CURSORBLOCKDOWN, 2015, 3, 7, {1, 5}},
        {2015, 3, 3, 1, SCANCODE_CURSORBLOCKUP, 2015, 2, 24, {1, 5}},
        {2016, 1, 1, 1, SCANCODE_CURSORBLOCKLEFT, 2015, 12, 31, {7, 1, 5}},
        {2016, 5, 10, 1, SCANCODE_CURSORBLOCKRIGHT, 2016, 5, 11, {5}},
        {2016, 12, 31, 2, SCANCODE_CURSORBLOCKRIGHT, 2017, 1, 31, {7, 1, 5}},
        {2016, 3, 31, 2, SCANCODE_CURSORBLOCKUP, 2016, 2, 29, {1, 5}},
        {2037, 12, 31, 2, SCANCODE_CURSORBLOCKDOWN, 2037, 12, 31, {5}},
        {2004, 6, 1, 3, SCANCODE_CURSORBLOCKLEFT, 2004, 6, 1, {5}},
        {2016, 2, 29, 3, SCANCODE_CURSORBLOCKRIGHT, 2017, 2, 28, {1, 5}},
        {2037, 12, 31, 1, SCANCODE_CURSORBLOCKDOWN, 2037, 12, 31, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " key "
                                        << c.key << " view " << c.view);
        SetDate(h, c.year, c.month, c.day);
        Send(h, CALENDAR_SET_VIEW, static_cast<WPARAM>(c.view));
        // Setting the date and view may itself notify, so those codes are dropped and the key's
        // alone are compared.
        CodesOf(h);
        Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(c.key));
        const CalendarDate d = DateOf(h);
        EXPECT_EQ((std::vector<int>{d.year, d.month, d.day}),
                  (std::vector<int>{c.wantYear, c.wantMonth, c.wantDay}));
        EXPECT_EQ(CodesOf(h), c.codes);
    }
}

TEST_F(CalendarTest, EnterEscDeleteAndTheViewKey) {
    const HWND h = MakeCalendar();
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), CALENDAR_DLG_CODE);
    // Enter switches to the editing dialog code and sends no notification. Delete reports a choice
    // only in that state, so the same key after Esc must leave the list empty.
    Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), CALENDAR_DLG_CODE_EDITING);
    Send(h, WMSG_KEY_DOWN, CALENDAR_KEY_DELETE);
    EXPECT_EQ(CodesOf(h), std::vector<int>{CALENDAR_NOTE_CHOSEN});
    Send(h, WMSG_KEY_DOWN, SCANCODE_ESCAPE);
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), CALENDAR_DLG_CODE);
    Send(h, WMSG_KEY_DOWN, CALENDAR_KEY_DELETE);
    EXPECT_TRUE(CodesOf(h).empty());
    // Starts the cycle from a known view. The key then gives 2, 0, 1 and 2 again; it does not stop
    // at 3, the view the year arrows select.
    Send(h, CALENDAR_SET_VIEW, CALENDAR_VIEW_DAYS);
    std::vector<LRESULT> views;
    for (int i = 0; i < 4; ++i) {
        Send(h, WMSG_KEY_DOWN, CALENDAR_KEY_VIEW);
        views.push_back(Send(h, CALENDAR_GET_VIEW));
    }
    EXPECT_EQ(views, (std::vector<LRESULT>{2, 0, 1, 2}));
}

TEST_F(CalendarTest, ClicksOnArrowsAndCells) {
    const HWND h = MakeCalendar();
    const CalendarLayout l = LayoutCalendar(h);
    // Month arrows select view 2, year arrows view 3 and cells view 1. An arrow sends 6 or 7 even
    // at the end of the range, and 1 follows only if the date moved. A cell outside the month acts
    // as a month step that keeps the day: cell (5, 6) of May 2016 would be day 42, so the 11th of
    // May becomes the 11th of June.
    struct Case {
        const char* what;
        int year, month, day;
        LPARAM point;
        int wantYear, wantMonth, wantDay, wantView;
        std::vector<int> codes;
    } cases[] = {
        {"month right", 2016, 5, 10, Middle(l.monthRight), 2016, 6, 10, 2, {6, 1}},
        {"month right at the end", 2037, 12, 5, Middle(l.monthRight), 2037, 12, 5, 2, {6}},
        {"month left", 2016, 3, 31, Middle(l.monthLeft), 2016, 2, 29, 2, {6, 1}},
        {"year left at the start", 2004, 3, 1, Middle(l.yearLeft), 2004, 3, 1, 3, {7}},
        {"year right", 2016, 2, 29, Middle(l.yearRight), 2017, 2, 28, 3, {7, 1}},
        // May 2016 starts on a Sunday: row 1, column 3 is the 11th.
        {"a day", 2016, 5, 1, Cell(h, 1, 3), 2016, 5, 11, 1, {1, 2}},
        {"the current day", 2016, 5, 11, Cell(h, 1, 3), 2016, 5, 11, 1, {3}},
        {"after the last day", 2016, 5, 11, Cell(h, 5, 6), 2016, 6, 11, 1, {6, 1}},
        {"after December's last day", 2016, 12, 3, Cell(h, 5, 6), 2017, 1, 3, 1, {7, 1}},
        // April 2016 starts on a Friday: the first cell is in March.
        {"before the 1st", 2016, 4, 30, Cell(h, 0, 0), 2016, 3, 30, 1, {6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDate(h, c.year, c.month, c.day);
        Send(h, CALENDAR_SET_VIEW, 0);
        CodesOf(h);
        Send(h, WMSG_LBUTTON_DOWN, 0, c.point);
        const CalendarDate d = DateOf(h);
        EXPECT_EQ((std::vector<int>{d.year, d.month, d.day}),
                  (std::vector<int>{c.wantYear, c.wantMonth, c.wantDay}));
        EXPECT_EQ(Send(h, CALENDAR_GET_VIEW), c.wantView);
        EXPECT_EQ(CodesOf(h), c.codes);
    }
    // The double click is sent without a button press before it, and it reports the choice alone.
    Send(h, WMSG_LBUTTON_DBLCLK, 0, Cell(h, 2, 2));
    EXPECT_EQ(CodesOf(h), std::vector<int>{CALENDAR_NOTE_CHOSEN});
}

TEST_F(CalendarTest, TheTitleBoxesAndArrowsNarrowOnTheAuxiliaryOutput) {
    const HWND h = MakeCalendar();
    RECT rc{};
    GetClientRect(h, &rc);
    const int w = rc.right - rc.left;
    struct Case {
        bool aux;
        // Only left and right are compared, so the zero tops and bottoms are placeholders. A main
        // arrow is 24 wide and ends 2 pixels before its box: 4 to 28 beside a month box starting
        // at 30. On the auxiliary output it runs from 5 to 13.
        RECT month, year;
        int arrow;
    } const cases[] = {
        {false, {30, 0, 80, 0}, {w - 80, 0, w - 30, 0}, 24},
        {true, {15, 0, 75, 0}, {w - 65, 0, w - 15, 0}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aux ? "auxiliary" : "main");
        // The display index is global and LayoutCalendar reads it during the call. It goes back to
        // 2 at once, so nothing else runs with the auxiliary setting.
        if (c.aux) CurrentDisplayIndex = 0;
        const CalendarLayout l = LayoutCalendar(h);
        CurrentDisplayIndex = 2;
        EXPECT_EQ(l.monthBox.left, c.month.left);
        EXPECT_EQ(l.monthBox.right, c.month.right);
        EXPECT_EQ(l.yearBox.left, c.year.left);
        EXPECT_EQ(l.yearBox.right, c.year.right);
        EXPECT_EQ(l.monthLeft.right, c.month.left - 2);
        EXPECT_EQ(l.monthLeft.right - l.monthLeft.left, c.arrow);
        EXPECT_EQ(l.yearRight.left, c.year.right + 2);
        EXPECT_EQ(l.yearRight.right - l.yearRight.left, c.arrow);
        EXPECT_EQ(l.monthBox.bottom, l.title);
    }
}

TEST_F(CalendarTest, TheNoneCellsAfterTheLastDay) {
    // Without the none-cells style a click behind the last day moves to the next month. With it
    // the month must stay May, and the view becomes the year view.
    const HWND h = MakeCalendar(CALENDAR_STYLE_NOTIFY | CALENDAR_STYLE_NONE_CELLS);
    SetDate(h, 2016, 5, 11);
    Send(h, CALENDAR_SET_VIEW, 0);
    // The 31st is in row 4, column 2; the none cells follow it.
    Send(h, WMSG_LBUTTON_DOWN, 0, Cell(h, 4, 3));
    EXPECT_EQ(CodesOf(h), std::vector<int>{CALENDAR_NOTE_CHANGED});
    EXPECT_EQ(Send(h, CALENDAR_GET_VIEW), CALENDAR_VIEW_YEARS);
    EXPECT_EQ(DateOf(h).month, 5);
}

TEST_F(CalendarTest, PictureOfAMonthWithMarks) {
    const HWND h = MakeCalendar(CALENDAR_STYLE_NOTIFY | CALENDAR_STYLE_PICTURES);
    SetDate(h, 2016, 5, 11);
    // Three neighbouring days carry one kind of mark each, and the 20th has its own colour, so one
    // picture covers them together with the selected 11th.
    Send(h, CALENDAR_SET_DAY_MARK, static_cast<WPARAM>(5 << 16 | 3), CALENDAR_MARK_ALARM);
    Send(h, CALENDAR_SET_DAY_MARK, static_cast<WPARAM>(5 << 16 | 4), CALENDAR_MARK_PLAN);
    Send(h, CALENDAR_SET_DAY_MARK, static_cast<WPARAM>(5 << 16 | 5), CALENDAR_MARK_RECORD);
    Send(h, CALENDAR_SET_DAY_COLOR, 20, 0xFF3030);
    RECT rc;
    GetWindowRect(h, &rc);
    CompareGolden("calendar_may_2016", rc);
}

} // namespace
