// Seams of the menu code: there are no menu bars yet, so no bar is hit, drawn
// or tracked and every input goes on to the windows.
#include "base/seam.h"
#include "gui/menus/menus.h"

#define OV_SEAM_OWNER "gui/menus"

extern "C" {
OV_SEAM(int, HitTestMenuBar, (HWND, int, int), return -1;)
OV_SEAM(void, HiliteMenuBarItem, (HWND, int, int), )
OV_SEAM(void, PaintMenuBar, (HWND, HDC, const RECT*), )
OV_SEAM(int, TrackMenuBar, (HWND, int), return 0;)
}
OV_SEAM(int, GetMenuBarHiliteItem, (HMENU), return -1;)
OV_SEAM(void, SetMenuBarHiliteItem, (HMENU, int, int), )
