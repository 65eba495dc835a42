// The shutdown dialog of the main menu's last item: lock the screen (log
// out), shut down or reboot, each after a question, and Cancel.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

constexpr const char* kShutdownSection = "shutdown";
constexpr intptr_t kShutdownLockId = 0x5300;
constexpr intptr_t kShutdownPowerOffId = 0x5301;
constexpr intptr_t kShutdownRebootId = 0x5302;
constexpr intptr_t kShutdownCancelId = DIALOG_ID_CANCEL;

extern "C" {
// Runs the dialog over owner, centred on the main display; 0 once closed.
int shutdown_open(HWND owner);
LRESULT shutdown_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

// The open dialog, HWND_INVALID when none is open.
HWND shutdown_dialog_window();
// The shared yes-no rule of every shutdown question: only Yes confirms; a
// box that could not be shown (-1) is a No. Raises the message-box flag while
// asking and clears it again unless the answer was Yes.
bool confirm_shutdown_question(HWND owner, const char* section, const char* key);
