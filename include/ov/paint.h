/* Showing, moving, invalidating and painting windows; the default window
   procedures; the non-client sizes. */
#ifndef OV_PAINT_H
#define OV_PAINT_H

#include "ov/types.h"
#include "ov/window.h"

OV_BEGIN_DECLS

/* Show commands of ShowWindow; any other value only notifies the window. */
#define SW_HIDE 0
#define SW_SHOW 16
#define SW_SHOWNORMAL 256

BOOL ShowWindow(HWND window, int command);
/* 1 when the window was enabled before the call. */
BOOL EnableWindow(HWND window, BOOL enable);
/* 1 when moved; 0 when refused or when the accepted rectangle is the current one. */
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
/* Records the rectangle (client coordinates, NULL for the whole client area)
   in the invalid region and posts WMSG_PAINT; 0 when refused or missed. */
int InvalidateRect(HWND window, const RECT* rc, BOOL erase);
BOOL GetUpdateRect(HWND window, RECT* rc);
/* A DC clipped to the invalid region, which it empties; HDC_INVALID for bad
   handles (never 0, which names the screen DC). */
HDC BeginPaint(HWND window);
void EndPaint(HWND window, HDC dc);
/* 1 while the calling thread is between BeginPaint and EndPaint. */
int IsThreadPainting(void);
/* Paints the window at once on the calling thread. */
int UpdateWindow(HWND window, BOOL erase);
/* For an erase that the paint work drawn now runs: 1 with box set to the part
   of a shown control's client area (its client coordinates) that this work
   covers again with opaque pixels afterwards -- all of it when an erase of
   the whole control follows, or what its paint fills when that part is
   invalid -- so that the erase beneath may leave the box out. 0 outside such
   work, for a transparent or layered control, one whose procedure is not its
   class's, or when nothing of it is sure to be covered. */
BOOL GetDueOpaqueBox(HWND control, RECT* box);

/* The default procedures and the one that picks among them by window kind. */
LRESULT DefaultWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT MainWindowDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT ControlDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
/* The message re-sent to window on every idle tick; window NULL clears it. */
void SetAutoRepeatMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);
/* The deepest window under the cursor, NULL when no main window is there. */
HWND GetWindowUnderCursor(void);

/* Window sizes for a client size and a style. */
int ClientWidthToWindowWidth(DWORD style, int clientWidth);
int ClientHeightToWindowHeight(DWORD style, int clientHeight, BOOL hasMenu);
/* A frame two pixels wide in the pen colour; returns the restored brush pixel. */
DWORD Rectangle2(HDC dc, int left, int top, int right, int bottom);

OV_END_DECLS

#endif
