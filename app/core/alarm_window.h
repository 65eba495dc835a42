// The alarm and exception status window: the recorder's current alarm or
// exception as one row of a two-column list (the event and its detail), with
// Exit and, on the main display, Set, which leads to the exception settings.
// The live view opens it for an event type (a message) or for any (-1: the
// event hint area or its key).
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"
#include "sim/device.h"

constexpr const char* kAlarmSection = "alarmexception";

constexpr intptr_t kAlarmListId = 20736;
constexpr intptr_t kAlarmSetId = 20737;
constexpr intptr_t kAlarmExitId = 2;
// Any event type.
constexpr int kAlarmAnyKind = -1;

// The event types and their captions: 36 rows and an empty one.
constexpr int kAlarmEventRows = 37;
extern const option_entry alarm_event_types[kAlarmEventRows];

// The two texts of the row for record on the current display, each cut to
// 255 characters; false when the window shows no row for it (kind is not -1
// and differs from the record's type, or no event is current).
struct alarm_row_texts {
    char event[256];
    char detail[256];
};
bool alarm_row_for(const alarm_event_record& record, int kind, alarm_row_texts* out);

extern "C" {
// Runs the window over owner for the event type in kind (-1: any); 0.
int alarmexception_create(HWND owner, WPARAM kind);
LRESULT alarmexception_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
}

// The open window (HWND_INVALID: none).
HWND alarmexception_window();
