// The start and end time-range rows of search and playback pages: a label,
// a date combo box and a three-field time combo box each.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Control ids of the start row, then of the end row.
constexpr intptr_t kTimeRangeStartLabelId = 4640;
constexpr intptr_t kTimeRangeStartDateId = 4641;
constexpr intptr_t kTimeRangeStartTimeId = 4642;
constexpr intptr_t kTimeRangeEndLabelId = 4643;
constexpr intptr_t kTimeRangeEndDateId = 4644;
constexpr intptr_t kTimeRangeEndTimeId = 4645;

extern "C" {
// The three controls side by side at row y from the layout keys of section;
// y plus the label's height, or y when a key is missing.
int create_time_range_row(HWND parent, const char* section, const char* labelKey,
                          const char* dateKey, const char* timeKey, int y, DWORD labelExStyle,
                          DWORD dateExStyle, DWORD timeExStyle, int start);
// The same three controls stacked.
int create_time_range_column(HWND parent, const char* section, const char* labelKey,
                             const char* dateKey, const char* timeKey, int y, DWORD labelExStyle,
                             DWORD dateExStyle, DWORD timeExStyle, int start);
// Hours, minutes and seconds; the start field at 00:00:00, the end at 23:59:59.
void init_time_range_fields(HWND parent, intptr_t timeId);
// The start (start non-zero) or end date and time as a 64-bit time; its low 32 bits.
uint32_t get_time_range_value(HWND parent, int start, int64_t* time);
}
