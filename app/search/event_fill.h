// The event search's combo fills, which the playback side bar's searches
// and result pages use too: each empties the window's combo of child id and
// adds its rows (item value = the event type, rule type or seconds).
#pragma once

#include <cstdint>

#include "ov/types.h"

extern "C" {
void search_event_fill_event_types(HWND window, intptr_t id);
void search_event_fill_rule_types(HWND window, intptr_t id);
void search_event_fill_ahead(HWND window, intptr_t id);
void search_event_fill_delay(HWND window, intptr_t id);
}
