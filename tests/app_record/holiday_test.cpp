// The holiday list and its editor, opened through the record frame over a
// recorder double: the date texts of each mode in both word orders, the 32
// rows as the device holds them, the editor's three modes, what a save
// writes (nothing for an unchanged holiday, the whole list for a changed
// one), the reasons it refuses, and how both look.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/common/dates.h"
#include "app/common/labelled_controls.h"
#include "app/record/holiday_pages.h"
#include "encode_fixture.h"
#include "manual_double.h"
#include "ov/ctrl/listview.h"
#include "ov/keyboard.h"
#include "ov/sysres.h"
#include "support/save_failed_text.h"

namespace record_test {
namespace {

// The index WithPage opens in the record frame. WithList looks up kHolidayListId on that page, so
// this number has to follow the frame's order of entries.
constexpr int kHolidayEntry = 3;

// Builds a holiday with its date bytes in stored order, filled from byte 0 with the rest left at
// zero. Months count from 0 and days from 1. By month (1) the bytes are month, day, month, day. By
// week (2) they are month, week, weekday and a reserved byte, twice. By date (3) they are year low
// byte, year high byte, month, day, twice: 0xE8, 0x07, 4, 1 is 1 May 2024. The list must fit
// e.dates, as its length is not checked.
holiday_entry Entry(int mode, std::initializer_list<int> dates, const char* name = "Spring",
                    int enabled = 1) {
    holiday_entry e{};
    e.enabled = static_cast<uint8_t>(enabled);
    e.mode = static_cast<uint8_t>(mode);
    int i = 0;
    for (int d : dates)
        e.dates[i++] = static_cast<uint8_t>(d);
    // strncpy pads a short name with zeros but adds no terminator to one that fills the field, so
    // a test that reads e.name as a C string needs a shorter name.
    std::strncpy(e.name, name, sizeof e.name);
    return e;
}

// A std::string cannot be built from a null pointer, so a caption that is not found becomes the
// empty text.
std::string Cap(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

// The buffer starts uninitialised, so holiday_cell_text has to terminate it even when it has
// nothing to show. The cases with no mode or a field out of range depend on that to read as "".
std::string CellText(const holiday_entry& e, bool end) {
    char text[kHolidayTextSize];
    holiday_cell_text(e, end, text);
    return text;
}

// The language index the date texts follow, for one test.
struct LanguageIndex {
    // The old index is kept before the new one is set, and the destructor puts it back even when
    // an assertion leaves the scope early. Only the index changes: expected captions fetched
    // beforehand stay valid, so a text may change its word order but not its words.
    explicit LanguageIndex(int index) : kept(SystemInfo.language) { SystemInfo.language = index; }
    ~LanguageIndex() { SystemInfo.language = kept; }
    int kept;
};

class HolidayTest : public RecordPageTest {
  protected:
    // Opens the holiday page and hands body the page and its list. Both handles are meant for use
    // inside body only, while WithPage has the page open.
    void WithList(const std::function<void(settings_page&, HWND list)>& body) {
        WithPage(kHolidayEntry,
                 [&](settings_page& s) { body(s, GetDlgItem(s.page, kHolidayListId)); });
    }
    // Reads one cell as the control holds it. Rows and columns count from 0: number, name, state,
    // start, end. The record points at a local buffer, so the request must be sent and not posted.
    // The buffer is zeroed, so a request that fills nothing gives "".
    static std::string Cell(HWND list, int row, int column) {
        char text[128] = {};
        ListViewSubItemRecord sub{};
        sub.row = row;
        sub.column = column;
        sub.text = text;
        sub.textLength = sizeof text;
        SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&sub));
        return text;
    }
    // Opens the editor on row and runs body inside it.
    void InEditor(settings_page& s, HWND list, int row, const std::function<void(HWND)>& body) {
        // The row is selected and the list focused before the key goes to the page, because the
        // edit key acts on the selected row. The body has to end the dialog itself with OK or
        // Cancel.
        SendMessage(list, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
        SetFocusChild(list);
        InDialog([&] { SendMessage(s.page, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0); }, body);
    }
};

TEST_F(HolidayTest, TextsByModeAndLanguageIndex) {
    const std::string day = Cap("holidayset", "day");
    const std::string may = Cap("commons", "May"), jan = Cap("commons", "Jan"),
                      feb = Cap("commons", "Feb");
    const std::string second = Cap("displayset", "2nd"), last = Cap("displayset", "last");
    const std::string mon = Cap("holidayedit", "mon"), sun = Cap("holidayedit", "sun");
    char date[kDateTextSize] = {}, date2[kDateTextSize] = {};
    // format_date takes months from 1 while the entry stores them from 0, so the stored bytes 4
    // and 11 in the "by date" case match 5 and 12 here.
    format_date(date, 2024, 5, 1);
    format_date(date2, 2024, 12, 31);
    // Index 1 puts the day or week first, 2 and 5 the month. By week, {0, 2, 1} is the second
    // Monday of January and {1, 5, 0} the last Sunday of February, week 5 meaning last. Each end
    // is checked on its own: month 12 is one past December (11), so that start is empty while the
    // end still reads 3 December. Weeks 0 and 6 and weekday 7 empty their side in the same way.
    struct Case {
        const char* name;
        int language;
        holiday_entry entry;
        std::string start, end;
    } const cases[] = {
        {"by month", 1, Entry(1, {4, 1, 4, 3}), "1." + may + day, "3." + may + day},
        {"by month, month first", 2, Entry(1, {4, 1, 4, 3}), may + "1" + day, may + "3" + day},
        {"by week", 1, Entry(2, {0, 2, 1, 0, 1, 5, 0}), second + " " + mon + "." + jan,
         last + " " + sun + "." + feb},
        {"by week, month first", 5, Entry(2, {0, 2, 1, 0, 1, 5, 0}), jan + second + mon,
         feb + last + sun},
        {"by date", 1, Entry(3, {0xE8, 0x07, 4, 1, 0xE8, 0x07, 11, 31}), date, date2},
        {"no mode", 1, Entry(0, {4, 1, 4, 3}), "", ""},
        {"month out of range", 1, Entry(1, {12, 1, 11, 3}), "", "3." + Cap("commons", "Dec") + day},
        {"week out of range", 1, Entry(2, {0, 6, 1, 0, 1, 0, 0}), "", ""},
        {"weekday out of range", 2, Entry(2, {0, 1, 7, 0, 1, 1, 6}), "",
         feb + Cap("displayset", "1st") + Cap("holidayedit", "sat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageIndex language(c.language);
        EXPECT_EQ(CellText(c.entry, false), c.start);
        EXPECT_EQ(CellText(c.entry, true), c.end);
    }
}

TEST_F(HolidayTest, TextsAFullNameIsReadWithinItsBytes) {
    // Two entries, so that a read running past the first name stays inside the array, and the
    // zeros of the second would stop it.
    holiday_entry e[2] = {};
    std::memset(e[0].name, 'x', sizeof e[0].name);
    e[0].reserved44[0] = 'y'; // what follows an unterminated name
    // One byte more than the field: 32 characters and the terminator that holiday_name has to add.
    char text[sizeof e[0].name + 1];
    holiday_name(e[0], text);
    EXPECT_EQ(std::string(text), std::string(32, 'x'));
}

// Only the bytes the mode uses count. By month that is bytes 0 to 3, so a stray 9 in byte 4
// changes nothing. By week, bytes 3 and 7 are skipped. By date the year's low byte matters: 0xE8
// against 0xE9 is 2024 against 2025. State, name and mode are compared in every mode, as the last
// three cases show with equal dates.
TEST_F(HolidayTest, TextsEqualityFollowsTheMode) {
    struct Case {
        const char* name;
        holiday_entry a, b;
        bool equal;
    } const cases[] = {
        {"same", Entry(1, {1, 2, 3, 4}), Entry(1, {1, 2, 3, 4}), true},
        {"by month ignores the end block", Entry(1, {1, 2, 3, 4, 9}), Entry(1, {1, 2, 3, 4}), true},
        {"by month day", Entry(1, {1, 2, 3, 4}), Entry(1, {1, 2, 3, 5}), false},
        {"by week ignores the reserved bytes", Entry(2, {1, 2, 3, 9, 4, 5, 6, 9}),
         Entry(2, {1, 2, 3, 0, 4, 5, 6, 0}), true},
        {"by week end weekday", Entry(2, {1, 2, 3, 0, 4, 5, 6}), Entry(2, {1, 2, 3, 0, 4, 5, 0}),
         false},
        {"by date year", Entry(3, {0xE8, 7, 1, 1}), Entry(3, {0xE9, 7, 1, 1}), false},
        {"state", Entry(1, {}, "A", 1), Entry(1, {}, "A", 0), false},
        {"name", Entry(1, {}, "A"), Entry(1, {}, "B"), false},
        {"mode", Entry(1, {}), Entry(2, {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(holiday_entries_equal(c.a, c.b), c.equal);
    }
}

TEST_F(HolidayTest, TheListShowsTheDevicesHolidays) {
    ManualDouble d;
    // Only the second holiday is replaced. The other rows show what the double holds by default.
    d.holidays[1] = Entry(2, {0, 2, 1, 0, 1, 5, 0}, "Winter");
    WithList([&](settings_page& s, HWND list) {
        ASSERT_TRUE(IsWindow(list));
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), SIM_HOLIDAY_COUNT);
        EXPECT_EQ(Cell(list, 0, 0), "1");
        EXPECT_EQ(Cell(list, 0, 1), "Holiday1");
        EXPECT_EQ(Cell(list, 0, 2), Cap("holidayset", "holidaystatus_off"));
        // A day of 0 is printed as it stands. Unlike a month out of range, it does not empty the
        // cell.
        EXPECT_EQ(Cell(list, 0, 3), "0." + Cap("commons", "Jan") + Cap("holidayset", "day"));
        EXPECT_EQ(Cell(list, 1, 1), "Winter");
        EXPECT_EQ(Cell(list, 1, 2), Cap("holidayset", "holidaystatus_on"));
        EXPECT_EQ(Cell(list, 1, 4), CellText(d.holidays[1], true));
        // The first column counts from 1, so the last row, 31, reads "32".
        EXPECT_EQ(Cell(list, 31, 0), "32");
        EXPECT_EQ(Cell(list, 31, 1), "Holiday32");
        EXPECT_FALSE(Visible(s.page, kHolidayAddId));
        EXPECT_TRUE(Visible(s.page, kPageExitId));
    });
}

TEST_F(HolidayTest, TheEditKeyWantsASelectedRow) {
    ManualDouble d;
    WithList([&](settings_page& s, HWND list) {
        SetFocusChild(list);
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0); // nothing to select
        // Without a selected row the key has to end in the hint. An editor opened here would have
        // no body to close it.
        EXPECT_EQ(BoxOf([&] { SendMessage(s.page, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0); }),
                  Cap("commons", "itemselect"));
    });
}

TEST_F(HolidayTest, TheEditorShowsEachModesFields) {
    ManualDouble d;
    // 29 February to 15 April. The start day only shows if February's day list reaches 29.
    d.holidays[0] = Entry(1, {1, 29, 3, 15});
    d.holidays[1] = Entry(2, {0, 2, 1, 0, 1, 5, 0});
    d.holidays[2] = Entry(3, {0xE8, 0x07, 4, 1, 0xE8, 0x07, 11, 31});
    // The shown and hidden ids are samples of each mode's controls, not full sets. The values are
    // those stored in the entry, so month 1 is February. The week rows have month lists of their
    // own, apart from those used by month.
    struct Case {
        int row;
        std::vector<intptr_t> shown, hidden;
        std::vector<std::pair<intptr_t, int>> values;
    } const cases[] = {
        {0,
         {kHolidayStartMonthId, kHolidayStartDayId, kHolidayEndMonthId, kHolidayEndDayId},
         {kHolidayStartDateId, kHolidayStartWeekId},
         {{kHolidayModeId, 1},
          {kHolidayStartMonthId, 1},
          {kHolidayStartDayId, 29},
          {kHolidayEndMonthId, 3},
          {kHolidayEndDayId, 15}}},
        {1,
         {kHolidayStartWeekMonthId, kHolidayStartWeekId, kHolidayStartWeekdayId,
          kHolidayEndWeekdayId},
         {kHolidayStartDateId, kHolidayEndDayId},
         {{kHolidayModeId, 2},
          {kHolidayStartWeekId, 2},
          {kHolidayStartWeekdayId, 1},
          {kHolidayEndWeekMonthId, 1},
          {kHolidayEndWeekId, 5}}},
        {2,
         {kHolidayStartDateId, kHolidayEndDateId},
         {kHolidayStartMonthId, kHolidayEndWeekId},
         {{kHolidayModeId, 3}}},
    };
    WithList([&](settings_page& s, HWND list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            InEditor(s, list, c.row, [&](HWND dialog) {
                for (intptr_t id : c.shown)
                    EXPECT_TRUE(Visible(dialog, id)) << id;
                for (intptr_t id : c.hidden)
                    EXPECT_FALSE(Visible(dialog, id)) << id;
                for (auto [id, value] : c.values)
                    EXPECT_EQ(Value(dialog, id), value) << id;
                // The labels of the start and end rows stay.
                EXPECT_TRUE(Visible(dialog, kHolidayStartDateId + kLabelIdOffset));
                EXPECT_TRUE(Visible(dialog, kHolidayEndDateId + kLabelIdOffset));
                // The date box reports months from 1, so the stored 4 comes back as 5.
                if (c.row == 2) {
                    const HWND start = GetDlgItem(dialog, kHolidayStartDateId);
                    EXPECT_EQ(SendMessage(start, COMBO_GET_YEAR, 0, 0), 2024);
                    EXPECT_EQ(SendMessage(start, COMBO_GET_MONTH, 0, 0), 5);
                    EXPECT_EQ(SendMessage(start, COMBO_GET_DAY, 0, 0), 1);
                }
                // February has 29 days in the day list.
                Choose(dialog, kHolidayStartMonthId, 1);
                EXPECT_EQ(
                    SendMessage(GetDlgItem(dialog, kHolidayStartDayId), COMBO_GET_COUNT, 0, 0), 29);
                // Choosing a month puts the day back to 1, also in row 0, where February was
                // already chosen with day 29. The month list responds even in rows 1 and 2, where
                // it is hidden.
                EXPECT_EQ(Value(dialog, kHolidayStartDayId), 1);
                // Every row ends up by week whatever mode it opened in, so the fields of the old
                // mode must go, not just the new ones appear.
                Choose(dialog, kHolidayModeId, kHolidayByWeek);
                EXPECT_TRUE(Visible(dialog, kHolidayEndWeekdayId));
                EXPECT_FALSE(Visible(dialog, kHolidayStartDateId));
                EXPECT_FALSE(Visible(dialog, kHolidayStartMonthId));
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
        }
    });
    // Each of the three dialogs had its month and mode changed before Cancel, so edits stay in the
    // dialog until OK or Apply.
    EXPECT_EQ(std::count(d.calls.begin(), d.calls.end(), "write holidays"), 0);
}

// OK or Apply without a change writes nothing; a change writes all 32 rows
// with the holiday in its place, and the row shows what the device holds.
TEST_F(HolidayTest, ASavedHolidayGoesToTheDeviceAndBack) {
    ManualDouble d;
    // Stored as off, so that the one click on the enable box below turns it on.
    d.holidays[4] = Entry(1, {0, 1, 0, 3}, "Holiday5", 0);
    d.holidays[5].reserved44[3] = 0x5A; // another holiday's bytes are carried
    WithList([&](settings_page& s, HWND list) {
        InEditor(s, list, 4, [&](HWND dialog) {
            // Drops the calls made while the page and the editor opened, so the next check sees
            // only what Apply does.
            d.calls.clear();
            SendMessage(dialog, WMSG_COMMAND, kPageApplyId, 0);
            // Apply reads the list even when nothing was edited, then stops short of the write.
            EXPECT_EQ(d.calls, std::vector<std::string>{"read holidays"});
            EXPECT_EQ(holidayedit_changed, 0);
            Type(dialog, kHolidayNameId, "National Day");
            Click(dialog, kHolidayEnableId);
            Choose(dialog, kHolidayModeId, kHolidayByWeek);
            // Month 9 is October. The choices make the first Wednesday to the last Saturday of
            // October, with weekdays counted from Sunday as 0.
            Choose(dialog, kHolidayStartWeekMonthId, 9);
            Choose(dialog, kHolidayStartWeekId, 1);
            Choose(dialog, kHolidayStartWeekdayId, 3);
            Choose(dialog, kHolidayEndWeekMonthId, 9);
            Choose(dialog, kHolidayEndWeekId, 5);
            Choose(dialog, kHolidayEndWeekdayId, 6);
            EXPECT_TRUE(Enabled(dialog, kPageApplyId));
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0);
        });
        // The flag is still set after the editor has closed, so it can be read from outside the
        // dialog.
        EXPECT_EQ(holidayedit_changed, 1);
        EXPECT_EQ(Cell(list, 4, 1), "National Day");
        EXPECT_EQ(Cell(list, 4, 2), Cap("holidayset", "holidaystatus_on"));
        // Three date bytes are enough here, because the start cell by week uses only month, week
        // and weekday.
        EXPECT_EQ(Cell(list, 4, 3), CellText(Entry(2, {9, 1, 3}), false));
    });
    const holiday_entry& e = d.holidays[4];
    EXPECT_STREQ(e.name, "National Day");
    EXPECT_EQ(e.enabled, 1);
    EXPECT_EQ(e.mode, kHolidayByWeek);
    // Byte 3 held the end day, 3, while the holiday went by month. Saving by week has to clear it,
    // along with byte 7, so nothing of the old mode stays in the reserved bytes.
    const uint8_t dates[8] = {9, 1, 3, 0, 9, 5, 6, 0};
    EXPECT_EQ(std::memcmp(e.dates, dates, 8), 0);
    // The write covers the whole list, so a neighbour keeps its bytes only if they were read and
    // sent back untouched.
    EXPECT_EQ(d.holidays[5].reserved44[3], 0x5A);
    EXPECT_STREQ(d.holidays[5].name, "Holiday6");
}

TEST_F(HolidayTest, RefusedSavesAreReported) {
    // write_code is what the double answers to the write, and read_fills set to false stands for a
    // read that brings no list. written says whether a write was attempted, not whether it was
    // stored: the first five cases reach the device and are refused there, the last stops before
    // it.
    struct Case {
        const char* name;
        int write_code;
        bool read_fills;
        std::string box;
        bool written;
    };
    const Case cases[] = {
        {"name empty", kHolidayNameEmpty, true, Cap("holidayedit", "nameisnull"), true},
        {"mode missing", kHolidayModeMissing, true, Cap("holidayedit", "modeisnull"), true},
        {"date wrong", kHolidayDateWrong, true, Cap("holidayedit", "dateiserror"), true},
        {"dates mismatch", kHolidayDatesMismatch, true, Cap("holidayedit", "dateismis"), true},
        {"device code", -1, true, ov_test::SaveFailedText(-1), true},
        {"list not read", 0, false, Format("commons", "savefailed_code", kHolidayListUnread),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualDouble d;
        d.holidays[0] = Entry(1, {0, 1, 0, 3});
        d.write_code = c.write_code;
        WithList([&](settings_page& s, HWND list) {
            // Set only once the page is open, so its rows are already loaded and only later reads
            // come back unfilled.
            d.read_fills = c.read_fills;
            InEditor(s, list, 0, [&](HWND dialog) {
                // The edit is needed: an unchanged holiday writes nothing, so the double's code
                // would never be returned.
                Type(dialog, kHolidayNameId, "Changed");
                EXPECT_EQ(BoxOf([&] { SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0); }),
                          c.box);
                EXPECT_EQ(GetActiveWindow(), dialog); // still open
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
        });
        // One attempt at most: a refused save is not tried again, and Cancel adds no write.
        EXPECT_EQ(std::count(d.calls.begin(), d.calls.end(), "write holidays"), c.written ? 1 : 0);
    }
}

// A list without a current item is refused, never stored as a stray byte.
TEST_F(HolidayTest, AnEntryWithoutAModeMustChooseOne) {
    ManualDouble d;
    d.holidays[0] = Entry(0, {});
    WithList([&](settings_page& s, HWND list) {
        InEditor(s, list, 0, [&](HWND dialog) {
            // Mode 0 matches no item of the list, so the box has no current item and reports
            // COMBO_ERR. Cast to a byte, that value would be stored as a mode.
            EXPECT_EQ(Value(dialog, kHolidayModeId), COMBO_ERR);
            // Gives Apply a change to save, as an unchanged entry would pass without any check of
            // its mode.
            Click(dialog, kHolidayEnableId);
            EXPECT_EQ(BoxOf([&] { SendMessage(dialog, WMSG_COMMAND, kPageApplyId, 0); }),
                      Cap("holidayedit", "modeisnull"));
            Choose(dialog, kHolidayModeId, kHolidayByWeek); // the week lists start empty
            EXPECT_EQ(BoxOf([&] { SendMessage(dialog, WMSG_COMMAND, kPageApplyId, 0); }),
                      Cap("holidayedit", "dateiserror"));
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
    });
    // Both refusals come from the editor itself, before anything is sent. The refused saves above
    // get the same captions from codes the device returns.
    EXPECT_EQ(std::count(d.calls.begin(), d.calls.end(), "write holidays"), 0);
}

TEST_F(HolidayTest, LooksLikeARecorderHolidayPageInBothLanguages) {
    ManualDouble d;
    // One holiday per mode, in the order of the modes array below: 1 to 3 January, the second
    // Monday of May as both start and end, and 1 to 7 October 2024, the last one switched off.
    d.holidays[0] = Entry(1, {0, 1, 0, 3}, "New Year");
    d.holidays[1] = Entry(2, {4, 2, 1, 0, 4, 2, 1}, "Spring");
    d.holidays[2] = Entry(3, {0xE8, 0x07, 9, 1, 0xE8, 0x07, 9, 7}, "Autumn", 0);
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        // The order matters: the old host goes before the restart, and the new host and login come
        // after it, so that the page opens in the new language.
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        LogIn(frames_test::kAdmin);
        // Declared outside the callbacks, so the pictures outlive the page and dialogs and are
        // compared once these have closed.
        ov_test::RgbImage page, editor[3];
        WithList([&](settings_page& s, HWND list) {
            ov_test::PaintPage(s.window);
            page = ov_test::PagePicture(s.window);
            for (int row = 0; row < 3; ++row) {
                InEditor(s, list, row, [&](HWND dialog) {
                    RECT rc{};
                    GetWindowRect(dialog, &rc);
                    // Painted as the screen paints it.
                    InvalidateRect(dialog, nullptr, TRUE);
                    // InvalidateRect only marks the dialog as due for painting. Pump has to handle
                    // the paint before the screen is captured, or the picture would show what was
                    // there before.
                    Pump();
                    editor[row] = CaptureScreen(rc);
                    SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
                });
            }
        });
        ov_test::ExpectMatchesGolden(std::string("holidayset_") + suffix, page);
        const char* modes[] = {"month", "week", "date"};
        // Row and mode name share the index, so row 0 in English is compared with
        // holidayedit_month_en. Reordering the three holidays means reordering modes too.
        for (int row = 0; row < 3; ++row)
            ov_test::ExpectMatchesGolden(std::string("holidayedit_") + modes[row] + "_" + suffix,
                                         editor[row]);
    }
}

} // namespace
} // namespace record_test
