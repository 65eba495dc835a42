// Seams of the menu code: there are no menus, so nothing is hit, drawn or
// tracked and every input goes on to the windows.
#include "base/seam.h"
#include "gui/menus/menus.h"

#define OV_SEAM_OWNER "gui/menus"

extern "C" {
OV_SEAM(int, InitMenuHeaps, (void), return 1;)
OV_SEAM(int, DestroyMenu, (HMENU), return 0;)
OV_SEAM(int, TrackPopupMenu, (HMENU, DWORD, int, int, HWND), return 0;)
OV_SEAM(int, HitTestMenuBar, (HWND, int, int), return -1;)
OV_SEAM(void, HiliteMenuBarItem, (HWND, int, int), )
OV_SEAM(void, PaintMenuBar, (HWND, HDC, const RECT*), )
OV_SEAM(int, TrackMenuBar, (HWND, int), return 0;)
}
OV_SEAM(void, DestroyMenuHeaps, (), )
OV_SEAM(int, GetMenuBarHiliteItem, (HMENU), return -1;)
OV_SEAM(void, SetMenuBarHiliteItem, (HMENU, int, int), )
OV_SEAM(int, PopupMenuTrackProc, (PopupMenuRecord*, int, WPARAM, LPARAM), return 1;)
OV_SEAM(void, LayoutPopupMenu, (PopupMenuRecord*), )
OV_SEAM(void, DrawPopupMenu, (PopupMenuRecord*), )
OV_SEAM(void, RepaintPopupMenus, (PopupMenuRecord*), )
OV_SEAM(void, ClearMenuItemHilite, (HMENU), )
