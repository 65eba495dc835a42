/* The item list behind the item views: an ordered ring of items with a
   current item, a selection ring, optional sorted insertion, a running total
   of item heights and a freeze flag. The view owns the item memory and their
   geometry and supplies both through callbacks. */
#ifndef OV_CTRL_ITEMLIST_H
#define OV_CTRL_ITEMLIST_H

#include "ov/ctrl/scrolled.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define OVLIST_SORTED 0x1u
#define OVLIST_FROZEN 0x10u

#define OVLIST_ITEM_SELECTED 0x1u

/* Sort modes of ovlist_sort_items. */
#define OVLIST_SORT_ITEMS 0 /* compare (item a, item b) */
#define OVLIST_SORT_LIST 1  /* compare (list, item a, item b) */
#define OVLIST_SORT_DATA 2  /* compare (item a's data, item b's data) */

typedef struct OvListItem {
    struct OvListItem* next;
    struct OvListItem* prev;
    struct OvListItem* selNext;
    struct OvListItem* selPrev;
    uint32_t flags;
    uintptr_t addData;
    int32_t position; /* cached position; read through ovlist_get_item_index */
} OvListItem;

struct OvList;
typedef int (*OvListCompare)(OvListItem* a, OvListItem* b);
typedef int (*OvListCompareEx)(struct OvList* list, OvListItem* a, OvListItem* b);
typedef int (*OvListCompareData)(uintptr_t a, uintptr_t b);
typedef int (*OvListInitItem)(HWND owner, OvListItem* item);
typedef void (*OvListDestroyItem)(HWND owner, OvListItem* item);
typedef void (*OvListDrawItem)(HWND owner, OvListItem* item, HDC dc, RECT* rc);
/* inWindow 1: window coordinates, 0: content coordinates. Negative: none;
   1: the item spans the whole content width. */
typedef int (*OvListItemRect)(HWND owner, OvListItem* item, RECT* rc, int inWindow);
typedef int (*OvListHitTest)(struct OvList* list, int x, int y, OvListItem** item, int* extra);

typedef struct OvListItemOps {
    OvListInitItem initItem;
    OvListDestroyItem destroyItem;
    OvListDrawItem drawItem;
    OvListItemRect itemRect;
    OvListHitTest hitTest;
} OvListItemOps;

typedef struct OvListSentinel {
    OvListItem* next;
    OvListItem* prev;
} OvListSentinel;

struct OvListIndex; /* positions and item tops, rebuilt on demand */

typedef struct OvList {
    int32_t count;
    int32_t totalHeight;
    OvListItem* current;
    OvListItem items;     /* ring sentinel: only next and prev are used */
    OvListItem selection; /* ring sentinel: only selNext and selPrev are used */
    OvListCompare compare;
    OvListInitItem initItem;
    OvListDestroyItem destroyItem;
    OvListDrawItem drawItem;
    OvListItemRect itemRect;
    OvListHitTest hitTest;
    HWND owner;
    uint32_t flags;
    struct OvListIndex* index;
    /* The height of an item for the tops the index keeps; null: no tops. */
    int (*itemHeight)(const OvListItem* item);
    /* Counts the items taken out: a view that told its owner of something
       holds no item across the telling once this moved (the owner's handler
       may empty and refill the list). */
    uint32_t removals;
} OvList;

int ovlist_init(OvList* list, HWND owner);
/* Frees the position index (the items stay linked). */
void ovlist_release_index(OvList* list);
int ovlist_add_item(OvList* list, OvListItem* item, OvListItem* after, OvListItem* before,
                    int index, int* indexOut);
int ovlist_del_item(OvList* list, OvListItem* item);
int ovlist_move_item(OvList* list, OvListItem* item, OvListItem* before);
int ovlist_adjust_items_height(HWND window, OvList* list, ScrolledData* sd, int delta);
OvListItem* ovlist_getitem_byindex(OvList* list, int index);
int ovlist_get_item_index(OvList* list, OvListItem* item);
OvListItem* ovlist_get_next_item(OvList* list, OvListItem* item);
OvListItem* ovlist_get_prev_item(OvList* list, OvListItem* item);
void ovlist_hilight_item(OvList* list, OvListItem* item);
uintptr_t ovlist_get_item_adddata(OvListItem* item);
uintptr_t ovlist_set_item_adddata(OvListItem* item, uintptr_t data);
void ovlist_freeze(HWND window, OvList* list, int freeze);
/* compare is an OvListCompare (mode 0), an OvListCompareEx (mode 1) or an
   OvListCompareData (mode 2). */
int ovlist_sort_items(OvList* list, void* compare, int mode);
/* Sorts as mode 2 does, comparing keys[i] for the i-th item in list order
   instead of the items' data; count must be the item count. */
int ovlist_sort_by_keys(OvList* list, const uintptr_t* keys, int count, OvListCompareData compare);
void ovlist_refresh_item(OvList* list, OvListItem* item);
void ovlist_refresh_item_ex(OvList* list, OvListItem* item, const RECT* part);
void ovlist_redraw_item(OvList* list, OvListItem* item);
int ovlist_make_item_visible(OvList* list, ScrolledData* sd, OvListItem* item);
OvListDrawItem ovlist_set_itemdraw(OvList* list, OvListDrawItem draw);
void ovlist_set_itemops(OvList* list, const OvListItemOps* ops);

/* Content top of an item from the kept tops (itemHeight set); -1 when the
   item is not in the list. */
int ovlist_get_item_top(OvList* list, OvListItem* item);
/* The item whose band holds content y (items of height 0 are never hit), or
   -1; *top receives its top. */
int ovlist_find_item_at(OvList* list, int y, OvListItem** item, int* top);
/* Adds the item to the selection ring (select non-zero) or takes it out,
   without repainting; a null item does nothing. */
void ovlist_select_item(OvList* list, OvListItem* item, int select);
/* Tell the index that an item's height changed. */
void ovlist_heights_changed(OvList* list);

/* The item repaint switch shared by every view of the process (on at start). */
int ovlist_get_repaint(void);
void ovlist_set_repaint(int on);

OV_END_DECLS

#endif
