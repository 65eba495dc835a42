/* The "scrollview" control: a vertical list of variable-height items in a
   scrolled visible area; the application draws the items. */
#ifndef OV_CTRL_SCROLLVIEW_H
#define OV_CTRL_SCROLLVIEW_H

#include "ov/ctrl/itemlist.h"
#include "ov/ctrl/scrolled.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define SCROLLVIEW_CLASS_NAME "scrollview"

/* Style bits. */
#define SCROLLVIEW_STYLE_NO_CLICK_NOTE 0x1u /* no SCROLLVIEW_NOTE_CLICKED */
#define SCROLLVIEW_STYLE_SORTED 0x4u        /* items placed by the compare callback */

#define SCROLLVIEW_MARGIN 5
#define SCROLLVIEW_DEFAULT_ITEM_HEIGHT 16

/* Messages. */
#define SCROLLVIEW_ADD_ITEM 0xF300    /* wParam ScrollViewItem** or 0; lParam ScrollViewItemInfo* */
#define SCROLLVIEW_DELETE_ITEM 0xF301 /* wParam index; lParam item or 0 */
#define SCROLLVIEW_SET_ITEM_DRAW 0xF302
#define SCROLLVIEW_RESET_CONTENT 0xF309
#define SCROLLVIEW_SET_ITEM_OPS 0xF30A /* lParam ItemViewOps* */
#define SCROLLVIEW_GET_CUR_SEL 0xF31E
#define SCROLLVIEW_SELECT_ITEM 0xF31F /* wParam index; lParam 1 add, 0 remove */
#define SCROLLVIEW_SHOW_ITEM 0xF320
#define SCROLLVIEW_CHOOSE_ITEM 0xF321
#define SCROLLVIEW_SET_CUR_SEL 0xF322 /* wParam index; lParam non-zero also shows it */
#define SCROLLVIEW_SET_ITEM_INIT 0xF323
#define SCROLLVIEW_SET_ITEM_DESTROY 0xF324
#define SCROLLVIEW_SET_ITEM_CMP 0xF327
#define SCROLLVIEW_SORT_ITEMS 0xF331
#define SCROLLVIEW_GET_ITEM_COUNT 0xF332
#define SCROLLVIEW_GET_ITEM_DATA 0xF333
#define SCROLLVIEW_SET_ITEM_DATA 0xF334
#define SCROLLVIEW_REFRESH_ITEM 0xF335
#define SCROLLVIEW_SET_ITEM_HEIGHT 0xF336 /* wParam index; lParam height */

/* Notifications. */
#define SCROLLVIEW_NOTE_CLICKED 1
#define SCROLLVIEW_NOTE_SEL_CHANGED 2
#define SCROLLVIEW_NOTE_SEL_CHANGING 4

/* A position in screen coordinates in the wParam of a button message. */
#define SCROLLVIEW_SCREEN_POINT 0x400u

/* The view's procedure stack, exported for views built on it. */
#define WMSG_FREEZE 302

typedef struct ScrollViewItem {
    OvListItem head;
    int32_t height;
} ScrollViewItem;

typedef struct ScrollViewData {
    ScrolledData scrolled;
    OvList list;
    int32_t defaultItemHeight;
} ScrollViewData;

typedef struct ScrollViewItemInfo {
    int32_t index;
    int32_t height;
    uintptr_t addData;
} ScrollViewItemInfo;

typedef struct ItemViewOps {
    OvListInitItem initItem;
    OvListDestroyItem destroyItem;
    OvListDrawItem drawItem;
} ItemViewOps;

int scrollview_init(HWND window, ScrollViewData* data);
void scrollview_destroy(ScrollViewData* data);
ScrollViewItem* scrollview_add_item(HWND window, ScrollViewData* data, ScrollViewItem* after,
                                    const ScrollViewItemInfo* info, int* indexOut);
ScrollViewItem* scrollview_add_item_ex(HWND window, ScrollViewData* data, ScrollViewItem* after,
                                       ScrollViewItem* before, const ScrollViewItemInfo* info,
                                       int* indexOut);
int scrollview_del_item(HWND window, ScrollViewData* data, int index, ScrollViewItem* item);
void scrollview_reset_content(HWND window, ScrollViewData* data);
int scrollview_set_item_height(HWND window, ScrollViewItem* item, int height);
int scrollview_get_item_ypos(ScrollViewData* data, ScrollViewItem* item);
int scrollview_is_in_item(ScrollViewData* data, int y, ScrollViewItem** item, int* top);
int scrollview_get_item_index(HWND window, ScrollViewItem* item);
int scrollview_is_item_hilight(HWND window, ScrollViewItem* item);
int scrollview_is_item_selected(ScrollViewItem* item);
uintptr_t scrollview_get_item_adddata(ScrollViewItem* item);
void scrollview_draw(HWND window, HDC dc, ScrollViewData* data);
void scrollview_set_svlist(HWND window, ScrolledData* sd, int visibleChanged);

LRESULT ScrollViewCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultItemViewProc(HWND window, int message, WPARAM wParam, LPARAM lParam,
                            ScrolledData* sd, OvList* list);

OV_END_DECLS

#endif
