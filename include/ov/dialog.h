/* Dialog templates, modal and modeless dialogs, the dialog default procedure,
   child lookup and navigation, and the small text, number and check calls. */
#ifndef OV_DIALOG_H
#define OV_DIALOG_H

#include "ov/types.h"
#include "ov/window.h"

OV_BEGIN_DECLS

/* One control of a template; created in array order, which is also the order
   of the arrow and Tab navigation. */
typedef struct ControlTemplate {
    const char* class_name; /* a null name ends the array early in modal dialogs */
    DWORD dwStyle;          /* WSTYLE_CHILD is added on creation */
    int x, y, w, h;         /* in the dialog's client coordinates */
    intptr_t id;
    const char* caption;
    uintptr_t dwAddData;
    DWORD dwExStyle;
} ControlTemplate;

typedef struct DialogTemplate {
    DWORD dwStyle; /* WSTYLE_VISIBLE is removed: the window is shown once initialised */
    DWORD dwExStyle;
    int x, y, w, h; /* screen coordinates */
    const char* caption;
    HICON hIcon; /* a property page: index of its stock icon bitmap, 0 none */
    HMENU hMenu;
    int controlnr;
    const ControlTemplate* controls; /* not null when controlnr > 0 */
    uintptr_t dwAddData;
} DialogTemplate;

/* What a dialog's procedure gets with WMSG_CREATE: the main-window record and
   the template right behind it (null for modeless windows, whose controls are
   made by CreateMainWindowIndirectParam itself). */
typedef struct DialogCreateInfo {
    MainWindowCreateInfo info;
    const DialogTemplate* dlgTemplate;
} DialogCreateInfo;

/* The ids of a dialog's OK and Cancel controls. Esc (and the dialog's
   Cancel command) ends a dialog or leaves a page through DIALOG_ID_CANCEL
   when the window has a control of that id. */
#define DIALOG_ID_OK 4097
#define DIALOG_ID_CANCEL 2

/* Added to a modal dialog's style. */
#define WSTYLE_DIALOG 0x00800000u

/* Runs a modal dialog with a nested loop on the calling thread: the value
   given to EndDialog, 2 when the loop ended without it (quit), -1 when the
   template is bad or the window cannot be made. */
int DialogBoxIndirectParam(const DialogTemplate* dlgTemplate, HWND owner, WNDPROC proc,
                           LPARAM param);
/* A modeless main window with the template's controls; HWND_INVALID on failure.
   A null procedure gives the main-window default procedure. */
HWND CreateMainWindowIndirectParam(const DialogTemplate* dlgTemplate, HWND owner, WNDPROC proc,
                                   LPARAM param);
/* Destroys such a window and frees its record; 1. */
BOOL DestroyMainWindowIndirect(HWND window);
/* Ends a dialog run by DialogBoxIndirectParam with result: 1, or 0 for the
   desktop, an invalid handle or a window no modal loop runs. */
int EndDialog(HWND dialog, int result);
/* The dialog default procedure (slot 1 of __ov_def_proc). */
LRESULT DialogDefaultProc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);

/* SendMessage to the child with that id; -1 when there is none. */
LRESULT SendDlgItemMessage(HWND window, intptr_t id, int message, WPARAM wParam, LPARAM lParam);
/* The default push button of a dialog or page, 0 when it has none. */
HWND GetDlgDefPushButton(HWND dialog);
/* The next (previous non-zero) enabled, visible, non-static control, wrapping
   around; 0 when there is none. */
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
/* The next (previous) tab stop, wrapping around; control itself when none. */
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

/* Text, numbers and checks of the child with that id. */
int GetDlgItemText(HWND window, intptr_t id, char* buffer, int size);
/* A new text the caller frees, or null; *length gets its length (-1: no child). */
char* GetDlgItemText2(HWND window, intptr_t id, int* length);
BOOL SetDlgItemText(HWND window, intptr_t id, const char* text);
/* Base 0 (decimal, 0x hexadecimal, leading 0 octal); unsigned when isUnsigned. */
long GetDlgItemInt(HWND window, intptr_t id, BOOL* ok, BOOL isUnsigned);
BOOL SetDlgItemInt(HWND window, intptr_t id, long value, BOOL isSigned);
void CheckDlgButton(HWND window, intptr_t id, int state);
void CheckRadioButton(HWND window, intptr_t first, intptr_t last, intptr_t id);
int IsDlgButtonChecked(HWND window, intptr_t id);

/* The message-box-open flag. */
int GetMsgBoxState(void);
int SetMsgBoxState(int value);

/* Sounds the bell. */
void MessageBeep(void);

OV_END_DECLS

#endif
