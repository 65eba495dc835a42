// The holiday list page of the record frame and the holiday editor it opens.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "app/record/holiday_texts.h"
#include "ov/types.h"

constexpr char kHolidaysetSection[] = "holidayset";
constexpr char kHolidayeditSection[] = "holidayedit";

// The list page's controls.
constexpr intptr_t kHolidayListId = 18944;
constexpr intptr_t kHolidayAddId = 18945;
constexpr int kHolidayColumns = 6;
constexpr int kHolidayEditColumn = 5;

// The editor's controls.
constexpr intptr_t kHolidayNameId = 18960;
constexpr intptr_t kHolidayEnableId = 18961;
constexpr intptr_t kHolidayModeId = 18962;
constexpr intptr_t kHolidayStartDateId = 18963;
constexpr intptr_t kHolidayEndDateId = 18964;
constexpr intptr_t kHolidayStartWeekMonthId = 18965;
constexpr intptr_t kHolidayStartWeekId = 18966;
constexpr intptr_t kHolidayStartWeekdayId = 18967;
constexpr intptr_t kHolidayEndWeekMonthId = 18968;
constexpr intptr_t kHolidayEndWeekId = 18969;
constexpr intptr_t kHolidayEndWeekdayId = 18970;
constexpr intptr_t kHolidayStartMonthId = 18971;
constexpr intptr_t kHolidayStartDayId = 18972;
constexpr intptr_t kHolidayEndMonthId = 18973;
constexpr intptr_t kHolidayEndDayId = 18974;

// The editor's save answers the page reports its own way.
constexpr int kHolidayNameEmpty = 1;
constexpr int kHolidayNameInvalid = 2;
constexpr int kHolidayModeMissing = 3;
constexpr int kHolidayDateWrong = 4;
constexpr int kHolidayDatesMismatch = 5;
// The save could not read the device's list to put the holiday into.
constexpr int kHolidayListUnread = -50;
// The editor was opened on a row that names none of the device's holidays.
constexpr int kHolidayRowUnknown = -51;

extern const page_descriptor holidayset_page;

// Fills the page's list (kHolidayListId) with the device's 32 holidays.
void holidayset_fill_list(HWND page);

// The holiday the editor edits (0..31), set before it opens, and whether it
// wrote a changed holiday (read after it closed).
extern int holidayedit_row;
extern int holidayedit_changed;

// Runs the editor modally over page.
void holidayedit_create(HWND page);
// Reads the device's list into rows (32 entries, zeroed first) for display:
// true when the read filled something (a list whose every byte is still zero
// was not filled).
bool read_holiday_list(int display, holiday_entry* rows);
// Equal as the editor compares a holiday with the device's: state, mode,
// name and the dates the mode uses.
bool holiday_entries_equal(const holiday_entry& a, const holiday_entry& b);
