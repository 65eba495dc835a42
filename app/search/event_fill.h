// The event search's combo fills, which the playback side bar's searches
// and result pages use too: each empties the window's combo of child id and
// adds its rows (item value = the event type, rule type or seconds) whose
// key has a caption in section "typecfg".
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"

constexpr int kEventTypeRows = 5;
constexpr int kRuleTypeRows = 18;
constexpr int kAheadTimeRows = 7;
constexpr int kDelayTimeRows = 8;
extern const option_entry event_type_table[kEventTypeRows];
extern const option_entry search_rule_types[kRuleTypeRows];
extern const option_entry delay_time_table[kDelayTimeRows];
// The pre-event times: the post-event rows without "to the event's end".
inline const option_entry* const ahead_time_table = delay_time_table;
static_assert(kAheadTimeRows == kDelayTimeRows - 1);

extern "C" {
// Only the event types the recorder supports.
void search_event_fill_event_types(HWND window, intptr_t id);
// All, line crossing and intrusion always; the other rules only with IP
// channels, plate recognition only with its feature bit as well.
void search_event_fill_rule_types(HWND window, intptr_t id);
// The pre-event times.
void search_event_fill_ahead(HWND window, intptr_t id);
// The post-event times, then "to the event's end" (65535).
void search_event_fill_delay(HWND window, intptr_t id);
}
