/*
 * Builds the controls of the side bar's pages from layout records and reads their state back for
 * the search code. A page asks for its box, creates its lists, combos, calendar and time rows at
 * coordinates inside it, and later finds them again by id through Child. Nothing is kept here
 * between calls: checks, selections and the chosen day live in the windows themselves. A control
 * that could not be made or found travels as an invalid handle, which Valid recognises.
 */
#include "app/playback/sidebar_page_parts.h"

#include <algorithm>
#include <string>

#include "app/common/foot_buttons.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/core/display_state.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "app/playback/sidebar.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/control.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace sidebar_parts {
namespace {

constexpr DWORD kTitleStyle = kVisibleChild | STATIC_TYPE_LEFT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kFootStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_BITMAP_PUSH;
// Leaves out WSTYLE_VISIBLE, so the caption button exists under its id without being drawn.
constexpr DWORD kHiddenCaptionStyle = WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kCalendarStyle = kVisibleChild | CALENDAR_STYLE_NOTIFY;

// Clears just the visible bit; a control created this way keeps its other styles and can be
// brought up later with ShowControl.
DWORD Shown(DWORD style, bool shown) {
    return shown ? style : style & ~WSTYLE_VISIBLE;
}

// A new list of one column: its rows reach the vertical scroll bar the rows
// will bring, whatever the side bar's width on this output.
void FillWidth(HWND list) {
    // The column must already be in the list: its record is read first so that the write back
    // changes the width and keeps the rest. A client width of 300 with a 20 pixel scroll bar gives
    // a column of 280.
    ListViewColumnRecord c{};
    if (SendMessage(list, LISTVIEW_GET_COLUMN, 0, reinterpret_cast<LPARAM>(&c)) != 0) return;
    RECT rc{};
    GetClientRect(list, &rc);
    c.index = 0;
    c.width = rc.right - rc.left - WinMainMetrics[WMM_CXVSCROLL];
    SendMessage(list, LISTVIEW_SET_COLUMN, 0, reinterpret_cast<LPARAM>(&c));
}

struct RowKeys {
    std::string title, date, time;
};

// Keys("event", "start") gives "event_starttime_title", "event_starttime_date" and
// "event_starttime_time", so the layout's key names must keep this pattern.
RowKeys Keys(const char* prefix, const char* row) {
    const std::string base = std::string(prefix) + "_" + row + "time_";
    return {base + "title", base + "date", base + "time"};
}

// A row's label, date field and time field stacked; the label is a group box
// whose frame takes the two fields in.
int RowHeight(const RowKeys& k) {
    const ControlResource* date =
        layout_record(kSidebarSection, k.date.c_str(), playback_layout_from());
    const ControlResource* time =
        layout_record(kSidebarSection, k.time.c_str(), playback_layout_from());
    if (!date || !time) return 0;
    const ControlResource* title =
        layout_record(kSidebarSection, k.title.c_str(), playback_layout_from());
    // The date's y is its offset below the row's top. With y 10 and two fields 30 high the fields
    // need 70; a title 80 high raises the row to 80. A missing title counts as 0, while a missing
    // date or time field makes the whole row 0.
    return std::max(date->y + date->h + time->h, title ? title->h : 0);
}

// In these rows the title's y in the layout is the space above the row, not a position on the
// page.
int Gap(const RowKeys& k) {
    const ControlResource* title =
        layout_record(kSidebarSection, k.title.c_str(), playback_layout_from());
    return title ? title->y : 0;
}

// Returns the y where the row ends, measured on the created time field, so that the next row can
// start below it. The start argument also selects which time field's id is looked up, and must
// match the row's keys.
int CreateRow(HWND page, const RowKeys& k, int y, int start) {
    create_time_range_column(page, kSidebarSection, k.title.c_str(), k.date.c_str(), k.time.c_str(),
                             y, WEXSTYLE_TRANSPARENT, 0, 0, start);
    // The time field sits right below the date field, which its picture sizes;
    // the label's frame ends below both.
    const HWND time = Child(page, start ? kTimeRangeStartTimeId : kTimeRangeEndTimeId);
    RECT r{};
    if (Valid(time)) {
        GetWindowRect(time, &r);
        const ControlResource* title =
            layout_record(kSidebarSection, k.title.c_str(), playback_layout_from());
        return std::max(static_cast<int>(r.bottom), title ? y + title->h : 0);
    }
    // Without a time field to measure, the end is worked out from the layout records.
    return y + RowHeight(k);
}

} // namespace

const list_column_desc kChannelColumns[1] = {{"channame", LISTVIEW_COL_HEAD_CHECK, nullptr}};

// The null and HWND_INVALID tests come first, so IsWindow is asked about neither.
bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// The result may still be no window when the parent has no such child, so callers test it with
// Valid.
HWND Child(HWND parent, intptr_t id) {
    if (!Valid(parent)) return HWND_INVALID;
    return GetDlgItem(parent, id);
}

void ShowControl(HWND page, intptr_t id, bool show) {
    const HWND w = Child(page, id);
    if (Valid(w)) ShowWindow(w, show ? SW_SHOW : SW_HIDE);
}

// W is a width but B is a bottom coordinate, so a page's height is B - T.
PageBox PageBoxOf(HWND page) {
    RECT rc{};
    GetClientRect(page, &rc);
    return {rc.left, rc.top, rc.right - rc.left, rc.bottom};
}

HWND CreateStatic(HWND page, intptr_t id, const ControlResource* r, int x, int y, bool shown) {
    return CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "",
                          Shown(kTitleStyle, shown), WEXSTYLE_TRANSPARENT, id, x, y, r->w, r->h,
                          page, 0);
}

HWND CreateCombo(HWND page, intptr_t id, const ControlResource* r, int x, int y, bool shown) {
    return CreateWindowEx(COMBOBOX_CLASS_NAME, "", Shown(kComboStyle, shown), 0, id, x, y, r->w,
                          r->h, page, 0);
}

// Columns go in before FillWidth, which can widen only a column that exists. The header gets
// height 0, leaving the full height to the rows, and a negative h from a cramped page becomes 0.
HWND CreateCheckList(HWND page, intptr_t id, int x, int y, int w, int h,
                     const list_column_desc* columns, bool shown) {
    const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", Shown(kListStyle, shown), 0,
                                     id, x, y, w, h < 0 ? 0 : h, page, 0);
    if (!Valid(list)) return HWND_INVALID;
    SetNotificationCallback(list, sidebar_list_notify);
    add_list_columns(page, id, kSidebarSection, columns, 1, 0);
    FillWidth(list);
    SendMessage(list, LISTVIEW_SET_HEADER_HEIGHT, 0, 0);
    return list;
}

// Three entries are read from columns, so the array must hold at least that many. Unlike the check
// and channel lists, this one keeps its header and the column widths it was given.
HWND CreateResultList(HWND page, int x, int y, int w, int h, const list_column_desc* columns) {
    const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0,
                                     kIdSidebarList, x, y, w, h < 0 ? 0 : h, page, 0);
    if (!Valid(list)) return HWND_INVALID;
    SetNotificationCallback(list, sidebar_list_notify);
    add_list_columns(page, kIdSidebarList, kSidebarSection, columns, 3, 0);
    return list;
}

void CreateTimeRows(HWND page, const char* prefix, int y) {
    const RowKeys start = Keys(prefix, "start"), stop = Keys(prefix, "stop");
    // The stop row hangs from the measured end of the start row, so it moves down when the start
    // row's fields turn out taller than the layout says.
    const int below = CreateRow(page, start, y + Gap(start), 1);
    CreateRow(page, stop, below + Gap(stop), 0);
}

// Uses layout records alone, so a page can reserve the space before the rows are created.
int TimeRowsHeight(const char* prefix) {
    const RowKeys start = Keys(prefix, "start"), stop = Keys(prefix, "stop");
    return Gap(start) + RowHeight(start) + Gap(stop) + RowHeight(stop);
}

HWND CreateFootButton(HWND page, intptr_t id, const char* key, const char* picture, bool caption) {
    const ControlResource* r = layout_record(kSidebarSection, key, playback_layout_from());
    if (!r) return HWND_INVALID;
    const PageBox box = PageBoxOf(page);
    // Centres on the record's width: a page 300 wide from 0 and a button of 100 give x = 100. The
    // height comes from foot_inset, not from the record's y.
    const int x = box.L + (box.W - r->w) / 2, y = box.B - foot_inset(CurrentDisplayIndex);
    const char* text = r->caption ? r->caption : "";
    // The hidden caption button takes the same place and size as the picture button; its handle is
    // not returned, so it is reached through kIdSidebarCaption.
    if (caption)
        CreateWindowEx(BUTTON_CLASS_NAME, text, kHiddenCaptionStyle, 0, kIdSidebarCaption, x, y,
                       r->w, r->h, page, 0);
    return CreateWindowEx(BUTTON_CLASS_NAME, text, kFootStyle, 0, id, x, y, r->w, r->h, page,
                          reinterpret_cast<uintptr_t>(playback_bitmap(picture)));
}

HWND CreateChannelList(HWND page, int x, int y, int w, int h, const list_column_desc* columns,
                       int n) {
    const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0,
                                     kIdSidebarList, x, y, w, h < 0 ? 0 : h, page, 0);
    if (!Valid(list)) return HWND_INVALID;
    SetNotificationCallback(list, sidebar_list_notify);
    add_list_columns(page, kIdSidebarList, kSidebarSection, columns, n, 0);
    // A single column is stretched over the list; with several columns the widths set by
    // add_list_columns stay.
    if (n == 1) FillWidth(list);
    SendMessage(list, LISTVIEW_SET_HEADER_HEIGHT, 0, 0);
    return list;
}

HWND CreateCalendar(HWND page, int x, int y, int w, int h) {
    const HWND cal = CreateWindowEx(CALENDAR_CLASS_NAME, "", kCalendarStyle, 0, kIdSidebarCalendar,
                                    x, y, w, h, page, 0);
    if (Valid(cal)) SetNotificationCallback(cal, sidebar_calendar_notify);
    return cal;
}

// Integer arithmetic: a font height of 15 gives 22 on an auxiliary output and 30 elsewhere.
int ListRowHeight() {
    const int font = get_display_font_height(CurrentDisplayIndex);
    return IsAuxOutput(CurrentDisplayIndex) ? font * 3 / 2 : font * 2;
}

// The bitmap flag is set here from image, so callers pass just the other flags. The cast is needed
// because the record's text field is not const.
void SetCell(HWND list, LRESULT row, int column, const char* text, void* image, uint32_t flags) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.flags = flags | (image ? LISTVIEW_CELL_BITMAP : 0);
    cell.image = image;
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

int SelectedValue(HWND list) {
    if (!Valid(list)) return -1;
    int value = -1;
    const LRESULT row =
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value));
    // The list's answer of 0 means no selection, whatever value then holds; -1 is therefore kept
    // free as the "none" result.
    return row ? value : -1;
}

// Checked rows with values 0 and 5 give out = {1, 6} and a return of 2. The loop stops at max, so
// out needs room for max entries and later checked rows are left out.
int CheckedChannels(HWND list, int32_t* out, int max) {
    if (!Valid(list)) return 0;
    const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    int n = 0;
    for (int r = 0; r < rows && n < max; ++r)
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(r), 0) == 1)
            out[n++] = static_cast<int32_t>(
                SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(r), 0) + 1);
    return n;
}

// The caller supplies the number of rows; rows beyond it keep their checks.
void UncheckRows(HWND list, int rows) {
    for (int r = 0; r < rows; ++r)
        SendMessage(list, LISTVIEW_UNCHECK_ITEM, static_cast<WPARAM>(r), 0);
}

void CalendarDay(HWND page, int* year, int* month, int* day) {
    const HWND cal = Child(page, kIdSidebarCalendar);
    if (!Valid(cal)) {
        *year = *month = *day = -1;
        return;
    }
    *year = static_cast<int>(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0));
    *month = static_cast<int>(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0));
    *day = static_cast<int>(SendMessage(cal, CALENDAR_GET_DAY, 0, 0));
}

bool SearchTheCalendarDay(int display, HWND page) {
    int year = -1, month = -1, day = -1;
    CalendarDay(page, &year, &month, &day);
    // A negative year is how CalendarDay reports a missing calendar; the display's search range
    // then stays as it was.
    if (year < 0) return false;
    int64_t start = 0, end = 0;
    playback_local_day(year, month, day, &start, &end);
    search_set_time_range(display, start, end);
    return true;
}

} // namespace sidebar_parts
