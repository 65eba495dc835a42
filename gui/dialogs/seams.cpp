// Seams of the dialog code: a dialog is a main window that says it is one,
// no message box is ever open (one asked for answers OK at once), no dialog has a default push
// button and group navigation keeps the focus where it is.
#include "base/seam.h"
#include "gui/dialogs/dialogs.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

#define OV_SEAM_OWNER "gui/dialogs"

extern "C" {
// The main-window procedure, answering as a dialog.
OV_SEAM(LRESULT, DialogDefaultProc, (HWND window, int message, WPARAM wParam, LPARAM lParam),
        if (message == WMSG_IS_DIALOG) return 1;
        return MainWindowDefaultProc(window, message, wParam, lParam);)
// A hosted dialog is destroyed like any hosted window.
OV_SEAM(int, EndDialog, (HWND dialog, int),
        if (DestroyMainWindow(dialog)) MainWindowThreadCleanup(dialog);
        return 1;)
OV_SEAM(int, GetMsgBoxState, (void), return 0;)
OV_SEAM(int, MessageBox, (HWND, const char*, const char*, DWORD), return MSGBOX_RESULT_OK;)
OV_SEAM(void, MessageBeep, (void), )
OV_SEAM(HWND, GetDlgDefPushButton, (HWND), return 0;)
OV_SEAM(HWND, GetNextDlgGroupItem, (HWND, HWND control, BOOL), return control;)
}
