/* The "ListView" control: a header of columns over rows of cells, with check
   boxes, sorting by column, a tree of foldable rows and a cell cursor. */
#ifndef OV_CTRL_LISTVIEW_H
#define OV_CTRL_LISTVIEW_H

#include "ov/ctrl/scrollview.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define LISTVIEW_CLASS_NAME "ListView"

/* Window style bits. */
#define LISTVIEW_STYLE_NOTIFY_ON_RELEASE 0x1u
#define LISTVIEW_STYLE_CARET 0x4u
#define LISTVIEW_STYLE_TIPS 0x8u /* every list view has it */
#define LISTVIEW_STYLE_STRIPES 0x10u
#define LISTVIEW_STYLE_TREE 0x4000u
#define LISTVIEW_STYLE_NO_HILIGHT 0x8000u
/* Extended style: column widths scale with the screen. */
#define LISTVIEW_EXSTYLE_SCALE 0x400000u

/* Messages. A "row" is a ListViewRow handle; a row number counts rows in
   display order from 0. */
#define LISTVIEW_ADD_ITEM 0xF110
#define LISTVIEW_FILL_SUBITEM 0xF111
#define LISTVIEW_ADD_COLUMN 0xF112
#define LISTVIEW_DELETE_ITEM 0xF113 /* wParam row number + 1; lParam row or 0 */
#define LISTVIEW_DELETE_COLUMN 0xF115
#define LISTVIEW_SORT_BY_COLUMN 0xF116
#define LISTVIEW_SET_SUBITEM_COLOR 0xF117
#define LISTVIEW_SEARCH_ITEM 0xF118
#define LISTVIEW_GET_SUBITEM_TEXT 0xF119
#define LISTVIEW_GET_ITEM_COUNT 0xF11A
#define LISTVIEW_GET_COLUMN_COUNT 0xF11B
#define LISTVIEW_GET_SELECTED_ITEM 0xF11C
#define LISTVIEW_DELETE_ALL 0xF11D
#define LISTVIEW_SET_HEADER_TEXT 0xF11E
#define LISTVIEW_SELECT_ITEM 0xF11F
#define LISTVIEW_SHOW_ITEM 0xF120
#define LISTVIEW_GET_SUBITEM_LENGTH 0xF121
#define LISTVIEW_SET_COLUMN 0xF122
#define LISTVIEW_SET_SUBITEM_TEXT 0xF123
#define LISTVIEW_SET_SUBITEM 0xF124
#define LISTVIEW_GET_COLUMN 0xF125
#define LISTVIEW_GET_COLUMN_WIDTH 0xF126
#define LISTVIEW_GET_ITEM 0xF127
#define LISTVIEW_GET_CHECK 0xF12A
#define LISTVIEW_CHECK_ITEM 0xF12B
#define LISTVIEW_UNCHECK_ITEM 0xF12C
#define LISTVIEW_SET_CARET 0xF12D
#define LISTVIEW_GET_CARET 0xF12E
#define LISTVIEW_FIND_ITEM 0xF12F
#define LISTVIEW_HIDE_CHECKBOX 0xF132
#define LISTVIEW_SHOW_CHECKBOX 0xF133
#define LISTVIEW_SORT_BY_FUNCTION 0xF134
#define LISTVIEW_SET_ITEM_HEIGHT 0xF135
#define LISTVIEW_SET_HEADER_HEIGHT 0xF136
#define LISTVIEW_GET_ITEM_DATA 0xF137
#define LISTVIEW_SET_ITEM_DATA 0xF138
#define LISTVIEW_CHOOSE_ITEM 0xF139
#define LISTVIEW_FREEZE 0xF13A
#define LISTVIEW_THAW 0xF13B
#define LISTVIEW_GET_CHECK_BY_VALUE 0xF13D
#define LISTVIEW_CHECK_BY_VALUE 0xF13E
#define LISTVIEW_UNCHECK_BY_VALUE 0xF13F
#define LISTVIEW_SET_TEXT_COMPARE 0xF140
#define LISTVIEW_GET_RELATED_ITEM 0xF141
#define LISTVIEW_FOLD_ITEM 0xF142
#define LISTVIEW_SET_HEADER_DRAW 0xF143
#define LISTVIEW_GET_ITEM_VALUE 0xF144
#define LISTVIEW_SET_HEADER_CHECK 0xF145
#define LISTVIEW_GET_HEADER_CHECK 0xF146
#define LISTVIEW_FIND_BY_VALUE 0xF147
#define LISTVIEW_LOCK_SELECT_ALL 0xFF43
#define LISTVIEW_VSCROLL 0xFF44
#define LISTVIEW_TOGGLE_HEADER_CHECK 0xFF46
#define LISTVIEW_LOCK_CHECKS 0xFF47

/* LISTVIEW_GET_RELATED_ITEM. */
#define LISTVIEW_REL_PARENT 1
#define LISTVIEW_REL_FIRST_CHILD 2
#define LISTVIEW_REL_NEXT_SIBLING 3
#define LISTVIEW_REL_PREV_SIBLING 4

/* Notifications. */
#define LISTVIEW_NOTE_CLICKED 1
#define LISTVIEW_NOTE_SEL_CHANGED 2
#define LISTVIEW_NOTE_CLICK_EMPTY 3
#define LISTVIEW_NOTE_RBUTTON_DOWN 4
#define LISTVIEW_NOTE_RBUTTON_UP 5
#define LISTVIEW_NOTE_HEADER_RBUTTON_DOWN 6
#define LISTVIEW_NOTE_HEADER_RBUTTON_UP 7
#define LISTVIEW_NOTE_KEY_DOWN 8
#define LISTVIEW_NOTE_DBLCLK 9
#define LISTVIEW_NOTE_FOLDED 12
#define LISTVIEW_NOTE_UNFOLDED 13
#define LISTVIEW_NOTE_CHECKED 14
#define LISTVIEW_NOTE_UNCHECKED 15
#define LISTVIEW_NOTE_ALL_CHECKED 16
#define LISTVIEW_NOTE_ALL_UNCHECKED 17
#define LISTVIEW_NOTE_CELL_BASE 20

/* Dialog codes; bit 0x4 marks the cell cursor mode. */
#define LISTVIEW_DLG_CODE 25
#define LISTVIEW_DLG_CODE_CELLS 29
#define LISTVIEW_DLG_CELL_MODE 0x4

/* The key that acts on check boxes and cells. */
#define LISTVIEW_KEY_ACT 127

/* Row flags (ListViewItemRecord). */
#define LISTVIEW_ROW_FOLDED 0x1u
#define LISTVIEW_ROW_CHECK_ZONE 0x4u
#define LISTVIEW_ROW_CHECK_DISABLED 0x20u

/* Cell flags (ListViewSubItemRecord). */
#define LISTVIEW_CELL_BITMAP 0x1u
#define LISTVIEW_CELL_ICON 0x2u
#define LISTVIEW_CELL_CHECK 0x4u
#define LISTVIEW_CELL_COMBOBOX 0x8u
#define LISTVIEW_CELL_BAR 0x10u
#define LISTVIEW_CELL_ACT_DBLCLK 0x40u

/* Column flags (ListViewColumnRecord). */
#define LISTVIEW_COL_RIGHT 0x1u
#define LISTVIEW_COL_CENTER 0x2u
#define LISTVIEW_COL_HEAD_RIGHT 0x4u
#define LISTVIEW_COL_HEAD_CENTER 0x8u
#define LISTVIEW_COL_HEAD_CHECK 0x10u
#define LISTVIEW_COL_HEAD_FIXED 0x20u

/* Column widths. */
#define LISTVIEW_DEFAULT_COLUMN_WIDTH 62
#define LISTVIEW_MIN_COLUMN_WIDTH 10

/* Sort states of a column and directions of a sort. */
#define LISTVIEW_SORT_DESCENDING 1
#define LISTVIEW_SORT_ASCENDING 2

/* Header check states. */
#define LISTVIEW_HEAD_UNCHECKED 0
#define LISTVIEW_HEAD_CHECKED 1
#define LISTVIEW_HEAD_MIXED 2

typedef struct ListViewRow* HLVROW;

/* Passed to a column's compare function. */
typedef struct ListViewSortInfo {
    int32_t column;
    int32_t reserved;
    HWND window;
} ListViewSortInfo;

typedef int (*ListViewRowCompare)(HWND window, HLVROW a, HLVROW b, ListViewSortInfo* info);
typedef int (*ListViewTextCompare)(const char* a, const char* b, size_t n);
/* Header painters: column -1 is never passed; the background painter gets 0. */
typedef void (*ListViewHeaderPainter)(HWND window, int column, HDC dc, const RECT* rc);

typedef struct ListViewHeaderDraw {
    ListViewHeaderPainter background;
    ListViewHeaderPainter column;
} ListViewHeaderDraw;

typedef struct ListViewItemRecord {
    int32_t value;
    int32_t height;
    uintptr_t addData;
    uint32_t flags;
} ListViewItemRecord;

typedef struct ListViewColumnRecord {
    int32_t index;
    int32_t width;
    char* headerText;
    int32_t textMax;
    void* image;
    ListViewRowCompare compare;
    uint32_t flags;
} ListViewColumnRecord;

typedef struct ListViewSubItemRecord {
    uint32_t flags;
    int32_t row;
    int32_t column;
    char* text;
    int32_t textLength; /* buffer size for LISTVIEW_GET_SUBITEM_TEXT */
    DWORD barColor;
    int32_t barStart;
    int32_t barEnd;
    DWORD textColor;
    void* image;
} ListViewSubItemRecord;

#define LISTVIEW_FIND_TEXTS 0x1u
#define LISTVIEW_FIND_DATA 0x2u

typedef struct ListViewFindRecord {
    uint32_t flags;
    int32_t startRow;
    int32_t lastText;
    const char** texts;
    uintptr_t addData;
} ListViewFindRecord;

LRESULT ListViewCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
