// The shutdown hint: the last window before the recorder powers off or
// restarts. It has no buttons and swallows every key; only WMSG_CLOSE (the
// close-all of the window manager, or the host window closing) ends it.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr const char* kShutdownHintSection = "shutdownhint";
constexpr intptr_t kShutdownHintTextId = 0x5310;
constexpr int kShutdownHintTimer = 0x2007;
// Five seconds of 100-ms ticks before a shut-down says the power may go off.
constexpr unsigned kShutdownHintPowerOffTicks = 50;

// What the hint announces.
enum shutdown_kind : int {
    kShutdownPowerOff = 0,
    kShutdownReboot = 1,
    kShutdownUpgradeReboot = 2,
};

extern "C" {
// Shows the hint for kind over parent, modally; 0 once it was closed.
int shutdownhint_create(HWND parent, int kind);
LRESULT shutdownhint_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
// The menu colour with the dark tip band at the foot; the shutdown dialog
// paints with it too. dc may be 0, rc a screen rectangle (null: all).
void shutdownhint_paint_background(HWND window, HDC dc, const RECT* rc);
}

// The open hint, HWND_INVALID when none is open.
HWND shutdownhint_window();
