/* Plugging into the window system: control notification callbacks, the key
   and mouse hooks of the desktop, and the registry of the soft-keyboard
   window with its status values and target information. */
#ifndef OV_IME_H
#define OV_IME_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Replaces the WMSG_COMMAND notification of a control to its parent; its
   answer is what NotifyParentEx answers the control. */
typedef int (*NOTIFPROC)(HWND control, intptr_t id, int code, uintptr_t addData);
/* Sees every routed input message before it is delivered; the stored hook
   window comes first. A key hook's non-zero answer drops the key; a mouse
   hook's answer of exactly 1 drops the mouse message. */
typedef int (*MSGHOOK)(HWND hookWindow, HWND target, int message, WPARAM wParam, LPARAM lParam);

/* Messages of the soft keyboard window besides those of ov/window.h: the
   query (answered 1) and the delivery of the current keyboard's string. */
#define WMSG_IME_QUERY 0x15A
#define WMSG_IME_SEND_STRING 8000

/* Results of the registry calls. */
#define IME_ERR_REGISTERED (-15)
#define IME_ERR_NOT_REGISTERED (-16)
#define IME_ERR_NO_WINDOW (-17)

/* What the desktop keeps about the soft keyboard's target control. */
typedef struct ImeTargetInfo {
    int32_t request; /* the control's answer to WMSG_QUERY_SOFT_KEYBOARD */
    int32_t x;
    int32_t y;
    RECT target; /* screen coordinates */
} ImeTargetInfo;

/* The old callback; 0 for 0, -1, non-windows and the desktop. */
NOTIFPROC SetNotificationCallback(HWND window, NOTIFPROC callback);
NOTIFPROC GetNotificationCallback(HWND window);

/* Return the previous hook function. */
MSGHOOK RegisterKeyMsgHook(HWND hookWindow, MSGHOOK hook);
MSGHOOK RegisterMouseMsgHook(HWND hookWindow, MSGHOOK hook);

int RegisterIMEWindow(HWND window);
int UnregisterIMEWindow(HWND window);
int SetIMEStatus(int code, int value);
int GetIMEStatus(int code);
int SetIMETargetInfo(const ImeTargetInfo* info);
int GetIMETargetInfo(ImeTargetInfo* info);
int SetIMEPos(const POINT* point);
int GetIMEPos(POINT* point);

/* The input methods' service windows, HWND_INVALID while none exists. */
HWND GetBubbleTipWindow(void);
HWND GetClipBoxWindow(void);
/* The soft keyboard's window, 0 while none exists. */
HWND GetSoftKeyboardWindow(void);
/* What the edit that receives the input is part of (EDIT_HOST_* of
   ov/ctrl/edit.h), for the input methods below the controls; 0 for none. */
int GetImeTargetHostKind(HWND control);
/* The ClipBox window's size in pixels. */
void GetClipBoxSize(int* width, int* height);

/* Starting the service windows of the input methods: 0 once the window
 * exists, -1 on failure. */
int StartSoftKeyWindow(void);
int StartBubbleTipWindow(void);
int StartClipBoxWindow(void);

OV_END_DECLS

#endif
