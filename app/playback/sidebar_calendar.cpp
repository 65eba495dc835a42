// The side bar's month calendar: the day marks of the month it shows, the
// day it shows, and what a day or month chosen on it does to the search and
// the time bar.
#include <algorithm>
#include <ctime>

#include "app/common/dates.h"
#include "app/common/selection_state.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/sidebar_state.h"
#include "app/playback/start_play.h"
#include "app/playback/time_bar.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "ov/ctrl/calendar.h"
#include "ov/message.h"
#include "ov/window.h"

using namespace sidebar_parts;

namespace {

// Year or month 0 is the calendar's; -1 without a calendar.
void CalendarMonth(HWND cal, int* year, int* month) {
    // Year and month are filled separately, so a caller may fix one and leave the other to the
    // control.
    const bool ok = Valid(cal);
    if (*year == 0) *year = ok ? static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0)) : -1;
    if (*month == 0)
        *month = ok ? static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0)) : -1;
}

// The marks of the month of the channels the page plays into the display's
// table: the smart and multi pages' selected channel, else the time bar's.
void LoadMarks(int display, HWND page, int year, int month) {
    // Bit 0 of the set stands for channel 1. The smart and multi lists hold channel - 1 as their
    // row value, so it goes in as it is, while the time bar's list counts from 1 and is lowered by
    // one below.
    big_bit set{};
    const int mode = playback_state_of(display).mode;
    if (mode == kModeSmart || mode == kModeMulti) {
        const int value = SelectedValue(Child(page, kIdSidebarList));
        // Without a usable row the display's table is left alone, so sidebar_refresh_day_marks
        // goes on to apply the marks loaded before.
        if (value < 0 || value >= kSearchChannelMax) return;
        big_bit_set(&set, static_cast<uint32_t>(value));
    } else {
        int32_t list[kSearchChannelMax] = {};
        // The clamp keeps the loop inside list whatever count comes back.
        const int n = std::clamp(playback_load_bar_channels(display, list), 0, kSearchChannelMax);
        for (int i = 0; i < n; ++i)
            if (list[i] >= 1 && list[i] <= kSearchChannelMax)
                big_bit_set(&set, static_cast<uint32_t>(list[i] - 1));
    }
    CalendarMonth(Child(page, kIdSidebarCalendar), &year, &month);
    // A year or month that gives no days, as may follow from the -1 of a missing calendar, ends
    // the load with the old marks kept.
    const int days = get_days_in_month(year, month);
    if (days <= 0) return;
    // The range runs from the start of the first day to the end of the last: for a 30-day month,
    // start comes from day 1 and end from day 30. The other two results are dropped.
    int64_t start = 0, end = 0, unused = 0;
    playback_local_day(year, month, 1, &start, &unused);
    playback_local_day(year, month, days, &unused, &end);
    // Zeroed first, so without a source the old marks are overwritten with zeros and do not linger
    // from another month.
    int32_t marks[kSidebarMonthDays] = {};
    if (const sidebar_mark_source source = sidebar_now().mark_source)
        source(set, start, end, marks);
    // The display indexes the table, so one without a slot must not reach the copy.
    if (sidebar_slot(display))
        std::copy_n(marks, kSidebarMonthDays,
                    sidebar_now().marks[static_cast<size_t>(display)].begin());
}

// Sets the calendar's marks of the month where they differ from flags.
void ApplyMarks(HWND cal, int year, int month, const uint8_t* flags) {
    if (!Valid(cal)) return;
    CalendarMonth(cal, &year, &month);
    const int days = get_days_in_month(year, month);
    for (int d = 1; d <= days && d <= kSidebarMonthDays; ++d) {
        // The month goes in the high word and the day in the low one: 5 March is 3 << 16 | 5,
        // which is 196613. The year is not in the key and only settles how many days are visited.
        const WPARAM key = static_cast<WPARAM>(month) << 16 | static_cast<WPARAM>(d);
        const int32_t mark = flags[d - 1];
        if (SendMessage(cal, CALENDAR_GET_DAY_MARK, key, 0) != mark)
            SendMessage(cal, CALENDAR_SET_DAY_MARK, key, static_cast<LPARAM>(mark));
    }
}

} // namespace

// The source is asked at the next load; marks already in the tables stay until then.
void set_sidebar_mark_source(sidebar_mark_source source) {
    sidebar_now().mark_source = source;
}

// The pointer leads into the shared state, so a later load changes what it shows. A display
// without a slot gets a table of zeros, which lets callers index all the days without a check.
const int32_t* sidebar_day_marks(int display) {
    static const std::array<int32_t, kSidebarMonthDays> kNone{};
    return sidebar_slot(display) ? sidebar_now().marks[static_cast<size_t>(display)].data()
                                 : kNone.data();
}

extern "C" {

// The marks are loaded before they are turned into flags, since sidebar_day_flags reads the
// display's table. A year or month of 0 is passed on as it is, and both helpers ask the calendar
// for it.
void sidebar_refresh_day_marks(int display, HWND page, int year, int month) {
    LoadMarks(display, page, year, month);
    uint8_t flags[kSidebarMonthDays] = {};
    sidebar_day_flags(display, flags);
    ApplyMarks(Child(page, kIdSidebarCalendar), year, month, flags);
}

// Only the record is changed. sidebar_calendar_notify and sidebar_follow_month compare against it
// to decide whether the marks need loading again.
void sidebar_set_calendar_year(int display, int year) {
    sidebar_side_of(display).calendar_year = year;
}

void sidebar_set_calendar_month(int display, int month) {
    sidebar_side_of(display).calendar_month = month;
}

void sidebar_sync_calendar(int display, HWND page) {
    // The channel is selected before the marks are loaded, because LoadMarks reads the selected
    // row in the smart and multi modes.
    sidebar_select_playing_channel(display, Child(page, kIdSidebarList));
    const HWND cal = Child(page, kIdSidebarCalendar);
    if (!Valid(cal)) return;
    const tm at = playback_local_fields(search_state_of(display).start_time);
    // tm counts years from 1900 and months from 0, so 124, 2 and 5 become 5 March 2024.
    CalendarDate date{at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, 0};
    SendMessage(cal, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
    sidebar_side& p = sidebar_side_of(display);
    // The month is read back from the control, so the record matches what it really shows.
    p.calendar_year = static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0));
    p.calendar_month = static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0));
    sidebar_refresh_day_marks(display, page, p.calendar_year, p.calendar_month);
}

int sidebar_calendar_notify(HWND cal, intptr_t id, int code, uintptr_t data) {
    (void)id;
    (void)data;
    const int d = CurrentDisplayIndex;
    const HWND page = GetParent(cal);
    const HWND window = get_playback_window_of(d);
    if (code == CALENDAR_NOTE_CHOSEN) {
        playback_play_selection(d, window);
        return 0;
    }
    if (code != CALENDAR_NOTE_CHANGED) return 0;
    const int year = static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0));
    const int month = static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0));
    sidebar_side& p = sidebar_side_of(d);
    // This comes before the stopped test, so the marks follow the month shown even during
    // playback.
    if (year != p.calendar_year || month != p.calendar_month) {
        p.calendar_year = year;
        p.calendar_month = month;
        sidebar_refresh_day_marks(d, page, year, month);
    }
    const int day = static_cast<int>(SendMessage(cal, CALENDAR_GET_DAY, 0, 0));
    // The search and the time bar move to another day only while playback is stopped.
    if (!playback_stopped(d)) return 0;
    const tm shown = playback_local_fields(search_state_of(d).start_time);
    // The day already searched needs no rebuilding.
    if (shown.tm_year + 1900 == year && shown.tm_mon + 1 == month && shown.tm_mday == day) return 0;
    int64_t start = 0, end = 0;
    playback_local_day(year, month, day, &start, &end);
    // The range is set before the segments are built, so that they are built for the new day.
    search_set_time_range(d, start, end);
    playback_build_segments(d);
    if (playback_state_of(d).mode == kModeMulti) {
        big_bit set{};
        const int pane = playback_slot_read(d).selected_pane;
        // Panes count from 1 and bits from 0: pane 3 sets bit 2. With no pane selected the set
        // stays empty.
        if (pane >= 1) big_bit_set(&set, static_cast<uint32_t>(pane - 1));
        playback_update_play_window(d, &set);
    }
    playback_reset_segment_query(d);
    playback_refresh_time_bar(d, window);
    return 0;
}

// Fills the table only; sidebar_apply_day_marks puts flags on the calendar.
void sidebar_load_day_marks(int display, int year, int month) {
    LoadMarks(display, sidebar_page_of(display), year, month);
}

void sidebar_day_flags(int display, uint8_t flags[31]) {
    const int32_t* marks = sidebar_day_marks(display);
    // Entry d is day d + 1. A mark other than alarm or plan becomes 0.
    for (int d = 0; d < kSidebarMonthDays; ++d)
        flags[d] = marks[d] == CALENDAR_MARK_ALARM || marks[d] == CALENDAR_MARK_PLAN
                       ? static_cast<uint8_t>(marks[d])
                       : uint8_t{0};
}

// The day comes before the year in the arguments. The recorded calendar_year and calendar_month
// are not touched here.
void sidebar_show_month(int display, int day, int year, int month) {
    const HWND cal = Child(sidebar_page_of(display), kIdSidebarCalendar);
    if (!Valid(cal)) return;
    CalendarDate date{year, month, day, 0};
    SendMessage(cal, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
}

void sidebar_apply_day_marks(int display, const uint8_t flags[31]) {
    ApplyMarks(Child(sidebar_page_of(display), kIdSidebarCalendar), 0, 0, flags);
}

void sidebar_calendar_day(int display, int* year, int* month, int* day) {
    CalendarDay(sidebar_page_of(display), year, month, day);
}

// The result is the row's value, not its position: channel 5 gives 4 even where hidden channels
// make its row an earlier one.
int sidebar_selected_channel_row(int display) {
    return SelectedValue(Child(sidebar_page_of(display), kIdSidebarList));
}

int sidebar_checked_channels(int display, int32_t* out, int max) {
    return CheckedChannels(Child(sidebar_page_of(display), kIdSidebarList), out, max);
}

void sidebar_follow_month(int display, int year, int month) {
    sidebar_side& p = sidebar_side_of(display);
    if (year == p.calendar_year && month == p.calendar_month) return;
    // The month is recorded before the refresh, so a repeated call for it returns at the test
    // above.
    p.calendar_year = year;
    p.calendar_month = month;
    sidebar_refresh_day_marks(display, p.page, year, month);
}
}
