/* What every control shares: dialog codes, the messages the control classes
   answer, the tip record, notifications to the owner, the control font and
   the default procedures of pages and containers. */
#ifndef OV_CONTROL_H
#define OV_CONTROL_H

#include "ov/types.h"
#include "ov/window.h"

OV_BEGIN_DECLS

struct LogFont;

/* Control styles the dialog manager reads: Tab stops and group leaders. */
#define WSTYLE_TABSTOP 0x00010000u
#define WSTYLE_GROUP 0x00020000u

/* Answers to WMSG_GET_DLG_CODE: which keys a page leaves to the control. */
#define DLG_CODE_WANT_ARROWS 0x0004u
#define DLG_CODE_WANT_CHARS 0x0008u
#define DLG_CODE_DEF_PUSH 0x0100u
#define DLG_CODE_PUSH 0x0200u
#define DLG_CODE_RADIO 0x0400u
#define DLG_CODE_3STATE 0x0800u
#define DLG_CODE_STATIC 0x1000u
#define DLG_CODE_CHECK 0x2000u
#define DLG_CODE_WANT_ALL_KEYS 0x4000u

/* Window messages of the control classes beyond those of ov/window.h. */
/* wParam the requested rectangle, lParam the answer. */
#define WMSG_ADJUST_SIZE WMSG_SIZE_CHANGING
#define WMSG_SET_BK_COLOR 0x136 /* lParam the new background pixel */
/* A control reached by the arrow keys; wParam 1. */
#define WMSG_FOCUS_CHANGED 0x196
#define WMSG_BUBBLE_QUERY WMSG_QUERY_TIP /* > 0 when the caption wants a tip */
#define WMSG_BUBBLE_FILL WMSG_FILL_TIP   /* wParam a BubbleTipInfo */

/* Extended styles read by the controls. */
#define WEXSTYLE_TIP_CAPTION 0x00001000u  /* cut captions with "..." and offer them as tips */
#define WEXSTYLE_SYSFONT_8 0x00008000u    /* system font 8 */
#define WEXSTYLE_SYSFONT_9 0x02000000u    /* system font 9 (like WEXSTYLE_ALT_FONT) */
#define WEXSTYLE_DLG_DISABLED 0x01000000u /* disabled by a modal dialog */
#define WEXSTYLE_NEW_MARKER 0x08000000u   /* "new" marker on image buttons */
/* Rounded edit-frame corners. */
#define WEXSTYLE_CORNER_TOP_LEFT 0x00000001u
#define WEXSTYLE_CORNER_BOTTOM_LEFT 0x00000010u
#define WEXSTYLE_CORNER_TOP_RIGHT 0x00010000u
#define WEXSTYLE_CORNER_BOTTOM_RIGHT 0x00080000u

/* The tip record the bubble-tip window hands to WMSG_BUBBLE_FILL. */
#define BUBBLE_TIP_TEXT_SIZE 256
typedef struct BubbleTipInfo {
    uint32_t capacity; /* bytes of text the filler may use, at most BUBBLE_TIP_TEXT_SIZE */
    int32_t placement; /* 1 centred above the control, 4 above the pointer, else at its x */
    char text[BUBBLE_TIP_TEXT_SIZE];
    HWND tipWindow;
    HWND control;
    RECT controlRect;
    RECT tipRect;
    RECT textRect;
    int32_t shown;
} BubbleTipInfo;

/* Reports an event of a control to its owner: the control's notification
   callback when it has one, whose answer this returns, otherwise WMSG_COMMAND
   (code << 16 | id, control) queued to the parent as a notify message, so the
   parent handles it after the control's own handler returned. Nothing is sent
   while the main window holding the parent is disabled (a modal dialog is
   open over it), nor to a parent that is no longer a window; the answer is
   then -1. */
int NotifyParentEx(HWND control, intptr_t id, int code, uintptr_t addData);
#define NotifyParent(control, id, code) NotifyParentEx((control), (id), (code), 0)

/* Picks the control's font by its extended style and the display, stores it
   as the control's window font and selects it into dc (0: the screen DC).
   Returns the font dc had before; NULL when window is not a control. */
struct LogFont* SelectControlFont(HWND control, HDC dc);
/* GetTextExtent of the control's client DC after SelectControlFont, without
   taking a DC (a window that is not a control: its window font). */
int ControlTextExtent(HWND control, const char* text, int len, SIZE* size);

/* The default procedure of pages: Esc, Enter, the arrow keys, the default
   push button and the destruction of the page's controls. */
LRESULT DefaultPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam);
/* The page-like key handling of container controls. */
LRESULT ContainerKeyProc(HWND container, int message, WPARAM wParam, LPARAM lParam);

/* Destroys every child control of a window (controls that refuse stay). */
void DestroyAllControls(HWND window);

OV_END_DECLS

#endif
