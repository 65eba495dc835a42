// The holiday editor: one holiday's name, state and dates in one of three
// modes (by month and day, by week of month, by date). Apply and OK write
// the device's list back when the holiday changed, Cancel closes. The
// editor keeps no copy of the holiday: it reads the device's list when it
// opens and again at every save, and compares with what the device holds.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/dates.h"
#include "app/common/page_background.h"
#include "app/core/display_state.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_helpers.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/record/holiday_pages.h"
#include "app/record/manual_device.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"

// The row to edit, counted from 0. The caller sets it before holidayedit_create, and the dialog
// copies it once, when it initialises.
int holidayedit_row = 0;
// Cleared when the dialog opens and set by holidayedit_save once the controls differ from the
// device's entry. It is set before the write, so it is also nonzero after a refused write. The
// list page takes it as the sign to read the row again.
int holidayedit_changed = 0;

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kDateStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DATE;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kNameChars = 32;
// The value a list answers without a current item.
constexpr int kNoItem = COMBO_ERR;

// The row being edited, taken from holidayedit_row at WMSG_INIT_DIALOG, so that a save does not
// depend on the global still holding the same number.
struct holidayedit_state {
    int index = 0;
};

// The order here is the order in the list, while the second field is the number the item is known
// by. Value therefore answers 3 for the first entry, by_date, and that number goes straight into
// holiday_entry::mode.
const option_entry holiday_mode_options[] = {
    {"by_date", kHolidayByDate}, {"by_week", kHolidayByWeek}, {"by_mon", kHolidayByMonth}};

// Frame corners: the name is a framed row of its own; the on/off box down to
// the end date (or a mode's last list) form one framed group. A label
// takes the corners that face its control's.
constexpr DWORD kOwnRow = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kGroupTop = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kGroupBottom = WEXSTYLE_CORNER_BOTTOM_RIGHT;

control_row List(const char* key, intptr_t id, DWORD ex = 0) {
    return control_row{key, COMBOBOX_CLASS_NAME, id, kListStyle, ex};
}

// The fields of all three modes are created together, and ShowFields then leaves one mode's set
// visible. That is why kGroupBottom appears three times: the end date, stop_weekday and
// stop_monday each close the frame in their own mode. Apply starts disabled and is enabled by the
// first edit.
const control_row kRows[] = {
    {"name", EDIT_CLASS_NAME, kHolidayNameId, kShown, kOwnRow, true},
    {"enable", BUTTON_CLASS_NAME, kHolidayEnableId, kCheckStyle, kGroupTop, true},
    {"mode", COMBOBOX_CLASS_NAME, kHolidayModeId, kListStyle, 0, true},
    {"start", COMBOBOX_CLASS_NAME, kHolidayStartDateId, kDateStyle, 0, true},
    {"end", COMBOBOX_CLASS_NAME, kHolidayEndDateId, kDateStyle, kGroupBottom, true},
    List("start_mon1", kHolidayStartWeekMonthId),
    List("start_monweek", kHolidayStartWeekId),
    List("start_weekday", kHolidayStartWeekdayId),
    List("stop_mon1", kHolidayEndWeekMonthId),
    List("stop_monweek", kHolidayEndWeekId),
    List("stop_weekday", kHolidayEndWeekdayId, kGroupBottom),
    List("start_mon2", kHolidayStartMonthId),
    List("start_monday", kHolidayStartDayId),
    List("stop_mon", kHolidayEndMonthId),
    List("stop_monday", kHolidayEndDayId, kGroupBottom),
    foot_button("apply", kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kHolidayeditSection, kRows);

// The fields of each mode; the "start" and "end" labels stay in every mode.
const intptr_t kDateFields[] = {kHolidayStartDateId, kHolidayEndDateId};
// Start and end fields are separate controls in each mode, so values entered in one mode stay in
// their lists while another mode is shown.
const intptr_t kWeekFields[] = {kHolidayStartWeekMonthId, kHolidayStartWeekId,
                                kHolidayStartWeekdayId,   kHolidayEndWeekMonthId,
                                kHolidayEndWeekId,        kHolidayEndWeekdayId};
const intptr_t kMonthFields[] = {kHolidayStartMonthId, kHolidayStartDayId, kHolidayEndMonthId,
                                 kHolidayEndDayId};

// Sends to a child control by id. A control that does not exist answers kNoItem, the same as a
// list without a current item, so callers need a single check for both.
LRESULT Send(HWND dialog, intptr_t id, int message, WPARAM wParam = 0, LPARAM lParam = 0) {
    const HWND control = GetDlgItem(dialog, id);
    return IsWindow(control) ? SendMessage(control, message, wParam, lParam) : kNoItem;
}

// The value is the number given to Add for that item, not its place in the list: a month from 0, a
// week or day of month from 1, a weekday from 0.
void Select(HWND dialog, intptr_t id, int value) {
    Send(dialog, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value));
}

int Value(HWND dialog, intptr_t id) {
    return static_cast<int>(Send(dialog, id, COMBO_GET_CUR_INDEX));
}

// A missing caption is added as an empty text instead of being left out, so the item's number can
// still be selected and stored.
void Add(HWND dialog, intptr_t id, int value, const char* text) {
    Send(dialog, id, COMBO_ADD_STRING, static_cast<WPARAM>(value),
         reinterpret_cast<LPARAM>(text ? text : ""));
}

void FillMonths(HWND dialog, intptr_t id) {
    Send(dialog, id, COMBO_RESET_CONTENT);
    for (int m = 0; m < kHolidayMonths; ++m)
        Add(dialog, id, m, holiday_month_caption(m));
}

// The days of month (1..12); another month leaves the list as it was.
void FillDays(HWND dialog, intptr_t id, int month) {
    // The month is counted from 1 here, while the month lists and holiday_date count from 0, so
    // callers add 1. A month list without a current item is meant to fall out at the next line,
    // before the old days are cleared.
    const int days = get_days_in_month(2000, month); // a leap year: February has 29
    if (days < 0) return;
    Send(dialog, id, COMBO_RESET_CONTENT);
    for (int d = 1; d <= days; ++d) {
        char text[8];
        snprintf(text, sizeof text, "%d", d);
        Add(dialog, id, d, text);
    }
}

// Fills the lists and gives them starting choices. It has to run before holidayedit_load, whose
// selections need the items to exist and replace these choices.
void FillLists(HWND dialog) {
    Send(dialog, kHolidayModeId, COMBO_RESET_CONTENT);
    for (const option_entry& mode : holiday_mode_options)
        Add(dialog, kHolidayModeId, mode.value, find_caption(kHolidayeditSection, mode.key));
    for (intptr_t id : {kHolidayStartWeekMonthId, kHolidayEndWeekMonthId, kHolidayStartMonthId,
                        kHolidayEndMonthId})
        FillMonths(dialog, id);
    for (intptr_t id : {kHolidayStartWeekId, kHolidayEndWeekId}) {
        Send(dialog, id, COMBO_RESET_CONTENT);
        // Weeks are numbered from 1, as holiday_date::day holds them in this mode, unlike months
        // and weekdays, which start at 0.
        for (int w = 1; w <= kHolidayWeeks; ++w)
            Add(dialog, id, w, holiday_week_caption(w));
    }
    for (intptr_t id : {kHolidayStartWeekdayId, kHolidayEndWeekdayId}) {
        Send(dialog, id, COMBO_RESET_CONTENT);
        for (int d = 0; d < kHolidayWeekdays; ++d)
            Add(dialog, id, d, holiday_weekday_caption(d));
    }
    // The loop counts through control ids, so it depends on the week fields and the start month
    // having consecutive ids in this order. Renumbering them changes which controls it reaches.
    for (intptr_t id = kHolidayStartWeekMonthId; id <= kHolidayStartMonthId; ++id)
        Select(dialog, id, 0);
    // The day list depends on the month, so the month is selected first and read back. January is
    // 0 in the list, becomes 1 for FillDays and gives the days 1 to 31.
    FillDays(dialog, kHolidayStartDayId, Value(dialog, kHolidayStartMonthId) + 1);
    Select(dialog, kHolidayStartDayId, 1);
    Select(dialog, kHolidayEndMonthId, 0);
    FillDays(dialog, kHolidayEndDayId, Value(dialog, kHolidayEndMonthId) + 1);
    Select(dialog, kHolidayEndDayId, 1);
}

// Shows the fields of one mode and hides the other two sets. A mode that is none of the three,
// such as kNoItem from an empty mode list, hides all of them.
void ShowFields(HWND dialog, int mode) {
    const auto show = [dialog](const intptr_t* ids, size_t n, bool on) {
        for (size_t i = 0; i < n; ++i)
            if (const HWND h = GetDlgItem(dialog, ids[i]); IsWindow(h))
                ShowWindow(h, on ? SW_SHOW : SW_HIDE);
    };
    show(kDateFields, std::size(kDateFields), mode == kHolidayByDate);
    show(kWeekFields, std::size(kWeekFields), mode == kHolidayByWeek);
    show(kMonthFields, std::size(kMonthFields), mode == kHolidayByMonth);
}

// The date field reads its text in the display's date format.
void SetDate(HWND dialog, intptr_t id, const holiday_date& d) {
    const HWND field = GetDlgItem(dialog, id);
    if (!IsWindow(field)) return;
    char text[kDateTextSize] = {};
    // format_date gets the month from 1, so the stored 0 for January is passed as 1. GetDate takes
    // the 1 off again when it reads the field, which keeps the round trip exact.
    format_date(text, d.year, d.month + 1, d.day);
    SetWindowText(field, text);
}

// The weekday stays 0, as a date has no use for it.
holiday_date GetDate(HWND dialog, intptr_t id) {
    holiday_date d;
    d.year = static_cast<int>(Send(dialog, id, COMBO_GET_YEAR));
    d.month = static_cast<int>(Send(dialog, id, COMBO_GET_MONTH)) - 1;
    d.day = static_cast<int>(Send(dialog, id, COMBO_GET_DAY));
    return d;
}

void holidayedit_load(HWND dialog, const holiday_entry& entry) {
    // One byte more than the entry's 32, because a full name has no terminator of its own and
    // holiday_name needs 33 bytes.
    char name[sizeof entry.name + 1];
    holiday_name(entry, name);
    Send(dialog, kHolidayNameId, EDIT_LIMIT_TEXT, kNameChars);
    if (const HWND h = GetDlgItem(dialog, kHolidayNameId); IsWindow(h)) SetWindowText(h, name);
    Send(dialog, kHolidayEnableId, BUTTON_SET_CHECK, entry.enabled ? 1 : 0);
    // Both ends are unpacked according to entry.mode, so which members of start and end mean
    // something differs in each case below: day is a week of month in the week mode and a day of
    // month in the others.
    const holiday_date start = holiday_date_of(entry, false);
    const holiday_date end = holiday_date_of(entry, true);
    switch (entry.mode) {
        case kHolidayByDate:
            SetDate(dialog, kHolidayStartDateId, start);
            SetDate(dialog, kHolidayEndDateId, end);
            break;
        case kHolidayByWeek:
            Select(dialog, kHolidayStartWeekMonthId, start.month);
            Select(dialog, kHolidayStartWeekId, start.day);
            Select(dialog, kHolidayStartWeekdayId, start.weekday);
            Select(dialog, kHolidayEndWeekMonthId, end.month);
            Select(dialog, kHolidayEndWeekId, end.day);
            Select(dialog, kHolidayEndWeekdayId, end.weekday);
            break;
        case kHolidayByMonth:
            Select(dialog, kHolidayStartMonthId, start.month);
            // The day list is rebuilt between selecting the month and selecting the day. With the
            // list still at another month's length, a stored day could be absent: after February's
            // 29 items there is no 31 to select.
            FillDays(dialog, kHolidayStartDayId, start.month + 1);
            Select(dialog, kHolidayStartDayId, start.day);
            Select(dialog, kHolidayEndMonthId, end.month);
            FillDays(dialog, kHolidayEndDayId, end.month + 1);
            Select(dialog, kHolidayEndDayId, end.day);
            break;
        default:
            return; // no mode: the lists keep their first choices
    }
    // Reached only for a known mode, so the mode list and the visible fields change together.
    Select(dialog, kHolidayModeId, entry.mode);
    ShowFields(dialog, entry.mode);
}

// The holiday the controls show; 0, or the reason it cannot be stored (a
// list without a current item).
int Collect(HWND dialog, holiday_entry& entry) {
    const HWND box = GetDlgItem(dialog, kHolidayEnableId);
    entry.enabled = IsWindow(box) ? (SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 1 : 0) : 255;
    // Zeroed so that the bytes after a short name are 0. holiday_entries_equal compares all 32
    // bytes, and leftovers behind the terminator would make an unchanged name look edited.
    char name[sizeof entry.name + 1] = {};
    if (const HWND h = GetDlgItem(dialog, kHolidayNameId); IsWindow(h))
        GetWindowText(h, name, sizeof name);
    std::memcpy(entry.name, name, sizeof entry.name); // 32 characters fill it unterminated
    // The mode is checked before any date is read, because it decides which controls hold the
    // dates.
    const int mode = Value(dialog, kHolidayModeId);
    if (mode != kHolidayByDate && mode != kHolidayByWeek && mode != kHolidayByMonth)
        return kHolidayModeMissing;
    // Must be stored before set_holiday_date is called below, since that function places the dates
    // by the entry's own mode.
    entry.mode = static_cast<uint8_t>(mode);
    holiday_date start, end;
    if (mode == kHolidayByDate) {
        start = GetDate(dialog, kHolidayStartDateId);
        end = GetDate(dialog, kHolidayEndDateId);
    } else if (mode == kHolidayByWeek) {
        start = {0, Value(dialog, kHolidayStartWeekMonthId), Value(dialog, kHolidayStartWeekId),
                 Value(dialog, kHolidayStartWeekdayId)};
        end = {0, Value(dialog, kHolidayEndWeekMonthId), Value(dialog, kHolidayEndWeekId),
               Value(dialog, kHolidayEndWeekdayId)};
        // A list without a current item, or a missing control, comes back negative. Zero has to
        // pass, because it stands for January and for Sunday.
        if (start.month < 0 || start.day < 0 || start.weekday < 0 || end.month < 0 || end.day < 0 ||
            end.weekday < 0)
            return kHolidayDateWrong;
    } else {
        start = {0, Value(dialog, kHolidayStartMonthId), Value(dialog, kHolidayStartDayId), 0};
        end = {0, Value(dialog, kHolidayEndMonthId), Value(dialog, kHolidayEndDayId), 0};
        if (start.month < 0 || start.day < 0 || end.month < 0 || end.day < 0)
            return kHolidayDateWrong;
    }
    set_holiday_date(entry, false, start);
    set_holiday_date(entry, true, end);
    return 0;
}

} // namespace

// Equal as the editor compares them: state, mode, name and the mode's dates.
bool holiday_entries_equal(const holiday_entry& a, const holiday_entry& b) {
    // The modes are known to be equal after this line, so the switch below can go by a.mode alone.
    if (a.enabled != b.enabled || a.mode != b.mode) return false;
    if (std::memcmp(a.name, b.name, sizeof a.name) != 0) return false;
    switch (a.mode) {
        case kHolidayByDate:
            return std::memcmp(a.dates, b.dates, 8) == 0;
        case kHolidayByWeek:
            // Month, week and weekday of each end are compared as three bytes, at 0 and at 4.
            // Bytes 3 and 7 are left out, so a difference there does not count as a change.
            return std::memcmp(a.dates, b.dates, 3) == 0 &&
                   std::memcmp(a.dates + 4, b.dates + 4, 3) == 0;
        case kHolidayByMonth:
            // The four bytes hold month and day of both ends. Whatever lies behind them, such as
            // remains of a longer layout, is ignored.
            return std::memcmp(a.dates, b.dates, 4) == 0;
        default:
            return true;
    }
}

namespace {

// Answers 0 when the holiday is stored or was unchanged, otherwise a reason for
// holidayedit_report. The device takes the list as a whole, so the save reads all 32 rows,
// replaces one and writes them all back.
int holidayedit_save(int display, HWND dialog, const holidayedit_state& s) {
    holiday_entry entry{};
    holiday_entry list[SIM_HOLIDAY_COUNT];
    if (s.index < 0 || s.index >= SIM_HOLIDAY_COUNT) return kHolidayRowUnknown;
    // Writing back a list that could not be read would wipe every other holiday.
    if (!read_holiday_list(display, list)) return kHolidayListUnread;
    if (const int reason = Collect(dialog, entry)) return reason;
    // An unchanged holiday counts as success without a write, so OK still closes the dialog.
    if (holiday_entries_equal(entry, list[s.index])) return 0;
    holidayedit_changed = 1;
    list[s.index] = entry;
    // Called for its effect: the display's context has to be refreshed before each request to the
    // recorder.
    get_display_context(display);
    return manual_recorder().write_holidays(list);
}

// Turns a save's reason into a message and, for a name or mode problem, moves the focus to that
// field. Collect yields only the missing mode and the wrong date; the name reasons and the date
// mismatch can only come from the write. Other codes are shown as numbers, among them an unknown
// row and an unread list.
void holidayedit_report(HWND dialog, int result) {
    const auto focus = [dialog](intptr_t id) {
        if (const HWND h = GetDlgItem(dialog, id); IsWindow(h)) SetFocusChild(h);
    };
    switch (result) {
        case kHolidayNameEmpty:
            show_msg_box(dialog, kHolidayeditSection, "nameisnull", kMsgBoxInfo);
            focus(kHolidayNameId);
            break;
        case kHolidayNameInvalid:
            show_name_hint_box(dialog, kHolidayeditSection, "name");
            focus(kHolidayNameId);
            break;
        case kHolidayModeMissing:
            show_msg_box(dialog, kHolidayeditSection, "modeisnull", kMsgBoxInfo);
            focus(kHolidayModeId);
            break;
        case kHolidayDateWrong:
            show_msg_box(dialog, kHolidayeditSection, "dateiserror", kMsgBoxInfo);
            break;
        case kHolidayDatesMismatch:
            show_msg_box(dialog, kHolidayeditSection, "dateismis", kMsgBoxInfo);
            break;
        default:
            show_code_msg_box(dialog, "commons", "savefailed_code", result);
            break;
    }
}

void EnableApply(HWND dialog, bool on) {
    if (const HWND h = GetDlgItem(dialog, kPageApplyId); IsWindow(h))
        SendMessage(h, WMSG_ENABLE, on ? 1 : 0, 0);
}

void OnCommand(HWND dialog, holidayedit_state& s, intptr_t id, int code) {
    switch (id) {
        case kHolidayNameId:
            // Only typing enables Apply; the edit field's other notifications are ignored.
            if (code == EDIT_NOTE_TYPED) EnableApply(dialog, true);
            return;
        case kHolidayEnableId:
            EnableApply(dialog, true);
            return;
        case kPageApplyId:
        case DIALOG_ID_OK: {
            const int result = holidayedit_save(MainDisplayIndex, dialog, s);
            if (result != 0) {
                // After a failed save the dialog stays open with its contents and Apply as they
                // were, so the user can correct the field and try again.
                holidayedit_report(dialog, result);
                return;
            }
            EnableApply(dialog, false);
            // Apply and OK share the save. Only OK goes on to close, and only after the save
            // succeeded.
            if (id == DIALOG_ID_OK) SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            return;
        }
        case DIALOG_ID_CANCEL:
            SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            return;
        default:
            break;
    }
    // From here on only changed lists matter. A new mode swaps the visible fields, a new month
    // rebuilds its day list, and other ids outside the date fields are dropped without enabling
    // Apply.
    if (code != COMBO_NOTE_CHANGED) return;
    if (id == kHolidayModeId) {
        ShowFields(dialog, Value(dialog, kHolidayModeId));
    } else if (id == kHolidayStartMonthId || id == kHolidayEndMonthId) {
        const intptr_t days = id == kHolidayStartMonthId ? kHolidayStartDayId : kHolidayEndDayId;
        // The day goes back to 1 because the old one may not exist in the new month. April is 3 in
        // the list, so FillDays gets 4 and offers 30 days; a former 31 would have no item.
        FillDays(dialog, days, Value(dialog, id) + 1);
        Select(dialog, days, 1);
    } else if (id < kHolidayStartDateId || id > kHolidayEndDayId) {
        return;
    }
    EnableApply(dialog, true);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

LRESULT holidayedit_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // May be null, so the cases that use the state check it first.
    holidayedit_state* s = window_state<holidayedit_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG: {
            if (!s) break;
            holidayedit_changed = 0;
            s->index = holidayedit_row;
            // The controls must exist before the steps below, which look them up by id and skip
            // the ones they do not find.
            create_rows(dialog, kTable);
            if (const HWND h = GetDlgItem(dialog, DIALOG_ID_CANCEL); IsWindow(h)) SetFocusChild(h);
            // holidayedit_load sets the same limit, but it is not called for a row out of range.
            Send(dialog, kHolidayNameId, EDIT_LIMIT_TEXT, kNameChars);
            FillLists(dialog);
            holiday_entry list[SIM_HOLIDAY_COUNT];
            // The answer is not needed here. On false the rows are all zero, and mode 0 makes
            // holidayedit_load leave the lists at their first choices.
            read_holiday_list(CurrentDisplayIndex, list);
            // With a row out of range the controls keep their defaults, and a later save answers
            // kHolidayRowUnknown without touching the device.
            if (s->index >= 0 && s->index < SIM_HOLIDAY_COUNT)
                holidayedit_load(dialog, list[s->index]);
            return 0;
        }
        case WMSG_COMMAND:
            if (s) OnCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kHolidayeditSection, "win_holidayedit", holidayedit_proc};

} // namespace

// The caller sets holidayedit_row first and reads holidayedit_changed right after the return, so
// this call must not return before the dialog has closed.
void holidayedit_create(HWND page) {
    holidayedit_state state{};
    run_modal_dialog(kDialog, page, state);
}
