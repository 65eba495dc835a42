#include "app/record/schedule_page.h"

#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/property_sheet.h"
#include "app/record/schedule_editors.h"
#include "app/record/schedule_state.h"
#include "ov/ctrl/propsheet.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

LRESULT schedule_tab_proc(const schedule_tab_desc& desc, HWND tab, int message, WPARAM wParam,
                          LPARAM lParam);

namespace {

constexpr DWORD kSheetStyle = WSTYLE_VISIBLE;

hosted_page* HostedOf(HWND window) {
    return const_cast<hosted_page*>(hosted_page_of(window));
}

schedule_page_state* StateOfWindow(HWND window) {
    const hosted_page* hosted = hosted_page_of(window);
    return hosted ? static_cast<schedule_page_state*>(hosted->page_state) : nullptr;
}

int LoadRecord(int channel, void* record) {
    auto& r = *static_cast<schedule_record*>(record);
    if (schedule_settings().read_week(channel, &r.week) != 0) return -1;
    // A holiday that cannot be read stays as read.
    schedule_settings().read_holiday(channel, &r.holiday);
    return 0;
}

// The week write's answer counts as the holiday's does.
int SaveRecord(int channel, const void* record) {
    auto r = *static_cast<const schedule_record*>(record);
    const int week = schedule_settings().write_week(channel, &r.week);
    const int holiday = schedule_settings().write_holiday(channel, &r.holiday);
    return week == 0 && holiday == 0 ? 0 : -1;
}

// Field by field: the target keeps its reserved bytes.
void CopyRecord(void* target, const void* source) {
    auto& to = *static_cast<schedule_record*>(target);
    const auto& from = *static_cast<const schedule_record*>(source);
    to.week.enable = from.week.enable;
    for (int d = 0; d < kScheduleWeekDays; ++d) {
        to.week.days[d] = from.week.days[d];
        for (int k = 0; k < kScheduleDaySegments; ++k) {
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

int LoadCapture(int channel, void* record) {
    return schedule_settings().read_capture(
        channel, &static_cast<capture_schedule_record*>(record)->schedule);
}

int SaveCapture(int channel, const void* record) {
    auto c = static_cast<const capture_schedule_record*>(record)->schedule;
    return schedule_settings().write_capture(channel, &c) == 0 ? 0 : -1;
}

// The whole capture schedule, reserved bytes too.
void CopyCapture(void* target, const void* source) {
    static_cast<capture_schedule_record*>(target)->schedule =
        static_cast<const capture_schedule_record*>(source)->schedule;
}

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

bool HasCaptureTab(HWND) {
    return g_dev_ability && (g_dev_ability->features1 & kFeatureCaptureSchedule);
}

const sheet_tab kTabs[] = {
    {"tab_scheduleset_record", scheduleset_record_proc},
    {"tab_scheduleset_snapshot", scheduleset_snap_proc, HasCaptureTab},
};
constexpr property_sheet kSheet{kScheduleSection, "tab_scheduleset", kSheetStyle};

void scheduleset_build_tabs(HWND window) {
    hosted_page* hosted = HostedOf(window);
    if (!hosted) return;
    auto* s = new schedule_page_state();
    hosted->page_state = s;
    build_property_sheet(window, kSheet, kTabs);
}

void ResetDrag(schedule_page_state& s) {
    s.drag.dragging = false;
    s.drag.selected = -1;
}

bool OnMessage(HWND window, int message, WPARAM wParam, LPARAM, LRESULT*) {
    schedule_page_state* s = StateOfWindow(window);
    if (!s) return false;
    if (message == WMSG_COMMAND && LOWORD(wParam) == kPageSheetId &&
        HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED) {
        ResetDrag(*s);
    } else if (message == WMSG_DESTROY) {
        SetCursorEx(GetSystemCursor(0), FALSE);
        HostedOf(window)->page_state = nullptr;
        // A tab's handler may wait in an editor while the page closes.
        retire_page_state(s, [](void* state) { delete static_cast<schedule_page_state*>(state); });
    }
    return false;
}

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
    if (!IsWindow(tab)) return nullptr;
    if (schedule_page_state* s = StateOfWindow(tab)) return s;
    return IsControl(tab) ? StateOfWindow(sheet_tab_owner(tab)) : nullptr;
}

void* schedule_record_in_use(HWND tab, int which) {
    schedule_tab_state* t = TabOf(tab, which);
    return t ? t->in_use() : nullptr;
}

void* schedule_channel_record(HWND tab, int which, int channel) {
    schedule_tab_state* t = TabOf(tab, which);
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
