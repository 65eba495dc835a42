// What the menu code gives the window manager: menu heaps, menu bars and the
// tracked popup menus (DestroyMenu, TrackPopupMenu and the menu-bar calls are
// public: ov/popupmenu.h).
#pragma once

#include "ov/popupmenu.h"
#include "ov/types.h"

extern "C" {
// The three menu block heaps; 1.
int InitMenuHeaps(void);
// A main window's bar from its non-client painting (the DC is the caller's
// window DC; clip in its coordinates, or null).
void PaintMenuBar(HWND window, HDC dc, const RECT* clip);
}
void DestroyMenuHeaps();

// Menu-bar state the window manager keeps in a main window's menu: the
// highlighted item (-1 none) and the hover flag set by the hover tracking.
int GetMenuBarHiliteItem(HMENU menu);
// Records the item; setHover non-zero also sets the hover flag.
void SetMenuBarHiliteItem(HMENU menu, int item, int setHover);

// What the desktop's popup-menu stack asks of a tracked popup menu (desktop
// thread): its look at an input message (0 when the menu took it) and at the
// stack's own messages, the layout that gives a pushed popup its rectangle,
// drawing, repainting the popups a closed one overlapped, and clearing the
// highlight of a menu's rows.
int PopupMenuTrackProc(PopupMenuRecord* popup, int message, WPARAM wParam, LPARAM lParam);
void LayoutPopupMenu(PopupMenuRecord* popup);
void DrawPopupMenu(PopupMenuRecord* popup);
void RepaintPopupMenus(PopupMenuRecord* popup);
void ClearMenuItemHilite(HMENU menu);

// Fills the window manager's menu services (ov/services.h) at start-up.
void WireMenuServices();
