// What the dialog code gives the window manager (ov/services.h) and what its
// files share among themselves.
#pragma once

#include "ov/dialog.h"
#include "ov/msgbox.h"
#include "ov/types.h"

extern "C" {
// Sounds the bell (also exported as Ping).
void MessageBeep(void);
int Ping(void);
}

// Fills the window manager's dialog services (ov/services.h) at start-up.
void WireDialogServices();

// Boxes asked for while the thread holds a paint DC: queued (true) instead of
// shown, and shown in order by ShowDeferredBoxes once the last EndPaint ran.
bool DeferBoxWhilePainting(HWND owner, const char* text, const char* title, DWORD style);
void ShowDeferredBoxes();
// Boxes the calling thread still owes.
int DeferredBoxCount();

// Creates the template's controls in order on dialog; with stopAtNullClass a
// null class name ends the array, otherwise it fails. False at the first
// control that cannot be made.
bool CreateTemplateControls(HWND dialog, const DialogTemplate* t, bool stopAtNullClass);
// The template behind a WMSG_CREATE record when DialogBoxIndirectParam is
// making that dialog, else null.
const DialogTemplate* TemplateOfCreate(LPARAM lParam);
// The dialog code of a control; every bit set when it is not a window.
DWORD DialogCodeOf(HWND control);
