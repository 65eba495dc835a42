/* The desktop's tracked popup menus and the dragging of a main window with a
   focus rectangle, as the application and the menu code see them. */
#ifndef OV_POPUPMENU_H
#define OV_POPUPMENU_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* To the owner of the root popup when the tracked menus are closed
   (notify; wParam the root popup's result word, lParam its menu). */
#define WMSG_END_TRACK_MENU 0x41
/* Posted to a popup's owner when the popup has been taken off the screen
   (wParam 0, lParam 0). */
#define WMSG_POPUP_MENU_CLOSED 0x169

/* lParam of WMSG_START_DRAG: the grabbed part (a HIT_* code) and the pointer
   in screen coordinates. */
typedef struct DragRequest {
    int hitCode;
    int x;
    int y;
} DragRequest;

/* 1 while a popup menu is tracked on that display, else 0. */
int IsMenuPopup(int display);
/* The menu of the root popup; 0 when no popup menu is tracked. */
HMENU GetMenuPopup(void);

/* Frees a menu and its items; 1, or 0 for an unknown menu. */
int DestroyMenu(HMENU menu);
/* Tracks a popup menu at (x, y) for owner; the chosen command, 0 for none. */
int TrackPopupMenu(HMENU menu, DWORD flags, int x, int y, HWND owner);

OV_END_DECLS

#endif
