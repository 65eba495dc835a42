/* The "listbox" control: a vertical list of items, or one of its grids. */
#ifndef OV_CTRL_LISTBOX_H
#define OV_CTRL_LISTBOX_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define LISTBOX_CLASS_NAME "listbox"

/* Style bits. */
#define LISTBOX_STYLE_NOTIFY 0x0001u
#define LISTBOX_STYLE_SORT 0x0002u
#define LISTBOX_STYLE_MULTIPLE 0x0008u
#define LISTBOX_STYLE_GRID_BKGND 0x0010u /* grids keep the class background */
#define LISTBOX_STYLE_GRID 0x0040u       /* six-column grid */
#define LISTBOX_STYLE_ITEM_FONTS 0x0100u /* item fonts by value (language fonts) */
#define LISTBOX_STYLE_COLOR_GRID 0x0200u
#define LISTBOX_STYLE_FILTER 0x0400u /* a full list behind the shown one */
#define LISTBOX_STYLE_NUMBERED_GRID 0x0800u
#define LISTBOX_STYLE_CHECKS 0x1000u
#define LISTBOX_STYLE_IMAGES 0x2000u
#define LISTBOX_STYLE_CHECK_CLICK 0x4000u /* a click on the mark toggles it */
#define LISTBOX_STYLE_VSCROLL 0x8000u     /* the vertical bar always shown */

/* Messages. Results: an index (>= 0), or one of the LISTBOX_ERR_* codes. */
#define LISTBOX_ADD_STRING 0xF180    /* wParam value; lParam text or ListBoxItemInfo* */
#define LISTBOX_INSERT_STRING 0xF181 /* wParam index; lParam text or ListBoxItemInfo* */
#define LISTBOX_DELETE_STRING 0xF182 /* wParam index */
#define LISTBOX_RESET_CONTENT 0xF184
#define LISTBOX_SET_SEL 0xF185     /* wParam -1 toggle, 0 unselect, else select; lParam index */
#define LISTBOX_SET_CUR_SEL 0xF186 /* wParam index; the previous current index */
#define LISTBOX_GET_SEL 0xF187
#define LISTBOX_GET_CUR_SEL 0xF188
#define LISTBOX_GET_TEXT 0xF189 /* lParam a buffer of LISTBOX_GET_TEXT_LEN + 1 bytes */
#define LISTBOX_GET_TEXT_LEN 0xF18A
#define LISTBOX_GET_COUNT 0xF18B
#define LISTBOX_GET_TOP_INDEX 0xF18E
#define LISTBOX_FIND_STRING 0xF18F /* wParam start; lParam text (colour grid: a pixel) */
#define LISTBOX_GET_SEL_COUNT 0xF190
#define LISTBOX_GET_SEL_ITEMS 0xF191 /* wParam capacity; lParam int array or 0 */
#define LISTBOX_SET_TOP_INDEX 0xF197
#define LISTBOX_GET_ITEM_RECT 0xF198 /* lParam RECT* */
#define LISTBOX_GET_ITEM_INFO 0xF199 /* lParam ListBoxItemInfo* */
#define LISTBOX_SET_ITEM_INFO 0xF19A /* lParam const ListBoxItemInfo* */
#define LISTBOX_SET_CUR_SEL_2 0xF19E
#define LISTBOX_GET_CARET_INDEX 0xF19F
#define LISTBOX_SET_ITEM_HEIGHT 0xF1A0 /* lParam the height (low 16 bits) */
#define LISTBOX_GET_ITEM_HEIGHT 0xF1A1
#define LISTBOX_FIND_STRING_EXACT 0xF1A2
#define LISTBOX_SET_TEXT 0xF1AA /* wParam index; lParam text */
#define LISTBOX_GET_CHECK_MARK 0xF1AB
#define LISTBOX_SET_CHECK_MARK 0xF1AC /* lParam one of LISTBOX_MARK_* */
#define LISTBOX_GET_ITEM_DATA 0xF1AD
#define LISTBOX_SET_ITEM_DATA 0xF1AE
#define LISTBOX_SET_STRING_CMP 0xF1AF /* lParam a ListBoxCompare; only while empty */
#define LISTBOX_ADD_DISABLED 0xF1B0
#define LISTBOX_ADD_MARKED_A 0xF1B1 /* numbered grid: the cell of the whole set */
#define LISTBOX_ADD_MARKED_B 0xF1B2
#define LISTBOX_GET_CUR_VALUE 0xF1B3
#define LISTBOX_SELECT_VALUE 0xF1B4
#define LISTBOX_ADD_MARKED_C 0xF1B8
#define LISTBOX_ADD_MARKED_D 0xF1B9
#define LISTBOX_RESET_ALL 0xF1BA
#define LISTBOX_ADD_SHOWN 0xF1BB
#define LISTBOX_DELETE_SHOWN 0xF1BC
#define LISTBOX_RESET_SHOWN 0xF1BD
#define LISTBOX_FILTER 0xF1BE /* wParam start; lParam text */

/* Error results. */
#define LISTBOX_ERR_SPACE (-2)    /* out of memory */
#define LISTBOX_ERR (-3)          /* no such item, or a missing argument */
#define LISTBOX_ERR_DISABLED (-4) /* the item asked for is disabled */

/* Check marks (LISTBOX_GET_CHECK_MARK, LISTBOX_SET_CHECK_MARK). */
#define LISTBOX_MARK_NONE 0
#define LISTBOX_MARK_CHECKED 1
#define LISTBOX_MARK_SECOND 2

/* Item flags. */
#define LISTBOX_ITEM_SELECTED 0x001u
#define LISTBOX_ITEM_BITMAP 0x002u /* the image is a bitmap, else an icon */
#define LISTBOX_ITEM_ADDED 0x004u  /* added by LISTBOX_ADD_STRING */
#define LISTBOX_ITEM_CLASS_B 0x008u
#define LISTBOX_ITEM_CHECKED 0x010u
#define LISTBOX_ITEM_SECOND_MARK 0x020u
#define LISTBOX_ITEM_CLASS_A 0x040u /* also the cell of the whole set */
#define LISTBOX_ITEM_CLASS_C 0x080u
#define LISTBOX_ITEM_DISABLED 0x100u
#define LISTBOX_ITEM_CLASS_D 0x200u

/* With LISTBOX_STYLE_CHECKS or LISTBOX_STYLE_IMAGES the add messages take
   this record instead of a text. */
#define LISTBOX_INFO_CHECKED 0x01u
#define LISTBOX_INFO_SECOND_MARK 0x02u
#define LISTBOX_INFO_BITMAP 0x10u
typedef struct ListBoxItemInfo {
    const char* text;
    uint32_t flags;
    void* image; /* Bitmap* with LISTBOX_INFO_BITMAP, else an icon */
} ListBoxItemInfo;

/* Sorted insertion: like strncmp. */
typedef int (*ListBoxCompare)(const char* a, const char* b, size_t n);

/* Notification codes (only with LISTBOX_STYLE_NOTIFY). */
#define LISTBOX_NOTE_SEL_CHANGED 1
#define LISTBOX_NOTE_DBLCLK 2
#define LISTBOX_NOTE_SEL_CANCEL 3
#define LISTBOX_NOTE_SET_FOCUS 4
#define LISTBOX_NOTE_KILL_FOCUS 5
#define LISTBOX_NOTE_CLICK_CHECK 6
#define LISTBOX_NOTE_CLICKED 7
#define LISTBOX_NOTE_ENTER 8
#define LISTBOX_NOTE_CLICK_CURRENT 9
#define LISTBOX_NOTE_ERRSPACE 255

LRESULT ListboxCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
