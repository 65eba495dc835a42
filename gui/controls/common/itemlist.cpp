// The item list: a ring of items in display order, a selection ring and the
// running height total. Look-ups by position go through an index of the
// ring that is kept across appends and rebuilt on demand after other
// changes, so filling a list and finding rows by number stay linear.
#include <algorithm>
#include <new>
#include <vector>

#include "gui/controls/common/control_class.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/ctrl/itemlist.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/window.h"

struct OvListIndex {
    std::vector<OvListItem*> order;
    bool valid = false;
    std::vector<int> tops; // content top of each item, valid with topsValid
    bool topsValid = false;
};

namespace {

bool g_repaint = true;

OvListItem* Head(OvList* list) {
    return &list->items;
}
OvListItem* SelHead(OvList* list) {
    return &list->selection;
}

bool Frozen(const OvList* list) {
    return (list->flags & OVLIST_FROZEN) != 0;
}

OvListIndex* Index(OvList* list) {
    if (!list->index) list->index = new (std::nothrow) OvListIndex{};
    return list->index;
}

void Invalidate(OvList* list) {
    if (list->index) {
        list->index->valid = false;
        list->index->topsValid = false;
    }
}

// The index with every position right; null when memory runs short.
OvListIndex* Positions(OvList* list) {
    OvListIndex* ix = Index(list);
    if (!ix) return nullptr;
    if (ix->valid) return ix;
    ix->order.clear();
    ix->topsValid = false;
    int n = 0;
    for (OvListItem* it = Head(list)->next; it != Head(list); it = it->next) {
        it->position = n++;
        ix->order.push_back(it);
    }
    ix->valid = true;
    return ix;
}

OvListIndex* Tops(OvList* list) {
    OvListIndex* ix = Positions(list);
    if (!ix || !list->itemHeight) return nullptr;
    if (ix->topsValid) return ix;
    ix->tops.resize(ix->order.size());
    int y = 0;
    for (size_t i = 0; i < ix->order.size(); ++i) {
        ix->tops[i] = y;
        y += std::max(list->itemHeight(ix->order[i]), 0);
    }
    ix->topsValid = true;
    return ix;
}

void LinkBefore(OvListItem* item, OvListItem* next) {
    item->next = next;
    item->prev = next->prev;
    next->prev->next = item;
    next->prev = item;
}

void Unlink(OvListItem* item) {
    item->prev->next = item->next;
    item->next->prev = item->prev;
    item->next = item->prev = nullptr;
}

// Keeps the index across an append at the end; anything else drops it.
void NoteLinked(OvList* list, OvListItem* item) {
    OvListIndex* ix = list->index;
    if (!ix || !ix->valid) return;
    if (item->next != Head(list)) {
        Invalidate(list);
        return;
    }
    const int n = static_cast<int>(ix->order.size());
    if (ix->topsValid && list->itemHeight) {
        const int top =
            n == 0 ? 0 : ix->tops[n - 1] + std::max(list->itemHeight(ix->order[n - 1]), 0);
        ix->tops.push_back(top);
    } else {
        ix->topsValid = false;
    }
    item->position = n;
    ix->order.push_back(item);
}

void SelectionAdd(OvList* list, OvListItem* item) {
    if (item->flags & OVLIST_ITEM_SELECTED) return;
    item->flags |= OVLIST_ITEM_SELECTED;
    OvListItem* head = SelHead(list);
    item->selNext = head;
    item->selPrev = head->selPrev;
    head->selPrev->selNext = item;
    head->selPrev = item;
}

void SelectionRemove(OvListItem* item) {
    if (!(item->flags & OVLIST_ITEM_SELECTED)) return;
    item->selPrev->selNext = item->selNext;
    item->selNext->selPrev = item->selPrev;
    item->selNext = item->selPrev = nullptr;
    item->flags &= ~OVLIST_ITEM_SELECTED;
}

// An item out of the client area has nothing to repaint: filling a long
// list item by item then asks no repaint for the items below the view.
void InvalidateItem(OvList* list, OvListItem* item) {
    RECT rc, client;
    if (!list->itemRect || list->itemRect(list->owner, item, &rc, 1) < 0) return;
    if (GetClientRect(list->owner, &client) && !DoesIntersect(&rc, &client)) return;
    InvalidateRect(list->owner, &rc, TRUE);
}

RECT VisibleArea(const ScrolledData* sd) {
    return RECT{sd->leftMargin, sd->topMargin, sd->leftMargin + sd->visibleWidth,
                sd->topMargin + sd->visibleHeight};
}

// The content height becomes height; when it changed the position is
// pulled back, the bar follows and the content moves.
void ApplyContentHeight(HWND window, ScrolledData* sd, int height) {
    if (height < 0) return;
    height = std::max(height, static_cast<int>(sd->visibleHeight));
    if (height == sd->contentHeight) return;
    sd->contentHeight = height;
    sd->contentY = std::max(0, std::min(sd->contentY, height - sd->visibleHeight));
    scrolled_set_vscrollinfo(window, sd);
    if (sd->moveContent) sd->moveContent(window, sd, 0);
}

// Merges runs[first, last) of items (runs[last] ends the last) into one
// ordered run. Depth first, so that the smaller merges work on items whose
// data is still in the cache: a list of many thousands of rows then costs
// not much more per row than a short one, where merging pass by pass over
// the whole list fetched every row's data again in each pass.
template <typename T, typename Less>
void MergeRuns(std::vector<T>& items, std::vector<T>& buffer, const std::vector<size_t>& runs,
               size_t first, size_t last, Less& less) {
    if (last - first < 2) return;
    const size_t middle = first + (last - first) / 2;
    MergeRuns(items, buffer, runs, first, middle, less);
    MergeRuns(items, buffer, runs, middle, last, less);
    const size_t lo = runs[first], mid = runs[middle], hi = runs[last];
    if (!less(items[mid], items[mid - 1])) return; // already in order
    // The left run goes aside; the merge writes back in place, never past
    // the right run's next item. Ties keep the left (earlier) item first.
    std::copy(items.begin() + static_cast<std::ptrdiff_t>(lo),
              items.begin() + static_cast<std::ptrdiff_t>(mid),
              buffer.begin() + static_cast<std::ptrdiff_t>(lo));
    size_t a = lo, b = mid, out = lo;
    while (a < mid && b < hi)
        items[out++] = less(items[b], buffer[a]) ? items[b++] : buffer[a++];
    while (a < mid)
        items[out++] = buffer[a++];
}

// A stable natural merge sort of the items by less: runs already in order
// are taken whole and strictly falling runs are turned round first, so
// sorting a sorted list again, or the other way round, costs one pass.
template <typename T, typename Less> void MergeSort(std::vector<T>& items, Less less) {
    const size_t n = items.size();
    std::vector<size_t> runs; // start of each run, then n
    for (size_t i = 0; i < n;) {
        runs.push_back(i);
        size_t j = i + 1;
        if (j < n && less(items[j], items[i])) {
            while (j + 1 < n && less(items[j + 1], items[j]))
                ++j;
            std::reverse(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(j + 1));
        } else {
            while (j < n && !less(items[j], items[j - 1]))
                ++j;
            --j;
        }
        i = j + 1;
    }
    runs.push_back(n);
    std::vector<T> buffer(n);
    MergeRuns(items, buffer, runs, 0, runs.size() - 1, less);
}

// Links the items in the given order.
void Relink(OvList* list, const std::vector<OvListItem*>& items) {
    OvListItem* head = Head(list);
    head->next = head->prev = head;
    for (OvListItem* it : items)
        LinkBefore(it, head);
    Invalidate(list);
}

// Sorted by keys kept beside the items (their data, or keys of the list's
// owner, one per item in list order), so that a comparison reads no item: a
// list of thousands of rows sorts without reaching for each item.
void SortByKeys(OvList* list, const uintptr_t* keys, OvListCompareData cmp) {
    using Keyed = std::pair<uintptr_t, OvListItem*>;
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(list->count));
    size_t i = 0;
    for (OvListItem* it = Head(list)->next; it != Head(list); it = it->next, ++i)
        keyed.emplace_back(keys ? keys[i] : it->addData, it);
    MergeSort(keyed, [cmp](const Keyed& a, const Keyed& b) { return cmp(a.first, b.first) < 0; });
    std::vector<OvListItem*> items;
    items.reserve(keyed.size());
    for (const Keyed& k : keyed)
        items.push_back(k.second);
    Relink(list, items);
}

} // namespace

extern "C" {

int ovlist_get_repaint(void) {
    return g_repaint ? 1 : 0;
}
void ovlist_set_repaint(int on) {
    g_repaint = on != 0;
}

int ovlist_init(OvList* list, HWND owner) {
    OvListIndex* index = list->index;
    *list = OvList{};
    list->index = index;
    Invalidate(list);
    list->items.next = list->items.prev = Head(list);
    list->selection.selNext = list->selection.selPrev = SelHead(list);
    list->owner = owner;
    return 0;
}

void ovlist_release_index(OvList* list) {
    delete list->index;
    list->index = nullptr;
}

int ovlist_add_item(OvList* list, OvListItem* item, OvListItem* after, OvListItem* before,
                    int index, int* indexOut) {
    item->flags = 0;
    if (list->initItem && list->initItem(list->owner, item) < 0) return -1;
    int position = list->count;
    if ((list->flags & OVLIST_SORTED) && list->compare) {
        // Before the first item that the new one goes before: after its equals.
        OvListIndex* ix = Positions(list);
        if (ix) {
            const auto at = std::upper_bound(
                ix->order.begin(), ix->order.end(), item,
                [list](OvListItem* a, OvListItem* b) { return list->compare(a, b) < 0; });
            position = static_cast<int>(at - ix->order.begin());
            LinkBefore(item, at == ix->order.end() ? Head(list) : *at);
        } else {
            position = 0;
            OvListItem* r = Head(list)->next;
            while (r != Head(list) && list->compare(item, r) >= 0) {
                r = r->next;
                ++position;
            }
            LinkBefore(item, r);
        }
    } else if (after) {
        LinkBefore(item, after->next);
    } else if (before) {
        LinkBefore(item, before);
    } else if (index >= 0 && index < list->count) {
        position = index;
        LinkBefore(item, ovlist_getitem_byindex(list, index));
    } else {
        LinkBefore(item, Head(list));
    }
    ++list->count;
    NoteLinked(list, item);
    if (indexOut) {
        const bool computed =
            ((list->flags & OVLIST_SORTED) && list->compare) || (!after && !before && index >= 0);
        *indexOut = computed ? position : list->count - 1;
    }
    return 0;
}

int ovlist_del_item(OvList* list, OvListItem* item) {
    ++list->removals;
    if (list->destroyItem) list->destroyItem(list->owner, item);
    OvListIndex* ix = list->index;
    const bool last = item->next == Head(list);
    Unlink(item);
    if (ix && ix->valid && last && !ix->order.empty()) {
        ix->order.pop_back();
        if (ix->topsValid) ix->tops.pop_back();
    } else {
        Invalidate(list);
    }
    --list->count;
    if (list->current == item) list->current = nullptr;
    SelectionRemove(item);
    return 0;
}

int ovlist_move_item(OvList* list, OvListItem* item, OvListItem* before) {
    Unlink(item);
    LinkBefore(item, before ? before : Head(list));
    Invalidate(list);
    return 0;
}

int ovlist_adjust_items_height(HWND window, OvList* list, ScrolledData* sd, int delta) {
    list->totalHeight += delta;
    if (Frozen(list)) return 0;
    if (list->totalHeight + 1 >= 0) ApplyContentHeight(window, sd, list->totalHeight + 1);
    const RECT area = VisibleArea(sd);
    InvalidateRect(window, &area, TRUE);
    return 0;
}

OvListItem* ovlist_getitem_byindex(OvList* list, int index) {
    if (index < 0 || index >= list->count) return nullptr;
    if (OvListIndex* ix = Positions(list)) return ix->order[static_cast<size_t>(index)];
    OvListItem* it = Head(list)->next;
    while (index-- > 0)
        it = it->next;
    return it;
}

int ovlist_get_item_index(OvList* list, OvListItem* item) {
    if (!item) return -1;
    if (OvListIndex* ix = Positions(list)) {
        const int p = item->position;
        return p >= 0 && p < static_cast<int>(ix->order.size()) &&
                       ix->order[static_cast<size_t>(p)] == item
                   ? p
                   : -1;
    }
    int n = 0;
    for (OvListItem* it = Head(list)->next; it != Head(list); it = it->next, ++n)
        if (it == item) return n;
    return -1;
}

OvListItem* ovlist_get_next_item(OvList* list, OvListItem* item) {
    OvListItem* next = item ? item->next : Head(list)->next;
    return next == Head(list) ? nullptr : next;
}

OvListItem* ovlist_get_prev_item(OvList* list, OvListItem* item) {
    OvListItem* prev = item ? item->prev : Head(list)->prev;
    return prev == Head(list) ? nullptr : prev;
}

void ovlist_hilight_item(OvList* list, OvListItem* item) {
    if (!item) return;
    OvListItem* old = list->current;
    list->current = item;
    SelectionAdd(list, item);
    if (Frozen(list) || !g_repaint) return;
    if (old) InvalidateItem(list, old);
    InvalidateItem(list, item);
}

uintptr_t ovlist_get_item_adddata(OvListItem* item) {
    return item ? item->addData : 0;
}

uintptr_t ovlist_set_item_adddata(OvListItem* item, uintptr_t data) {
    if (!item) return 0;
    const uintptr_t old = item->addData;
    item->addData = data;
    return old;
}

void ovlist_freeze(HWND window, OvList* list, int freeze) {
    if (freeze) {
        list->flags |= OVLIST_FROZEN;
        return;
    }
    list->flags &= ~OVLIST_FROZEN;
    auto* sd = ControlState<ScrolledData>(window);
    if (!sd) return;
    ApplyContentHeight(window, sd, list->totalHeight);
    const RECT area = VisibleArea(sd);
    InvalidateRect(window, &area, TRUE);
}

int ovlist_sort_items(OvList* list, void* compare, int mode) {
    list->flags |= OVLIST_FROZEN;
    int result = -1;
    // A later item moves before an earlier one only when it compares negative
    // against it, as in the insertion order the rows had.
    if (compare && mode == OVLIST_SORT_DATA) {
        SortByKeys(list, nullptr, reinterpret_cast<OvListCompareData>(compare));
        result = 0;
    } else if (compare && (mode == OVLIST_SORT_ITEMS || mode == OVLIST_SORT_LIST)) {
        std::vector<OvListItem*> items;
        items.reserve(static_cast<size_t>(list->count));
        for (OvListItem* it = Head(list)->next; it != Head(list); it = it->next)
            items.push_back(it);
        if (mode == OVLIST_SORT_ITEMS) {
            auto cmp = reinterpret_cast<OvListCompare>(compare);
            MergeSort(items, [cmp](OvListItem* a, OvListItem* b) { return cmp(a, b) < 0; });
        } else {
            auto cmp = reinterpret_cast<OvListCompareEx>(compare);
            MergeSort(items,
                      [cmp, list](OvListItem* a, OvListItem* b) { return cmp(list, a, b) < 0; });
        }
        Relink(list, items);
        result = 0;
    }
    ovlist_freeze(list->owner, list, 0);
    return result;
}

int ovlist_sort_by_keys(OvList* list, const uintptr_t* keys, int count, OvListCompareData compare) {
    if (!compare || !keys || count != list->count) return -1;
    list->flags |= OVLIST_FROZEN;
    SortByKeys(list, keys, compare);
    ovlist_freeze(list->owner, list, 0);
    return 0;
}

void ovlist_refresh_item(OvList* list, OvListItem* item) {
    if (!item || Frozen(list) || !g_repaint) return;
    InvalidateItem(list, item);
}

void ovlist_refresh_item_ex(OvList* list, OvListItem* item, const RECT* part) {
    if (!item || !part || Frozen(list) || !list->itemRect) return;
    RECT rc;
    if (list->itemRect(list->owner, item, &rc, 1) < 0) return;
    RECT p{part->left + rc.left, part->top + rc.top, part->right + rc.left, part->bottom + rc.top};
    RECT cut{std::max(p.left, rc.left), std::max(p.top, rc.top), std::min(p.right, rc.right),
             std::min(p.bottom, rc.bottom)};
    if (cut.left < cut.right && cut.top < cut.bottom) InvalidateRect(list->owner, &cut, TRUE);
}

void ovlist_redraw_item(OvList* list, OvListItem* item) {
    if (!item || !list->itemRect) return;
    const HDC dc = GetClientDC(list->owner);
    if (dc == HDC_INVALID) return;
    RECT rc;
    if (list->itemRect(list->owner, item, &rc, 1) >= 0 && list->drawItem)
        list->drawItem(list->owner, item, dc, &rc);
    ReleaseDC(dc);
}

int ovlist_make_item_visible(OvList* list, ScrolledData* sd, OvListItem* item) {
    if (!item || !list->itemRect) return 0;
    RECT rc;
    const int r = list->itemRect(list->owner, item, &rc, 0);
    if (r < 0) return 0;
    const int x = r == 1 ? -1 : (rc.left < sd->contentX ? rc.left : rc.right);
    const int y = rc.top < sd->contentY ? rc.top : rc.bottom;
    return scrolled_make_pos_visible(list->owner, sd, x, y);
}

OvListDrawItem ovlist_set_itemdraw(OvList* list, OvListDrawItem draw) {
    const OvListDrawItem old = list->drawItem;
    list->drawItem = draw;
    return old;
}

void ovlist_set_itemops(OvList* list, const OvListItemOps* ops) {
    if (!ops) return;
    list->initItem = ops->initItem;
    list->destroyItem = ops->destroyItem;
    list->drawItem = ops->drawItem;
    list->itemRect = ops->itemRect;
    list->hitTest = ops->hitTest;
}

int ovlist_get_item_top(OvList* list, OvListItem* item) {
    const int p = ovlist_get_item_index(list, item);
    if (p < 0) return -1;
    if (OvListIndex* ix = Tops(list)) return ix->tops[static_cast<size_t>(p)];
    int y = 0;
    for (OvListItem* it = Head(list)->next; it != item; it = it->next)
        y += list->itemHeight ? std::max(list->itemHeight(it), 0) : 0;
    return y;
}

int ovlist_find_item_at(OvList* list, int y, OvListItem** item, int* top) {
    if (y < 0 || y >= list->totalHeight || list->count == 0) return -1;
    OvListIndex* ix = Tops(list);
    if (!ix) return -1;
    // The last item whose top is at or above y: items of height 0 share their
    // top with the next one and so are never the last.
    const auto at = std::upper_bound(ix->tops.begin(), ix->tops.end(), y);
    if (at == ix->tops.begin()) return -1;
    const size_t i = static_cast<size_t>(at - ix->tops.begin()) - 1;
    OvListItem* hit = ix->order[i];
    if (ix->tops[i] + list->itemHeight(hit) <= y) return -1;
    if (item) *item = hit;
    if (top) *top = ix->tops[i];
    return static_cast<int>(i);
}

void ovlist_select_item(OvList* list, OvListItem* item, int select) {
    if (!item) return;
    if (select)
        SelectionAdd(list, item);
    else
        SelectionRemove(item);
}

void ovlist_heights_changed(OvList* list) {
    if (list->index) list->index->topsValid = false;
}

} // extern "C"
