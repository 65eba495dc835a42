// The encoding-ID dialog: one 20-digit encoding ID of a platform record, a
// video input channel's or an alarm input's, edited in memory. The network
// sheet's platform tab and the start-up wizard's platform page open it on
// their own records; writing the record to the recorder is theirs.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/platform.h"

constexpr const char* kSipEncIdSection = "sipencid_set";
constexpr intptr_t kSipEncIdFieldId = 19280;
constexpr intptr_t kSipEncIdLabelId = 19536;

// Edits row (0-based) of kind's table of record (kind 1 the video inputs, 0
// the alarm inputs) modally over owner. Only OK with a valid ID (or an empty
// one, which clears it) changes the record.
void sipencid_set_create(HWND owner, platform_config* record, int kind, int row);
// The open dialog, HWND_INVALID when none is open.
HWND sipencid_set_window();
LRESULT sipencid_set_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
