// The event search page of the export frame: an event type, a time range,
// the seconds before and after each event that playback shows, and the
// group of the type: the alarm-input list, the motion channels, or the
// smart rule with its own channels.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kEventSearchTypeId = 18208;
constexpr intptr_t kEventSearchAheadId = 18215;
constexpr intptr_t kEventSearchDelayId = 18216;
constexpr intptr_t kEventSearchRunId = 18217;
constexpr intptr_t kEventSearchCloseId = 18218;
constexpr intptr_t kEventSearchRuleId = 18219;
constexpr intptr_t kEventSearchAlarmListId = 18223;
// The smart group's check list (the second id base).
constexpr intptr_t kEventSmartBase = 4096;

// The seconds before and after an event that event playback shows (-1
// without the combo box); the page's last search sets them.
int& event_ahead_seconds();
int& event_delay_seconds();

// The page's state: the current type, the type whose group shows (ATM and
// POS have none, so the group shown before stays), the current rule, the
// smart list's row offset and whether its IP row is moved up.
struct event_search_state {
    int type = 0;
    int shown = 0;
    int rule = 0;
    int row_offset = 0;
    bool ip_row_up = false;
};
const event_search_state& event_search_page_state();

extern "C" {
void search_event_init_controls(int display, HWND tab);
void search_event_on_type_changed(HWND tab, WPARAM command);
void search_event_on_rule_changed(HWND tab, WPARAM command);
void search_event_switch_group(HWND tab, int type);
void search_event_show_analog_rows(HWND tab, int show);
void search_event_build_condition(HWND tab, HWND list);
void search_event_run(int display, HWND tab);
// Keys 154 and 155 on the alarm-input list: 0 when taken, else -1.
int search_event_on_list_key(HWND tab, int key);
}
