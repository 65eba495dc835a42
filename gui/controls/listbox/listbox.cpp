// The list box's procedure: creation, the item messages, focus, scroll bars
// and the filter list.
#include <algorithm>
#include <array>
#include <cstring>

#include "gui/controls/listbox/listbox_internal.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/scrollbar.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace listbox {

namespace {

constexpr LRESULT kDlgCode = 29;
constexpr int kMinItemHeight = 40;
// Also serves as the whole height when no device context or font is at hand; OnCreate then raises
// it to kMinItemHeight, except for a colour grid.
constexpr int kItemPadding = 2;
// Sent to itself when the focus goes with the filter list or the grid; no
// handler answers it.
constexpr int kFocusLostNotice = 40;
constexpr uint32_t kGreenStep = 8 << 8;

// Going through the signed pointer-sized type keeps a negative argument negative: -1 sent as a
// WPARAM comes back as -1.
int Index(WPARAM w) {
    return static_cast<int>(static_cast<intptr_t>(w));
}

int FontItemHeight(HWND window) {
    const HDC dc = GetClientDC(window);
    if (dc == HDC_INVALID || dc == 0) return kItemPadding;
    SelectControlFont(window, dc);
    ReleaseDC(dc);
    LogFont* font = GetWindowFont(window);
    if (!font) return kItemPadding;
    FontMetricsInfo m{};
    GetFontMetrics(font, &m);
    // A font of size 24 with a descent of 5 gives 31, which OnCreate raises to 40 unless the box
    // is a colour grid.
    return font->size + m.descent + kItemPadding;
}

// Only whole rows count: a client height of 210 with rows of 40 gives 5. A height of 0 yields no
// rows instead of a division by zero.
void FitView(HWND window, List& list) {
    RECT rc;
    GetClientRect(window, &rc);
    list.visibleWidth = rc.right - rc.left;
    list.visibleRows = list.itemHeight > 0 ? (rc.bottom - rc.top) / list.itemHeight : 0;
}

// Only a filter list owns a second list; for the others s->full stays null and this still reports
// success. That null is what the rest of the code tests to tell the two kinds apart.
bool InitFull(HWND window, ListBoxState* s, int height, int policy) {
    if (!Has(window, LISTBOX_STYLE_FILTER)) return true;
    s->full = new (std::nothrow) List{};
    if (!s->full) return false;
    InitList(*s->full, height, policy);
    FitView(window, *s->full);
    return true;
}

LRESULT OnCreate(HWND window) {
    ListBoxState* s = CreateControlState<ListBoxState>(window);
    if (!s) return -1;
    int height = FontItemHeight(window);
    if (!Has(window, LISTBOX_STYLE_COLOR_GRID)) height = std::max(height, kMinItemHeight);
    const int policy = Has(window, LISTBOX_STYLE_VSCROLL) ? kBarAlways : kBarWhenNeeded;
    InitList(s->shown, height, policy);
    FitView(window, s->shown);
    // A failure here must release the state made above, since the window is refused with -1.
    if (!InitFull(window, s, height, policy)) {
        DestroyControlState<ListBoxState>(window);
        return -1;
    }
    UpdateScrollBars(window, s->shown);
    // The grid's background colour is only set when the style does not say that the grid brings
    // its own.
    if (IsGrid(window) && !Has(window, LISTBOX_STYLE_GRID_BKGND))
        SetWindowBkColor(window, GetWindowElementColorEx(window, WEC_BKC_MENUITEM_NORMAL));
    return 0;
}

// The items go back first, then the full list, and the state last because the shown list lives
// inside it. Nothing may use s or its lists after this call.
void OnDestroy(HWND window, ListBoxState* s) {
    ClearItems(s->shown);
    if (s->full) {
        ClearItems(*s->full);
        delete s->full;
        s->full = nullptr;
    }
    DestroyControlState<ListBoxState>(window);
}

// The text of an add message, or null when it carries none.
const char* AddedText(HWND window, LPARAM lParam, const ListBoxItemInfo** info) {
    *info = nullptr;
    // The style decides what lParam points at: a ListBoxItemInfo whose text may itself be null, or
    // the bare text. A sender that mixes them up has its pointer read as the wrong type.
    if (Has(window, LISTBOX_STYLE_CHECKS | LISTBOX_STYLE_IMAGES)) {
        *info = reinterpret_cast<const ListBoxItemInfo*>(lParam);
        return *info ? (*info)->text : nullptr;
    }
    return reinterpret_cast<const char*>(lParam);
}

// Builds one record for list from the add message; null when memory runs short.
Item* MakeItem(HWND window, List& list, const char* text, const ListBoxItemInfo* info, WPARAM value,
               uint32_t flags, LPARAM lParam, bool* poolEmpty) {
    Item* item = TakeRecord(list, poolEmpty);
    if (!item) return nullptr;
    item->text = CopyText(text);
    if (!item->text) {
        // Without its text the record is useless and goes back to the list it came from. Clearing
        // poolEmpty keeps AddItem from telling the parent about an empty pool when only the text
        // copy failed.
        GiveBack(list, item);
        *poolEmpty = false;
        return nullptr;
    }
    const int v = Index(value);
    // Anything below 1 is stored as 0, which stands for no value; GetCurValue then answers with
    // the item's index.
    item->value = v >= 1 ? v : 0;
    item->flags = flags;
    if (info) {
        // The two marks exclude each other, and checked wins when the message carries both.
        if (info->flags & LISTBOX_INFO_CHECKED)
            item->flags |= LISTBOX_ITEM_CHECKED;
        else if (info->flags & LISTBOX_INFO_SECOND_MARK)
            item->flags |= LISTBOX_ITEM_SECOND_MARK;
        if (info->flags & LISTBOX_INFO_BITMAP) item->flags |= LISTBOX_ITEM_BITMAP;
        if (Has(window, LISTBOX_STYLE_IMAGES)) item->image = info->image;
    }
    if (Has(window, LISTBOX_STYLE_COLOR_GRID)) {
        // A swatch in the window's own key colour would vanish; it is moved a
        // step in green.
        uint32_t pixel = static_cast<uint32_t>(lParam);
        // The step adds 8 to the byte at bits 8 to 15: a key colour of 0x001000 is stored as
        // 0x001800.
        if (pixel == SysPixelIndex[0]) pixel += kGreenStep;
        item->addData = pixel;
    }
    return item;
}

// An item added to a hidden list whose bars wait for it to be shown is
// measured with them: a drop-down filled item by item measures its texts
// only when it opens, and not at all when it is filled again first.
int Place(HWND window, List& list, Item* item, int index, bool sorted, bool measureLater) {
    // Link decides the final position when sorting, so everything below works with at and not with
    // the requested index.
    const int at = Link(list, item, index, sorted);
    // This is the same condition under which UpdateScrollBars returns early. The two must agree:
    // the postponed widths are measured by the first call that gets past that return.
    if (measureLater && !Has(window, WSTYLE_VISIBLE) && (list.state & kStateBarsSet)) {
        item->width = kNotMeasured;
        list.state |= kStateWidthsStale;
    } else {
        Measure(window, *item);
        list.widest = std::max(list.widest, item->width);
    }
    // The current item keeps its identity when something lands at or before it: with current 3, an
    // insertion at 1 makes it 4. The count already includes the new item, so the first item of a
    // list shifts nothing.
    if (list.current >= at && list.current >= 0 && list.count > 1) ++list.current;
    InvalidateFrom(window, list, at);
    UpdateScrollBars(window, list);
    return at;
}

// Every add message: appends (sorted with LISTBOX_STYLE_SORT), or inserts
// at index; the filter list's full list gets its own copy.
LRESULT AddItem(HWND window, ListBoxState* s, WPARAM wParam, LPARAM lParam, uint32_t flags,
                int index, bool shownOnly) {
    const ListBoxItemInfo* info = nullptr;
    const bool colours = Has(window, LISTBOX_STYLE_COLOR_GRID);
    // In a colour grid lParam is a pixel value and must never be read as a pointer, so AddedText
    // is not called.
    const char* text = colours ? "" : AddedText(window, lParam, &info);
    if (!text || (!colours && !*text)) return LISTBOX_ERR;
    // An explicit index overrides the sort style.
    const bool sorted = index < 0 && Has(window, LISTBOX_STYLE_SORT);
    // For an insertion wParam is the position, not a value, so inserted items carry the value 0.
    const WPARAM value = index < 0 ? wParam : 0;
    bool poolEmpty = false;
    Item* item = MakeItem(window, s->shown, text, info, value, flags, lParam, &poolEmpty);
    Item* copy = nullptr;
    // An item added to the shown list alone disappears at the next filtering, which rebuilds that
    // list from the full one.
    const bool both = s->full && !shownOnly;
    if (item && both) {
        copy = MakeItem(window, *s->full, text, info, value, flags, lParam, &poolEmpty);
        if (!copy) {
            // Both lists get the item or neither does; the first record is returned before
            // anything has been linked.
            GiveBack(s->shown, item);
            item = nullptr;
        }
    }
    if (!item) {
        // The parent hears only about an exhausted record pool; a failed text copy shows in the
        // return value alone.
        if (poolEmpty) Notify(window, LISTBOX_NOTE_ERRSPACE);
        return LISTBOX_ERR_SPACE;
    }
    // The filter list's full list keeps the widths it copies to the shown one.
    const int at = Place(window, s->shown, item, index, sorted, !s->full);
    if (copy) {
        // Place measured the item at once because it was told not to wait, so the width is real
        // and the same text need not be measured twice.
        copy->width = item->width;
        Link(*s->full, copy, index, sorted);
    }
    return at;
}

LRESULT DeleteItem(HWND window, List& list, int index) {
    Item* item = ItemAt(list, index);
    if (!item) return LISTBOX_ERR;
    // Read now, because the record is handed back before the width is compared.
    const int width = item->width;
    Unlink(list, item);
    GiveBack(list, item);
    // Removing a narrower item cannot change the maximum, so the walk over all items is saved.
    if (width >= list.widest) RecomputeWidest(list);
    // Once all that remains fits, the list returns to its start: with 5 visible rows and top at 1,
    // going from 6 items to 5 sets top to 0. The whole window changes then, not just the rows from
    // index on.
    if (list.top != 0 && list.visibleRows >= list.count) {
        list.top = 0;
        InvalidateRect(window, nullptr, TRUE);
    } else {
        InvalidateFrom(window, list, index);
        // When a row at or above the top goes, the top moves with it: deleting item 2 with top at
        // 4 gives 3, so the same items stay in view.
        if (list.top > 0 && list.top >= index) --list.top;
    }
    if (list.count == 0) {
        list.current = -1;
    } else {
        // The current index first follows its item, then is held to the visible rows, then to the
        // list. Deleting the last of 5 items with 5 visible rows and current at 4 ends at 3.
        if (list.current > index) --list.current;
        // The lower bound of top matters when no whole row fits: last would otherwise lie below
        // top, and std::clamp needs its bounds in order.
        const int last = std::max(list.top, list.top + list.visibleRows - 1);
        list.current = std::clamp(list.current, list.top, last);
        list.current = std::min(list.current, list.count - 1);
    }
    UpdateScrollBars(window, list);
    return 0;
}

LRESULT Reset(HWND window, List& list) {
    ClearItems(list);
    UpdateScrollBars(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT SetSel(HWND window, List& list, WPARAM how, int index) {
    if (!IsMultiple(window)) return LISTBOX_ERR;
    Item* item = ItemAt(list, index);
    if (!item) return LISTBOX_ERR;
    const int h = Index(how);
    // An argument of -1 toggles the item, 0 clears it and any other value selects it.
    MarkSelected(list, item, h == -1 ? !(item->flags & LISTBOX_ITEM_SELECTED) : h != 0);
    InvalidateItem(window, list, index);
    return 0;
}

// Moves the current item, scrolls to it and, in a single-selection box, selects it. The result is
// the previous current index, so -1 can simply mean that there was none.
LRESULT SetCurSel(HWND window, List& list, int i) {
    if (list.count == 0) return IsMultiple(window) ? LISTBOX_ERR : -1;
    // An index outside the list means the first item, not an error.
    if (i < 0 || i >= list.count) i = 0;
    const int previous = list.current;
    if (i != list.current) {
        // The chosen item becomes the top row unless that would leave empty rows below. With 10
        // items and 4 rows, item 3 gives top 3, while item 8 has only 2 items from it to the end
        // and gives top 6. A grid goes back to its start.
        if (IsGrid(window))
            list.top = 0;
        else
            list.top =
                list.count - i < list.visibleRows ? std::max(0, list.count - list.visibleRows) : i;
        list.current = i;
        UpdateScrollBars(window, list);
    }
    if (!IsMultiple(window)) SelectItem(window, list, i);
    InvalidateRect(window, nullptr, TRUE);
    const Item* item = ItemAt(list, i);
    // The disabled result is only a report: the item has already become current, and selected in a
    // single-selection box.
    return (item->flags & LISTBOX_ITEM_DISABLED) ? LISTBOX_ERR_DISABLED : previous;
}

// A multiple-selection box answers with its current index, selected or not. Otherwise the selected
// flag decides, so the result can differ from list.current, and no selection gives LISTBOX_ERR.
LRESULT GetCurSel(HWND window, const List& list) {
    if (IsMultiple(window)) return list.current;
    int i = 0;
    for (const Item* p = list.items; p; p = p->next, ++i)
        if (p->flags & LISTBOX_ITEM_SELECTED) return i;
    return LISTBOX_ERR;
}

LRESULT GetText(HWND window, const List& list, int index, char* buffer) {
    const Item* item = ItemAt(list, index);
    if (!item || !buffer) return LISTBOX_ERR;
    // The buffer holds the text and its terminator (LISTBOX_GET_TEXT_LEN + 1).
    const size_t len = strlen(item->text);
    memcpy(buffer, item->text, len + 1);
    // Reading the text has a side effect with this style: the item's value serves as an index into
    // langbox_font, and the parent window takes that font. The range test keeps items without a
    // value, and values past the table, away from the lookup.
    if (Has(window, LISTBOX_STYLE_ITEM_FONTS) && item->value >= 1 &&
        item->value < NR_LANGUAGE_INDEXES && langbox_font[item->value])
        SetWindowFont(GetParent(window), langbox_font[item->value]);
    return 0;
}

// With no output array the capacity is ignored and every selected item is counted. With one,
// filling stops at the capacity: items 1, 4 and 6 selected and room for 2 gives 1 and 4 and the
// result 2.
LRESULT GetSelItems(const List& list, int capacity, int* out) {
    int n = 0;
    int i = 0;
    for (const Item* p = list.items; p; p = p->next, ++i) {
        if (!(p->flags & LISTBOX_ITEM_SELECTED)) continue;
        if (out) {
            if (n >= capacity) break;
            out[n] = i;
        }
        ++n;
    }
    return n;
}

LRESULT SetTopIndex(HWND window, List& list, int index) {
    // The last page is the furthest position: 10 items with 4 visible rows allow a top of 6. A
    // list shorter than its window gives a negative limit, which becomes 0.
    list.top = std::max(0, std::min(index, list.count - list.visibleRows));
    // A current item scrolled out of view is pulled to the nearest visible row: with top at 6,
    // current 2 becomes 6. A list without a current item keeps it that way.
    if (list.current >= 0) {
        const int last = std::max(list.top, list.top + list.visibleRows - 1);
        list.current = std::clamp(list.current, list.top, std::min(last, list.count - 1));
    }
    UpdateScrollBars(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT GetItemRect(HWND window, const List& list, int index, RECT* rc) {
    // An index at the count names no item: refused like any other.
    if (!rc || list.count == 0 || index < 0 || index >= list.count) return LISTBOX_ERR;
    RECT client;
    GetClientRect(window, &client);
    rc->left = client.left;
    rc->right = client.right;
    // The rectangle is relative to the top row and is not cut to the client area: item 1 with top
    // at 3 and rows of 40 spans -80 to -40.
    rc->top = (index - list.top) * list.itemHeight;
    rc->bottom = rc->top + list.itemHeight;
    return 0;
}

LRESULT GetItemInfo(HWND window, const List& list, int index, ListBoxItemInfo* info) {
    const Item* item = ItemAt(list, index);
    if (!item || !info || !Has(window, LISTBOX_STYLE_CHECKS | LISTBOX_STYLE_IMAGES))
        return LISTBOX_ERR;
    uint32_t flags = 0;
    if (item->flags & LISTBOX_ITEM_CHECKED)
        flags = LISTBOX_INFO_CHECKED;
    else if (item->flags & LISTBOX_ITEM_SECOND_MARK)
        flags = LISTBOX_INFO_SECOND_MARK;
    if (item->flags & LISTBOX_ITEM_BITMAP) flags |= LISTBOX_INFO_BITMAP;
    info->flags = flags;
    info->image = item->image;
    // This hands out the item's own string, not a copy. It stays valid only until the item's text
    // is replaced or the item is removed.
    info->text = item->text;
    return 0;
}

LRESULT ReplaceText(HWND window, List& list, Item* item, const char* text) {
    // The new text is copied before the old one is freed. A failure leaves the item as it was, and
    // the new text may even be the pointer GetItemInfo handed out for this same item.
    char* copy = CopyText(text);
    if (!copy) return LISTBOX_ERR_SPACE;
    FreeFixStr(item->text);
    item->text = copy;
    Measure(window, *item);
    // The maximum can only grow here; SetItemInfo does a full recomputation after its own changes.
    list.widest = std::max(list.widest, item->width);
    UpdateScrollBars(window, list);
    return 0;
}

LRESULT SetItemInfo(HWND window, List& list, int index, const ListBoxItemInfo* info) {
    Item* item = ItemAt(list, index);
    if (!item || !info) return LISTBOX_ERR;
    // A null or empty text leaves the present one in place, so the marks can be changed alone. The
    // text goes first because it can fail, and then no flag has been touched yet.
    if (info->text && *info->text) {
        const LRESULT r = ReplaceText(window, list, item, info->text);
        if (r != 0) return r;
    }
    // The marks and the bitmap flag are replaced, not added to: an info without flags clears all
    // three. Other flags, such as selected and disabled, survive.
    item->flags &= ~(LISTBOX_ITEM_CHECKED | LISTBOX_ITEM_SECOND_MARK | LISTBOX_ITEM_BITMAP);
    if (info->flags & LISTBOX_INFO_CHECKED)
        item->flags |= LISTBOX_ITEM_CHECKED;
    else if (info->flags & LISTBOX_INFO_SECOND_MARK)
        item->flags |= LISTBOX_ITEM_SECOND_MARK;
    if (info->flags & LISTBOX_INFO_BITMAP) item->flags |= LISTBOX_ITEM_BITMAP;
    if (Has(window, LISTBOX_STYLE_IMAGES)) item->image = info->image;
    // Measured again now that the flags and the image are final, since ReplaceText measured with
    // the old ones or did not run at all.
    Measure(window, *item);
    RecomputeWidest(list);
    UpdateScrollBars(window, list);
    InvalidateItem(window, list, index);
    return 0;
}

LRESULT SetItemHeight(HWND window, ListBoxState* s, int height) {
    List& list = s->shown;
    if (height != list.itemHeight) {
        const LogFont* font = GetWindowFont(window);
        // Rows never get lower than the font's size, or 1 without a font: asking for 10 with a
        // font of size 24 gives 24. The caller learns the height really used from the result.
        list.itemHeight = std::max(height, font ? font->size : 1);
        FitView(window, list);
        UpdateScrollBars(window, list);
        InvalidateRect(window, nullptr, TRUE);
    }
    return list.itemHeight;
}

LRESULT SetText(HWND window, List& list, int index, const char* text) {
    Item* item = ItemAt(list, index);
    if (!item || !text) return LISTBOX_ERR;
    const LRESULT r = ReplaceText(window, list, item, text);
    // A failed replacement left the old text standing, so there is nothing to redraw.
    if (r == 0) InvalidateItem(window, list, index);
    return r;
}

LRESULT GetCheckMark(HWND window, const List& list, int index) {
    const Item* item = ItemAt(list, index);
    if (!item || !Has(window, LISTBOX_STYLE_CHECKS)) return LISTBOX_ERR;
    if (item->flags & LISTBOX_ITEM_CHECKED) return LISTBOX_MARK_CHECKED;
    if (item->flags & LISTBOX_ITEM_SECOND_MARK) return LISTBOX_MARK_SECOND;
    return LISTBOX_MARK_NONE;
}

LRESULT SetCheckMark(HWND window, List& list, int index, LPARAM mark) {
    Item* item = ItemAt(list, index);
    if (!item || !Has(window, LISTBOX_STYLE_CHECKS)) return LISTBOX_ERR;
    // Any mark other than the two tested below simply leaves the item unmarked.
    item->flags &= ~(LISTBOX_ITEM_CHECKED | LISTBOX_ITEM_SECOND_MARK);
    if (mark == LISTBOX_MARK_CHECKED)
        item->flags |= LISTBOX_ITEM_CHECKED;
    else if (mark == LISTBOX_MARK_SECOND)
        item->flags |= LISTBOX_ITEM_SECOND_MARK;
    InvalidateItem(window, list, index);
    return 0;
}

// Gives the selected item's value, or its position when it has none: the item at index 3 with
// value 0 answers 3.
LRESULT GetCurValue(HWND window, const List& list) {
    if (IsMultiple(window)) return list.current;
    int i = 0;
    for (const Item* p = list.items; p; p = p->next, ++i)
        if (p->flags & LISTBOX_ITEM_SELECTED) return p->value >= 1 ? p->value : i;
    return LISTBOX_ERR;
}

// The value walk of LISTBOX_SELECT_VALUE without the repaint; true when the
// last item it selected is disabled.
bool WalkToValue(List& list, int value) {
    bool lastDisabled = false;
    // Values need not be unique. With the values 5, 7, 7 and the first item selected, a walk to 7
    // unmarks the first and marks both others.
    for (Item* p = list.items; p; p = p->next) {
        if (p->flags & LISTBOX_ITEM_SELECTED) {
            // An item that is already selected and has the value ends the walk, and the items
            // behind it stay as they are.
            if (p->value == value) break;
            MarkSelected(list, p, false);
        } else if (p->value == value) {
            MarkSelected(list, p, true);
            lastDisabled = (p->flags & LISTBOX_ITEM_DISABLED) != 0;
        }
    }
    return lastDisabled;
}

LRESULT SelectValue(HWND window, List& list, int value) {
    // A multiple-selection box is left untouched and only reports its current index.
    if (IsMultiple(window)) return list.current;
    const bool lastDisabled = WalkToValue(list, std::max(value, 0));
    InvalidateRect(window, nullptr, TRUE);
    return lastDisabled ? LISTBOX_ERR_DISABLED : list.current;
}

// ASCII letters folded to lower case, every other byte as it is: tolower in
// the "C" locale the toolkit runs in, without a call per byte.
constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> t{};
    // Only the 26 capital letters move, each by 32: 65 becomes 97. Bytes above 127 map to
    // themselves, so multi-byte text is compared exactly.
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return t;
}();

unsigned char Folded(char c) {
    // The cast is needed where char is signed: a byte above 127 would otherwise index in front of
    // the table.
    return kFolded[static_cast<unsigned char>(c)];
}

// Case-blind search for needle in text, without copying either: the places
// where the needle's first letter stands are tried.
bool Contains(const char* text, const char* needle) {
    // An empty needle matches every text.
    if (!*needle) return true;
    const unsigned char first = Folded(*needle);
    for (; *text; ++text) {
        if (Folded(*text) != first) continue;
        // Each attempt compares from just behind the first letter and leaves text where it is, so
        // overlapping starts are not lost. Searching "nel" in "Channel" fails at the first n,
        // whose neighbour is another n, and succeeds at the second.
        const char* a = text + 1;
        const char* b = needle + 1;
        while (*a && *b && Folded(*a) == Folded(*b)) {
            ++a;
            ++b;
        }
        // Reaching the needle's end means a match; if the text ran out first, the needle still has
        // letters left.
        if (!*b) return true;
    }
    return false;
}

// Rebuilds the shown list from the matching items of the full one, which itself stays unchanged.
// The shown items are cleared before anything else, so pointers into them do not survive this
// call.
LRESULT Filter(HWND window, ListBoxState* s, int start, const char* text) {
    if (!s->full) return 0;
    ClearItems(s->shown);
    const List& full = *s->full;
    // A start outside the full list searches from its first item.
    if (start < 0 || start >= full.count) start = 0;
    if (!text) text = "";
    // MakeItem stores no value below 0, so -1 can mark that nothing has matched yet.
    int firstValue = -1;
    for (const Item* p = ItemAt(full, start); p; p = p->next) {
        if (!Contains(p->text, text)) continue;
        bool poolEmpty = false;
        Item* item = TakeRecord(s->shown, &poolEmpty);
        if (item) item->text = CopyText(p->text);
        if (!item || !item->text) {
            GiveBack(s->shown, item);
            if (poolEmpty) Notify(window, LISTBOX_NOTE_ERRSPACE);
            // When memory runs short the matches found so far stay, and the list is still finished
            // and repainted below.
            break;
        }
        item->value = p->value;
        // The selection is not carried over; it is made anew once the list is complete.
        item->flags = p->flags & ~LISTBOX_ITEM_SELECTED;
        item->image = p->image;
        item->addData = p->addData;
        // The width comes from the full list, which is why AddItem stores it there: filtering
        // measures no text.
        item->width = p->width;
        // Appending without sorting is enough, since the full list is walked in its own order.
        Link(s->shown, item, -1, false);
        s->shown.widest = std::max(s->shown.widest, item->width);
        if (firstValue < 0) firstValue = p->value;
    }
    // Selected and repainted once, not once per step.
    if (firstValue >= 0 && !IsMultiple(window)) WalkToValue(s->shown, std::max(firstValue, 0));
    UpdateScrollBars(window, s->shown);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

void OnFocus(HWND window, ListBoxState* s, bool gained) {
    List& list = s->shown;
    if (gained) {
        list.state |= kStateFocus;
        InvalidateItem(window, list, list.current);
        Notify(window, LISTBOX_NOTE_SET_FOCUS);
        return;
    }
    // The flag goes before the item is invalidated, so the repaint draws it without the focus.
    list.state &= ~kStateFocus;
    InvalidateItem(window, list, list.current);
    if (Has(window, LISTBOX_STYLE_FILTER)) {
        SendMessage(window, kFocusLostNotice, 0, 0);
        // The reset runs through the list's own message, so the shown list is already rebuilt when
        // the parent gets the two notices below.
        SendMessage(window, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(""));
    } else if (Has(window, LISTBOX_STYLE_GRID)) {
        SendMessage(window, kFocusLostNotice, 0, 0);
    }
    Notify(window, LISTBOX_NOTE_SEL_CANCEL);
    Notify(window, LISTBOX_NOTE_KILL_FOCUS);
}

// Both lists keep their view sizes in step, so the full one must not be forgotten when the window
// changes; the scroll bars follow the shown one alone. Without a rectangle the client area is
// asked for.
void OnSizeChanged(HWND window, ListBoxState* s, const RECT* client) {
    for (List* list : {&s->shown, s->full}) {
        if (!list) continue;
        if (client) {
            list->visibleWidth = client->right - client->left;
            list->visibleRows =
                list->itemHeight > 0 ? (client->bottom - client->top) / list->itemHeight : 0;
        } else {
            FitView(window, *list);
        }
    }
    UpdateScrollBars(window, s->shown);
}

void OnFontChanged(HWND window, ListBoxState* s) {
    const LogFont* font = GetWindowFont(window);
    if (!font) return;
    for (List* list : {&s->shown, s->full}) {
        if (!list) continue;
        // Rows grow with a larger font but do not shrink with a smaller one, so a height set
        // earlier survives.
        if (list->itemHeight < font->size) list->itemHeight = font->size;
        FitView(window, *list);
        // Every stored width belongs to the old font. The full list is measured too, because
        // Filter copies its widths.
        MeasureAll(window, *list);
    }
    UpdateScrollBars(window, s->shown);
    InvalidateRect(window, nullptr, TRUE);
}

// Here x and y come as two whole arguments, not packed into lParam as in the other mouse messages,
// and are compared with the window rectangle, not the client area. Right and bottom are outside:
// with edges 100 and 200, 199 hits and 200 does not.
LRESULT HitTest(HWND window, WPARAM wParam, LPARAM lParam) {
    RECT rc;
    GetWindowRect(window, &rc);
    const int x = static_cast<int>(static_cast<intptr_t>(wParam));
    const int y = static_cast<int>(lParam);
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom ? HIT_CLIENT : HIT_OUT;
}

// The item messages; -5 for a message that is none of them.
constexpr LRESULT kNotAnItemMessage = -5;

LRESULT ItemMessage(HWND window, ListBoxState* s, int message, WPARAM wParam, LPARAM lParam) {
    List& list = s->shown;
    // Decoded once for all messages, though not always an item index: LISTBOX_GET_SEL_ITEMS passes
    // a capacity here, LISTBOX_FILTER a start and LISTBOX_SELECT_VALUE a value.
    const int index = Index(wParam);
    switch (message) {
        case LISTBOX_ADD_STRING:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_ADDED, -1, false);
        case LISTBOX_INSERT_STRING:
            // A negative position must become 0, because AddItem takes a negative index as the
            // request to append.
            return AddItem(window, s, wParam, lParam, 0, std::max(index, 0), false);
        case LISTBOX_ADD_DISABLED:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_DISABLED, -1, false);
        case LISTBOX_ADD_MARKED_A:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_CLASS_A, -1, false);
        case LISTBOX_ADD_MARKED_B:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_CLASS_B, -1, false);
        case LISTBOX_ADD_MARKED_C:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_CLASS_C, -1, false);
        case LISTBOX_ADD_MARKED_D:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_CLASS_D, -1, false);
        case LISTBOX_ADD_SHOWN:
            return AddItem(window, s, wParam, lParam, LISTBOX_ITEM_ADDED, -1, true);
        case LISTBOX_DELETE_STRING:
            if (s->full && !ItemAt(list, index)) return DeleteItem(window, *s->full, index);
            return DeleteItem(window, list, index);
        case LISTBOX_DELETE_SHOWN:
            // The full list keeps the item, so a later filtering can bring it back.
            return DeleteItem(window, list, index);
        case LISTBOX_RESET_CONTENT:
        case LISTBOX_RESET_SHOWN:
            // Only the shown list is emptied; a filter list can still refill it from the full one.
            return Reset(window, list);
        case LISTBOX_RESET_ALL:
            // The full list is never drawn, so emptying it needs no repaint of its own.
            if (s->full) ClearItems(*s->full);
            return Reset(window, list);
        case LISTBOX_SET_SEL:
            // The arguments are the other way round from most item messages: wParam says what to
            // do and lParam names the item.
            return SetSel(window, list, wParam, static_cast<int>(lParam));
        case LISTBOX_SET_CUR_SEL:
        case LISTBOX_SET_CUR_SEL_2:
            return SetCurSel(window, list, index);
        case LISTBOX_GET_SEL: {
            const Item* item = ItemAt(list, index);
            // The result is the flag bit itself, so test it for non-zero and not for 1.
            return item ? static_cast<LRESULT>(item->flags & LISTBOX_ITEM_SELECTED) : LISTBOX_ERR;
        }
        case LISTBOX_GET_CUR_SEL:
            return GetCurSel(window, list);
        case LISTBOX_GET_TEXT:
            return GetText(window, list, index, reinterpret_cast<char*>(lParam));
        case LISTBOX_GET_TEXT_LEN: {
            const Item* item = ItemAt(list, index);
            return item ? static_cast<LRESULT>(strlen(item->text)) : LISTBOX_ERR;
        }
        case LISTBOX_GET_COUNT:
            return list.count;
        case LISTBOX_GET_TOP_INDEX:
            return list.top;
        case LISTBOX_FIND_STRING:
            return Find(window, list, index, lParam, false);
        case LISTBOX_FIND_STRING_EXACT:
            return Find(window, list, index, lParam, true);
        case LISTBOX_GET_SEL_COUNT:
            // Without an output array GetSelItems counts all selected items, so the capacity of 0
            // does not matter.
            return GetSelItems(list, 0, nullptr);
        case LISTBOX_GET_SEL_ITEMS:
            return GetSelItems(list, index, reinterpret_cast<int*>(lParam));
        case LISTBOX_SET_TOP_INDEX:
            return SetTopIndex(window, list, index);
        case LISTBOX_GET_ITEM_RECT:
            return GetItemRect(window, list, index, reinterpret_cast<RECT*>(lParam));
        case LISTBOX_GET_ITEM_INFO:
            return GetItemInfo(window, list, index, reinterpret_cast<ListBoxItemInfo*>(lParam));
        case LISTBOX_SET_ITEM_INFO:
            return SetItemInfo(window, list, index,
                               reinterpret_cast<const ListBoxItemInfo*>(lParam));
        case LISTBOX_GET_CARET_INDEX:
            return list.current;
        case LISTBOX_SET_ITEM_HEIGHT:
            return SetItemHeight(window, s, static_cast<int> LOWORD(lParam));
        case LISTBOX_GET_ITEM_HEIGHT:
            return list.itemHeight;
        case LISTBOX_SET_TEXT:
            return SetText(window, list, index, reinterpret_cast<const char*>(lParam));
        case LISTBOX_GET_CHECK_MARK:
            return GetCheckMark(window, list, index);
        case LISTBOX_SET_CHECK_MARK:
            return SetCheckMark(window, list, index, lParam);
        case LISTBOX_GET_ITEM_DATA: {
            const Item* item = ItemAt(list, index);
            return item ? static_cast<LRESULT>(item->addData) : LISTBOX_ERR;
        }
        case LISTBOX_SET_ITEM_DATA: {
            Item* item = ItemAt(list, index);
            if (!item) return LISTBOX_ERR;
            // A colour grid keeps its swatch pixel in this same field, so setting the data there
            // replaces the colour.
            item->addData = static_cast<uintptr_t>(lParam);
            return 0;
        }
        case LISTBOX_SET_STRING_CMP: {
            auto compare = reinterpret_cast<ListBoxCompare>(lParam);
            // The comparison can only change while the shown list is empty, as items already
            // linked would stand in the old order.
            if (list.count != 0 || !compare) return LISTBOX_ERR;
            list.compare = compare;
            // Both lists must sort alike, or the same add would land at different places in them.
            if (s->full) s->full->compare = compare;
            return 0;
        }
        case LISTBOX_GET_CUR_VALUE:
            return GetCurValue(window, list);
        case LISTBOX_SELECT_VALUE:
            return SelectValue(window, list, index);
        case LISTBOX_FILTER:
            return Filter(window, s, index, reinterpret_cast<const char*>(lParam));
        default:
            return kNotAnItemMessage;
    }
}

} // namespace

void Notify(HWND window, int code) {
    if (Has(window, LISTBOX_STYLE_NOTIFY)) NotifyParent(window, GetDlgCtrlID(window), code);
}

// The parent may delete items or destroy the window while it handles the notice. True means that
// neither happened; after false the caller must not go on with item pointers or the list.
bool Tell(HWND window, const List& list, int code) {
    const uint32_t changes = list.changes;
    Notify(window, code);
    // The window is tested first because the list lives in its state: once the window is gone,
    // list.changes must not be read.
    return IsWindow(window) && list.changes == changes;
}

void UpdateScrollBars(HWND window, List& list) {
    // A hidden list (a drop-down filled item by item) sets its bars once, as
    // it is shown; showing draws its frame first. The first setting is made
    // at once: it takes away the bars a new list does not need.
    if (!Has(window, WSTYLE_VISIBLE) && (list.state & kStateBarsSet)) {
        list.state |= kStateBarsStale;
        return;
    }
    list.state = (list.state & ~kStateBarsStale) | kStateBarsSet;
    // Widths that Place put off are made good here, before the horizontal bar needs the maximum.
    // Only items still marked as not measured cost a text measurement.
    if (list.state & kStateWidthsStale) {
        list.state &= ~kStateWidthsStale;
        for (Item* p = list.items; p; p = p->next)
            if (p->width == kNotMeasured) Measure(window, *p);
        RecomputeWidest(list);
    }
    if (list.scrollPolicy != kBarNever) {
        const bool over = list.count > list.visibleRows;
        ScrollInfo v{};
        v.fMask = SIF_ALL;
        // When everything fits, the zeroed structure goes out as it is and resets range and
        // position.
        if (over) {
            // The range is inclusive: 20 items give 0 to 19, and with a page of 5 the furthest top
            // is 15.
            v.nMax = list.count - 1;
            v.nPage = list.visibleRows;
            v.nPos = list.top;
        }
        SetScrollInfo(window, SB_VERT, &v, TRUE);
        // A bar shown only when needed disappears if everything fits; a permanent one stays and is
        // merely disabled by the next call.
        if (list.scrollPolicy == kBarWhenNeeded) ShowScrollBar(window, SB_VERT, over);
        if (list.scrollPolicy == kBarAlways || over) EnableScrollBar(window, SB_VERT, over);
    }
    const bool wide = list.widest > list.visibleWidth;
    ScrollInfo h{};
    h.fMask = SIF_ALL;
    if (wide) {
        // Pixels here, again inclusive: a widest item of 300 in a view of 200 gives the range 0 to
        // 299 with a page of 200.
        h.nMax = list.widest - 1;
        h.nPage = list.visibleWidth;
        h.nPos = list.hOffset;
    }
    SetScrollInfo(window, SB_HORZ, &h, TRUE);
    ShowScrollBar(window, SB_HORZ, wide);
}

void InvalidateItem(HWND window, const List& list, int index) {
    // This lets callers pass list.current unchecked, even when it is -1.
    if (index < 0 || index >= list.count) return;
    const RECT rc = ItemRect(window, list, index);
    InvalidateRect(window, &rc, TRUE);
}

void InvalidateFrom(HWND window, const List& list, int index) {
    // In a grid the whole window is redrawn, as the row arithmetic below holds only for one item
    // per row.
    if (IsGrid(window)) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    // The row right after the last whole one may still show in part, so it is not skipped: with
    // top 0 and 5 rows, item 5 is redrawn and item 6 is not.
    if (index > list.top + list.visibleRows) return;
    RECT rc;
    GetClientRect(window, &rc);
    // Item 4 with top at 2 and rows of 40 starts the area at 81; an item above the top gives a
    // negative number, and the whole client area is taken.
    rc.top = std::max(0, (index - list.top) * list.itemHeight + 1);
    InvalidateRect(window, &rc, TRUE);
}

} // namespace listbox

using namespace listbox;

namespace {

LRESULT OnMessage(HWND window, ListBoxState* s, int message, WPARAM wParam, LPARAM lParam) {
    if (!s) { // WMSG_CREATE
        // The state is built before the message is passed on, and a failure refuses the window at
        // once.
        if (OnCreate(window) != 0) return -1;
        return PassOn(window, message, wParam, lParam);
    }
    // Item messages come first and are answered completely here; they do not reach PassOn.
    const LRESULT item = ItemMessage(window, s, message, wParam, lParam);
    if (item != kNotAnItemMessage) return item;
    List& list = s->shown;
    // Bars put off while the list was hidden are set at whichever of these messages comes first,
    // ahead of the painting below, which would otherwise work with outdated row counts.
    if ((list.state & kStateBarsStale) && Has(window, WSTYLE_VISIBLE) &&
        (message == WMSG_NC_PAINT || message == WMSG_SHOW_WINDOW || message == WMSG_PAINT)) {
        UpdateScrollBars(window, list);
        // The bars just set may have moved the client edge.
        OnSizeChanged(window, s, nullptr);
    }
    // Decoded for every message but meaningful only for the mouse ones. The signed cast keeps a
    // position outside the window negative: 0xFFFB becomes -5.
    const int x = static_cast<int16_t> LOWORD(lParam);
    const int y = static_cast<int16_t>(HIWORD(lParam));
    switch (message) {
        case WMSG_DESTROY:
            // From here s and list are dangling, so the only step left is PassOn, which uses
            // neither.
            OnDestroy(window, s);
            break;
        case WMSG_PAINT:
            PaintListBox(window, list);
            return 0;
        case WMSG_GET_DLG_CODE:
            return kDlgCode;
        case WMSG_GET_TEXT_LENGTH:
        case WMSG_GET_TEXT:
        case WMSG_SET_TEXT:
            // The box refuses the window text messages instead of passing them on; its texts
            // belong to the items.
            return -1;
        case WMSG_FONT_CHANGED:
            OnFontChanged(window, s);
            return 0;
        case WMSG_SIZE_CHANGED:
            // Unlike the font change above, this message is passed on after the view has been
            // updated.
            OnSizeChanged(window, s, reinterpret_cast<const RECT*>(lParam));
            break;
        case WMSG_SET_FOCUS:
            OnFocus(window, s, true);
            break;
        case WMSG_KILL_FOCUS:
            OnFocus(window, s, false);
            break;
        case WMSG_LBUTTON_DBLCLK:
            Notify(window, LISTBOX_NOTE_DBLCLK);
            return 0;
        case WMSG_WHEEL_A:
            // One wheel message moves a line down and the other a line up, through the same code
            // as the scroll bar; a grid ignores both.
            return IsGrid(window) ? 0 : OnVScroll(window, list, SB_LINE_DOWN, 0);
        case WMSG_WHEEL_B:
            return IsGrid(window) ? 0 : OnVScroll(window, list, SB_LINE_UP, 0);
        case WMSG_KEY_DOWN:
            return OnKeyDown(window, list, static_cast<int> LOWORD(wParam));
        case WMSG_CHAR:
            return OnChar(window, list, static_cast<int>(wParam & 0xFF));
        case WMSG_LBUTTON_DOWN:
            return OnButtonDown(window, list, x, y);
        case WMSG_MOUSE_MOVE:
            return OnMouseMove(window, list, x, y);
        case WMSG_VSCROLL:
            return OnVScroll(window, list, static_cast<int>(wParam), lParam);
        case WMSG_HSCROLL:
            return OnHScroll(window, list, static_cast<int>(wParam), lParam);
        case WMSG_HIT_TEST:
            return HitTest(window, wParam, lParam);
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT ListboxCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ListBoxState, OnMessage>(window, message, wParam, lParam);
}

namespace {

// Filter lists and grids are picked from while typing: a click anywhere on
// them leaves the soft keyboard up.
int ListBoxSoftKeyboardOnClick(DWORD style, DWORD) {
    return (style & (LISTBOX_STYLE_FILTER | LISTBOX_STYLE_GRID)) ? SOFTKBD_CLICK_KEEP_ANY
                                                                 : SOFTKBD_CLICK_FOLLOW;
}

} // namespace

const ControlClassDescriptor kListBoxClass = {
    .name = LISTBOX_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kExtra, EXC_LISTBOX_BKGND_FILL},
    .proc = ListboxCtrlProc,
    .behaviour = {0, ListBoxSoftKeyboardOnClick, nullptr},
};
