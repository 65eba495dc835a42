// What the dialog code gives the window manager: the dialog default
// procedure, EndDialog, the message-box state and the bell. Until dialogs and
// message boxes exist these are seams (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
// The dialog default procedure (slot 1 of __ov_def_proc).
LRESULT DialogDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
int EndDialog(HWND dialog, int result);
// Non-zero while a message box is open.
int GetMsgBoxState(void);
// Sounds the bell.
void MessageBeep(void);
}

// Fills the window manager's dialog services (ov/services.h) at start-up.
void WireDialogServices();
