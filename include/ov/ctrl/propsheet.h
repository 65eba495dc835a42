/* The "propsheet" control: a row of tabs over one page window per tab, of
   which only the active one is shown. */
#ifndef OV_CTRL_PROPSHEET_H
#define OV_CTRL_PROPSHEET_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define PROPSHEET_CLASS_NAME "propsheet"

/* Tab kinds (style & SHEET_STYLE_KIND_MASK): the scrolling row, else by bit 0
   compact (each tab its own width) or equal tabs. */
#define SHEET_STYLE_KIND_MASK 0x0Fu
#define SHEET_STYLE_EQUAL_TABS 0x00u
#define SHEET_STYLE_COMPACT_TABS 0x01u
#define SHEET_STYLE_SCROLL_TABS 0x02u
#define SHEET_STYLE_BOTTOM_TABS 0x10u /* tab row at the bottom */
#define SHEET_STYLE_PLAIN_TABS 0x20u  /* no tab bitmaps */
#define SHEET_STYLE_NO_TABS 0x40u     /* no tab row: the pages fill the sheet */

/* Messages; indexes are 0-based in adding order. */
#define SHEET_GET_ACTIVE_PAGE 0xF1C0  /* the page window, or HWND_INVALID */
#define SHEET_SET_ACTIVE_INDEX 0xF1C2 /* wParam index; 0, -1 for none or disabled */
#define SHEET_GET_PAGE 0xF1C3         /* wParam index */
#define SHEET_GET_ACTIVE_INDEX 0xF1C4
#define SHEET_GET_PAGE_INDEX 0xF1C5 /* wParam a page window */
#define SHEET_GET_PAGE_COUNT 0xF1C6
#define SHEET_GET_TITLE_LENGTH 0xF1C7 /* wParam index */
#define SHEET_GET_TITLE 0xF1C8        /* wParam index; lParam a buffer of length + 1 bytes */
#define SHEET_SET_TITLE 0xF1C9        /* wParam index; lParam the text */
#define SHEET_ENABLE_PAGE 0xF1CA      /* wParam index; lParam 1 enable, 0 disable */
#define SHEET_ADD_PAGE 0xF1D0         /* wParam DialogTemplate*; lParam the page procedure */
#define SHEET_REMOVE_PAGE 0xF1D1      /* wParam index */
#define SHEET_SEND_TO_PAGES 0xF1D2    /* WMSG_SHEET_CMD to each page; 1-based first answer */
#define SHEET_SET_TAB_BITMAP 0xF1E1   /* wParam Bitmap*; lParam index */

/* Asked of a page before the sheet or its window leaves it: may it be left
   now? Every page answers 1. */
#define SHEET_PAGE_MAY_LEAVE 0x12A

/* The key that moves to the next enabled tab. */
#define SHEET_KEY_NEXT_TAB 156

/* Notification code. */
#define SHEET_NOTE_ACTIVE_CHANGED 1

LRESULT PropSheetCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
