// Date fields of the combo box: date texts in the three date formats, their
// reading and stepping, typing with the backup text, and the drop-down
// calendar with its notifications.
#include <string>
#include <vector>

#include "base/display_model.h"
#include "controls_fixture.h"
#include "gui/controls/calendar/calendar_internal.h"
#include "gui/controls/combobox/combobox_date_text.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"

namespace {

using controls_test::ControlsTest;

// Checks date fields in two layers: the functions that print, read and step a date text, called
// without a window, and then a combo box in date mode with its drop-down calendar. The fixture
// fixes the clock at 1 May 2016 and sets the global DateFormat to 0 before a window is made, and
// resets both afterwards. In the window tests a text goes into the edit child while typing is on
// and is judged when a key ends it, with an earlier text as the fallback. Calendar clicks are sent
// to the calendar window, and their effect is read from the combo box's text and codes.
std::vector<int> Parts(const CalendarDate& d) {
    return {d.year, d.month, d.day};
}

TEST(ComboDateText, PrintedInEachFormat) {
    // Format 0 puts the year first, 1 the month and 2 the day, and the unknown format 7 prints
    // like 0. A one-year field leaves the year out, which makes formats 0 and 1 look the same.
    struct Case {
        int format;
        bool oneYear;
        const char* text;
    } cases[] = {
        {0, false, "2016-05-01"}, {1, false, "05-01-2016"}, {2, false, "01-05-2016"},
        {7, false, "2016-05-01"}, {0, true, "05-01"},       {1, true, "05-01"},
        {2, true, "01-05"},
    };
    for (const Case& c : cases) {
        char text[kComboDateBytes];
        FormatComboDate(text, sizeof text, c.format, c.oneYear, 2016, 5, 1);
        EXPECT_STREQ(text, c.text) << c.format << " " << c.oneYear;
    }
}

TEST(ComboDateText, ReadWithValidationPerFormat) {
    // Parts are stored in the order of the format until one fails, and the failing one is stored
    // too: "13-01-2016" in format 1 leaves month 13 and nothing else. A day that depends on month
    // and year fails last, so "29-02-2017" in format 2 has all three parts. A missing second dash
    // or a letter in the year stores nothing.
    struct Case {
        int format;
        const char* text;
        bool valid;
        std::vector<int> parts; // as far as they were read
    } cases[] = {
        {0, "2016-05-01", true, {2016, 5, 1}},
        {0, "2016-02-29", true, {2016, 2, 29}},
        {0, "2015-02-29", false, {2015, 2, 29}},
        {0, "2016-02-30", false, {2016, 2, 30}},
        {0, "1969-01-01", false, {1969, 0, 0}},
        {0, "2038-01-01", false, {2038, 0, 0}},
        {0, "2016-13-01", false, {2016, 13, 0}},
        {0, "2016-00-10", false, {2016, 0, 0}},
        {0, "2016-05-00", false, {2016, 5, 0}},
        {0, "2016-05", false, {0, 0, 0}},
        {0, "2016-05-", false, {2016, 5, 0}},
        {0, "20a6-05-01", false, {0, 0, 0}},
        {0, "", false, {0, 0, 0}},
        {1, "12-31-2016", true, {2016, 12, 31}},
        {1, "04-31-2016", false, {2016, 4, 31}},
        {1, "13-01-2016", false, {0, 13, 0}},
        {1, "05-01", false, {0, 0, 0}},
        {2, "31-12-2016", true, {2016, 12, 31}},
        {2, "29-02-2017", false, {2017, 2, 29}},
        {2, "01-13-2016", false, {0, 13, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.text);
        CalendarDate d{};
        EXPECT_EQ(ParseComboDate(c.text, c.format, &d), c.valid);
        EXPECT_EQ(Parts(d), c.parts);
    }
    // With format 5 the answer is true although nothing was read, so the values passed in stay as
    // they were.
    CalendarDate untouched{1, 2, 3, 0};
    EXPECT_TRUE(ParseComboDate("abc", 5, &untouched));
    EXPECT_EQ(Parts(untouched), (std::vector<int>{1, 2, 3}));
}

TEST(ComboDateText, SteppedByTheCaretAcrossMonthAndYearEnds) {
    // The caret is a character position that picks the part. In "2016-05-01" 2 is in the year, 6
    // in the month and 9 in the day, while -1 and 11 lie outside the text and change nothing. A
    // month step carries into the year and cuts the day: 31 March down gives 29 February 2016. If
    // the carry would leave 2004 to last, the whole date stays and the answer is false.
    struct Case {
        int format, caret;
        bool up;
        int last;
        std::vector<int> from, to;
        bool stepped;
    } cases[] = {
        {0, 6, true, 2037, {2016, 12, 31}, {2017, 1, 31}, true},
        {0, 9, true, 2037, {2016, 12, 31}, {2017, 1, 1}, true},
        {0, 6, true, 2016, {2016, 12, 31}, {2016, 12, 31}, false},
        {0, 9, true, 2016, {2016, 12, 31}, {2016, 12, 31}, false},
        {0, 9, false, 2037, {2016, 3, 1}, {2016, 2, 29}, true},
        {0, 9, false, 2037, {2004, 1, 1}, {2004, 1, 1}, false},
        {0, 2, true, 2037, {2016, 2, 29}, {2017, 2, 28}, true},
        {0, 2, false, 2037, {2004, 5, 5}, {2004, 5, 5}, false},
        {0, 6, false, 2037, {2016, 3, 31}, {2016, 2, 29}, true},
        {0, 6, false, 2037, {2016, 1, 15}, {2015, 12, 15}, true},
        {0, 9, true, 2037, {2016, 4, 30}, {2016, 5, 1}, true},
        {1, 1, true, 2037, {2016, 5, 1}, {2016, 6, 1}, true},
        {1, 4, false, 2037, {2016, 5, 1}, {2016, 4, 30}, true},
        {1, 8, true, 2037, {2016, 5, 1}, {2017, 5, 1}, true},
        {2, 1, true, 2037, {2016, 5, 31}, {2016, 6, 1}, true},
        {2, 4, true, 2037, {2016, 5, 1}, {2016, 6, 1}, true},
        {2, 10, false, 2037, {2016, 5, 1}, {2015, 5, 1}, true},
        {0, 11, true, 2037, {2016, 5, 1}, {2016, 5, 1}, false},
        {0, -1, true, 2037, {2016, 5, 1}, {2016, 5, 1}, false},
        {3, 1, true, 2037, {2016, 5, 1}, {2016, 5, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "format " << c.format << " caret " << c.caret << (c.up ? " up " : " down ")
                     << c.from[0] << "-" << c.from[1] << "-" << c.from[2]);
        CalendarDate d{c.from[0], c.from[1], c.from[2], 0};
        EXPECT_EQ(StepComboDate(c.format, c.caret, c.up, 2004, c.last, &d), c.stepped);
        EXPECT_EQ(Parts(d), c.to);
    }
}

// 2016-05-01 00:00 local.
int64_t May2016() {
    return 1462060800;
}

constexpr int kId = 58;

class ComboDateTest : public ControlsTest {
  protected:
    void SetUp() override {
        // Both globals must be set before a field is made, because a new field prints today's date
        // in the current format.
        SetLocalClock(May2016);
        DateFormat = 0;
        ControlsTest::SetUp();
    }
    void TearDown() override {
        // The base class finishes first, while clock and format still hold. The format needs its
        // reset because one test leaves it at 2.
        ControlsTest::TearDown();
        DateFormat = 0;
        SetLocalClock(nullptr);
    }
    HWND MakeDate(DWORD style = COMBO_STYLE_NOTIFY) {
        const HWND h =
            Make(COMBOBOX_CLASS_NAME, "", COMBO_MODE_DATE | style, kId, RECT{40, 40, 240, 70});
        EXPECT_NE(h, HWND_INVALID);
        // Drops the codes of the creation, so that later comparisons start from an empty list.
        CodesOf(h);
        return h;
    }
    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }
    static constexpr auto Field = controls_test::ComboFieldText;
    static constexpr auto Edit = controls_test::ComboEditOf;
    // The calendar is a child of the combo box and can be found by its id even before it is
    // dropped.
    static HWND Calendar(HWND h) { return GetDlgItem(h, COMBO_CALENDAR_ID); }
    // Typing starts, the edit gets text and typing ends with key.
    void Type(HWND h, const char* text, int endKey = SCANCODE_ENTER) {
        // Enter starts the typing, and the text is then put straight into the edit child instead
        // of being sent key by key. An end key of 0 leaves the typing open for further keys.
        Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
        Send(Edit(h), WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
        if (endKey) Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(endKey));
    }
};

TEST_F(ComboDateTest, ANewFieldShowsTodayInTheDateFormat) {
    const char* shown[] = {"2016-05-01", "05-01-2016", "01-05-2016"};
    for (int format = 0; format < 3; ++format) {
        // The format is changed before each new window, and the loop destroys the window again
        // because they share an id and a place.
        DateFormat = static_cast<uint8_t>(format);
        const HWND h = MakeDate();
        EXPECT_EQ(Field(h), shown[format]);
        EXPECT_EQ(Send(h, COMBO_GET_YEAR), 2016);
        EXPECT_EQ(Send(h, COMBO_GET_MONTH), 5);
        EXPECT_EQ(Send(h, COMBO_GET_DAY), 1);
        DestroyWindow(h);
    }
}

TEST_F(ComboDateTest, ATypedTextThatIsNoDateGivesWayToTheBackup) {
    const HWND h = MakeDate();
    // Esc does not simply cancel: like Enter it ends the typing and judges the text. So "2016-05"
    // gives way to the earlier date with Esc, yet the valid "2016-02-29" stays.
    struct Case {
        const char* typed;
        int endKey;
        const char* shown;
    } cases[] = {
        {"2016-02-30", SCANCODE_ENTER, "2016-05-01"},  {"1969-01-01", SCANCODE_ENTER, "2016-05-01"},
        {"2016-05", SCANCODE_ESCAPE, "2016-05-01"},    {"2016-07-04", SCANCODE_ENTER, "2016-07-04"},
        {"2016-02-29", SCANCODE_ESCAPE, "2016-02-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(h, c.typed, c.endKey);
        EXPECT_EQ(Field(h), c.shown);
        // Ending the typing must make the edit read-only again, whether the text was accepted or
        // not.
        EXPECT_TRUE(GetWindowStyle(Edit(h)) & EDIT_STYLE_READ_ONLY);
        // Each field is set back to today's text for the next case.
        Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("2016-05-01"));
    }
    // A text that is no date: the backup text is shown and answered.
    Type(h, "2016-06-06");
    // This text arrives when typing is already over. The field must fall back to 2016-05-01, shown
    // before the last typing, and not to the 2016-06-06 typed since.
    Send(Edit(h), WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(Send(h, COMBO_GET_YEAR), 2016);
    EXPECT_EQ(Field(h), "2016-05-01");
}

TEST_F(ComboDateTest, UpAndDownStepThePartUnderTheCaretWhileTyping) {
    const HWND h = MakeDate();
    struct Case {
        const char* text;
        int caret, key, last;
        const char* shown;
    } cases[] = {
        {"2016-12-31", 6, SCANCODE_CURSORBLOCKUP, 2037, "2017-01-31"},
        {"2016-12-31", 9, SCANCODE_CURSORBLOCKUP, 2037, "2017-01-01"},
        {"2016-12-31", 6, SCANCODE_CURSORBLOCKUP, 2016, "2016-12-31"},
        {"2016-03-01", 9, SCANCODE_CURSORBLOCKDOWN, 2037, "2016-02-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret);
        // The range is set before typing begins. With 2016 as the last year, a month step up from
        // 2016-12-31 has nowhere to go and the text stays.
        Send(h, COMBO_SET_YEAR_RANGE, 2004, static_cast<LPARAM>(c.last));
        Type(h, c.text, 0);
        Send(Edit(h), EDIT_SET_CARET_POS, 0, static_cast<LPARAM>(c.caret));
        CodesOf(h);
        Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(c.key));
        EXPECT_EQ(Field(h), c.shown);
        // The step rewrites the text, so the caret has to be put back for a second key press to
        // act on the same part.
        EXPECT_EQ(Send(Edit(h), EDIT_GET_CARET_POS), c.caret);
        Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
        Send(h, COMBO_SET_YEAR_RANGE, 2004, 2037);
    }
}

TEST_F(ComboDateTest, ADayClickedInTheDroppedCalendarIsWrittenAndClosesIt) {
    const HWND h = MakeDate();
    const HWND calendar = Calendar(h);
    // A missing child could show up as either of two values, so both are ruled out before the
    // handle is used.
    ASSERT_NE(calendar, HWND_INVALID);
    ASSERT_NE(calendar, HWND(0));
    RECT rc{};
    GetClientRect(h, &rc);
    // The button at the right end of the field opens the calendar.
    Send(h, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>(((rc.bottom / 2) << 16) | (rc.right - 5)));
    EXPECT_TRUE(IsWindowVisible(calendar));
    EXPECT_EQ(CodesOf(h), std::vector<int>{COMBO_NOTE_DROPDOWN});
    // May 2016 starts on a Sunday: row 1, column 3 is the 11th.
    const CalendarLayout l = LayoutCalendar(calendar);
    // The middle of column 3; y below adds one full cell for row 1. With the 1st in the first cell
    // that is index 1 * 7 + 3 = 10, the 11th.
    const int x = l.left + 3 * l.cellWidth + l.cellWidth / 2;
    const int y = l.gridTop + l.cellHeight + l.cellHeight / 2;
    Send(calendar, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>((y << 16) | x));
    // The calendar's notifications are handled as they arrive.
    EXPECT_EQ(CodesOf(h), (std::vector<int>{1, 9, 8, 1}));
    EXPECT_EQ(Field(h), "2016-05-11");
    EXPECT_FALSE(IsWindowVisible(calendar));
    // A month arrow: 13 always, then 1.
    Send(h, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>(((rc.bottom / 2) << 16) | (rc.right - 5)));
    // Opening the calendar again has notified, and those codes must not mix with the arrow's.
    CodesOf(h);
    const LPARAM arrow =
        static_cast<LPARAM>((((l.monthRight.top + l.monthRight.bottom) / 2) << 16) |
                            ((l.monthRight.left + l.monthRight.right) / 2));
    Send(calendar, WMSG_LBUTTON_DOWN, 0, arrow);
    EXPECT_EQ(CodesOf(h), (std::vector<int>{13, 1, 1}));
    // The calendar took up the 11th written before, so the arrow keeps the day and moves the
    // month. The text changes at once, while the calendar is still open.
    EXPECT_EQ(Field(h), "2016-06-11");
    // Esc gives back the text from before the calendar opened.
    Send(h, WMSG_KEY_DOWN, SCANCODE_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(calendar));
    EXPECT_EQ(Field(h), "2016-05-11");
}

TEST_F(ComboDateTest, OnTheAuxiliaryOutputTheCalendarTakesTheFieldsWidthWithinBounds) {
    // On the main output the width is the larger of the field's and 240. On the auxiliary output
    // it is held between 200 and 300, so 150 becomes 200, 250 stays and 400 becomes 300.
    struct Case {
        bool aux;
        int fieldWidth, calendarWidth;
    } const cases[] = {
        {false, 200, 240}, {false, 300, 300}, // main: at least 240
        {true, 150, 200},  {true, 250, 250},  {true, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.aux ? "auxiliary " : "main ") << c.fieldWidth);
        const HWND h = Make(COMBOBOX_CLASS_NAME, "", COMBO_MODE_DATE, kId,
                            RECT{40, 40, 40 + c.fieldWidth, 70});
        // Laid out again while the auxiliary output is the current one.
        if (c.aux) CurrentDisplayIndex = 0;
        // Going one pixel wider and back changes the size twice, so the layout runs under the
        // auxiliary setting and the field still ends at the tested width.
        MoveWindow(h, 40, 40, c.fieldWidth + 1, 30, FALSE);
        MoveWindow(h, 40, 40, c.fieldWidth, 30, FALSE);
        // Set back before the click, which shows that the width was settled by the layout and not
        // when the calendar drops.
        CurrentDisplayIndex = 2;
        Send(h, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>((10 << 16) | (c.fieldWidth - 5)));
        RECT rc{};
        GetWindowRect(Calendar(h), &rc);
        EXPECT_TRUE(IsWindowVisible(Calendar(h)));
        EXPECT_EQ(rc.right - rc.left, c.calendarWidth);
        DestroyWindow(h);
    }
}

TEST_F(ComboDateTest, AOneYearRangeShowsMonthAndDayOnly) {
    const HWND h = MakeDate();
    // With the same first and last year the text loses its year, yet the month can still be read
    // from "05-01". A typed 02-30 is refused just as in the long form.
    Send(h, COMBO_SET_YEAR_RANGE, 2016, 2016);
    EXPECT_EQ(Field(h), "05-01");
    EXPECT_EQ(Send(h, COMBO_GET_MONTH), 5);
    Type(h, "02-30");
    EXPECT_EQ(Field(h), "05-01");
}

TEST_F(ComboDateTest, PictureOfADateFieldWithItsCalendarDropped) {
    const HWND h = MakeDate();
    // The marks go to the combo box, with the month above bit 16 and the day below, and should
    // appear in its calendar as two marked neighbours.
    Send(h, COMBO_SET_DAY_MARK, static_cast<WPARAM>(5 << 16 | 9), CALENDAR_MARK_RECORD);
    Send(h, COMBO_SET_DAY_MARK, static_cast<WPARAM>(5 << 16 | 10), CALENDAR_MARK_RECORD);
    RECT rc{};
    GetClientRect(h, &rc);
    Send(h, WMSG_LBUTTON_DOWN, 0, static_cast<LPARAM>(((rc.bottom / 2) << 16) | (rc.right - 5)));
    // The calendar is 240 wide, more than the field's 200, so it reaches x = 280; the rectangle
    // leaves 10 pixels around it on the left and right.
    CompareGolden("combobox_date_dropped", RECT{30, 30, 290, 330});
}

} // namespace
