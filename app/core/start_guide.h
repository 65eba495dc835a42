// The start guide: the first dialog of a fresh start on the main display. Next
// runs the start-up wizard from inside it (the guide hides meanwhile and comes
// back when the operator returns), Exit ends the start-up road after a question.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

constexpr const char* kStartGuideSection = "startguide";
constexpr intptr_t kStartGuideCheckId = 16400;
constexpr intptr_t kStartGuideNextId = 4112;
constexpr intptr_t kStartGuideExitId = DIALOG_ID_CANCEL;
// The simulator's setting (section "simulator") that lets a start skip the
// guide: 0 skips it, anything else (or no setting) shows it.
constexpr const char* kStartGuideSetting = "start_guide";

extern "C" {
// Runs the guide over owner; CLOSE_ALL_CODE once the start-up road ended, 0
// when the guide was not shown.
int startguide_create(HWND owner);
LRESULT startguide_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
void startguide_paint_background(HWND window, HDC dc, const RECT* rc);
}

// Whether this start shows the guide: the override when one is set (0 or 1),
// else the simulator's setting.
bool start_guide_wanted();
// -1 follows the setting again; the string-check tour and suites that do not
// test the guide set 0 (an unattended start must not wait for the operator).
void set_start_guide_override(int show);
// The open guide, HWND_INVALID when none is open.
HWND startguide_window();
// Ends the start-up road: the main display back in the live view with the
// idle time-out allowed, then every window and dialog closes (code 10).
void end_start_guide_road();
