/*
 * Runs both schedule editors through one dialog procedure; two constant descriptors hold what
 * differs between them: ids, captions, type lists and record layout. The state of a run points at
 * the live record, so storing a day writes into it at once and cancelling has to copy a saved
 * schedule back. Opening takes that copy, builds the controls, fills the lists and then loads
 * Monday. From then on the controls hold the edits of the current day until a store moves them
 * into the record. For a day of segments the time check comes before the write, so a refused day
 * changes nothing.
 */
#include "app/record/schedule_editors.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/copy_week.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/schedule_times.h"
#include "app/common/time_segments.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/record/schedule_page.h"
#include "app/record/schedule_records.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER | WSTYLE_EXTRA_CAPTION;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kTimeStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_TIME;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kLabelStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
// The label stands to the left of its control, so in a row of its own the control takes the
// right-hand corners and the label the left-hand ones.
constexpr DWORD kRowEnds = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kLabelEnds = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
// The editors' rows give their label four tenths of the row.
constexpr int kLabelShare = 4;
constexpr int kTenths = 10;

constexpr const char* kDayKeys[kScheduleWeekDays] = {"mon", "tue", "wed", "thu",
                                                     "fri", "sat", "sun"};

// The type list's rows, and which editor lists each.
enum class listed : uint8_t { always, never, if_supported };
// The value is both the type kept in the record and the item value in the lists, so reordering the
// table changes what the user sees but not what a stored schedule means.
struct type_option {
    const char* key;
    uint8_t value;
    listed record;
    listed capture;
};
constexpr type_option kTypeOptions[] = {
    {"recordtype_time", kScheduleTime, listed::always, listed::if_supported},
    {"recordtype_motion", kScheduleMotion, listed::always, listed::always},
    {"recordtype_alarm", kScheduleAlarm, listed::always, listed::always},
    {"recordtype_motionalarm", kScheduleMotionOrAlarm, listed::always, listed::always},
    {"recordtype_motion_alarm", kScheduleMotionAndAlarm, listed::always, listed::always},
    {"recordtype_command", kScheduleCommand, listed::never, listed::if_supported},
    {"recordtype_event", kScheduleEvent, listed::always, listed::always},
};

struct editor_desc {
    int which; // the schedule tab: 0 record, 1 capture
    const char* section;
    const char* window_key;
    WNDPROC proc;
    const schedule_layout* layout;
    intptr_t offset; // added to every id of the record editor's
    const char* day_type_key;
    // Used as a printf format, so it must hold exactly one %d.
    const char* segment_type_key; // with the segment's number
    const char* copy_key;
    const char* apply_key;
    const char* ok_key;
};

// The two procedures both forward to EditorProc; what tells the editors apart there is the
// descriptor in the state.
const editor_desc kRecordEditor{
    .which = 0,
    .section = kScheduleEditSection,
    .window_key = "win_scheduleedit",
    .proc = scheduleedit_proc,
    .layout = &kRecordScheduleLayout,
    .offset = 0,
    .day_type_key = "rec_type",
    .segment_type_key = "rec_type%d",
    .copy_key = "rec_copy",
    .apply_key = "apply",
    .ok_key = "ok",
};
const editor_desc kSnapEditor{
    .which = 1,
    .section = kSnapEditSection,
    .window_key = "win_scheduleedit_for_snap",
    .proc = scheduleedit_for_snap_proc,
    .layout = &kCaptureScheduleLayout,
    .offset = kSnapEditOffset,
    .day_type_key = "snap_type",
    .segment_type_key = "snap_type%d",
    .copy_key = "snap_copy",
    .apply_key = "snap_apply",
    .ok_key = "snap_ok",
};

// Lives on Run's stack while the dialog is open. The record is borrowed from the tab and edited in
// place, not owned.
struct editor_state {
    const editor_desc* desc = nullptr;
    void* record = nullptr;      // the tab's record in use
    std::vector<uint8_t> backup; // its schedule at the opening or the last Apply
    int day = 0;
};

// Segment 3 (k = 2) has its time at 18963 + 4 = 18967 in the record editor and at 18999 in the
// capture editor. The record editor's ids end at 18978, so an offset of 32 keeps the two sets
// apart. The foot buttons have the same ids in both editors and must not pass through here.
intptr_t Id(const editor_state& s, intptr_t id) {
    return id + s.desc->offset;
}

// The schedule is a byte range inside the record. Backup and Restore copy just that range, so
// cancelling leaves the rest of the record alone.
uint8_t* Schedule(const editor_state& s) {
    return static_cast<uint8_t*>(s.record) + s.desc->layout->schedule_offset;
}

void Backup(editor_state& s) {
    s.backup.assign(Schedule(s), Schedule(s) + s.desc->layout->schedule_size);
}

// Relies on an earlier Backup for both the bytes and their number; OnInit makes the first one.
void Restore(const editor_state& s) {
    std::memcpy(Schedule(s), s.backup.data(), s.backup.size());
}

// The command type, for example, is not offered for recording, and for capture only if the device
// supports it.
bool Listed(const editor_desc& desc, const type_option& o) {
    const listed l = desc.which == 0 ? o.record : o.capture;
    return l == listed::always ||
           (l == listed::if_supported && is_schedule_type_supported(o.value));
}

// A label of four tenths of the row and its control over the rest.
HWND CreateRow(HWND dialog, const char* section, const char* key, const char* className,
               DWORD style, DWORD exStyle, DWORD labelExStyle, intptr_t id) {
    // Without a layout record neither the label nor the control is created, so later code has to
    // expect missing windows.
    const ControlResource* r = layout_record(section, key);
    if (!r) return HWND_INVALID;
    // The control gets what the rounded-down label leaves, so the two fill the row exactly: a
    // width of 256 gives 102 and 154.
    const int labelWidth = r->w * kLabelShare / kTenths;
    CreateWindowEx(STATIC_CLASS_NAME, r->caption, kLabelStyle, labelExStyle, id + kLabelIdOffset,
                   r->x, r->y, labelWidth, r->h, dialog, 0);
    return CreateWindowEx(className, "", style, exStyle, id, r->x + labelWidth, r->y,
                          r->w - labelWidth, r->h, dialog, 0);
}

// Builds the rows for day, all-day switch and day type, then a time and a type row per segment,
// then the foot buttons. Lists are created empty; OnInit fills them.
void CreateControls(HWND dialog, const editor_state& s) {
    const editor_desc& desc = *s.desc;
    const char* section = desc.section;
    CreateRow(dialog, section, "weekday", COMBOBOX_CLASS_NAME, kComboStyle, kRowEnds, kLabelEnds,
              Id(s, kEditDayId));
    CreateRow(dialog, section, "chkbox_allday", BUTTON_CLASS_NAME, kCheckStyle, kRowEnds,
              kLabelEnds, Id(s, kEditAllDayId));
    CreateRow(dialog, section, desc.day_type_key, COMBOBOX_CLASS_NAME, kComboStyle, kRowEnds,
              kLabelEnds, Id(s, kEditDayTypeId));
    // The ability data may be absent; the time fields then get no extra arrow style.
    const DWORD arrows = g_dev_ability && g_dev_ability->ui_variant ? COMBO_STYLE_ARROWS_SIDES : 0u;
    for (int k = 0; k < kScheduleDaySegments; ++k) {
        // Only the first and last segment rows get corners, so the eight rows join into one block.
        DWORD ex = 0, labelEx = 0;
        if (k == 0) ex = WEXSTYLE_CORNER_TOP_RIGHT, labelEx = WEXSTYLE_CORNER_TOP_LEFT;
        if (k == kScheduleDaySegments - 1)
            ex = WEXSTYLE_CORNER_BOTTOM_RIGHT, labelEx = WEXSTYLE_CORNER_BOTTOM_LEFT;
        char key[32];
        // Layout keys count from 1 while k counts from 0: k = 0 reads "segment1" and, in the
        // record editor, "rec_type1".
        std::snprintf(key, sizeof key, "segment%d", k + 1);
        CreateRow(dialog, section, key, COMBOBOX_CLASS_NAME, kTimeStyle | arrows, ex, labelEx,
                  Id(s, kEditTimeId + 2 * k));
        std::snprintf(key, sizeof key, desc.segment_type_key, k + 1);
        CreateRow(dialog, section, key, COMBOBOX_CLASS_NAME, kComboStyle, ex, labelEx,
                  Id(s, kEditTypeId + 2 * k));
    }
    // Apply starts disabled because there is nothing to store before the first change.
    const control_row buttons[] = {
        foot_button(desc.copy_key, kPageCopyId),
        foot_button(desc.apply_key, kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
        foot_button(desc.ok_key, DIALOG_ID_OK),
        foot_button("cancel", DIALOG_ID_CANCEL),
    };
    create_rows(dialog, row_table_of(section, buttons));
}

// Adds each listed type under its own value. Selection and reading go by that value, not by
// position, which matters because the two editors leave out different rows.
void FillTypes(HWND dialog, const editor_state& s, intptr_t id) {
    const HWND combo = GetDlgItem(dialog, id);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (const type_option& o : kTypeOptions) {
        if (!Listed(*s.desc, o)) continue;
        const char* caption = find_caption("typecfg", o.key);
        // A type without a caption is listed under its key, so it can still be chosen.
        SendMessage(combo, COMBO_ADD_STRING, o.value,
                    reinterpret_cast<LPARAM>(caption ? caption : o.key));
    }
}

// Selects the item of value; none when no item has it.
void SelectType(HWND dialog, intptr_t id, int value) {
    SendDlgItemMessage(dialog, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

// The value of the current item; kept when there is none.
uint8_t TypeOf(HWND dialog, intptr_t id, uint8_t kept) {
    const HWND combo = GetDlgItem(dialog, id);
    if (!IsWindow(combo)) return kept;
    const LRESULT v = SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0);
    // A negative result (no current item) or one too big for a byte must not be cut down into some
    // other type, so the caller's old value stands.
    return v >= 0 && v <= 0xFF ? static_cast<uint8_t>(v) : kept;
}

// Only enables or disables; the times and types stay in the controls and are there again when the
// all-day switch is turned off.
void EnableRows(HWND dialog, const editor_state& s, bool on) {
    for (int k = 0; k < kScheduleDaySegments; ++k) {
        enable_labelled_control(dialog, Id(s, kEditTimeId + 2 * k), on ? 1 : 0);
        enable_labelled_control(dialog, Id(s, kEditTypeId + 2 * k), on ? 1 : 0);
    }
}

void EnableApply(HWND dialog) {
    SendDlgItemMessage(dialog, kPageApplyId, WMSG_ENABLE, 1, 0);
}

// Shows a day of the record without changing s.day; the caller sets that, and it must match,
// because a later store writes to s.day.
void scheduleedit_load_day(HWND dialog, const editor_state& s, int dayIndex) {
    const schedule_day day = s.desc->layout->get_day(s.record, dayIndex);
    SendDlgItemMessage(dialog, Id(s, kEditAllDayId), BUTTON_SET_CHECK,
                       day.all_day ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
    const HWND dayType = GetDlgItem(dialog, Id(s, kEditDayTypeId));
    if (IsWindow(dayType)) {
        // The day's type is shown only for an all-day day. Otherwise the list stands on its first
        // item, chosen by position since no value applies.
        if (day.all_day)
            SelectType(dialog, Id(s, kEditDayTypeId), day.type);
        else
            SendMessage(dayType, COMBO_SET_CUR_SEL, 0, 0);
    }
    // The segments are loaded for an all-day day too, so that turning the switch off shows the
    // stored ones.
    for (int k = 0; k < kScheduleDaySegments; ++k) {
        const schedule_segment& g = day.segments[k];
        show_segment_times(dialog, Id(s, kEditTimeId + 2 * k),
                           {g.start_hour, g.start_minute, g.end_hour, g.end_minute});
        SelectType(dialog, Id(s, kEditTypeId + 2 * k), g.type);
    }
    EnableRows(dialog, s, !day.all_day);
}

// The eight time ranges into times (kMissingTimeField for a missing
// control), checked: 0, or the check's failure.
int scheduleedit_check_segments(HWND dialog, const editor_state& s, segment_times* times) {
    // The check wants starts and ends as separate arrays. The times array is filled whether or not
    // the check passes, so the caller must look at the result before using it.
    int starts[kScheduleDaySegments], ends[kScheduleDaySegments];
    for (int k = 0; k < kScheduleDaySegments; ++k) {
        times[k] = read_segment_times(dialog, Id(s, kEditTimeId + 2 * k));
        starts[k] = times[k].start();
        ends[k] = times[k].end();
    }
    return check_time_segments(kScheduleDaySegments, starts, ends);
}

// The controls into the current day: 0, or the segment check's failure
// (the record then unchanged).
int scheduleedit_store_day(HWND dialog, const editor_state& s) {
    // Starting from the stored day keeps what the chosen mode does not set: the segments of an
    // all-day day, or the day type of a day of segments.
    schedule_day day = s.desc->layout->get_day(s.record, s.day);
    const bool allDay =
        SendDlgItemMessage(dialog, Id(s, kEditAllDayId), BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
    // Segment times have no effect on an all-day day, so they are neither checked nor stored, and
    // this branch cannot fail.
    if (allDay) {
        day.all_day = true;
        day.type = TypeOf(dialog, Id(s, kEditDayTypeId), day.type);
        s.desc->layout->put_day(s.record, s.day, day);
        return 0;
    }
    segment_times times[kScheduleDaySegments];
    // Must come before the first change to the day, so that one bad range among the eight stores
    // none of them.
    if (const int result = scheduleedit_check_segments(dialog, s, times); result != 0)
        return result;
    day.all_day = false;
    for (int k = 0; k < kScheduleDaySegments; ++k) {
        schedule_segment& g = day.segments[k];
        g.start_hour = static_cast<uint8_t>(times[k].start_hour);
        g.start_minute = static_cast<uint8_t>(times[k].start_minute);
        g.end_hour = static_cast<uint8_t>(times[k].end_hour);
        g.end_minute = static_cast<uint8_t>(times[k].end_minute);
        g.type = TypeOf(dialog, Id(s, kEditTypeId + 2 * k), g.type);
    }
    s.desc->layout->put_day(s.record, s.day, day);
    return 0;
}

// Reversed and overlapping ranges have a message each; any other result is passed over silently.
void ShowTimeError(HWND dialog, int result) {
    if (result == kSegmentsReversed)
        show_msg_box(dialog, "handleset", "settimefailed", MSGBOX_ICON_INFO);
    else if (result == kSegmentsOverlap)
        show_msg_box(dialog, "handleset", "settimeerr", MSGBOX_ICON_INFO);
}

// The list already shows the new day here, while the controls still hold the old one. So the old
// day is stored under s.day first, and only then does s.day move on and the new day load.
void OnDayChange(HWND dialog, editor_state& s) {
    const LRESULT day = SendDlgItemMessage(dialog, Id(s, kEditDayId), COMBO_GET_CUR_INDEX, 0, 0);
    if (day < 0 || day >= kScheduleWeekDays) return;
    const int result = scheduleedit_store_day(dialog, s);
    if (result == 0) {
        s.day = static_cast<int>(day);
        scheduleedit_load_day(dialog, s, s.day);
        return;
    }
    // The old day was refused and its edits are still in the controls, so the list is set back to
    // it; otherwise the next store would write to a day other than the one shown.
    SendDlgItemMessage(dialog, Id(s, kEditDayId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(s.day),
                       0);
    ShowTimeError(dialog, result);
}

// Copies the day on screen to the days picked in the copy dialog, which leaves its choice in
// copyweek_result.
void CopyDays(HWND dialog, editor_state& s) {
    copyweek_create(dialog, s.day);
    // Both words zero means no day was picked; the record is then left as it is.
    if (copyweek_result[0] == 0 && copyweek_result[1] == 0) {
        EnableApply(dialog);
        return;
    }
    // The copy is taken from the record, so the edits on screen must be stored first. A refused
    // time range stops the whole copy.
    if (const int result = scheduleedit_store_day(dialog, s); result != 0) {
        ShowTimeError(dialog, result);
        return;
    }
    const schedule_layout& layout = *s.desc->layout;
    const schedule_day from = layout.get_day(s.record, s.day);
    // Runs over the holiday as well, which can be a target although the day list offers only
    // Monday to Sunday. The current day is skipped, so the controls need no reload.
    for (int d = 0; d < kScheduleDays; ++d) {
        if (!copyweek_chosen(d) || d == s.day) continue;
        if (from.all_day) {
            // The whole header, its reserved part included; the segments stay.
            layout.copy_header(s.record, s.day, d);
            continue;
        }
        // The target's own day type survives. If Monday's segments go to a Tuesday that was
        // all-day motion, Tuesday gets the eight segments and loses the switch, but keeps motion
        // as its day type.
        schedule_day to = layout.get_day(s.record, d);
        to.all_day = false;
        std::memcpy(to.segments, from.segments, sizeof to.segments);
        layout.put_day(s.record, d, to);
    }
    EnableApply(dialog);
}

// The backup comes first, while the record is still as it was at the opening. The lists must be
// filled before the day is loaded, since selecting a value needs its item.
void OnInit(HWND dialog, editor_state& s) {
    Backup(s);
    CreateControls(dialog, s);
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    SetFocusChild(IsWindow(cancel) ? cancel : HWND_INVALID);
    const HWND days = GetDlgItem(dialog, Id(s, kEditDayId));
    if (IsWindow(days)) {
        SendMessage(days, COMBO_RESET_ITEMS, 0, 0);
        // The day number is the item's value, so a day without a caption drops out of the list
        // without shifting the others.
        for (int d = 0; d < kScheduleWeekDays; ++d)
            if (const char* caption = find_caption("commons", kDayKeys[d]))
                SendMessage(days, COMBO_ADD_STRING, static_cast<WPARAM>(d),
                            reinterpret_cast<LPARAM>(caption));
    }
    FillTypes(dialog, s, Id(s, kEditDayTypeId));
    for (int k = 0; k < kScheduleDaySegments; ++k) {
        FillTypes(dialog, s, Id(s, kEditTypeId + 2 * k));
        init_segment_time_fields(dialog, Id(s, kEditTimeId + 2 * k));
    }
    s.day = 0;
    if (IsWindow(days)) SendMessage(days, COMBO_SET_CUR_INDEX, 0, 0);
    scheduleedit_load_day(dialog, s, 0);
}

// Apply and OK: the day stored, the record then the one Cancel returns to.
bool Store(HWND dialog, editor_state& s) {
    const int result = scheduleedit_store_day(dialog, s);
    if (result != 0) {
        ShowTimeError(dialog, result);
        return false;
    }
    // Taken only after a successful store; from here on Cancel goes back to this state.
    Backup(s);
    return true;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

LRESULT EditorProc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    editor_state* s = window_state<editor_state>(dialog);
    // Messages that arrive without a state or record get the common handling only.
    if (!s || !s->record) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(dialog, *s);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == Id(*s, kEditDayId)) {
                if (code == COMBO_NOTE_CHANGED) OnDayChange(dialog, *s);
            } else if (id == Id(*s, kEditAllDayId)) {
                // Reads the switch after it has flipped; the rows are usable just when it is off.
                // The record is not touched until a store.
                const bool on =
                    SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
                EnableRows(dialog, *s, !on);
                EnableApply(dialog);
            } else if (id >= Id(*s, kEditDayTypeId) &&
                       id < Id(*s, kEditTimeId + 2 * kScheduleDaySegments)) {
                if (code != COMBO_NOTE_CHANGED) break;
                // Time and type ids alternate from kEditTimeId, so an even distance means a time
                // field: 18967 - 18963 = 4 is a time, 18968 gives 5, a type. The day type lies
                // below the range and is excluded by the first test.
                const bool time = id >= Id(*s, kEditTimeId) && (id - Id(*s, kEditTimeId)) % 2 == 0;
                if (time) limit_time_range_minutes(dialog, id);
                EnableApply(dialog);
            } else if (id == kPageApplyId) {
                // After a refused store the button stays enabled, so the user can correct the
                // times and try again.
                if (Store(dialog, *s)) SendDlgItemMessage(dialog, kPageApplyId, WMSG_ENABLE, 0, 0);
            } else if (id == DIALOG_ID_OK) {
                // A refused store keeps the dialog open with the edits still in it. These branches
                // return at once, so the command is not passed on after the close.
                if (Store(dialog, *s)) SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            } else if (id == DIALOG_ID_CANCEL) {
                // Must run before the close, because the backup is held in the run's state. It
                // also undoes days stored by switching days or copying since the last backup.
                Restore(*s);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            } else if (id == kPageCopyId) {
                CopyDays(dialog, *s);
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

// The state is a local handed to the dialog, which works because run_modal_dialog returns only
// once the dialog has closed.
void Run(const editor_desc& desc, HWND tab) {
    editor_state state;
    state.desc = &desc;
    state.record = schedule_record_in_use(tab, desc.which);
    // Without a record in use there is nothing to edit and no dialog opens.
    if (!state.record) return;
    const modal_dialog dialog{desc.section, desc.window_key, desc.proc, kDialogStyle};
    run_modal_dialog(dialog, tab, state);
}

} // namespace

extern "C" {

void scheduleedit_create(HWND tab) {
    Run(kRecordEditor, tab);
}

void scheduleedit_for_snap_create(HWND tab) {
    Run(kSnapEditor, tab);
}

LRESULT scheduleedit_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    return EditorProc(dialog, message, wParam, lParam);
}

LRESULT scheduleedit_for_snap_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    return EditorProc(dialog, message, wParam, lParam);
}

} // extern "C"
