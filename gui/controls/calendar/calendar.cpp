// The month calendar's procedure: its date record, the class messages, the
// month and year steps, the mouse and the keys.
#include <algorithm>
#include <cstring>

#include "gui/controls/calendar/calendar_internal.h"
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/control_table.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// Window-element ids of the eleven colours, in their record order.
constexpr int kColorElements[CALENDAR_COLOR_COUNT] = {87, 88, 89, 90, 96, 97, 91, 92, 93, 94, 95};
// Compared with SystemInfo.language in Create: under this language the "none" caption spans one
// cell, otherwise two.
constexpr int kChineseLanguage = 2;

// Sends nothing unless the window has CALENDAR_STYLE_NOTIFY, so without that style the date can
// change without a note to the parent.
void Notify(HWND window, int code) {
    if (GetWindowStyle(window) & CALENDAR_STYLE_NOTIFY)
        NotifyParentEx(window, GetDlgCtrlID(window), code, 0);
}

// Skips the style test. It carries CALENDAR_NOTE_CHOSEN, so the final choice is sent even without
// CALENDAR_STYLE_NOTIFY.
void NotifyAlways(HWND window, int code) {
    NotifyParentEx(window, GetDlgCtrlID(window), code, 0);
}

// Switches the view for a click. Under CALENDAR_STYLE_NONE_CELLS it leaves the view alone; focus
// changes, CALENDAR_SET_VIEW and a click on the "none" cells write the field directly instead.
void SetView(HWND window, CalendarState* s, int view) {
    if (!(GetWindowStyle(window) & CALENDAR_STYLE_NONE_CELLS)) s->view = view;
}

// Day count, current day, first weekday, row and column after the month or
// year changed; the chosen date follows.
void Recompute(CalendarState* s) {
    // The day count comes first because the clamp needs it: going from 31 January to February 2023
    // gives 28 days and so day 28.
    s->dayCount = GetDaysInMonth(s->year, s->month);
    // GetDaysInMonth answers -1 for a month outside 1 to 12. The inner max keeps the upper bound
    // at 1 or more, since std::clamp is undefined when its bounds are reversed.
    s->day = std::clamp(s->day, 1, std::max(s->dayCount, 1));
    s->firstWeekday = GetFirstWeekday(s->year, s->month);
    // Cells count from 0 at the top left. With the 1st on weekday 3 and day 15 the cell is 17, so
    // row 2 and column 3. A first weekday of -1 counts as 0.
    const int cell = std::max(s->firstWeekday, 0) + s->day - 1;
    s->row = cell / 7;
    s->column = cell % 7;
    // The painter highlights the chosen day only while its year and month equal the shown ones, so
    // these copies must follow the date.
    s->chosenYear = s->year;
    s->chosenMonth = s->month;
    s->chosenDay = s->day;
}

// The fields are recomputed before the note goes out, so a parent that asks for the date while
// handling it gets the new one.
void Changed(HWND window, CalendarState* s) {
    Recompute(s);
    Notify(window, CALENDAR_NOTE_CHANGED);
    InvalidateRect(window, nullptr, TRUE);
}

// One month forward or back within the year range; false when at its end.
// A step across a year end tells the parent so before the change.
bool MonthStep(HWND window, CalendarState* s, int by, bool tellYear) {
    if (by > 0 && s->month == 12) {
        // Refused before anything is sent or changed: with lastYear 2030, a step forward from
        // December 2030 leaves the calendar as it was.
        if (s->year >= s->lastYear) return false;
        if (tellYear) Notify(window, CALENDAR_NOTE_YEAR_STEP);
        s->month = 1;
        ++s->year;
    } else if (by < 0 && s->month == 1) {
        if (s->year <= s->firstYear) return false;
        if (tellYear) Notify(window, CALENDAR_NOTE_YEAR_STEP);
        s->month = 12;
        --s->year;
    } else {
        // Relies on by being 1 or -1. The branches above took December forward and January back,
        // so the month stays within 1 to 12.
        s->month += by;
    }
    Changed(window, s);
    return true;
}

// Refuses a year outside the range and leaves the state alone. The month stays, but the day may
// shrink in Recompute: 29 February 2024 plus one year becomes 28 February 2025.
bool YearStep(HWND window, CalendarState* s, int by) {
    const int year = s->year + by;
    if (year < s->firstYear || year > s->lastYear) return false;
    s->year = year;
    Changed(window, s);
    return true;
}

// Keeps the day inside the shown month, so 0 becomes 1 and 31 in April becomes 30. It sends no
// note; callers add the ones their case needs.
void SelectDay(HWND window, CalendarState* s, int day) {
    s->day = std::clamp(day, 1, std::max(s->dayCount, 1));
    Recompute(s);
    InvalidateRect(window, nullptr, TRUE);
}

void Today(CalendarState* s) {
    GetLocalToday(&s->initialYear, &s->initialMonth, &s->initialDay);
    // Outside this range GetFirstWeekday answers -1, which would upset the column worked out
    // below.
    s->initialYear = std::clamp(s->initialYear, CALENDAR_FIRST_YEAR, CALENDAR_LAST_YEAR);
    const int first = GetFirstWeekday(s->initialYear, s->initialMonth);
    s->initialColumn = (first + s->initialDay - 1) % 7;
}

LRESULT Create(HWND window) {
    Bitmap *year, *week, *day;
    CalendarBars(window, &year, &week, &day);
    // The pictures are collected in a local record and checked before the window's state is
    // created, so a missing one refuses the window with no state to undo.
    CalendarState probe{};
    probe.focus = ctrl::Stock("calendar_focus");
    probe.plan = ctrl::Stock("calendar_plan");
    probe.alarm = ctrl::Stock("calendar_alarm");
    probe.record = ctrl::Stock("calendar_record");
    if (!probe.focus || !probe.plan || !probe.alarm || !probe.record || !year || !week || !day)
        return -1;
    CalendarState* s = CreateControlState<CalendarState>(window);
    if (!s) return -1;
    *s = probe;
    // Set after the whole record was overwritten by the probe, which also zeroed the marks and the
    // day colours. The first WMSG_ADJUST_SIZE reads this flag and clears it.
    s->creating = true;
    Today(s);
    s->firstYear = CALENDAR_FIRST_YEAR;
    s->lastYear = CALENDAR_LAST_YEAR;
    s->year = s->initialYear;
    s->month = s->initialMonth;
    s->day = s->initialDay;
    Recompute(s);
    s->noneCells = SystemInfo.language == kChineseLanguage ? 1 : 2;
    for (int i = 0; i < CALENDAR_COLOR_COUNT; ++i)
        s->colors[i] = ctrl::ElementColor(window, kColorElements[i]);
    return 0;
}

void Destroy(HWND window) {
    DestroyControlState<CalendarState>(window);
    ClearControlEditMode();
}

// The right and bottom edges are exclusive before widening. With widen 2, a rectangle from 0 to 24
// takes x from -2 to 25.
bool Inside(const RECT& r, int x, int y, int widen) {
    return x >= r.left - widen && x < r.right + widen && y >= r.top - widen && y < r.bottom + widen;
}

// A click after the last day, or before the 1st: the neighbouring month.
void NeighbourMonth(HWND window, CalendarState* s, int by) {
    // Across a year end MonthStep sends the year note itself, so the month note is held back and
    // the parent gets one of the two. At the end of the range neither is sent.
    const bool crossesYear = by > 0 ? s->month == 12 : s->month == 1;
    if (!crossesYear) Notify(window, CALENDAR_NOTE_MONTH_STEP);
    MonthStep(window, s, by, true);
}

LRESULT ButtonDown(HWND window, CalendarState* s, LPARAM lParam) {
    // The 16-bit cast keeps the sign, so a point left of or above the client area stays negative
    // instead of becoming a large coordinate.
    const int x = static_cast<int16_t> LOWORD(lParam);
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const CalendarLayout l = LayoutCalendar(window);
    // With a range of one year the painter draws no year arrows, so their places must not react
    // either.
    const bool years = s->firstYear != s->lastYear;
    constexpr int kWiden = 2;
    if (Inside(l.monthRight, x, y, kWiden) || Inside(l.monthLeft, x, y, kWiden)) {
        SetView(window, s, CALENDAR_VIEW_MONTHS);
        // The note precedes the step and goes out even if the range then stops it. Passing false
        // for tellYear keeps a step over a year end from adding a year note.
        Notify(window, CALENDAR_NOTE_MONTH_STEP);
        MonthStep(window, s, Inside(l.monthRight, x, y, kWiden) ? 1 : -1, false);
        return 0;
    }
    if (years && (Inside(l.yearRight, x, y, kWiden) || Inside(l.yearLeft, x, y, kWiden))) {
        SetView(window, s, CALENDAR_VIEW_YEARS);
        Notify(window, CALENDAR_NOTE_YEAR_STEP);
        YearStep(window, s, Inside(l.yearRight, x, y, kWiden) ? 1 : -1);
        return 0;
    }
    // Besides the margins and bars this turns away a window too small for cells: under 7 pixels
    // wide, cellWidth is 0 and the division below would fail.
    if (x < l.left || x >= l.width - l.right || y < l.gridTop || y >= l.gridBottom ||
        l.cellWidth <= 0 || l.cellHeight <= 0)
        return 0;
    SetView(window, s, CALENDAR_VIEW_DAYS);
    // Rounded-down cells can leave a strip at the far edges. At width 104 without a week picture,
    // cells are 14 wide and x = 100 gives 7, which is pulled back to column 6.
    const int column = std::min((x - l.left) / l.cellWidth, 6);
    const int row = std::min((y - l.gridTop) / l.cellHeight, 5);
    // A cell number counted from 1, so that subtracting the first weekday gives the day. With the
    // 1st on weekday 3, row 2 and column 3 give 18, which is day 15.
    const int t = row * 7 + column + 1;
    if (t < s->firstWeekday + 1) {
        NeighbourMonth(window, s, -1);
    } else if (t <= s->firstWeekday + s->dayCount) {
        const int day = t - s->firstWeekday;
        // A click on the day already current sends this one note, with no change note and no
        // repaint.
        if (day == s->day) {
            Notify(window, CALENDAR_NOTE_CURRENT_CLICKED);
            return 0;
        }
        SelectDay(window, s, day);
        Notify(window, CALENDAR_NOTE_CHANGED);
        Notify(window, CALENDAR_NOTE_DAY_CLICKED);
    } else if ((GetWindowStyle(window) & CALENDAR_STYLE_NONE_CELLS) &&
               t <= s->firstWeekday + s->dayCount + s->noneCells) {
        // Written directly because SetView does nothing under this style. With the 1st on weekday
        // 3, 30 days and two "none" cells, numbers 34 and 35 come here. The date itself stays.
        s->view = CALENDAR_VIEW_YEARS;
        Notify(window, CALENDAR_NOTE_CHANGED);
    } else {
        NeighbourMonth(window, s, 1);
    }
    return 0;
}

// Only the height is tested and no day is picked here: a double click anywhere across the grid's
// rows confirms the day that is already current.
LRESULT DoubleClick(HWND window, LPARAM lParam) {
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const CalendarLayout l = LayoutCalendar(window);
    if (y >= l.gridTop && y < l.gridBottom) NotifyAlways(window, CALENDAR_NOTE_CHOSEN);
    return 0;
}

// The current day moved by days, into the neighbouring months where it
// passes an end of the shown one.
void MoveDay(HWND window, CalendarState* s, int by) {
    const int day = s->day + by;
    if (day > s->dayCount) {
        // Worked out before the step, which replaces dayCount with the new month's. From 28
        // January, 7 days on is 35, so 4 days into February.
        const int into = day - s->dayCount;
        if (MonthStep(window, s, 1, true)) SelectDay(window, s, into);
    } else if (day < 1) {
        // Here dayCount is read after the step and belongs to the earlier month: 3 March 2023 less
        // 7 is -4, and 28 - 4 gives 24 February. If the range stops the step, the day stays.
        if (MonthStep(window, s, -1, true)) SelectDay(window, s, s->dayCount + day);
    } else {
        SelectDay(window, s, day);
    }
}

// One value for all calendar windows, answered to WMSG_GET_DLG_CODE. It changes together with the
// control edit mode, and losing the focus resets both.
int g_dlgCode = CALENDAR_DLG_CODE;

LRESULT KeyDown(HWND window, CalendarState* s, int key) {
    // CALENDAR_SET_VIEW stores its number unmasked, so the view bits are cut out before comparing.
    const int view = s->view & CALENDAR_VIEW_MASK;
    switch (key) {
        case SCANCODE_ENTER:
            // Enter switches the edit mode on and off. Escape below only leaves it, and the delete
            // key confirms the day only while it is on.
            if (g_dlgCode == CALENDAR_DLG_CODE) {
                g_dlgCode = CALENDAR_DLG_CODE_EDITING;
                SetControlEditModeFlag();
            } else {
                g_dlgCode = CALENDAR_DLG_CODE;
                ClearControlEditMode();
            }
            return 0;
        case SCANCODE_ESCAPE:
            if (g_dlgCode == CALENDAR_DLG_CODE_EDITING) {
                g_dlgCode = CALENDAR_DLG_CODE;
                ClearControlEditMode();
            }
            return 0;
        case CALENDAR_KEY_DELETE:
            if (g_dlgCode == CALENDAR_DLG_CODE_EDITING) NotifyAlways(window, CALENDAR_NOTE_CHOSEN);
            return 0;
        case CALENDAR_KEY_VIEW:
            if (GetWindowStyle(window) & CALENDAR_STYLE_NONE_CELLS) return 0;
            // The cycle is days, months, idle, days. The years view is not part of it; from there
            // the key goes back to days.
            s->view = view == CALENDAR_VIEW_DAYS     ? CALENDAR_VIEW_MONTHS
                      : view == CALENDAR_VIEW_MONTHS ? CALENDAR_VIEW_IDLE
                                                     : CALENDAR_VIEW_DAYS;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKLEFT:
        case SCANCODE_CURSORBLOCKRIGHT:
        case SCANCODE_CURSORBLOCKDOWN: {
            const bool back = key == SCANCODE_CURSORBLOCKUP || key == SCANCODE_CURSORBLOCKLEFT;
            const bool week = key == SCANCODE_CURSORBLOCKUP || key == SCANCODE_CURSORBLOCKDOWN;
            // Up equals Left and Down equals Right in the year and month views. Only when moving
            // days do Up and Down count as a week.
            if (view == CALENDAR_VIEW_YEARS)
                YearStep(window, s, back ? -1 : 1);
            else if (view == CALENDAR_VIEW_MONTHS)
                MonthStep(window, s, back ? -1 : 1, true);
            else
                MoveDay(window, s, (week ? 7 : 1) * (back ? -1 : 1));
            // Sent after the move, and also when the range stopped it. For a move within the month
            // it is the only note, as SelectDay sends none.
            Notify(window, CALENDAR_NOTE_KEY_STEP);
            return 0;
        }
        default:
            return PassOn(window, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
    }
}

// CALENDAR_SET_MONTH and CALENDAR_SET_YEAR work only with a title picture and without
// CALENDAR_STYLE_NO_TITLE; otherwise they are passed on unhandled.
bool TitleSettable(HWND window) {
    Bitmap *year, *week, *day;
    CalendarBars(window, &year, &week, &day);
    return year && !(GetWindowStyle(window) & CALENDAR_STYLE_NO_TITLE);
}

LRESULT SetDate(HWND window, CalendarState* s, const CalendarDate* d) {
    if (!d) return 0;
    s->year = std::max(d->year, s->firstYear);
    s->month = std::clamp(d->month, 1, 12);
    // The new month's length must be known before the day is limited: day 31 for February 2024
    // becomes 29. A day of 0 or less becomes 1.
    s->dayCount = GetDaysInMonth(s->year, s->month);
    s->day = d->day > 0 ? std::min(d->day, s->dayCount) : 1;
    Recompute(s);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

void WriteDate(CalendarDate* d, int year, int month, int day, int column) {
    if (!d) return;
    *d = CalendarDate{year, month, day, column};
}

// The low word is the day, held to 1 to 31 so that less one it always indexes a row of marks. The
// high word is the month, which callers check themselves.
int DayOf(WPARAM wParam) {
    return std::clamp(static_cast<int> LOWORD(wParam), 1, 31);
}

int MonthOf(WPARAM wParam) {
    return static_cast<int>(HIWORD(wParam));
}

// Cases that return have answered the message. Those that break, like unknown messages, go on to
// PassOn, whose answer the sender then gets.
LRESULT ClassMessage(HWND window, CalendarState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CALENDAR_GET_DAY_MARK: {
            const int month = MonthOf(wParam);
            // A month outside 1 to 12 reads January's row, while setting a mark for such a month
            // does nothing.
            return s->marks[month >= 1 && month <= 12 ? month - 1 : 0][DayOf(wParam) - 1];
        }
        case CALENDAR_SET_DAY_MARK: {
            const int month = MonthOf(wParam);
            if (month >= 1 && month <= 12) {
                // Marks are kept by month and day without a year, so a mark shows again in the
                // same month of other years.
                s->marks[month - 1][DayOf(wParam) - 1] = static_cast<int8_t>(lParam);
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        }
        case CALENDAR_GET_DAY:
            return s->day;
        case CALENDAR_GET_MONTH:
            return s->month;
        case CALENDAR_GET_YEAR:
            return s->year;
        case CALENDAR_GET_WEEKDAY:
            return s->column;
        case CALENDAR_GET_DAY_COUNT:
            return s->dayCount;
        case CALENDAR_SET_DAY:
            SelectDay(window, s, static_cast<int>(wParam));
            return 0;
        case CALENDAR_SET_MONTH:
        case CALENDAR_SET_YEAR:
            if (!TitleSettable(window)) break;
            if (message == CALENDAR_SET_MONTH)
                s->month = std::clamp(static_cast<int>(wParam), 1, 12);
            else
                s->year = std::max(static_cast<int>(wParam), s->firstYear);
            // Brings the day back into the new month, so 31 March set to April becomes 30 April.
            // No change note is sent for a date set by message.
            Recompute(s);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        // The initial date was read from the clock once, in Create, and is not refreshed here.
        case CALENDAR_GOTO_INITIAL:
            s->year = s->initialYear;
            s->month = s->initialMonth;
            s->day = s->initialDay;
            Recompute(s);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case CALENDAR_GET_FIRST_WEEKDAY:
            return s->firstWeekday;
        case CALENDAR_SET_MONTH_MARKS: {
            // The index picks one of twelve rows: anything else is refused
            // rather than written past the table.
            const unsigned index = static_cast<unsigned>(wParam & 0xFF);
            if (index > 11 || !lParam) return 0;
            // Copies a full row whatever the month's length, so the sender must supply 31 bytes
            // even for February.
            std::memcpy(s->marks[index], reinterpret_cast<const void*>(lParam), 31);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case CALENDAR_GET_DATE:
            WriteDate(reinterpret_cast<CalendarDate*>(lParam), s->year, s->month, s->day,
                      s->column);
            return 0;
        case CALENDAR_GET_INITIAL_DATE:
            WriteDate(reinterpret_cast<CalendarDate*>(lParam), s->initialYear, s->initialMonth,
                      s->initialDay, s->initialColumn);
            return 0;
        case CALENDAR_GET_MIN_WIDTH:
            return CALENDAR_MIN_WIDTH;
        case CALENDAR_GET_MIN_HEIGHT:
            return CALENDAR_MIN_HEIGHT;
        case CALENDAR_SET_DATE:
            return SetDate(window, s, reinterpret_cast<const CalendarDate*>(lParam));
        case CALENDAR_SET_COLORS:
            // The sender's array must hold CALENDAR_COLOR_COUNT entries. A negative entry keeps
            // the present colour, so one colour can be changed by itself.
            if (lParam) {
                const auto* colors = reinterpret_cast<const int32_t*>(lParam);
                for (int i = 0; i < CALENDAR_COLOR_COUNT; ++i)
                    if (colors[i] >= 0) s->colors[i] = static_cast<DWORD>(colors[i]);
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case CALENDAR_GET_COLORS:
            if (lParam) std::memcpy(reinterpret_cast<void*>(lParam), s->colors, sizeof s->colors);
            return 0;
        case CALENDAR_SET_DAY_COLOR:
            if (wParam >= 1 && wParam <= 31) {
                // Bit d stands for day d and bit 0 is unused, while the colours are indexed from
                // 0. The range check also keeps the shift within 32 bits.
                s->dayColorMask |= 1u << wParam;
                s->dayColors[wParam - 1] = static_cast<DWORD>(lParam);
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case CALENDAR_CLEAR_DAY_COLORS:
            // Clearing the mask is enough: the stored colours remain but the painter ignores them
            // until their bits are set again.
            s->dayColorMask = 0;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case CALENDAR_GET_DAYS_IN_MONTH:
            return GetDaysInMonth(static_cast<int>(wParam), static_cast<int>(lParam));
        case CALENDAR_SET_YEAR_RANGE: {
            const int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
            // A reversed range changes nothing. Otherwise each end is stored only if the calendar
            // supports it, and equal ends make the year arrows disappear.
            if (last < first) break;
            auto inRange = [](int y) {
                return y >= CALENDAR_FIRST_YEAR && y <= CALENDAR_LAST_YEAR;
            };
            if (inRange(first)) s->firstYear = first;
            if (inRange(last)) s->lastYear = last;
            InvalidateRect(window, nullptr, TRUE);
            break;
        }
        case CALENDAR_GET_YEAR_RANGE:
            if (wParam) *reinterpret_cast<int*>(wParam) = s->firstYear;
            if (lParam) *reinterpret_cast<int*>(lParam) = s->lastYear;
            break;
        case CALENDAR_GET_VIEW:
            return s->view;
        case CALENDAR_SET_VIEW:
            s->view = static_cast<int>(wParam);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

LRESULT Paint(HWND window, const CalendarState& s) {
    ctrl::PaintWindow(window, [&](HDC dc) { PaintCalendar(window, dc, s); });
    return 0;
}

// The height follows the three bar pictures when they all exist. The size
// asked for at creation is raised to the smallest one the grid needs.
LRESULT AdjustSize(HWND window, CalendarState* s, WPARAM wParam, LPARAM lParam) {
    const auto* want = reinterpret_cast<const RECT*>(wParam);
    auto* use = reinterpret_cast<RECT*>(lParam);
    if (!want || !use) return 0;
    *use = *want;
    if (s->creating) {
        s->creating = false;
        use->right = use->left + std::max<int>(use->right - use->left, CALENDAR_MIN_WIDTH);
        use->bottom = use->top + std::max<int>(use->bottom - use->top, CALENDAR_MIN_HEIGHT);
    }
    Bitmap *year, *week, *day;
    CalendarBars(window, &year, &week, &day);
    // Runs after the minimum was applied, so the pictures decide the height. Bars of 30 and 20
    // with day cells of 25 give 30 + 20 + 150 = 200.
    if (year && week && day)
        use->bottom = use->top + static_cast<int>(year->height + week->height + 6 * day->height);
    return 0;
}

LRESULT OnMessage(HWND window, CalendarState* s, int message, WPARAM wParam, LPARAM lParam) {
    // Handled before the switch because Create is what makes the state; the cases below use s.
    if (message == WMSG_CREATE) return Create(window);
    switch (message) {
        case WMSG_DESTROY:
            Destroy(window);
            // The state is gone from here on, so the message is passed on with the window alone
            // and s must not be touched.
            break;
        case WMSG_PAINT:
            return Paint(window, *s);
        case WMSG_ADJUST_SIZE:
            return AdjustSize(window, s, wParam, lParam);
        case WMSG_SET_FOCUS:
        case WMSG_KILL_FOCUS:
            s->view = message == WMSG_SET_FOCUS ? CALENDAR_VIEW_DAYS : CALENDAR_VIEW_IDLE;
            // The dialog code is shared, so without this reset the next calendar to get the focus
            // would start in edit mode.
            if (message == WMSG_KILL_FOCUS) {
                ClearControlEditMode();
                g_dlgCode = CALENDAR_DLG_CODE;
            }
            InvalidateRect(window, nullptr, TRUE);
            break;
        case WMSG_LBUTTON_DOWN:
            return ButtonDown(window, s, lParam);
        case WMSG_LBUTTON_DBLCLK:
            return DoubleClick(window, lParam);
        case WMSG_KEY_DOWN:
            return KeyDown(window, s, static_cast<int>(wParam));
        case WMSG_GET_DLG_CODE:
            return g_dlgCode;
        default:
            return ClassMessage(window, s, message, wParam, lParam);
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT MonthCalendarCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<CalendarState, OnMessage>(window, message, wParam, lParam);
}

const ControlClassDescriptor kMonthCalendarClass = {
    .name = CALENDAR_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = MonthCalendarCtrlProc,
    // Its erase covers all of its client area.
    .behaviour = {CLASS_FLAT_BORDER, nullptr, nullptr, DefaultEraseFillsClient},
};

// Turns the registration's 0 into 1 and any other answer into 0.
extern "C" int RegisterMonthCalendarClass(void) {
    return RegisterControlClass(kMonthCalendarClass) == 0 ? 1 : 0;
}
