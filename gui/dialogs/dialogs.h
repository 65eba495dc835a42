// What the dialog code gives the window manager and the controls: the dialog
// default procedure, EndDialog, the message-box state, the bell, and the
// default push button and group navigation the buttons ask about. Until
// dialogs and message boxes exist these are seams (seams.cpp).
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
// The controls reach these through ov/dialog.h, which declares them alike.
// The default push button of a dialog or page, 0 when it has none.
HWND GetDlgDefPushButton(HWND dialog);
// The next (previous when previous is non-zero) control of control's group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
}

// Fills the window manager's dialog services (ov/services.h) at start-up.
void WireDialogServices();
