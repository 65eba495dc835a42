// The record menu's schedule page: a sheet with the record schedule tab and,
// on a recorder that takes pictures, the capture schedule tab. Each tab shows
// one channel's week as a grid of 24 hour columns over seven day rows, with a
// legend of the schedule types: the user picks a type and drags over the
// grid to paint or erase whole hours, opens the editor for exact times,
// copies the channel to other channels and saves with Apply. Every channel's
// schedule is read when the tab opens and kept, edits included, until the
// page closes.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "ov/types.h"

constexpr const char* kScheduleSection = "scheduleset";

// Controls of the record tab, then of the capture tab.
constexpr intptr_t kScheduleChannelId = 18960;
constexpr intptr_t kScheduleEnableId = 18961;
constexpr intptr_t kScheduleEditId = 18962;
constexpr intptr_t kScheduleLegendId = 18963; // legend row i: + i
constexpr intptr_t kScheduleNoteId = 18975;
constexpr intptr_t kScheduleDayLabelId = 18976; // day i: + i
constexpr intptr_t kSnapChannelId = 19008;
constexpr intptr_t kSnapEnableId = 19009;
constexpr intptr_t kSnapEditId = 19010;
constexpr intptr_t kSnapLegendId = 19011;
constexpr intptr_t kSnapNoteId = 19023;

// The recorder takes pictures: the page has the capture tab.
constexpr uint32_t kFeatureCaptureSchedule = 0x80;

extern const page_descriptor scheduleset_page;

extern "C" {
LRESULT scheduleset_record_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT scheduleset_snap_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
}

// What a tab holds, for the editors and the tests: the record in use of
// the record tab (index 0) or the capture tab (1) of the page a tab belongs
// to; null without one.
void* schedule_record_in_use(HWND tab, int which);
// The record of channel on that tab, null out of range or without a page.
void* schedule_channel_record(HWND tab, int which, int channel);
// The tab's current channel.
int schedule_current_channel(HWND tab, int which);
// The type the legend has selected (-1: none), shared by the tabs.
int schedule_selected_type(HWND tab);
