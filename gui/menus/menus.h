// What the menu code gives the window manager: menu heaps, menu bars and the
// tracked popup menus (DestroyMenu and TrackPopupMenu are public:
// ov/popupmenu.h). Until menus exist these are seams (seams.cpp).
#pragma once

#include "ov/popupmenu.h"
#include "ov/types.h"

struct PopupMenuRecord;

extern "C" {
int InitMenuHeaps(void);
// Menu bars: hit test (-1 none), highlighting, painting and tracking.
int HitTestMenuBar(HWND window, int x, int y);
void HiliteMenuBarItem(HWND window, int item, int highlight);
void PaintMenuBar(HWND window, HDC dc, const RECT* clip);
int TrackMenuBar(HWND window, int item);
}
void DestroyMenuHeaps();

// Menu-bar state the window manager keeps in a main window's menu: the
// highlighted item (-1 none) and the hover flag set by the hover tracking.
int GetMenuBarHiliteItem(HMENU menu);
// Records the item; setHover non-zero also sets the hover flag.
void SetMenuBarHiliteItem(HMENU menu, int item, int setHover);

// What the desktop's popup-menu stack asks of a tracked popup menu: its look
// at a message (0 when the menu took it), layout, drawing, repainting and
// clearing the highlighted item.
int PopupMenuTrackProc(PopupMenuRecord* popup, int message, WPARAM wParam, LPARAM lParam);
void LayoutPopupMenu(PopupMenuRecord* popup);
void DrawPopupMenu(PopupMenuRecord* popup);
void RepaintPopupMenus(PopupMenuRecord* popup);
void ClearMenuItemHilite(HMENU menu);

// Fills the window manager's menu services (ov/services.h) at start-up.
void WireMenuServices();
