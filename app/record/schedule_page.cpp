/*
 * Ties the schedule page together: it creates the page state, builds the sheet and gives each tab
 * a table of layout, control ids and load, save and copy functions. Both tab procedures hand their
 * table to one common handler. A save goes through WriteChanged, which lays the edited fields over
 * a fresh read, so the copy read earlier must be kept for comparison. The state hangs on the page
 * window from scheduleset_build_tabs until WMSG_DESTROY, and the accessors at the end find it from
 * a tab's handle, giving null, 0 or -1 when it is gone.
 */
#include "app/record/schedule_page.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/property_sheet.h"
#include "app/common/record_write.h"
#include "app/record/schedule_editors.h"
#include "app/record/schedule_state.h"
#include "ov/ctrl/propsheet.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

// Serves both tabs; desc is what tells them apart.
LRESULT schedule_tab_proc(const schedule_tab_desc& desc, HWND tab, int message, WPARAM wParam,
                          LPARAM lParam);

namespace {

constexpr DWORD kSheetStyle = WSTYLE_VISIBLE;

// The lookup hands out a const page, but this page has to set and clear page_state in it.
hosted_page* HostedOf(HWND window) {
    return const_cast<hosted_page*>(hosted_page_of(window));
}

// Null in two cases: the window hosts no page, or its page_state is not set, as after
// WMSG_DESTROY.
schedule_page_state* StateOfWindow(HWND window) {
    const hosted_page* hosted = hosted_page_of(window);
    return hosted ? static_cast<schedule_page_state*>(hosted->page_state) : nullptr;
}

int LoadRecord(int channel, void* record) {
    auto& r = *static_cast<schedule_record*>(record);
    // The week decides whether the load succeeds, and a failure returns before the holiday is
    // asked for.
    if (schedule_settings().read_week(channel, &r.week) != 0) return -1;
    // A holiday that cannot be read stays as read.
    schedule_settings().read_holiday(channel, &r.holiday);
    return 0;
}

// The fields a save compares and lays over whole: a switch, a day's header,
// a segment (a shorter stretch leaves nothing of the old one behind). The
// reserved bytes, which the page never changes, go byte by byte.
constexpr size_t kWeekSegments = size_t{kScheduleWeekDays} * kScheduleDaySegments;

// Built on the first call and shared afterwards. Each entry is an offset, a unit size and a count,
// and the two-dimensional segments array is listed as one run: with eight slots a day, slot 3 of
// day 2 is unit 2 * 8 + 3 = 19.
const field_list& WeekFields() {
    static const field_list f =
        field_list{}
            .add(offsetof(week_schedule, enable), sizeof(int32_t))
            .add(offsetof(week_schedule, days), sizeof(schedule_day_header), kScheduleWeekDays)
            .add(offsetof(week_schedule, segments), sizeof(schedule_segment), kWeekSegments);
    return f;
}

const field_list& HolidayFields() {
    static const field_list f =
        field_list{}
            .add(offsetof(holiday_schedule, header), sizeof(schedule_day_header))
            .add(offsetof(holiday_schedule, segments), sizeof(schedule_segment),
                 kScheduleDaySegments);
    return f;
}

// The capture schedule holds week and holiday in one struct, so one list covers both and a single
// write saves them. Its enable is one byte, where the week's takes four; the sizes here must
// follow the struct.
const field_list& CaptureFields() {
    static const field_list f =
        field_list{}
            .add(offsetof(capture_schedule, enable), sizeof(uint8_t))
            .add(offsetof(capture_schedule, days), sizeof(capture_day_header), kScheduleWeekDays)
            .add(offsetof(capture_schedule, segments), sizeof(schedule_segment), kWeekSegments)
            .add(offsetof(capture_schedule, holiday), sizeof(capture_day_header))
            .add(offsetof(capture_schedule, holiday_segments), sizeof(schedule_segment),
                 kScheduleDaySegments);
    return f;
}

// The changes of one of the recorder's records laid over its fresh read and
// written: 0 or -1; *unread set when the read failed.
template <typename T>
int WriteChanged(const T& edited, const T& as_read, const field_list& fields, int (*read)(int, T*),
                 int (*write)(int, T*), int channel, bool* unread) {
    bool failed = false;
    const int code = write_changes(
        sizeof(T), &edited, &as_read, fields.layout(),
        [&](void* out) { return read(channel, static_cast<T*>(out)); },
        [&](const void* merged) {
            // The merged bytes arrive const and untyped, while write takes a T* it may alter, so
            // it is given a T of its own.
            T copy;
            std::memcpy(&copy, merged, sizeof copy);
            return write(channel, &copy);
        },
        &failed);
    // Only ever set, never cleared: SaveRecord passes the same flag to two calls, and a failed
    // week read must still show after the holiday went well.
    if (failed) *unread = true;
    return code == 0 ? 0 : -1;
}

// The week and the holiday, each over its own fresh read; both are tried,
// either failure fails the save.
int SaveRecord(int channel, const void* record, const void* as_read, bool* unread) {
    const auto& r = *static_cast<const schedule_record*>(record);
    const auto& was = *static_cast<const schedule_record*>(as_read);
    const schedule_source& source = schedule_settings();
    const int week = WriteChanged(r.week, was.week, WeekFields(), source.read_week,
                                  source.write_week, channel, unread);
    // Run as a statement of its own before either result is tested; joined to the week's call by
    // && it would be skipped whenever the week failed.
    const int day = WriteChanged(r.holiday, was.holiday, HolidayFields(), source.read_holiday,
                                 source.write_holiday, channel, unread);
    return week == 0 && day == 0 ? 0 : -1;
}

// Field by field: the target keeps its reserved bytes.
void CopyRecord(void* target, const void* source) {
    auto& to = *static_cast<schedule_record*>(target);
    const auto& from = *static_cast<const schedule_record*>(source);
    // The week is not assigned as a whole, since that would carry its reserved bytes across as
    // well.
    to.week.enable = from.week.enable;
    for (int d = 0; d < kScheduleWeekDays; ++d) {
        to.week.days[d] = from.week.days[d];
        for (int k = 0; k < kScheduleDaySegments; ++k) {
            // Member by member for the same reason: whatever else a target segment holds stays as
            // it was.
            schedule_segment& t = to.week.segments[d][k];
            const schedule_segment& f = from.week.segments[d][k];
            t.start_hour = f.start_hour;
            t.start_minute = f.start_minute;
            t.end_hour = f.end_hour;
            t.end_minute = f.end_minute;
            t.type = f.type;
        }
    }
    to.holiday = from.holiday;
}

// One read brings week and holiday together, so unlike LoadRecord there is no half-read result to
// allow for.
int LoadCapture(int channel, void* record) {
    return schedule_settings().read_capture(
        channel, &static_cast<capture_schedule_record*>(record)->schedule);
}

int SaveCapture(int channel, const void* record, const void* as_read, bool* unread) {
    const schedule_source& source = schedule_settings();
    return WriteChanged(static_cast<const capture_schedule_record*>(record)->schedule,
                        static_cast<const capture_schedule_record*>(as_read)->schedule,
                        CaptureFields(), source.read_capture, source.write_capture, channel,
                        unread);
}

// The whole capture schedule, reserved bytes too.
void CopyCapture(void* target, const void* source) {
    static_cast<capture_schedule_record*>(target)->schedule =
        static_cast<const capture_schedule_record*>(source)->schedule;
}

// The values are positional and must follow the member order of schedule_tab_desc. LoadRecord,
// SaveRecord and CopyRecord cast their void pointers to schedule_record, so they belong with this
// layout and not with the capture one.
const schedule_tab_desc kRecordSpec{
    0,
    &kRecordScheduleLayout,
    "rec_apply",
    "rec_close",
    "rec_copy",
    "rec_camsel",
    "rec_enable",
    "rec_add",
    "rectype_note",
    kScheduleChannelId,
    kScheduleEnableId,
    kScheduleEditId,
    kScheduleLegendId,
    kScheduleNoteId,
    "getrecordhint",
    LoadRecord,
    SaveRecord,
    CopyRecord,
    [](HWND tab) { scheduleedit_create(tab); },
};

// The same members in the same order for the capture tab; its three functions expect a
// capture_schedule_record.
const schedule_tab_desc kCaptureSpec{
    1,
    &kCaptureScheduleLayout,
    "pic_apply",
    "pic_close",
    "pic_copy",
    "pic_camsel",
    "pic_enable",
    "pic_add",
    "snaptype_note",
    kSnapChannelId,
    kSnapEnableId,
    kSnapEditId,
    kSnapLegendId,
    kSnapNoteId,
    "getcapturehint",
    LoadCapture,
    SaveCapture,
    CopyCapture,
    [](HWND tab) { scheduleedit_for_snap_create(tab); },
};

// Without a loaded ability block the answer is no, which also keeps the null pointer from being
// read.
bool HasCaptureTab(HWND) {
    return g_dev_ability && (g_dev_ability->features1 & kFeatureCaptureSchedule);
}

// The order matches the index the accessors take: 0 for record, 1 for capture. The record row
// names no condition.
const sheet_tab kTabs[] = {
    {"tab_scheduleset_record", scheduleset_record_proc},
    {"tab_scheduleset_snapshot", scheduleset_snap_proc, HasCaptureTab},
};
constexpr property_sheet kSheet{kScheduleSection, "tab_scheduleset", kSheetStyle};

void scheduleset_build_tabs(HWND window) {
    hosted_page* hosted = HostedOf(window);
    if (!hosted) return;
    auto* s = new schedule_page_state();
    // Attached before the sheet is built, so that a tab handler running during the build can
    // already find the state.
    hosted->page_state = s;
    build_property_sheet(window, kSheet, kTabs);
}

void ResetDrag(schedule_page_state& s) {
    s.drag.dragging = false;
    s.drag.selected = -1;
}

// Returns false on each path, even for the messages it acts on.
bool OnMessage(HWND window, int message, WPARAM wParam, LPARAM, LRESULT*) {
    schedule_page_state* s = StateOfWindow(window);
    if (!s) return false;
    if (message == WMSG_COMMAND && LOWORD(wParam) == kPageSheetId &&
        HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED) {
        // The tabs share one drag state, so a type picked in one legend is dropped rather than
        // carried into the other tab.
        ResetDrag(*s);
    } else if (message == WMSG_DESTROY) {
        SetCursorEx(GetSystemCursor(0), FALSE);
        // Cleared before the state is retired: from here on a lookup through this window gives
        // null instead of a pointer that may be deleted. HostedOf cannot be null here, because s
        // was found through the same window.
        HostedOf(window)->page_state = nullptr;
        // A tab's handler may wait in an editor while the page closes.
        retire_page_state(s, [](void* state) { delete static_cast<schedule_page_state*>(state); });
    }
    return false;
}

// A tab whose desc is unset counts as absent, so callers get null for it just as for an index
// other than 0 or 1.
schedule_tab_state* TabOf(HWND tab, int which) {
    schedule_page_state* s = schedule_state_of(tab);
    if (!s || which < 0 || which > 1 || !s->tabs[which].desc) return nullptr;
    return &s->tabs[which];
}

} // namespace

const page_descriptor scheduleset_page{
    .section = kScheduleSection,
    .window_key = "win_scheduleset",
    .create = scheduleset_build_tabs,
    .on_message = OnMessage,
};

schedule_page_state* schedule_state_of(HWND tab) {
    // The handle may outlive its window, for instance in an editor still open while the page
    // closes, so it is tested before anything is looked up through it.
    if (!IsWindow(tab)) return nullptr;
    if (schedule_page_state* s = StateOfWindow(tab)) return s;
    // The first lookup serves the page window itself; a tab carries no page state of its own and
    // is resolved through the sheet's owner.
    return IsControl(tab) ? StateOfWindow(sheet_tab_owner(tab)) : nullptr;
}

// The pointer is untyped because the tabs differ: cast it to schedule_record for which 0 and to
// capture_schedule_record for 1.
void* schedule_record_in_use(HWND tab, int which) {
    schedule_tab_state* t = TabOf(tab, which);
    return t ? t->in_use() : nullptr;
}

void* schedule_channel_record(HWND tab, int which, int channel) {
    schedule_tab_state* t = TabOf(tab, which);
    // Channels count from 1, so the 0 that schedule_current_channel gives without a tab is refused
    // here.
    if (!t || channel < 1 || channel > kScheduleChannels) return nullptr;
    return t->record(channel);
}

int schedule_current_channel(HWND tab, int which) {
    schedule_tab_state* t = TabOf(tab, which);
    return t ? t->current : 0;
}

int schedule_selected_type(HWND tab) {
    schedule_page_state* s = schedule_state_of(tab);
    return s ? s->drag.selected : -1;
}

extern "C" {

LRESULT scheduleset_record_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return schedule_tab_proc(kRecordSpec, tab, message, wParam, lParam);
}

LRESULT scheduleset_snap_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return schedule_tab_proc(kCaptureSpec, tab, message, wParam, lParam);
}

} // extern "C"
