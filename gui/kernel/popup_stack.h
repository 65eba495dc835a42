// The desktop's stack of tracked popup menus. The records belong to the menu
// code, which allocates them before the push and frees them after the pop;
// the desktop only links them and keeps their rectangles out of every
// window's visible region.
#pragma once

#include "ov/popupmenu.h"
#include "ov/types.h"

// One tracked popup menu. The rectangle comes first: the menu code's layout
// writes it as the record's first four words.
struct PopupMenuRecord {
    RECT rc; // screen coordinates
    HMENU menu;
    WPARAM result;
    HWND owner;
    PopupMenuRecord* prev;
    PopupMenuRecord* next;
    int hiliteItem; // -1 none
};

// The root popup (null when nothing is tracked); desktop thread only.
PopupMenuRecord* PopupMenuStackRoot();

// Closes every tracked popup menu on the calling (desktop) thread: the owner
// of the root popup is told, the menu code closes its popups, the stack is
// emptied and the visible regions are recomputed. 1, or 0 when nothing was
// tracked. CloseTrackedPopupMenus is the same for callers on any thread.
int ClosePopupMenuStack();

// ---- The menu code's side (see the menu subsystem).
// Input, idle ticks and the closing messages for a tracked popup; for input,
// 0 means the menu took the message.
int PopupMenuTrackProc(PopupMenuRecord* popup, int message, WPARAM wParam, LPARAM lParam);
// Writes the popup's screen rectangle into the record.
void LayoutPopupMenu(PopupMenuRecord* popup);
void DrawPopupMenu(PopupMenuRecord* popup);
// Repaints every tracked popup that overlaps the given one.
void RepaintPopupMenus(PopupMenuRecord* popup);
void ClearMenuItemHilite(HMENU menu);
