// The tip that a newer firmware version is available: an information icon,
// the text naming the version, OK (upgrade now) and Cancel. Upgrading is not
// possible here, so OK ends in a warning; both buttons close with 1.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr const char* kNewVerTipSection = "newvertip";

constexpr intptr_t kNewVerIconId = 12800;
constexpr intptr_t kNewVerTextId = 12801;
constexpr intptr_t kNewVerOkId = 12802;
constexpr intptr_t kNewVerCancelId = 12803;

extern "C" {
// Runs the tip over owner, centred on the current display: the close code
// (1 for either button, 10 after a close-all).
int newvertip_create(HWND owner);
LRESULT newvertip_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

// The open tip (HWND_INVALID: none).
HWND newvertip_window();
