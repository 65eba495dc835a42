/* Menus: pop-up menus and menu bars built by the application, the desktop's
   tracked popup menus, and the dragging of a main window with a focus
   rectangle, as the application and the menu code see them. */
#ifndef OV_POPUPMENU_H
#define OV_POPUPMENU_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* To the owner of the root popup when the tracked menus are closed
   (notify; wParam the root popup's result word, lParam its menu). */
#define WMSG_END_TRACK_MENU 0x41
/* Posted to a popup's owner when the popup has been taken off the screen
   (wParam 0, lParam 0). */
#define WMSG_POPUP_MENU_CLOSED 0x169
/* Sent to the owner by TrackPopupMenu before the menu is shown (wParam 0,
   lParam the menu). */
#define WMSG_INIT_MENU_POPUP 0x40
/* To a popup's owner (notify) once that popup has closed: wParam its menu,
   lParam its result word. The same number as the desktop's WMSG_END_POPUP_MENU
   (ov/window.h), which the owner never receives as a desktop request. */
#define WMSG_MENU_POPUP_ENDED 0xFA
/* From the desktop to the tracking procedure, lParam the pop-up's record:
   redraw it (the default cursor first); take it off the screen (what it
   covered of other pop-ups repainted, its highlights dropped,
   WMSG_POPUP_MENU_CLOSED posted to its owner); lay it out again (the
   "caption" stock bitmap fetched again first). */
#define WMSG_POPUP_REDRAW 0x170
#define WMSG_POPUP_HIDE 0x171
#define WMSG_POPUP_RELAYOUT 0x180
/* From SetMenuItemHilight through the desktop to the tracking procedure,
   wParam the row, lParam the pop-up's record: highlight that row when the
   pop-up still shows it. Highlights change on the desktop thread only. */
#define WMSG_POPUP_SET_HILITE 0x172

/* lParam of WMSG_START_DRAG: the grabbed part (a HIT_* code) and the pointer
   in screen coordinates. */
typedef struct DragRequest {
    int hitCode;
    int x;
    int y;
} DragRequest;

/* One tracked popup menu on the desktop's popup stack. The menu code allocates
   it (TrackPopupMenu) and frees it after the desktop has popped it; the
   desktop links it and keeps its rectangle out of every window. The rectangle
   comes first: the layout writes it as the record's first four words. */
typedef struct PopupMenuRecord {
    RECT rc; /* screen coordinates */
    HMENU menu;
    WPARAM result;
    HWND owner;
    struct PopupMenuRecord* prev; /* the popup whose row opened this one */
    struct PopupMenuRecord* next; /* the sub-menu popup opened from this one */
    int hiliteItem;               /* -1 none */
} PopupMenuRecord;

/* Item type bits (MenuItemInfo.type). */
#define MENU_TYPE_TEXT 0x0u
#define MENU_TYPE_BITMAP 0x4u      /* picture row; type data is the picture */
#define MENU_TYPE_EMPTY 0x100u     /* neither measured nor drawn */
#define MENU_TYPE_RADIO 0x200u     /* checked: round mark instead of the tick */
#define MENU_TYPE_SEPARATOR 0x800u /* never highlighted or chosen */
#define MENU_TYPE_PICTURE_TEXT 0x10000u
#define MENU_TYPE_SCROLL 0x20000u        /* first row: a long list scrolls */
#define MENU_TYPE_TWO_COLUMNS 0x40000u   /* written by the layout */
#define MENU_TYPE_THREE_COLUMNS 0x80000u /* written by the layout */
#define MENU_TYPE_PICTURE_HEADER 0x100000u
/* The bits the layout rewrites on every row. */
#define MENU_TYPE_LAYOUT_MASK (MENU_TYPE_SCROLL | MENU_TYPE_TWO_COLUMNS | MENU_TYPE_THREE_COLUMNS)

/* Item state bits. */
#define MENU_STATE_DISABLED 0x3u /* either bit */
#define MENU_STATE_GRAYED 0x1u
#define MENU_STATE_CHECKED 0x8u
#define MENU_STATE_HILITE 0x80u /* set and cleared by tracking and drawing */

/* MenuItemInfo.mask: which fields GetMenuItemInfo and SetMenuItemInfo use. */
#define MENU_INFO_STATE 0x1u
#define MENU_INFO_ID 0x2u
#define MENU_INFO_SUBMENU 0x4u
#define MENU_INFO_PICTURES 0x8u
#define MENU_INFO_TYPE 0x10u /* type and type data */
#define MENU_INFO_EXTRA 0x20u

/* Flags word of the item functions: the position argument is a 0-based
   position instead of an id. */
#define MENU_BY_POSITION 0x400u

/* Results of the menu functions. */
#define MENU_OK 0
#define MENU_ERR_NOT_MENU (-3)
#define MENU_ERR_NO_ITEM (-4)
#define MENU_ERR_POSITION (-5)
#define MENU_ERR_NO_BLOCK (-7)
#define MENU_ERR_BAD_INFO (-23)

/* Record kinds (IsMenu). */
#define MENU_KIND_BAR 0x21
#define MENU_KIND_POPUP 0x22
#define MENU_KIND_ITEM 0x23

/* A row as the caller describes it. For the text types the type data is the
   caption; GetMenuItemInfo copies it into the caller's buffer of
   textLength bytes (always terminated). */
typedef struct MenuItemInfo {
    UINT mask;
    UINT type;
    UINT state;
    int id;
    HMENU subMenu;
    Bitmap* picture;
    Bitmap* secondPicture;
    Bitmap* overlay;
    Bitmap* secondOverlay;
    uintptr_t extra;
    void* typeData;
    UINT textLength;
} MenuItemInfo;

/* TrackPopupMenu flags. */
#define TPM_CENTER_X 0x4u
#define TPM_RIGHT_X 0x8u
#define TPM_CENTER_Y 0x10u
#define TPM_BOTTOM_Y 0x20u
#define TPM_DESTROY 0x1000u     /* the menu is destroyed when the chain ends */
#define TPM_SYS_COMMAND 0x2000u /* the chosen row comes as WMSG_SYS_COMMAND */

/* 1 while a popup menu is tracked on that display, else 0. */
int IsMenuPopup(int display);
/* The menu of the root popup; 0 when no popup menu is tracked. */
HMENU GetMenuPopup(void);

/* Building and querying menus; results as above. */
HMENU CreateMenu(void);
HMENU CreatePopupMenu(const MenuItemInfo* info);
int InsertMenuItem(HMENU menu, int item, int byPosition, const MenuItemInfo* info);
int RemoveMenu(HMENU menu, int item, UINT flags);
int DeleteMenu(HMENU menu, int item, UINT flags);
/* Frees a menu with its rows and sub-menus; a menu being tracked is taken off
   the screen first. 0, or -3 for something that is not a menu. */
int DestroyMenu(HMENU menu);
int IsMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);
int GetMenuItemID(HMENU menu, int position);
HMENU GetPopupSubMenu(HMENU popup);
HMENU StripPopupHead(HMENU popup);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemInfo(HMENU menu, int item, int byPosition, MenuItemInfo* info);
int SetMenuItemInfo(HMENU menu, int item, int byPosition, const MenuItemInfo* info);
int EnableMenuItem(HMENU menu, int item, UINT flags);
int CheckMenuRadioItem(HMENU menu, int first, int last, int check, UINT flags);
int SetMenuItemBitmaps(HMENU menu, int item, UINT flags, Bitmap* picture, Bitmap* secondPicture,
                       Bitmap* overlay, Bitmap* secondOverlay);

/* The menu bar and the system menu (the pop-up of the caption's menu button)
   of a main window; 0 for other windows or when it has none. */
HMENU GetMenu(HWND window);
/* Gives a main window the bar and draws it (a window without a bar before
   gives the band's height from its client area); answers the previous bar,
   which stays the caller's, or 0 when the window is not a main window or bar
   is 0. */
HMENU SetMenu(HWND window, HMENU bar);
HMENU GetSystemMenu(HWND window);

/* Menu bars: rows side by side above a main window's client area. */
/* The row at index and its rectangle in window coordinates; 0 for a bad
   window or index. */
HMENU GetMenuBarItemRect(HWND window, int index, RECT* rc);
/* Paints the window's bar. */
void DrawMenuBar(HWND window);
/* Draws the row at index plain (MENU_BAR_PLAIN), raised (MENU_BAR_RAISED,
   the pointer over it) or pressed (MENU_BAR_PRESSED, its pop-up shown);
   1, also for a separator, which is not drawn; 0 when there is no such row. */
#define MENU_BAR_PLAIN 0
#define MENU_BAR_RAISED 1
#define MENU_BAR_PRESSED 2
int HiliteMenuBarItem(HWND window, int index, int mode);
/* Opens the pop-up of the bar row at index for the window and returns at
   once: 0 shown, -1 refused by the desktop, -3 when the window has no bar or
   the row has no sub-menu. */
int TrackMenuBar(HWND window, int index);
/* The index of the bar row under the screen point, -1 for none. */
int HitTestMenuBar(HWND window, int x, int y);

/* Shows a popup menu at (x, y) for owner and returns at once: 0 when it is
   shown, -3 for a non-menu or without a tracking record, -1 when the desktop
   refused it. The chosen row arrives later as WMSG_COMMAND (wParam its id,
   lParam 0), queued to the owner after the chain has ended. */
int TrackPopupMenu(HMENU menu, DWORD flags, int x, int y, HWND owner);
/* While a pop-up menu is tracked, moves the highlight of the chain's first
   pop-up to the row of menu with this id and redraws both rows; nothing when
   that row is highlighted already. MENU_OK, MENU_ERR_NOT_MENU, or
   MENU_ERR_NO_ITEM when nothing is tracked or the first pop-up has no such
   row. */
int SetMenuItemHilight(HMENU menu, int id);

OV_END_DECLS

#endif
