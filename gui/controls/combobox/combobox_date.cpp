// Date fields (mode 4): the field shows a date in the display's date format,
// a press drops a month calendar, Enter lets the user type the date and step
// the part under the caret with Up and Down. A typed text that is no date is
// never kept: the text from before typing, else the calendar's date, returns.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "gui/controls/combobox/combobox_date_text.h"
#include "gui/controls/combobox/combobox_internal.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/font.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/edit.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

extern "C" {
// 0 prints year-month-day, 1 month-day-year and 2 day-month-year. It is read at each print and
// each parse, so a field keeps its old text after a change until something writes it again.
uint8_t DateFormat = 0;
}

namespace {

constexpr int kCalendarWidth = 240;
constexpr int kCalendarWidthAuxMin = 200;
constexpr int kCalendarWidthAuxMax = 300;
constexpr int kCalendarAuxLines = 8;
constexpr DWORD kCalendarStyle = WSTYLE_CHILD | CALENDAR_STYLE_NOTIFY | CALENDAR_STYLE_PICTURES;
// The ten characters of a full date such as "2016-05-01"; the terminator is not counted.
constexpr int kTypedDateLimit = 10;

using DateText = std::array<char, kComboDateBytes>;

// Shared by every date field, as only one is typed into or open at a time.
DateText g_backup{};
// Field text taken when the calendar opens, which EscapeCalendar puts back. It is kept apart from
// g_backup, which belongs to typing.
DateText g_open{};

// Answers 0 when the calendar could not be created, so callers need no check of their own. Any out
// values they pass then keep what they were set to before the call.
LRESULT ToCalendar(const ComboState* s, int message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return s->calendar ? SendMessage(s->calendar, message, wParam, lParam) : 0;
}

// The edit is offered one byte less than the array holds and the last byte is set to zero, so the
// text is terminated however much was copied.
DateText FieldText(const ComboState* s) {
    DateText text{};
    SendMessage(s->edit, WMSG_GET_TEXT, text.size() - 1, reinterpret_cast<LPARAM>(text.data()));
    text.back() = '\0';
    return text;
}

void SetField(const ComboState* s, const char* text) {
    SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

// True when the calendar's range is a single year, in which case the field leaves the year out.
// Without a calendar both ends stay 0, and the test for a positive year makes the answer false.
bool OneYear(const ComboState* s) {
    int first = 0, last = 0;
    ToCalendar(s, CALENDAR_GET_YEAR_RANGE, reinterpret_cast<WPARAM>(&first),
               reinterpret_cast<LPARAM>(&last));
    return first == last && first > 0;
}

// Asks for the year range on each call, so a text follows a changed range the next time it is
// printed.
DateText Print(const ComboState* s, int year, int month, int day) {
    DateText text{};
    FormatComboDate(text.data(), text.size(), DateFormat, OneYear(s), year, month, day);
    return text;
}

// The calendar's date as the field shows it.
DateText CalendarText(const ComboState* s) {
    return Print(s, static_cast<int>(ToCalendar(s, CALENDAR_GET_YEAR)),
                 static_cast<int>(ToCalendar(s, CALENDAR_GET_MONTH)),
                 static_cast<int>(ToCalendar(s, CALENDAR_GET_DAY)));
}

// A one-year text carries no year: the calendar's fills it in.
bool Read(const ComboState* s, const char* text, CalendarDate* d) {
    if (!OneYear(s)) return ParseComboDate(text, DateFormat, d);
    // Room for two date texts, as the year and a dash are joined to the typed part; snprintf cuts
    // whatever is longer.
    char full[kComboDateBytes * 2];
    const int year = static_cast<int>(ToCalendar(s, CALENDAR_GET_YEAR));
    // The year goes where the format expects it. With 2016 in the calendar, "05-01" becomes
    // "05-01-2016" in format 1 and "2016-05-01" in format 0, and then ParseComboDate reads it as a
    // full date.
    if (DateFormat == 1 || DateFormat == 2)
        std::snprintf(full, sizeof full, "%s-%d", text, year);
    else
        std::snprintf(full, sizeof full, "%d-%s", year, text);
    return ParseComboDate(full, DateFormat, d);
}

// The field made a date: its own text, else the backup text, else the
// calendar's date; the date used is answered.
CalendarDate MakeValid(const ComboState* s) {
    CalendarDate d{};
    if (Read(s, FieldText(s).data(), &d)) return d;
    // A failed read leaves the parts it got through in d, so they are cleared before the next try.
    d = CalendarDate{};
    if (Read(s, g_backup.data(), &d)) {
        SetField(s, g_backup.data());
        return d;
    }
    // The last resort writes the calendar's date into the field too, so that the field and the
    // answer agree.
    ToCalendar(s, CALENDAR_GET_DATE, 0, reinterpret_cast<LPARAM>(&d));
    SetField(s, CalendarText(s).data());
    return d;
}

// firstNote tells the owner whether a date was chosen or the calendar was cancelled, and
// COMBO_NOTE_CLOSEUP follows in both cases. The calendar is hidden and the dropped flag cleared
// before either note, so a handler that looks at the state finds it closed.
void CloseCalendar(HWND window, ComboState* s, int firstNote) {
    ShowWindow(s->calendar, SW_HIDE);
    s->state &= static_cast<uint16_t>(~kComboDropped);
    SetComboDlgCode(COMBO_DLG_CODE_IDLE);
    ComboNotify(window, firstNote);
    ComboNotify(window, COMBO_NOTE_CLOSEUP);
}

void OpenCalendar(HWND window, ComboState* s) {
    // The field is repaired first, so g_open takes a text that has already been through MakeValid,
    // and the calendar opens on the date the field shows.
    CalendarDate d = MakeValid(s);
    g_open = FieldText(s);
    ToCalendar(s, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&d));
    // s->drop is relative to the combo box, the calendar's parent, and is applied at each opening,
    // so a changed layout is picked up here.
    MoveWindow(s->calendar, s->drop.left, s->drop.top, s->drop.right - s->drop.left,
               s->drop.bottom - s->drop.top, FALSE);
    ShowWindow(s->calendar, SW_SHOW);
    s->state |= kComboDropped;
    ComboNotify(window, COMBO_NOTE_DROPDOWN);
}

void StartTyping(HWND window, ComboState* s, LPARAM lParam) {
    ComboBeginTyping(window, s, lParam, kTypedDateLimit, true);
    // MakeValid falls back on this text when what was typed is no date.
    g_backup = FieldText(s);
}

void EndTyping(HWND window, ComboState* s) {
    // The field is repaired before the notes go out, so an owner that reads it on
    // COMBO_NOTE_SELECT_OK gets a date. The answer is not needed, only the effect on the field.
    MakeValid(s);
    ComboFinishTyping(s);
    ComboNotify(window, COMBO_NOTE_SELECT_OK);
    ComboNotify(window, COMBO_NOTE_CLOSEUP);
    HideCaret(s->edit);
    SetFocusChild(s->edit);
}

// Moves one part of the typed date by one. A half-typed text that does not read as a date is left
// alone, without a note.
void Step(HWND window, ComboState* s, bool up) {
    CalendarDate d{};
    if (!Read(s, FieldText(s).data(), &d)) return;
    // The caret is read before the text is replaced and put back afterwards, so that repeated Up
    // or Down presses keep stepping the same part.
    const int caret = static_cast<int>(SendMessage(s->edit, EDIT_GET_CARET_POS, 0, 0));
    int first = 0, last = 0;
    // The calendar's range bounds the step. In a one-year field December cannot step up, as that
    // would need the next year.
    ToCalendar(s, CALENDAR_GET_YEAR_RANGE, reinterpret_cast<WPARAM>(&first),
               reinterpret_cast<LPARAM>(&last));
    // A one-year text lays out as the full form's month and day parts.
    const int at = OneYear(s) && (DateFormat == 0) ? caret + 5 : caret;
    // A one-year "05-01" in format 0 is matched against "2016-05-01": caret 1 counts as 6, in the
    // month, and caret 4 as 9, in the day. Formats 1 and 2 have the year last, so their positions
    // need no shift.
    if (StepComboDate(DateFormat, at, up, first, last, &d))
        SetField(s, Print(s, d.year, d.month, d.day).data());
    SendMessage(s->edit, EDIT_SET_CARET_POS, 0, static_cast<LPARAM>(caret));
    ComboNotify(window, COMBO_NOTE_CHANGED);
}

// Esc on an open calendar gives back the text from before it opened.
bool EscapeCalendar(HWND window, ComboState* s) {
    // False tells the key handling that there was no open calendar to close.
    if (!s->calendar || !IsWindowVisible(s->calendar)) return false;
    CloseCalendar(window, s, COMBO_NOTE_SELECT_CANCEL);
    HideCaret(s->edit);
    SetFocusChild(s->edit);
    SetField(s, g_open.data());
    CalendarDate d{};
    // The calendar goes back only to a text that reads as a date, since a failed read leaves d
    // partly filled.
    if (Read(s, g_open.data(), &d))
        ToCalendar(s, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&d));
    return true;
}

} // namespace

// Creates the calendar as a child without the visible style; OpenCalendar shows it later. The edit
// must exist by then, because the COMBO_SET_TODAY handler writes to it.
void ComboDateCreate(HWND window, ComboState* s) {
    s->calendar =
        CreateWindowEx(CALENDAR_CLASS_NAME, "", kCalendarStyle, WEXSTYLE_LAYERED, COMBO_CALENDAR_ID,
                       0, 0, kCalendarWidth, CALENDAR_MIN_HEIGHT, window, 0);
    // The failure value is turned into 0 because the rest of the code tests the handle for being
    // nonzero.
    if (s->calendar == HWND_INVALID) {
        s->calendar = 0;
        return;
    }
    SendMessage(window, COMBO_SET_TODAY, 0, 0);
}

// The calendar's rectangle below the field, above it where the screen ends.
// On an auxiliary output it takes the field's width within its bounds and
// eight lines of the output's font.
RECT ComboDateDrop(const ComboState* s, int w, int h) {
    RECT rc{};
    if (s->calendar) GetWindowRect(s->calendar, &rc);
    const bool aux = ComboOnAuxOutput();
    // On the auxiliary output a field 150 wide gets a calendar of 200, one of 260 keeps 260 and
    // one of 400 gets 300. Elsewhere the calendar may be wider than the field but not narrower
    // than its own width.
    const int cw = aux ? std::clamp(w, kCalendarWidthAuxMin, kCalendarWidthAuxMax)
                       : std::max(w, kCalendarWidth);
    const int ch = aux ? kCalendarAuxLines * GetSysFontHeight(SYSFONT_AUX) : rc.bottom - rc.top;
    // Relative to the field, with a gap of two: a field 30 high and a calendar 200 high give top
    // 32 and bottom 232.
    RECT drop{0, h + 2, cw, h + 2 + ch};
    int x = 0, bottom = drop.bottom;
    // Only the bottom edge is compared with the screen; x is there because the conversion takes a
    // pair.
    ClientToScreen(s->edit ? GetParent(s->edit) : 0, &x, &bottom);
    // With the same 200 the rectangle above the field runs from -202 to -2.
    if (bottom > g_rcScr.bottom) drop = RECT{0, -ch - 2, cw, -2};
    return drop;
}

// A second press closes the calendar as a cancel. Unlike Esc it does not put g_open back, so a
// date already stepped to stays in the field.
void ComboDatePress(HWND window, ComboState* s) {
    if (!s->calendar) return;
    if (IsWindowVisible(s->calendar))
        CloseCalendar(window, s, COMBO_NOTE_SELECT_CANCEL);
    else
        OpenCalendar(window, s);
}

// Losing the focus closes an open calendar, whose field was repaired when it opened. Otherwise the
// field may hold a half-typed text, which is repaired here.
void ComboDateKillFocus(HWND window, ComboState* s) {
    if (s->calendar && IsWindowVisible(s->calendar)) {
        CloseCalendar(window, s, COMBO_NOTE_SELECT_CANCEL);
        return;
    }
    MakeValid(s);
}

void ComboDateCommand(HWND window, ComboState* s, int code) {
    switch (code) {
        case CALENDAR_NOTE_CHANGED:
        case CALENDAR_NOTE_DAY_CLICKED:
        case CALENDAR_NOTE_CURRENT_CLICKED:
        case CALENDAR_NOTE_KEY_STEP:
            // The field takes the new date before the calendar closes, so it is in place when
            // COMBO_NOTE_SELECT_OK arrives.
            SetField(s, CalendarText(s).data());
            // Only a click finishes the choice. A key step or another change updates the field and
            // leaves the calendar open.
            if ((code == CALENDAR_NOTE_DAY_CLICKED || code == CALENDAR_NOTE_CURRENT_CLICKED) &&
                IsWindowVisible(s->calendar))
                CloseCalendar(window, s, COMBO_NOTE_SELECT_OK);
            break;
        case CALENDAR_NOTE_MONTH_STEP:
        case CALENDAR_NOTE_YEAR_STEP:
            // Turning to another month or year leaves the field's text as it is.
            ComboNotify(window, COMBO_NOTE_CALENDAR_MARK, true);
            break;
        default:
            break;
    }
    // Sent for every code, including those the switch does not handle.
    ComboNotify(window, COMBO_NOTE_CHANGED);
}

LRESULT ComboDateKey(HWND window, ComboState* s, int key, LPARAM lParam) {
    // These four functions are what sets a date field apart; the key handling itself is in
    // ComboTypedFieldKey.
    static constexpr ComboTypedField kDateField = {EscapeCalendar, StartTyping, EndTyping, Step};
    return ComboTypedFieldKey(window, s, key, lParam, kDateField);
}

LRESULT ComboBoxDateMsgProc(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam) {
    // While the calendar shows its years view, the three date queries below answer -1 instead of a
    // date.
    const bool years =
        (ToCalendar(s, CALENDAR_GET_VIEW) & CALENDAR_VIEW_MASK) == CALENDAR_VIEW_YEARS;
    switch (message) {
        case WMSG_GET_TEXT:
            return SendMessage(s->edit, message, wParam, lParam);
        case WMSG_SET_TEXT:
            if (lParam) {
                CalendarDate d{};
                Read(s, reinterpret_cast<const char*>(lParam), &d);
                ToCalendar(s, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&d));
            }
            return SendMessage(s->edit, message, wParam, lParam);
        case COMBO_GET_YEAR: {
            if (years) return -1;
            // Asking for the year can rewrite the field through MakeValid, whereas asking for the
            // month or day only reads it.
            return MakeValid(s).year;
        }
        case COMBO_GET_MONTH:
        case COMBO_GET_DAY: {
            if (years) return -1;
            CalendarDate d{};
            Read(s, FieldText(s).data(), &d);
            return message == COMBO_GET_MONTH ? d.month : d.day;
        }
        case COMBO_SET_YEAR:
        case COMBO_SET_MONTH:
        case COMBO_SET_DAY: {
            // -1, the answer the queries give in the years view, is not taken as a value to set,
            // so a stored answer can be handed back unchanged.
            if (static_cast<intptr_t>(wParam) == -1) break;
            const LRESULT view = ToCalendar(s, CALENDAR_GET_VIEW);
            // The view bits are cleared first, which takes the calendar out of the years view, so
            // that the queries answer with dates again.
            ToCalendar(s, CALENDAR_SET_VIEW, static_cast<WPARAM>(view & ~CALENDAR_VIEW_MASK));
            const int to = message == COMBO_SET_YEAR    ? CALENDAR_SET_YEAR
                           : message == COMBO_SET_MONTH ? CALENDAR_SET_MONTH
                                                        : CALENDAR_SET_DAY;
            ToCalendar(s, to, wParam);
            break;
        }
        case COMBO_SET_DAY_MARK:
            ToCalendar(s, CALENDAR_SET_DAY_MARK, wParam, lParam);
            break;
        case COMBO_SET_YEAR_RANGE:
            ToCalendar(s, CALENDAR_SET_YEAR_RANGE, wParam, lParam);
            // A range narrowed to one year changes the layout, so the text is printed again:
            // "2016-05-01" becomes "05-01".
            if (OneYear(s)) SetField(s, CalendarText(s).data());
            break;
        case COMBO_SET_MONTH_MARKS:
            return ToCalendar(s, CALENDAR_SET_MONTH_MARKS, wParam, lParam);
        case COMBO_SET_TODAY: {
            int y = 0, m = 0, d = 0;
            GetLocalToday(&y, &m, &d);
            DateText text{};
            FormatComboDate(text.data(), text.size(), DateFormat, false, y, m, d);
            // Filled in before the parse, so it holds today even in a format that ParseComboDate
            // leaves alone.
            CalendarDate date{y, m, d, 0};
            ParseComboDate(text.data(), DateFormat, &date);
            ToCalendar(s, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
            return SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text.data()));
        }
        default:
            break;
    }
    return ComboPassOn(window, message, wParam, lParam);
}
