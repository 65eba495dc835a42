// The scroll view: items of their own heights in a scrolled visible area,
// selected by mouse and keys. Its three message layers (its own, the item
// view's and the scrolled window's) are shared with the list view.
#include "gui/controls/scrollview/scrollview_internal.h"

#include <algorithm>
#include <new>

#include "gui/controls/common/paint_scope.h"
#include "ov/message.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/keyboard.h"
#include "ov/paint.h"
#include "ov/scrollbar.h"
#include "base/display_model.h"
#include "ov/surface.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// The cast needs the list's item head to be the first thing in a ScrollViewItem, and the item to
// have been made by NewItem. A null item stays null.
ScrollViewItem* Sv(OvListItem* item) {
    return reinterpret_cast<ScrollViewItem*>(item);
}

ScrollViewData* Data(HWND window) {
    return ControlState<ScrollViewData>(window);
}

int ItemHeight(const OvListItem* item) {
    return reinterpret_cast<const ScrollViewItem*>(item)->height;
}

// Gives an item's box in content coordinates, or in window coordinates when inWindow is set. The
// result is 1, or -1 with the box untouched when an argument is missing or the list reports no top
// for the item.
int ItemRect(HWND owner, OvListItem* item, RECT* rc, int inWindow) {
    ScrollViewData* d = Data(owner);
    if (!item || !rc || !d) return -1;
    const int top = ovlist_get_item_top(&d->list, item);
    if (top < 0) return -1;
    *rc = RECT{0, top, d->scrolled.contentWidth, top + Sv(item)->height};
    if (inWindow) {
        const int dx = d->scrolled.leftMargin - d->scrolled.contentX;
        // With a top margin of 2 and the content scrolled by 40, an item at content position 100
        // lands at 100 + 2 - 40 = 62 in the window.
        const int dy = d->scrolled.topMargin - d->scrolled.contentY;
        rc->left += dx;
        rc->right += dx;
        rc->top += dy;
        rc->bottom += dy;
    }
    return 1;
}

// An item counts as hit across the full width, so x plays no part.
int HitTest(OvList* list, int, int y, OvListItem** item, int* extra) {
    return ovlist_find_item_at(list, y, item, extra);
}

// The part of the window inside the margins where content shows, in window coordinates. Right and
// bottom lie just outside it, which is why MouseSelect compares them with >=.
RECT Visible(const ScrolledData& sd) {
    return RECT{sd.leftMargin, sd.topMargin, sd.leftMargin + sd.visibleWidth,
                sd.topMargin + sd.visibleHeight};
}

void Notify(HWND window, int code, uintptr_t addData) {
    NotifyParentEx(window, GetDlgCtrlID(window), code, addData);
}

OvListItem* ItemOf(OvList* list, WPARAM wParam, LPARAM lParam) {
    // An item pointer in lParam wins over the index in wParam. The pointer is used as it comes, so
    // it must belong to this list.
    if (lParam) return reinterpret_cast<OvListItem*>(lParam);
    return ovlist_getitem_byindex(list, static_cast<int>(static_cast<intptr_t>(wParam)));
}

// The selection is a ring through list->selection, which is its head and not an item. An empty
// selection is the head linked to itself, and that state is restored at the end.
void ClearSelection(OvList* list) {
    OvListItem* head = &list->selection;
    for (OvListItem* it = head->selNext; it != head;) {
        // Read before the item's links are cleared, otherwise the walk would lose its way.
        OvListItem* next = it->selNext;
        it->flags &= ~OVLIST_ITEM_SELECTED;
        it->selNext = it->selPrev = nullptr;
        it = next;
    }
    head->selNext = head->selPrev = head;
    OvListItem* old = list->current;
    // Cleared before the refresh, so that a repaint of the old row no longer finds it current.
    list->current = nullptr;
    if (old) ovlist_refresh_item(list, old);
}

// Turns a button press into a selection: hit test, click note, highlight, scroll into view, change
// note. Presses on the margins or outside the visible area do nothing.
void MouseSelect(HWND window, WPARAM wParam, LPARAM lParam, ScrolledData* sd, OvList* list) {
    int x = static_cast<int16_t> LOWORD(lParam);
    int y = static_cast<int16_t>(HIWORD(lParam));
    if (wParam & SCROLLVIEW_SCREEN_POINT) ScreenToClient(window, &x, &y);
    const RECT area = Visible(*sd);
    if (!list->hitTest || x < area.left || x >= area.right || y < area.top || y >= area.bottom)
        return;
    OvListItem* hit = nullptr;
    int top = 0;
    // The reverse of the shift in ItemRect: y 62 with a margin of 2 and a scroll of 40 gives
    // content position 100.
    const int cx = x - sd->leftMargin + sd->contentX;
    const int cy = y - sd->topMargin + sd->contentY;
    // A press on empty space drops the whole selection. The parent gets the change note with 0 as
    // its item, even if nothing was selected before.
    if (list->hitTest(list, cx, cy, &hit, &top) < 0 || !hit) {
        ClearSelection(list);
        Notify(window, SCROLLVIEW_NOTE_SEL_CHANGED, 0);
        return;
    }
    if (!(GetWindowStyle(window) & SCROLLVIEW_STYLE_NO_CLICK_NOTE)) {
        // Taken before the parent is called. Comparing this count tells whether hit may have been
        // freed without touching hit itself; the removal of a different row ends the handling too.
        const uint32_t removals = list->removals;
        Notify(window, SCROLLVIEW_NOTE_CLICKED, reinterpret_cast<uintptr_t>(hit));
        // The handler's own changes stand: the row clicked may be gone.
        if (!IsWindow(window) || list->removals != removals) return;
    }
    // A press on the row that is already current sends the click note but no change note.
    if (hit == list->current) return;
    ovlist_hilight_item(list, hit);
    ovlist_make_item_visible(list, sd, hit);
    Notify(window, SCROLLVIEW_NOTE_SEL_CHANGED, reinterpret_cast<uintptr_t>(hit));
}

// The item a navigation key goes to, skipping hidden items; null for none.
OvListItem* KeyTarget(OvList* list, int key) {
    if (list->count == 0) return nullptr;
    OvListItem* cur = list->current;
    OvListItem* it = nullptr;
    bool forward = true;
    switch (key) {
        case SCANCODE_CURSORBLOCKDOWN:
            // Passing null asks for the list's first item, or its last when going backwards, so
            // the keys wrap round: down from the last item goes to the first, and up from the
            // first to the last. With nothing current, down starts at the first item and up at the
            // last.
            it = cur ? ovlist_get_next_item(list, cur) : nullptr;
            if (!it) it = ovlist_get_next_item(list, nullptr);
            break;
        case SCANCODE_CURSORBLOCKUP:
            it = cur ? ovlist_get_prev_item(list, cur) : nullptr;
            if (!it) it = ovlist_get_prev_item(list, nullptr);
            forward = false;
            break;
        case SCANCODE_HOME:
            it = ovlist_get_next_item(list, nullptr);
            break;
        case SCANCODE_END:
            it = ovlist_get_prev_item(list, nullptr);
            forward = false;
            break;
        default:
            return nullptr;
    }
    // An item of height 0 is hidden. The search goes on in the direction of the key and does not
    // wrap here; if only hidden items remain that way, the result is null and the key moves
    // nothing.
    while (it && Sv(it)->height <= 0)
        it = forward ? ovlist_get_next_item(list, it) : ovlist_get_prev_item(list, it);
    return it;
}

// The total and the content height grow by an added item's height. Growing
// never moves the position, so the content itself does not move; only what
// the new item pushed down (from its top to the bottom of the visible area)
// is repainted, also when the content height stayed (a short list), so a
// new item never waits for another repaint to show.
void Grow(HWND window, ScrollViewData* d, ScrollViewItem* item) {
    // The total is kept up to date while the list is frozen as well; only the scroll range and the
    // repaint are left out then.
    d->list.totalHeight += item->height;
    if (d->list.flags & OVLIST_FROZEN) return;
    ScrolledData* sd = &d->scrolled;
    // The content is one pixel taller than the items but never shorter than the visible area. With
    // 200 visible, a total of 50 gives 200 and a total of 300 gives 301.
    const int want = std::max(d->list.totalHeight + 1, static_cast<int>(sd->visibleHeight));
    if (d->list.totalHeight + 1 >= 0 && want != sd->contentHeight) {
        sd->contentHeight = want;
        scrolled_set_vscrollinfo(window, sd);
    }
    // Position of the new item relative to the visible area. At or below its bottom nothing on
    // screen changes. An item at 100 with the content scrolled to 140 gives -40, which is raised
    // to 0, so the whole area is repainted.
    const int top = ovlist_get_item_top(&d->list, &item->head) - sd->contentY;
    if (top >= sd->visibleHeight) return;
    RECT band = Visible(*sd);
    band.top += std::max(top, 0);
    InvalidateRect(window, &band, TRUE);
}

// The new item is not in the list yet and belongs to the caller, who must delete it if linking
// fails. Returns null when memory runs out.
ScrollViewItem* NewItem(ScrollViewData* d, const ScrollViewItemInfo* info) {
    auto* item = new (std::nothrow) ScrollViewItem{};
    if (!item) return nullptr;
    // Zero or less means the default height, so an item cannot be added hidden. Hiding one takes
    // scrollview_set_item_height with 0.
    item->height = info->height > 0 ? info->height : d->defaultItemHeight;
    item->head.addData = info->addData;
    return item;
}

void FreeAll(ScrollViewData* d) {
    OvList* list = &d->list;
    // Fetches the first item afresh each time and unlinks it before deleting it, so the loop never
    // steps from freed memory. Both callers set totalHeight to 0 afterwards.
    while (OvListItem* it = ovlist_get_next_item(list, nullptr)) {
        ovlist_del_item(list, it);
        delete Sv(it);
    }
}

} // namespace

namespace scrollview {

LogFont* PaintFont() {
    return g_SysLogFont[IsAuxOutput(CurrentDisplayIndex) ? SYSFONT_AUX : SYSFONT_CAPTION];
}

} // namespace scrollview

extern "C" {

int scrollview_init(HWND window, ScrollViewData* data) {
    if (!data) return -1;
    // Messages sent while the record is being set up must not find it; PublishControlState below
    // makes it reachable again.
    WithdrawControlState(window);
    ShowScrollBar(window, SB_HORZ, FALSE);
    ShowScrollBar(window, SB_VERT, FALSE);
    RECT rc{};
    GetClientRect(window, &rc);
    scrolled_init(window, &data->scrolled, rc.right - rc.left - 2 * SCROLLVIEW_MARGIN,
                  rc.bottom - rc.top - 2 * SCROLLVIEW_MARGIN);
    scrolled_init_margins(&data->scrolled, SCROLLVIEW_MARGIN, SCROLLVIEW_MARGIN, SCROLLVIEW_MARGIN,
                          SCROLLVIEW_MARGIN);
    // The scrolled layer reports a move or a new visible size through this hook, and
    // scrollview_set_svlist answers by invalidating.
    data->scrolled.moveContent = scrollview_set_svlist;
    ovlist_init(&data->list, window);
    // Through these three callbacks the shared list code learns the geometry of items whose layout
    // it does not know.
    data->list.itemRect = ItemRect;
    data->list.hitTest = HitTest;
    data->list.itemHeight = ItemHeight;
    data->defaultItemHeight = SCROLLVIEW_DEFAULT_ITEM_HEIGHT;
    // Published only now: hiding the scroll bars above resizes the client
    // area, and the scrolled layer must not act on a record being set up.
    PublishControlState(window, data);
    scrolled_set_hscrollinfo(window, &data->scrolled);
    scrolled_set_vscrollinfo(window, &data->scrolled);
    return 0;
}

// Frees the items only. The list's index and the record itself are released by the WMSG_DESTROY
// case, after this call.
void scrollview_destroy(ScrollViewData* data) {
    FreeAll(data);
    data->list.totalHeight = 0;
}

ScrollViewItem* scrollview_add_item(HWND window, ScrollViewData* data, ScrollViewItem* after,
                                    const ScrollViewItemInfo* info, int* indexOut) {
    if (!data || !info) return nullptr;
    ScrollViewItem* item = NewItem(data, info);
    if (!item) return nullptr;
    // A negative result means the list did not take the item, so it is still owned here and has to
    // be deleted.
    if (ovlist_add_item(&data->list, &item->head, after ? &after->head : nullptr, nullptr,
                        info->index, indexOut) < 0) {
        delete item;
        return nullptr;
    }
    Grow(window, data, item);
    return item;
}

// Differs from scrollview_add_item in that a neighbour on either side can be given, and that the
// height goes through ovlist_adjust_items_height instead of Grow.
ScrollViewItem* scrollview_add_item_ex(HWND window, ScrollViewData* data, ScrollViewItem* after,
                                       ScrollViewItem* before, const ScrollViewItemInfo* info,
                                       int* indexOut) {
    if (!data || !info) return nullptr;
    ScrollViewItem* item = NewItem(data, info);
    if (!item) return nullptr;
    if (ovlist_add_item(&data->list, &item->head, after ? &after->head : nullptr,
                        before ? &before->head : nullptr, info->index, indexOut) < 0) {
        delete item;
        return nullptr;
    }
    ovlist_adjust_items_height(window, &data->list, &data->scrolled, item->height);
    return item;
}

int scrollview_del_item(HWND window, ScrollViewData* data, int index, ScrollViewItem* item) {
    // The index is used only when no item is given. If neither leads to an item the result is -1
    // and nothing changes.
    if (!item) item = Sv(ovlist_getitem_byindex(&data->list, index));
    if (!item) return -1;
    // Kept aside because the item is gone by the time the total is reduced by its height.
    const int height = item->height;
    ovlist_del_item(&data->list, &item->head);
    delete item;
    ovlist_adjust_items_height(window, &data->list, &data->scrolled, -height);
    return 0;
}

void scrollview_reset_content(HWND window, ScrollViewData* data) {
    FreeAll(data);
    data->list.totalHeight = 0;
    ScrolledData* sd = &data->scrolled;
    // Under the always policy the bars stay up; otherwise they go, as an emptied view has nothing
    // to scroll.
    if (sd->barPolicy != SCROLLED_BARS_ALWAYS) {
        ShowScrollBar(window, SB_HORZ, FALSE);
        ShowScrollBar(window, SB_VERT, FALSE);
    }
    // The content size is reset first, because the move hook and both scroll bar updates after it
    // work from the new values.
    scrolled_init_contsize(window, sd);
    if (sd->moveContent) sd->moveContent(window, sd, 1);
    scrolled_set_hscrollinfo(window, sd);
    scrolled_set_vscrollinfo(window, sd);
    InvalidateRect(window, nullptr, TRUE);
}

int scrollview_set_item_height(HWND window, ScrollViewItem* item, int height) {
    ScrollViewData* d = IsWindow(window) ? Data(window) : nullptr;
    // Zero is allowed and hides the item. A negative height or the one the item already has is
    // refused with -1, so a result of 0 means the item was hidden before.
    if (!d || !item || height < 0 || height == item->height) return -1;
    const int old = item->height;
    item->height = height;
    // The list hears of the new height before the total is adjusted by the difference: 20 to 35
    // adds 15, 20 to 0 takes away 20.
    ovlist_heights_changed(&d->list);
    ovlist_adjust_items_height(window, &d->list, &d->scrolled, height - old);
    return old;
}

int scrollview_get_item_ypos(ScrollViewData* data, ScrollViewItem* item) {
    return item ? ovlist_get_item_top(&data->list, &item->head) : -1;
}

int scrollview_is_in_item(ScrollViewData* data, int y, ScrollViewItem** item, int* top) {
    OvListItem* hit = nullptr;
    const int r = ovlist_find_item_at(&data->list, y, &hit, top);
    // The caller's item becomes null when nothing was hit. The pointer may itself be null if only
    // the result or the top is wanted.
    if (item) *item = Sv(hit);
    return r;
}

int scrollview_get_item_index(HWND window, ScrollViewItem* item) {
    ScrollViewData* d = IsWindow(window) ? Data(window) : nullptr;
    return d && item ? ovlist_get_item_index(&d->list, &item->head) : -1;
}

int scrollview_is_item_hilight(HWND window, ScrollViewItem* item) {
    ScrollViewData* d = IsWindow(window) ? Data(window) : nullptr;
    // Highlighted means being the list's one current item; that is separate from the selected flag
    // tested below, which several items can carry.
    return d && item && d->list.current == &item->head ? 1 : 0;
}

int scrollview_is_item_selected(ScrollViewItem* item) {
    return item && (item->head.flags & OVLIST_ITEM_SELECTED) ? 1 : 0;
}

uintptr_t scrollview_get_item_adddata(ScrollViewItem* item) {
    // A null item gives 0, which cannot be told from an item whose stored data is 0.
    return item ? item->head.addData : 0;
}

// Starts at the first item that reaches into the visible area, so a long
// list costs no more to paint than a short one.
void scrollview_draw(HWND window, HDC dc, ScrollViewData* data) {
    const RECT area = Visible(data->scrolled);
    // Rows partly scrolled out reach beyond the visible area, and the clip keeps them off the
    // margins.
    ClipRectIntersect(dc, &area);
    OvList* list = &data->list;
    if (!list->drawItem) return;
    scrollview::ForEachDrawnItem(data, [&](OvListItem* it, const RECT& rc) {
        // The draw callback gets a copy, as it takes a pointer it could write through.
        RECT row = rc;
        list->drawItem(window, it, dc, &row);
        return true;
    });
}

void scrollview_set_svlist(HWND window, ScrolledData* sd, int visibleChanged) {
    // A new visible size invalidates the whole window, margins included, even when the list is
    // frozen. A plain move repaints just the visible area, and not at all while frozen.
    if (visibleChanged) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    ScrollViewData* d = Data(window);
    if (d && (d->list.flags & OVLIST_FROZEN)) return;
    const RECT area = Visible(*sd);
    InvalidateRect(window, &area, TRUE);
}

// The middle layer: it answers the messages about items and sends the rest down to
// DefaultScrolledProc. It knows the view only through sd and list, so another control can pass in
// its own.
LRESULT DefaultItemViewProc(HWND window, int message, WPARAM wParam, LPARAM lParam,
                            ScrolledData* sd, OvList* list) {
    // There is no record before creation or after destruction, and then only the scrolled layer
    // can answer.
    if (!sd || !list) return DefaultScrolledProc(window, message, wParam, lParam);
    switch (message) {
        case WMSG_LBUTTON_DOWN:
        case WMSG_RBUTTON_DOWN:
            // The press still goes on to the scrolled layer after the selection.
            MouseSelect(window, wParam, lParam, sd, list);
            break;
        case WMSG_FREEZE:
            ovlist_freeze(window, list, static_cast<int>(wParam));
            return 0;
        case SCROLLVIEW_SET_ITEM_DRAW:
            return reinterpret_cast<LRESULT>(
                ovlist_set_itemdraw(list, reinterpret_cast<OvListDrawItem>(lParam)));
        case SCROLLVIEW_SET_ITEM_OPS:
            // The three callbacks are replaced together, null ones included. A null lParam changes
            // nothing.
            if (const auto* ops = reinterpret_cast<const ItemViewOps*>(lParam)) {
                list->initItem = ops->initItem;
                list->destroyItem = ops->destroyItem;
                list->drawItem = ops->drawItem;
            }
            return 0;
        case SCROLLVIEW_GET_CUR_SEL:
            return list->current ? ovlist_get_item_index(list, list->current) : -1;
        case SCROLLVIEW_SELECT_ITEM: {
            // Here lParam says whether to select or deselect, so the item can be named by index
            // only.
            ovlist_select_item(list, ovlist_getitem_byindex(list, static_cast<int>(wParam)),
                               lParam != 0);
            return 0;
        }
        case SCROLLVIEW_SHOW_ITEM:
            ovlist_make_item_visible(list, sd, ItemOf(list, wParam, lParam));
            return 0;
        case SCROLLVIEW_CHOOSE_ITEM: {
            OvListItem* it = ItemOf(list, wParam, lParam);
            if (!it) return -1;
            // Selects and then scrolls in one message; unlike SCROLLVIEW_SET_CUR_SEL it accepts an
            // item pointer and scrolls every time.
            ovlist_select_item(list, it, 1);
            ovlist_make_item_visible(list, sd, it);
            return 0;
        }
        case SCROLLVIEW_SET_CUR_SEL: {
            // ItemOf would not do here: lParam is the flag that asks for scrolling and would be
            // taken for an item pointer.
            OvListItem* it = ovlist_getitem_byindex(list, static_cast<int>(wParam));
            ovlist_hilight_item(list, it);
            if (lParam) ovlist_make_item_visible(list, sd, it);
            return 0;
        }
        case SCROLLVIEW_SET_ITEM_INIT: {
            // The previous callback is returned, so the caller can put it back later. The destroy
            // and compare cases do the same.
            const auto old = list->initItem;
            list->initItem = reinterpret_cast<OvListInitItem>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case SCROLLVIEW_SET_ITEM_DESTROY: {
            const auto old = list->destroyItem;
            list->destroyItem = reinterpret_cast<OvListDestroyItem>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case SCROLLVIEW_SET_ITEM_CMP: {
            const auto old = list->compare;
            list->compare = reinterpret_cast<OvListCompare>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case SCROLLVIEW_SORT_ITEMS:
            // A result of 0 means the order may have changed, and every row is repainted. On any
            // other result the screen is left alone.
            if (ovlist_sort_items(list, reinterpret_cast<void*>(lParam), OVLIST_SORT_ITEMS) == 0)
                InvalidateRect(window, nullptr, TRUE);
            return 0;
        case SCROLLVIEW_GET_ITEM_COUNT:
            return list->count;
        case SCROLLVIEW_GET_ITEM_DATA:
            return static_cast<LRESULT>(ovlist_get_item_adddata(ItemOf(list, wParam, lParam)));
        case SCROLLVIEW_SET_ITEM_DATA:
            // The new data fills lParam, which leaves only the index to name the item.
            ovlist_set_item_adddata(ovlist_getitem_byindex(list, static_cast<int>(wParam)),
                                    static_cast<uintptr_t>(lParam));
            return 0;
        case SCROLLVIEW_REFRESH_ITEM:
            ovlist_refresh_item(list, ItemOf(list, wParam, lParam));
            return 0;
        default:
            break;
    }
    return DefaultScrolledProc(window, message, wParam, lParam);
}

// The top layer: it owns the record and handles what needs a ScrollViewData. Cases that break go
// on to DefaultItemViewProc and from there to the scrolled layer; cases that return end here.
LRESULT ScrollViewCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    ScrollViewData* d = Data(window);
    // Read on the way out even when a handler destroys the view meanwhile.
    const ControlStateCall call(d);
    switch (message) {
        case WMSG_CREATE: {
            d = NewControlState<ScrollViewData>();
            // Returning -1 from WMSG_CREATE reports that creation failed.
            if (!d) return -1;
            scrollview_init(window, d);
            // Has to follow scrollview_init, where ovlist_init sets the list up. The message then
            // goes on with the new record, so the lower layers see it too.
            if (GetWindowStyle(window) & SCROLLVIEW_STYLE_SORTED) d->list.flags |= OVLIST_SORTED;
            break;
        }
        case WMSG_DESTROY:
            if (d) {
                // The order matters: the items are taken out of the list, then its index is
                // released, and last the record that holds both is destroyed.
                scrollview_destroy(d);
                ovlist_release_index(&d->list);
                DestroyControlState<ScrollViewData>(window);
            }
            // Goes round the item view layer, because d points to a destroyed record by now.
            return PassOn(window, message, wParam, lParam);
        case WMSG_PAINT:
            ctrl::PaintWindow(window, [&](HDC dc) {
                // Selected before the rows are drawn, so a draw callback that picks no font of its
                // own gets this one.
                SelectFont(dc, scrollview::PaintFont());
                if (d) scrollview_draw(window, dc, d);
            });
            return 0;
        case WMSG_GET_DLG_CODE:
            return 1;
        case WMSG_KEY_DOWN:
            if (d) scrollview::NavigateByKey(window, d, static_cast<int>(wParam));
            break;
        case SCROLLVIEW_ADD_ITEM: {
            if (!d) return -1;
            // Stays -1 unless the add succeeds.
            int index = -1;
            ScrollViewItem* item = scrollview_add_item(
                window, d, nullptr, reinterpret_cast<const ScrollViewItemInfo*>(lParam), &index);
            // The out pointer is optional. On failure it receives null, along with the result -1.
            if (auto** out = reinterpret_cast<ScrollViewItem**>(wParam)) *out = item;
            return item ? index : -1;
        }
        case SCROLLVIEW_DELETE_ITEM:
            if (d)
                scrollview_del_item(window, d, static_cast<int>(wParam),
                                    reinterpret_cast<ScrollViewItem*>(lParam));
            return 0;
        case SCROLLVIEW_RESET_CONTENT:
            if (d) scrollview_reset_content(window, d);
            return 0;
        case SCROLLVIEW_SET_ITEM_HEIGHT:
            if (d)
                scrollview_set_item_height(
                    window, Sv(ovlist_getitem_byindex(&d->list, static_cast<int>(wParam))),
                    static_cast<int>(lParam));
            return 0;
        default:
            break;
    }
    return DefaultItemViewProc(window, message, wParam, lParam, d ? &d->scrolled : nullptr,
                               d ? &d->list : nullptr);
}

} // extern "C"

namespace scrollview {

// Moves the current item by key in a fixed order: the changing note with the item being left, or 0
// if there was none, then the highlight, the change note with the new item, and the scroll.
void NavigateByKey(HWND window, ScrollViewData* d, int key) {
    OvList* list = &d->list;
    OvListItem* target = KeyTarget(list, key);
    if (!target) return;
    // If the key leads back to the current item, as in a list of one, no notes are sent but the
    // item is still scrolled into view.
    if (target != list->current) {
        const uint32_t removals = list->removals;
        Notify(window, SCROLLVIEW_NOTE_SEL_CHANGING, reinterpret_cast<uintptr_t>(list->current));
        // A handler that destroyed the view or took rows out has the last word.
        if (!IsWindow(window) || list->removals != removals) return;
        ovlist_hilight_item(list, target);
        Notify(window, SCROLLVIEW_NOTE_SEL_CHANGED, reinterpret_cast<uintptr_t>(target));
        if (!IsWindow(window)) return;
        // The row announced is shown unless the handler rebuilt the list;
        // then the row it left current, if any.
        if (list->removals != removals) target = list->current;
        if (!target) return;
    }
    ovlist_make_item_visible(list, &d->scrolled, target);
}

} // namespace scrollview

const ControlClassDescriptor kScrollViewClass = {
    .name = SCROLLVIEW_CLASS_NAME,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = ScrollViewCtrlProc,
};

namespace scrollview {

// Walks the items that show and hands each one's box to row in window coordinates. The result is
// false only when row returned false and so stopped the walk.
bool ForEachDrawnItem(ScrollViewData* data,
                      const std::function<bool(OvListItem* item, const RECT& rc)>& row) {
    const ScrolledData& sd = data->scrolled;
    OvList* list = &data->list;
    OvListItem* first = nullptr;
    int top = 0;
    if (ovlist_find_item_at(list, sd.contentY, &first, &top) < 0) {
        // Scrolled past the last item there is nothing to draw, and that counts as a complete
        // walk. At position 0 the walk starts at the first item instead, which is null for an
        // empty list.
        if (sd.contentY > 0) return true;
        first = ovlist_get_next_item(list, nullptr);
        top = 0;
    }
    const int left = sd.leftMargin - sd.contentX;
    // With a margin of 2, a scroll of 50 and the first item's top at 40, y starts at -8, so 10
    // pixels of that item lie above the visible area.
    int y = sd.topMargin - sd.contentY + top;
    for (OvListItem* it = first; it; it = ovlist_get_next_item(list, it)) {
        const int h = Sv(it)->height;
        if (y > sd.topMargin + sd.visibleHeight) break;
        // Hidden items and those ending at or above the top margin are passed over without calling
        // row.
        if (h > 0 && y + h > sd.topMargin && !row(it, RECT{left, y, left + sd.contentWidth, y + h}))
            return false;
        // A height below 0 counts as 0, so y never moves back up.
        y += std::max(h, 0);
    }
    return true;
}

} // namespace scrollview
