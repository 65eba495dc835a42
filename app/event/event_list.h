// The exception list dialog: one check-box row per event type the recorder
// has, checked when the type raises the event hint. Opened from the
// exception settings page it works on that page's cache; opened from the
// alarm window's Set it works on the recorder's event-hint record. OK
// changes only the entries of the rows the user ticked or cleared: on the
// recorder's record read afresh, and never over a record it cannot read.
#pragma once

#include <cstdint>

#include "app/core/alarm_window.h"
#include "app/event/exception_records.h"
#include "ov/types.h"

constexpr const char* kEventListSection = "eventset";
constexpr intptr_t kEventListId = 20752;

// The types of the list are the alarm window's event types (caption key in
// "alarmexception", event type as the value), without its empty last row.
constexpr int kEventHintTypeRows = kAlarmEventRows - 1;
inline const option_entry* const event_hint_types = alarm_event_types;

// Whether the recorder lists the row (capability record and IP channels).
bool event_hint_type_listed(int row);
// The caption key a row shows on this recorder.
const char* event_hint_type_caption_key(int row);

extern "C" {
// Per display 0..3: 1 works on the exception page's cache, 0 on the
// recorder's record. The opener sets its display's entry first.
extern int32_t eventset_use_page_cache[4];
// The exception settings page's cache of the event-hint table.
extern uint8_t eventset_page_cache[kEventHintTypes];

// Empties list and adds a checked or unchecked row per listed type, from
// the page's cache or the recorder's record as the display's flag says
// (rows added frozen, repainted once).
void eventset_fill_list(int display, HWND list);

// Runs the dialog over host; always 0.
int eventset_create(HWND host);
LRESULT eventset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
