/*
 * Drives the four-field combo box of one time segment through window messages and asks the device
 * layer which schedule types it supports. Each routine that takes a window and an id resolves the
 * control first; without one it does nothing, or reads kMissingTimeField in each field. The minute
 * ranges depend on the hours, so they have to be set again whenever an hour changes.
 */
#include "app/common/schedule_times.h"

#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr int kLastMinute = 59;

// Folds a null or dead handle into HWND_INVALID, so callers have one value to test.
HWND Control(HWND window, intptr_t id) {
    const HWND h = GetDlgItem(window, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

int Field(HWND control, int n) {
    return static_cast<int>(SendMessage(control, COMBO_GET_FIELD, static_cast<WPARAM>(n), 0));
}

void SetField(HWND control, int n, int value) {
    SendMessage(control, COMBO_SET_FIELD, static_cast<WPARAM>(n), static_cast<LPARAM>(value));
}

// Hour 24 gives the range 0 to 0, so 24:00 is the latest time; hour 23 gives 0 to 59.
void LimitMinute(HWND control, int rangeMessage, int hour) {
    SendMessage(control, rangeMessage, 0, hour == kDayEndHour ? 0 : kLastMinute);
}

} // namespace

extern "C" {

void limit_time_range_minutes(HWND window, intptr_t id) {
    const HWND control = Control(window, id);
    if (control == HWND_INVALID) return;
    LimitMinute(control, COMBO_SET_FIELD2_RANGE, Field(control, 1));
    LimitMinute(control, COMBO_SET_FIELD4_RANGE, Field(control, 3));
}

int is_schedule_type_supported(int type) {
    int supported = 0;
    // A failed query counts as unsupported, whatever it left in the flag.
    return sim_is_schedule_type_supported(&supported, type) == 0 && supported != 0 ? 1 : 0;
}

} // extern "C"

void init_segment_time_fields(HWND window, intptr_t id) {
    const HWND control = Control(window, id);
    if (control == HWND_INVALID) return;
    SendMessage(control, COMBO_SET_FIELD_COUNT, kSegmentTimeFields, 0);
    SendMessage(control, COMBO_SET_FIELD1_RANGE, 0, kDayEndHour);
    SendMessage(control, COMBO_SET_FIELD2_RANGE, 0, kLastMinute);
    SendMessage(control, COMBO_SET_FIELD3_RANGE, 0, kDayEndHour);
    SendMessage(control, COMBO_SET_FIELD4_RANGE, 0, kLastMinute);
}

void show_segment_times(HWND window, intptr_t id, const segment_times& t) {
    const HWND control = Control(window, id);
    if (control == HWND_INVALID) return;
    SetField(control, 1, t.start_hour);
    // The range comes before the minute: a control still limited to 0 from a segment ending at
    // 24:00 must be widened before it is given 8:30.
    LimitMinute(control, COMBO_SET_FIELD2_RANGE, t.start_hour);
    SetField(control, 2, t.start_minute);
    SetField(control, 3, t.end_hour);
    LimitMinute(control, COMBO_SET_FIELD4_RANGE, t.end_hour);
    SetField(control, 4, t.end_minute);
}

segment_times read_segment_times(HWND window, intptr_t id) {
    const HWND control = Control(window, id);
    if (control == HWND_INVALID)
        return {kMissingTimeField, kMissingTimeField, kMissingTimeField, kMissingTimeField};
    return {Field(control, 1), Field(control, 2), Field(control, 3), Field(control, 4)};
}
