// The output-mode window: the picture mode of the video outputs (standard,
// bright, soft, glaring), opened from the live view's right-click menu. While
// it is open the display is in PREVIEW_MODE_OUTPUT_MODE; it can be dragged by
// its caption over the live view.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"
#include "sim/device.h"

constexpr const char* kOutModeSection = "outmodeset";

// The four mode choices (standard first), OK and Cancel.
constexpr intptr_t kOutModeFirstId = 12576;
constexpr int kOutModeCount = 4;
constexpr intptr_t kOutModeOkId = DIALOG_ID_OK;
constexpr intptr_t kOutModeCancelId = DIALOG_ID_CANCEL;

extern "C" {
// Runs the window over owner, centred on the current display; always 0.
int outmodeset_create(HWND owner);
LRESULT outmodeset_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
}

// The open window (HWND_INVALID: none) and the output record it last read
// or wrote.
HWND outmodeset_window();
const output_config& outmodeset_record();
