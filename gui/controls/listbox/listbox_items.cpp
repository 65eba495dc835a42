// The list box's item list: a pool of records kept with the list and the heap
// beyond it, sorted or positional linking, searches and the selected flag.
#include <algorithm>
#include <cstring>
#include <new>

#include "gui/controls/common/paint_scope.h"
#include "gui/controls/listbox/listbox_internal.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/icon.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/video.h"

namespace listbox {

namespace {

// Keeps one list's items as a singly linked chain whose records come from an array inside the list
// first and from the heap after that. A record is taken with TakeRecord, filled by the caller and
// put in its place by Link; it leaves through Unlink and then GiveBack, while ClearItems releases
// the whole chain at once. Link and Unlink keep the count, the tail and the change counter in step
// with the chain. ItemAt leaves a cursor behind for the next walk, and changes to the chain drop
// it where its index may no longer hold.
constexpr int kCheckWidth = 15;
constexpr int kNoCheckWidth = 2;
constexpr int kTextMargin = 2;
constexpr int kImageGap = 2;

// Decided by address alone. The answer settles whether a record is relinked as free or deleted. As
// the chain and the free list point into the array, a List in use must stay at its address.
bool InPool(const List& list, const Item* item) {
    return item >= list.pool.data() && item < list.pool.data() + list.pool.size();
}

// Goes backwards so that the free list hands out the first array element first. Every record is
// wiped, so texts must be freed before this.
void LinkPool(List& list) {
    list.freeList = nullptr;
    list.cursor = nullptr;
    for (auto it = list.pool.rbegin(); it != list.pool.rend(); ++it) {
        *it = Item{};
        it->next = list.freeList;
        list.freeList = &*it;
    }
}

} // namespace

// In the colour grid 32 items still give 8 columns; the 33rd changes it to 16.
int GridColumns(HWND window, const List& list) {
    if (Has(window, LISTBOX_STYLE_COLOR_GRID)) return list.count <= 32 ? 8 : 16;
    return 6;
}

// Sets only what does not start as zero, so the list must come in zeroed.
void InitList(List& list, int itemHeight, int scrollPolicy) {
    list.compare = strncmp;
    list.current = -1;
    list.itemHeight = itemHeight;
    list.scrollPolicy = scrollPolicy;
    LinkPool(list);
}

void ClearItems(List& list) {
    ++list.changes;
    Item* item = list.items;
    while (item) {
        // Read before the record may be deleted.
        Item* next = item->next;
        FreeFixStr(item->text);
        if (!InPool(list, item)) delete item;
        item = next;
    }
    list.items = nullptr;
    list.last = nullptr;
    list.count = 0;
    list.top = 0;
    list.current = -1;
    list.widest = 0;
    list.hOffset = 0;
    list.selected = 0;
    // Must follow the walk: it wipes the text and next pointers that the walk reads.
    LinkPool(list);
}

Item* ItemAt(const List& list, int index) {
    if (index < 0 || index >= list.count) return nullptr;
    Item* item = list.items;
    int at = 0;
    // With the cursor at 100, index 103 takes three steps; index 99 lies before it and is walked
    // from the head.
    if (list.cursor && list.cursorAt <= index) {
        item = list.cursor;
        at = list.cursorAt;
    }
    for (; at < index && item; ++at)
        item = item->next;
    if (item) {
        list.cursor = item;
        list.cursorAt = index;
    }
    return item;
}

int IndexOf(const List& list, const Item* item) {
    int i = 0;
    for (const Item* p = list.items; p; p = p->next, ++i)
        if (p == item) return i;
    return -1;
}

// poolEmpty is written on success too: true with a record means that it came from the heap. The
// record is blank and not yet in the chain.
Item* TakeRecord(List& list, bool* poolEmpty) {
    *poolEmpty = list.freeList == nullptr;
    Item* item = list.freeList;
    if (item) {
        list.freeList = item->next;
    } else {
        item = new (std::nothrow) Item;
        if (!item) return nullptr;
    }
    *item = Item{};
    return item;
}

// The item must be unlinked first, because a pool record's next pointer is reused for the free
// list here.
void GiveBack(List& list, Item* item) {
    if (!item) return;
    FreeFixStr(item->text);
    item->text = nullptr;
    if (InPool(list, item)) {
        item->next = list.freeList;
        list.freeList = item;
    } else {
        delete item;
    }
}

int Link(List& list, Item* item, int index, bool sorted) {
    ++list.changes;
    if (item->flags & LISTBOX_ITEM_SELECTED) ++list.selected;
    // Appending moves no existing index, so the cursor may stay.
    if (!sorted && index < 0 && list.last) {
        list.last->next = item;
        item->next = nullptr;
        list.last = item;
        return list.count++;
    }
    Item** at = &list.items;
    int position = 0;
    if (sorted) {
        // Before the first item the new one sorts in front of; equal texts
        // keep their adding order.
        while (*at) {
            // The longer length makes a prefix sort first: "ab" against "abc" is compared over 3
            // characters, where 2 would call them equal.
            const size_t n = std::max(strlen(item->text), strlen((*at)->text));
            if (list.compare(item->text, (*at)->text, n) < 0) break;
            at = &(*at)->next;
            ++position;
        }
    } else {
        while (*at && (index < 0 || position < index)) {
            at = &(*at)->next;
            ++position;
        }
    }
    item->next = *at;
    *at = item;
    if (!item->next) list.last = item;
    // With the cursor at 5, linking at 5 or before shifts its item; linking at 6 does not.
    if (list.cursor && position <= list.cursorAt) list.cursor = nullptr;
    ++list.count;
    return position;
}

// Takes the item out without freeing it. The current index, top row and widest value are left to
// the caller.
void Unlink(List& list, Item* item) {
    ++list.changes;
    Item* previous = nullptr;
    for (Item** at = &list.items; *at; previous = *at, at = &(*at)->next) {
        if (*at == item) {
            *at = item->next;
            if (list.last == item) list.last = previous;
            --list.count;
            if (item->flags & LISTBOX_ITEM_SELECTED) --list.selected;
            list.cursor = nullptr;
            return;
        }
    }
}

char* CopyText(const char* text) {
    const size_t len = strlen(text);
    if (len > static_cast<size_t>(INT32_MAX - 1)) return nullptr;
    char* copy = FixStrAlloc(static_cast<int>(len));
    if (!copy) return nullptr;
    memcpy(copy, text, len);
    copy[len] = '\0';
    return copy;
}

// A 40 pixel text with check boxes and a 16 pixel image gives 40 + 2 + 15 + 16 + 2 = 75.
int ItemWidth(HWND window, const Item& item, HDC dc) {
    SIZE size{};
    if (dc)
        GetTextExtent(dc, item.text ? item.text : "", -1, &size);
    else
        ControlTextExtent(window, item.text ? item.text : "", -1, &size);
    int width = size.cx + kTextMargin;
    width += Has(window, LISTBOX_STYLE_CHECKS) ? kCheckWidth : kNoCheckWidth;
    if (Has(window, LISTBOX_STYLE_IMAGES) && item.image) {
        int w = 0;
        if (item.flags & LISTBOX_ITEM_BITMAP) {
            w = static_cast<int>(static_cast<const Bitmap*>(item.image)->width);
        } else {
            int h = 0;
            GetIconSize(reinterpret_cast<HICON>(item.image), &w, &h);
        }
        width += w + kImageGap;
    }
    return width;
}

void Measure(HWND window, Item& item, HDC dc) {
    item.width = ItemWidth(window, item, dc);
}

void RecomputeWidest(List& list) {
    list.widest = 0;
    for (const Item* p = list.items; p; p = p->next)
        list.widest = std::max(list.widest, p->width);
}

void MeasureAll(HWND window, List& list) {
    const ctrl::ClientDC dc(window, 0);
    // Without a device context the former widths stay.
    if (!dc) return;
    SelectControlFont(window, dc);
    for (Item* p = list.items; p; p = p->next)
        Measure(window, *p, dc);
    RecomputeWidest(list);
}

// Does not wrap round to items before start. "ab" finds "abc" in the plain search but not in the
// exact one.
int Find(HWND window, const List& list, int start, LPARAM what, bool exact) {
    if (start < 0 || start >= list.count) start = 0;
    const bool colours = Has(window, LISTBOX_STYLE_COLOR_GRID);
    const char* text = reinterpret_cast<const char*>(what);
    if (!colours && (!text || !*text)) return LISTBOX_ERR;
    const size_t len = colours ? 0 : strlen(text);
    int i = start;
    for (const Item* p = ItemAt(list, start); p; p = p->next, ++i) {
        if (colours) {
            if (p->addData == static_cast<uintptr_t>(what)) return i;
            continue;
        }
        // The plain search matches the text's length of the item; the exact
        // one the whole item.
        if (strncmp(p->text, text, len) == 0 && (!exact || p->text[len] == '\0')) return i;
    }
    return LISTBOX_ERR;
}

int SelectItem(HWND window, List& list, int i) {
    Item* target = ItemAt(list, i);
    if (!target) return list.current;
    return SelectRecord(window, list, target, list.items, 0);
}

// In single selection the walk ends at the first other selected item, and its index is the result.
// The current index is only read here; moving it is up to the caller.
int SelectRecord(HWND window, List& list, Item* target, Item* from, int fromIndex) {
    if (IsMultiple(window)) {
        MarkSelected(list, target, !(target->flags & LISTBOX_ITEM_SELECTED));
        return list.current;
    }
    int index = fromIndex;
    for (Item* p = from; p; p = p->next, ++index) {
        if (p != target && (p->flags & LISTBOX_ITEM_SELECTED)) {
            MarkSelected(list, p, false);
            MarkSelected(list, target, true);
            return index;
        }
    }
    MarkSelected(list, target, true);
    return list.current;
}

void MarkSelected(List& list, Item* item, bool on) {
    const bool was = (item->flags & LISTBOX_ITEM_SELECTED) != 0;
    // Setting a flag twice must not count the item twice.
    if (was == on) return;
    if (on) {
        item->flags |= LISTBOX_ITEM_SELECTED;
        ++list.selected;
    } else {
        item->flags &= ~LISTBOX_ITEM_SELECTED;
        --list.selected;
    }
}

} // namespace listbox
