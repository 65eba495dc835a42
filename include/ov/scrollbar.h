/* The built-in scroll bars of windows with WSTYLE_HSCROLL or WSTYLE_VSCROLL.
   The bars only report what the user did (WMSG_HSCROLL / WMSG_VSCROLL); the
   window procedure moves its content and calls SetScrollPos and ScrollWindow. */
#ifndef OV_SCROLLBAR_H
#define OV_SCROLLBAR_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* The `which` argument of every call. */
#define SB_HORZ 1
#define SB_VERT 2

/* Notifications: wParam a scroll code, lParam the pointer's x (horizontal)
   or y (vertical) for line and page codes, the new position for
   SB_THUMB_POSITION, 0 for SB_END_SCROLL. */
#define WMSG_HSCROLL 66
#define WMSG_VSCROLL 67

#define SB_LINE_UP 1
#define SB_LINE_DOWN 2
#define SB_LINE_LEFT 3
#define SB_LINE_RIGHT 4
#define SB_PAGE_UP 5
#define SB_PAGE_DOWN 6
#define SB_PAGE_LEFT 7
#define SB_PAGE_RIGHT 8
#define SB_THUMB_POSITION 9
#define SB_END_SCROLL 11

/* Mask bits of ScrollInfo. */
#define SIF_RANGE 0x1
#define SIF_PAGE 0x2
#define SIF_POS 0x4
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS)

typedef struct ScrollInfo {
    uint32_t cbSize; /* not read */
    uint32_t fMask;
    int32_t nMin;
    int32_t nMax; /* inclusive */
    int32_t nPage;
    int32_t nPos;
} ScrollInfo;

/* Every call answers 0 for 0, -1, non-windows, the desktop and a window
   without that bar. */
int GetScrollPos(HWND window, int which, int* position);
int GetScrollRange(HWND window, int which, int* minimum, int* maximum);
int GetScrollInfo(HWND window, int which, ScrollInfo* info);
int SetScrollPos(HWND window, int which, int position);
int SetScrollRange(HWND window, int which, int minimum, int maximum);
int SetScrollInfo(HWND window, int which, const ScrollInfo* info, BOOL redraw);
/* 1 when the disabled state changed, 0 when it already was as asked. */
int EnableScrollBar(HWND window, int which, BOOL enable);
/* 1 when the shown state changed, 0 otherwise. */
int ShowScrollBar(HWND window, int which, BOOL show);
/* Moves the client area's pixels and the children inside clip by (dx, dy);
   rectangles in client coordinates, NULL for the whole client area. */
void ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);
int GetVscrollBarRealWidth(void);

OV_END_DECLS

#endif
