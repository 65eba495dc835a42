/* System resources: the window element metrics and colours, the extra colours
   of the pages, the system bitmaps and icons and the named stock bitmaps that
   controls draw themselves with. */
#ifndef OV_SYSRES_H
#define OV_SYSRES_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define WINDOW_METRIC_COUNT 31
#define WINDOW_ELEMENT_COLOR_COUNT 98
#define EXTRA_COLOR_COUNT 59
#define SYSTEM_BITMAP_COUNT 9
#define SYSTEM_ICON_COUNT 5
/* The system icon of a warning (a message box's MSGBOX_ICON_SYS3). */
#define SYSTEM_ICON_WARNING 3
#define STOCK_BITMAP_COUNT 67

/* Read from "mainwinmetrics", "windowelementcolors" and "extracolors";
   colours are pixels of the screen format. */
extern int WinMainMetrics[WINDOW_METRIC_COUNT];
extern uint32_t WinElementColors[WINDOW_ELEMENT_COLOR_COUNT];
extern uint32_t szExtraColors[EXTRA_COLOR_COUNT];

/* System bitmaps of the main and the auxiliary display ("bitmapinfo",
   "bitmap%d"): [0] the four caption buttons, [1] the scroll-bar arrows. */
extern Bitmap SystemBitmap[SYSTEM_BITMAP_COUNT];
extern Bitmap SystemAuxBitmap[SYSTEM_BITMAP_COUNT];
/* System icons ("iconinfo", "icon%d"). */
extern HICON LargeSystemIcon[SYSTEM_ICON_COUNT];
extern HICON SmallSystemIcon[SYSTEM_ICON_COUNT];

/* The current display's stock bitmap of that name (case-sensitive), loaded on
   first use with the pixel at (x, y) as its colour key (-1, -1: none); NULL
   for unknown names and load failures. */
Bitmap* GetStockBitmap(const char* name, int x, int y);
/* Loads ("bitmapinfo", key) of the current display's configuration: "none"
   gives an empty bitmap. 1 loaded, 0 failed. */
int LoadSystemBitmapEx(Bitmap* bitmap, const char* key, int x, int y);
/* Icon ("iconinfo", key); which: 0 large, 1 small. NULL on failure. */
HICON LoadSystemIcon(const char* key, int which);

/* A window's own value when it has one, else the system value. Metrics: -1
   for an index above 30; colours: 0 above 97. The setters on window 0 or the
   desktop change the system value; on another window they store an own
   value. They return the previous value (-1 / 0 on failure). */
int GetWindowElementMetricsEx(HWND window, int index);
int SetWindowElementMetricsEx(HWND window, int index, int value);
DWORD GetWindowElementColorEx(HWND window, int index);
DWORD SetWindowElementColorEx(HWND window, int index, DWORD pixel);
/* Extra colour 0..55; (DWORD)-1 above. */
DWORD GetExtraColorEx(int index);

/* Indexes of the element metrics (GetWindowElementMetricsEx) the menus use. */
#define WMM_BORDER 2
#define WMM_MENUBARY 8
#define WMM_MENUBAROFFX 9
#define WMM_MENUBAROFFY 10
#define WMM_MENUITEMY 11
#define WMM_INTERMENUITEMX 12
#define WMM_INTERMENUITEMY 13
#define WMM_MENUITEMOFFX 14
#define WMM_MENUTOPMARGIN 15
#define WMM_MENUBOTTOMMARGIN 16
#define WMM_MENULEFTMARGIN 17
#define WMM_MENURIGHTMARGIN 18
#define WMM_MENUITEMMINX 19
#define WMM_MENUSEPARATORY 20
#define WMM_MENUSEPARATORX 21
#define WMM_CXVSCROLL 25
#define WMM_CYVSCROLL 26

/* Indexes of the element colours (GetWindowElementColorEx) the controls use. */
#define WEC_FC_CAPTION_SELECTED 3
#define WEC_FC_CONTROL_NORMAL 4
#define WEC_FC_CONTROL_HILITE 5
#define WEC_FC_CONTROL_DISABLED 6
#define WEC_FC_CONTROL_SELECTED 7
#define WEC_FC_PROP_NORMAL 12
#define WEC_FC_PROP_HILITE 13
#define WEC_FC_PROP_DISABLED 14
#define WEC_BKC_DIALOG_NORMAL 18 /* "bkc_dlg_normal": what a dialog is filled with */
#define WEC_BKC_CAPTION_DISABLED 21
#define WEC_BKC_CONTROL_NORMAL 23
#define WEC_BKC_CONTROL_HILITE 24
#define WEC_BKC_CONTROL_DISABLED 25
#define WEC_BKC_CONTROL_SELECTED 26
#define WEC_FC_MENUITEM_NORMAL 8
#define WEC_FC_MENUITEM_HILITE 9
#define WEC_FC_MENUITEM_DISABLED 10
#define WEC_BKC_MENUITEM_NORMAL 27
#define WEC_BKC_MENUITEM_HILITE 28
#define WEC_BKC_MENUITEM_DISABLED 29
#define WEC_BKC_MENUITEM_SELECTED 30
#define WEC_BKC_PROP_NORMAL 31
#define WEC_BKC_PROP_SELECTED 34
#define WEC_BKC_SCROLL_HILITE 40
#define WEC_BKC_SCROLL_SPIN 41
#define WEC_BKC_SCROLL_SPIN1 42
#define WEC_BKC_SCROLL_SPIN2 43
#define WEC_FRAME_MENUITEM_NORMAL 68
#define WEC_FRAME_MENUITEM_HILITE 69
#define WEC_BKC_DEFCONTROL_NORMAL 35
#define WEC_BKC_DEFCONTROL_SELECTED 36
#define WEC_BKC_ONERASE_TOP 37
#define WEC_BKC_ONERASE_BOTTOM 38
#define WEC_BKC_RECTTRACKBAR_NORMAL 44
#define WEC_BKC_RECTTRACKBAR_HILITE 45
#define WEC_BKC_RECTTRACKBAR_DISABLED 46
#define WEC_BKC_RECTTRACKBAR_SELECTED 47
#define WEC_BKC_TIMETAGTRACK_NORMAL 48
#define WEC_FGC_TIMETAGTRACK_NORMAL 49
#define WEC_FRAME_CONTROL_NORMAL 65
#define WEC_FRAME_CONTROL_HILITE 66
#define WEC_FRAME_CONTROL_DISABLED 67
#define WEC_FRAME_PROP_NORMAL 71
#define WEC_FRAME_PROP_HILITE 72
#define WEC_FRAME_BORDER 74
#define WEC_FRAME_BORDER_INNER 75
#define WEC_FRAME_BORDER_OUTER 76
#define WEC_3DBOX_NORMAL 79
#define WEC_3DBOX_REVERSE 80
#define WEC_3DBOX_LIGHT 81
#define WEC_3DBOX_DARK 82
#define WEC_BKC_PUSHBUTTON_START_NORMAL 83
#define WEC_BKC_PUSHBUTTON_END_NORMAL 84
#define WEC_BKC_PUSHBUTTON_START_PUSHED 85
#define WEC_BKC_PUSHBUTTON_END_PUSHED 86
/* Indexes of the extra colours (GetExtraColorEx) the controls use. */
#define EXC_FC_LBIF_STYLE2 1
#define EXC_FC_LBIF_STYLE3 2
#define EXC_BKC_STATIC 7
#define EXC_BKC_CONTROL_NORMAL_LV 10
#define EXC_LISTBOX_BKGND_FILL 47
#define EXC_LISTBOX_COMM_FILL0 48
#define EXC_LISTBOX_MATRIX_FILL0_START 50
#define EXC_LISTBOX_MATRIX_FILL0_END 51
#define EXC_LISTBOX_MATRIX_FILL1_START 52
#define EXC_LISTBOX_MATRIX_FILL1_END 53
/* The two lines of a sunken divider, and the fill behind a page. */
#define EXC_FGC_DIVLINE_DARK 56
#define EXC_FGC_DIVLINE_LIGHT 57
#define EXC_BKC_PAGE 58
/* Entries of SysPixelIndex the controls draw with. The transparent pixel
   lets the live video beneath the screen show through. */
#define SYSPIXEL_TRANSPARENT 0
#define SYSPIXEL_GRAY 7
#define SYSPIXEL_LIGHT_GRAY 8
#define SYSPIXEL_GREEN 10
#define SYSPIXEL_RED 12
#define SYSPIXEL_YELLOW 14
#define SYSPIXEL_WHITE 15
#define SYSPIXEL_BLACK 16

OV_END_DECLS

#endif
