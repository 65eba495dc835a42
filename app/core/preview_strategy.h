// The preview-strategy pop-up of the quick menu: real time, balanced or
// fluency for the focus pane's IP channel, as a group of choices with OK and
// Cancel. While it is open the display is in PREVIEW_MODE_STRATEGY. The
// recorder offers no way to read or store a channel's strategy, so nothing
// is checked at opening and OK stores nothing.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

constexpr const char* kStrategySection = "previewstrategy";

// The three choices (real time first), OK and Cancel.
constexpr intptr_t kStrategyFirstId = 20672;
constexpr int kStrategyCount = 3;
constexpr intptr_t kStrategyOkId = DIALOG_ID_OK;
constexpr intptr_t kStrategyCancelId = DIALOG_ID_CANCEL;

// A channel's strategy: the value of each choice, and none.
constexpr int kStrategyRealtime = 1;
constexpr int kStrategyBalanced = 3;
constexpr int kStrategyFluency = 5;
constexpr int kStrategyNone = -1;

extern "C" {
// Runs the pop-up over the live view, centred on the current display; the
// dialog's result (0).
int previewstrategy_open(HWND live);
LRESULT previewstrategy_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
}

// The open pop-up (HWND_INVALID: none).
HWND previewstrategy_window();
