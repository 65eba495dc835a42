// List view rows: the tree under the invisible root, its display items,
// cells, folding, check boxes and searching.
#include <algorithm>
#include <cstring>
#include <new>

#include "gui/controls/listview/listview_internal.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/scrolled.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/paint.h"
#include "ov/video.h"
#include "ov/window.h"

namespace listview {

namespace {

// Goes down through the last child at each level, and a row without children is its own answer.
// AddRow puts a new row's item behind this one, so that it lands after the whole subtree of the
// sibling before it.
ListViewRow* LastDescendant(ListViewRow* row) {
    while (!row->children.empty())
        row = row->children.back();
    return row;
}

// A row that is not among the children gives children.size(), so callers compare the result with
// the size before they index with it.
size_t ChildIndex(const ListViewRow* parent, const ListViewRow* row) {
    const auto& c = parent->children;
    return static_cast<size_t>(std::find(c.begin(), c.end(), row) - c.begin());
}

// Looks at the ancestors only; the row's own fold flag hides its children, not itself. The walk
// ends at the root, whose depth is below 0.
bool HiddenByAncestor(const ListViewRow* row) {
    for (const ListViewRow* p = row->parent; p && p->depth >= 0; p = p->parent)
        if (p->flags & LISTVIEW_ROW_FOLDED) return true;
    return false;
}

} // namespace

// One allocation holds the row and, directly behind it, its array of cells. The assertion keeps
// the first cell aligned, since it starts exactly sizeof(ListViewRow) bytes into the block. The
// number of cells is fixed here for the row's whole life. Null when there is no memory.
ListViewRow* NewRow(size_t columns) {
    static_assert(sizeof(ListViewRow) % alignof(ListViewCell) == 0);
    void* block =
        ::operator new(sizeof(ListViewRow) + columns * sizeof(ListViewCell), std::nothrow);
    if (!block) return nullptr;
    auto* row = new (block) ListViewRow{};
    row->cells.Place(
        reinterpret_cast<ListViewCell*>(static_cast<char*>(block) + sizeof(ListViewRow)), columns);
    return row;
}

// Counterpart of NewRow: the row was constructed inside a raw block, so its destructor is called
// by hand before the block is released. The cells' memory goes with it.
void FreeRow(ListViewRow* row) {
    if (!row) return;
    row->~ListViewRow();
    ::operator delete(row);
}

ListViewRow* RowByNumber(State& s, int number) {
    return RowOf(ovlist_getitem_byindex(&s.sv.list, number));
}

// A row that has no display item has no number either and gives -1, as does null.
int RowNumber(State& s, const ListViewRow* row) {
    return row && row->item ? ovlist_get_item_index(&s.sv.list, &row->item->head) : -1;
}

// The first row in display order with this value wins, even if others share it. When none has it,
// the key is read as a row number: key 3 with no row of value 3 gives row number 3.
ListViewRow* RowByValue(State& s, int key) {
    for (OvListItem* it = ovlist_get_next_item(&s.sv.list, nullptr); it;
         it = ovlist_get_next_item(&s.sv.list, it))
        if (RowOf(it)->value == key) return RowOf(it);
    return RowByNumber(s, key);
}

// A handle other than 0 is the row's address and is used without a look-up, so it must belong to a
// row that still exists. The number counts only when the handle is 0.
ListViewRow* RowFrom(State& s, LPARAM handle, int number) {
    if (handle) return reinterpret_cast<ListViewRow*>(handle);
    return RowByNumber(s, number);
}

// Links the row into the tree first, because the place of its display item is worked out from its
// new neighbours, and undoes that if the item cannot be made. The result is the row's address,
// which serves as its handle, or -1. At least one column must exist, as the cells are allocated
// once for the present columns.
LRESULT AddRow(HWND window, State& s, ListViewRow* parent, const ListViewItemRecord* rec) {
    if (!rec || s.columns.empty()) return -1;
    ListViewRow* row = NewRow(s.columns.size());
    if (!row) return -1;
    for (size_t i = 0; i < row->cells.size(); ++i) {
        row->cells[i].column = static_cast<int>(i);
        row->cells[i].textColor = SysPixelIndex[SYSPIXEL_BLACK];
    }
    ListViewRow* p = parent ? parent : &s.root;
    if (parent) IncludeWindowStyle(window, LISTVIEW_STYLE_TREE);
    // After child number value - 1 (values 0 and 1 both after the first), or
    // after the last child when there are fewer.
    size_t at = 0;
    // With four children, value 3 gives clamp(2, 0, 3) + 1 = 3, so the row goes in behind the
    // third child. Value 9 gives clamp(8, 0, 3) + 1 = 4, the end of the list.
    if (!p->children.empty())
        at = static_cast<size_t>(
                 std::clamp(rec->value - 1, 0, static_cast<int>(p->children.size()) - 1)) +
             1;
    row->height = rec->height >= 1 ? rec->height : FontHeight(window) + 6;
    row->parent = p;
    row->depth = p->depth + 1;
    row->flags = rec->flags;
    row->addData = rec->addData;
    row->value = rec->value;
    row->checkEnabled = (rec->flags & LISTVIEW_ROW_CHECK_DISABLED) ? 0 : 1;
    p->children.insert(p->children.begin() + static_cast<std::ptrdiff_t>(at), row);
    // The counts go up in every ancestor including the root. FoldRow and Search rely on them to
    // know how many of the following items belong to a row.
    for (ListViewRow* a = p; a; a = a->parent)
        ++a->descendants;
    // The parent's own flag is tested apart because HiddenByAncestor starts one level above the
    // row it is given.
    const bool hidden = (p->flags & LISTVIEW_ROW_FOLDED) || HiddenByAncestor(p);
    ScrollViewItemInfo info{-1, hidden ? 0 : row->height, reinterpret_cast<uintptr_t>(row)};
    ScrollViewItem* item = nullptr;
    // The items must stay in tree order, each row followed by its whole subtree, since FoldRow
    // walks them that way. The anchor is the next sibling if there is one, otherwise the last
    // descendant of the sibling before, otherwise the parent itself.
    if (at + 1 < p->children.size()) {
        item = scrollview_add_item_ex(window, &s.sv, nullptr, p->children[at + 1]->item, &info,
                                      nullptr);
    } else if (at > 0) {
        item = scrollview_add_item(window, &s.sv, LastDescendant(p->children[at - 1])->item, &info,
                                   nullptr);
    } else if (p->item) {
        item = scrollview_add_item(window, &s.sv, p->item, &info, nullptr);
    } else {
        // Neither a sibling nor a parent item can serve as anchor, so the record's value is passed
        // on as the index.
        info.index = rec->value;
        item = scrollview_add_item(window, &s.sv, nullptr, &info, nullptr);
    }
    if (hidden && item) {
        // Items of height 0 would take the default height: set it after.
        item->height = 0;
        // The height was written straight into the item, past the list's own bookkeeping. The list
        // is therefore told of it, and the default height the item was added with is taken off the
        // total again.
        ovlist_heights_changed(&s.sv.list);
        ovlist_adjust_items_height(window, &s.sv.list, &s.sv.scrolled,
                                   -SCROLLVIEW_DEFAULT_ITEM_HEIGHT);
    }
    // The tree already points to the row and counts it. Both are undone before the row is freed,
    // or the parent would keep a dangling pointer.
    if (!item) {
        p->children.erase(p->children.begin() + static_cast<std::ptrdiff_t>(at));
        for (ListViewRow* a = p; a; a = a->parent)
            --a->descendants;
        FreeRow(row);
        return -1;
    }
    row->item = item;
    return reinterpret_cast<LRESULT>(row);
}

// Takes the row out of the tree before its item is deleted, because the row is freed together with
// the item. The row must not be used after this call.
int DeleteRow(HWND window, State& s, ListViewRow* row) {
    if (!row || !row->item) return -1;
    CellsChanged(s);
    ListViewRow* p = row->parent;
    if (p) {
        const size_t i = ChildIndex(p, row);
        if (i < p->children.size())
            p->children.erase(p->children.begin() + static_cast<std::ptrdiff_t>(i));
        // The whole subtree leaves the counts: a row with 4 descendants takes 5 off each ancestor.
        for (ListViewRow* a = p; a; a = a->parent)
            a->descendants -= row->descendants + 1;
    }
    // Children left behind lose their parent: the caller deletes them first.
    for (ListViewRow* c : row->children)
        c->parent = nullptr;
    row->children.clear();
    return scrollview_del_item(window, &s.sv, -1, row->item);
}

namespace {

// Whether the cell's box is still among the list's children: its owner may
// have destroyed it, and a handle is not looked into once it is gone.
bool ComboStillThere(HWND window, HWND combo) {
    if (!combo) return false;
    // Only handle values are compared, so a stale handle does no harm here. The walk ends at 0 or
    // at HWND_INVALID.
    for (HWND c = GetNextChild(window, 0); c && c != HWND_INVALID; c = GetNextChild(window, c))
        if (c == combo) return true;
    return false;
}

} // namespace

// The handle is cleared whether or not the box still existed, so a second call for the same cell
// does nothing.
void DropCellCombo(HWND window, ListViewCell& cell) {
    if (ComboStillThere(window, cell.combo)) DestroyWindow(cell.combo);
    cell.combo = 0;
}

// Rows are freed with their items; the tree links of rows freed together
// are never followed again. A combo box standing in a cell goes with it.
void DestroyRowItem(HWND window, OvListItem* item) {
    ListViewRow* row = RowOf(item);
    // The boxes go first: the cells that hold their handles lie in the same block as the row and
    // vanish with it.
    for (ListViewCell& cell : row->cells)
        DropCellCombo(window, cell);
    FreeRow(row);
}

// Empties the list but keeps the root, which is part of the state and is set back to its starting
// values by hand. The content width is read before the reset and set again after it, so that the
// horizontal extent survives.
void DeleteAllRows(HWND window, State& s) {
    CellsChanged(s);
    const int width = s.sv.scrolled.contentWidth;
    scrollview_reset_content(window, &s.sv);
    // The pointers are dropped without being followed, since the rows went with their items.
    s.root.children.clear();
    s.root.descendants = 0;
    s.root.flags = 0;
    // Depth -1 gives top-level rows depth 0 and is the mark at which HiddenByAncestor stops.
    s.root.depth = -1;
    scrolled_set_cont_width(window, &s.sv.scrolled, width);
}

// Null for a null row and for a column outside the row's cells, so callers such as SetCell and
// Search need to test only the result.
const ListViewCell* CellOf(const ListViewRow* row, int column) {
    if (!row || column < 0 || column >= static_cast<int>(row->cells.size())) return nullptr;
    return &row->cells[static_cast<size_t>(column)];
}

// Shares the range check of the const version; the cast is sound because the row came in as
// non-const.
ListViewCell* CellOf(ListViewRow* row, int column) {
    return const_cast<ListViewCell*>(CellOf(static_cast<const ListViewRow*>(row), column));
}

// Copies at most size - 1 bytes and always ends the text: length 10 into a buffer of 4 gives 3
// bytes and the terminator. Text that was cut short still returns 0.
int CopyText(const char* text, size_t length, char* buffer, int size) {
    if (!text || !buffer || size <= 0) return -1;
    const size_t n = std::min(length, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return 0;
}

namespace {

// The cell's combo box: a drop-down field over the cell, at the row's place
// below the header (it does not follow the rows when they scroll).
HWND CreateCellCombo(HWND window, const State& s, const ListViewRow& row, int number, int column,
                     const char* text) {
    // The left edge is the sum of the widths before the column: with columns of 50 and 80, column
    // 2 starts at 130. The top is the header margin plus number times this row's height, so row 3
    // at height 20 stands 60 below the header. The number also becomes the box's control id.
    int x = 0;
    for (int c = 0; c < column && c < ColumnCount(s); ++c)
        x += s.columns[c].width;
    const int width = column < ColumnCount(s) ? s.columns[column].width : 0;
    return CreateWindowEx(COMBOBOX_CLASS_NAME, text,
                          WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_MODE_DROPDOWN, 0, number, x,
                          static_cast<int>(SendMessage(window, SCROLLWND_GET_TOP_MARGIN, 0, 0)) +
                              number * row.height,
                          width, row.height, window, 0);
}

} // namespace

void RepaintRow(State& s, ListViewRow* row) {
    if (row && row->item) ovlist_refresh_item(&s.sv.list, &row->item->head);
}

// A row handle wins over rec->row for finding the cell, but the combo box is placed by rec->row,
// so a caller with a handle has to fill in both. A null text is stored as an empty one.
int SetCell(HWND window, State& s, ListViewRow* given, const ListViewSubItemRecord* rec) {
    if (!rec) return -1;
    ListViewRow* row = given ? given : RowByNumber(s, rec->row);
    ListViewCell* cell = CellOf(row, rec->column);
    if (!cell) return -1;
    cell->text = rec->text ? rec->text : "";
    cell->hasText = true;
    CellsChanged(s);
    cell->column = rec->column;
    cell->barColor = rec->barColor;
    cell->barStart = rec->barStart;
    cell->barEnd = rec->barEnd;
    cell->textColor = rec->textColor;
    cell->image = rec->image;
    // Worked out before the flags are merged below; afterwards the cell would already carry the
    // combo flag and no box would ever be made.
    const bool newCombo =
        (rec->flags & LISTVIEW_CELL_COMBOBOX) && !(cell->flags & LISTVIEW_CELL_COMBOBOX);
    // Flags are added to those the cell has, and one left out of the record stays set. Bits
    // outside this mask are ignored.
    cell->flags |=
        rec->flags & (LISTVIEW_CELL_BITMAP | LISTVIEW_CELL_ICON | LISTVIEW_CELL_CHECK |
                      LISTVIEW_CELL_BAR | LISTVIEW_CELL_ACT_DBLCLK | LISTVIEW_CELL_COMBOBOX);
    // A combo cell's box is made once; setting the cell again gives it the
    // new text, which the cell itself does not draw.
    if (newCombo)
        cell->combo = CreateCellCombo(window, s, *row, rec->row, rec->column, cell->text.c_str());
    else if (ComboStillThere(window, cell->combo))
        SetWindowText(cell->combo, cell->text.c_str());
    RepaintRow(s, row);
    OvList* list = &s.sv.list;
    // Only a row given by handle can take the highlight here, and only when no row is current or
    // the current one has the same value.
    if (given && (!list->current || RowOf(list->current)->value == given->value))
        ovlist_hilight_item(list, &given->item->head);
    return 0;
}

// Folding removes no items: it sets the height of the row's descendants to 0, and unfolding gives
// them back the height kept in each row. Asking for the state the row already has returns 0 at
// once.
int FoldRow(HWND window, State& s, ListViewRow* row, bool fold) {
    if (!row) return -1;
    if (((row->flags & LISTVIEW_ROW_FOLDED) != 0) == fold) return 0;
    if (fold)
        row->flags |= LISTVIEW_ROW_FOLDED;
    else
        row->flags &= ~LISTVIEW_ROW_FOLDED;
    OvList* list = &s.sv.list;
    ovlist_freeze(window, list, 1);
    OvListItem* it = &row->item->head;
    // The next row->descendants items in list order are exactly the row's subtree.
    for (int n = 0; n < row->descendants; ++n) {
        it = ovlist_get_next_item(list, it);
        if (!it) break;
        ListViewRow* r = RowOf(it);
        int height = r->height;
        if (fold) {
            // Everything below goes to 0, but the fold flags of inner rows stay as they are, so a
            // later unfolding can tell which of them to keep closed.
            height = 0;
        } else if (r->flags & LISTVIEW_ROW_FOLDED) {
            // Its own descendants stay hidden.
            for (int k = 0; k < r->descendants && it; ++k, ++n)
                it = ovlist_get_next_item(list, it);
            scrollview_set_item_height(window, r->item, r->height);
            continue;
        }
        scrollview_set_item_height(window, r->item, height);
    }
    ovlist_freeze(window, list, 0);
    return 0;
}

// Compares either the rows' data or their texts; when both flags are set, the data decides and the
// texts are not looked at.
ListViewRow* Search(State& s, ListViewRow* row, const ListViewFindRecord* rec) {
    if (!rec || !(rec->flags & (LISTVIEW_FIND_TEXTS | LISTVIEW_FIND_DATA))) return nullptr;
    OvList* list = &s.sv.list;
    OvListItem* it = nullptr;
    int remaining = 0;
    if (row) {
        it = row->item ? &row->item->head : nullptr;
        remaining = row->descendants;
    } else {
        // A start row that does not exist falls back to the first row. The search runs to the end
        // of the list and does not wrap round.
        it = ovlist_getitem_byindex(list, rec->startRow);
        if (!it) it = ovlist_get_next_item(list, nullptr);
        remaining = list->count;
    }
    for (; it && remaining > 0; it = ovlist_get_next_item(list, it), --remaining) {
        ListViewRow* r = RowOf(it);
        if (rec->flags & LISTVIEW_FIND_DATA) {
            if (r->addData == rec->addData) return r;
            continue;
        }
        if (!rec->texts || rec->lastText < 0) continue;
        bool match = true;
        // lastText is the index of the last text, not a count: 1 compares columns 0 and 1. All of
        // them must match, and a row without one of these cells is no match.
        for (int i = 0; i <= rec->lastText && match; ++i) {
            const ListViewCell* cell = CellOf(r, i);
            if (!cell) {
                match = false;
                break;
            }
            const char* a = cell->hasText ? cell->text.c_str() : "";
            const char* b = rec->texts[i] ? rec->texts[i] : "";
            // The longer of the two lengths is passed, so that the comparison covers "abc" in full
            // when it is held against "ab".
            const size_t n = std::max(std::strlen(a), std::strlen(b));
            match = s.textCompare(a, b, n) == 0;
        }
        if (match) return r;
    }
    return nullptr;
}

// A disabled check box can still be cleared, but setting it changes nothing and returns 0 like a
// success.
int SetCheck(HWND window, State& s, ListViewRow* row, bool check) {
    if (!row) return -1;
    if (check && !row->checkEnabled) return 0;
    row->checked = check ? 1 : 0;
    if (row->item) {
        RECT rc;
        // The new state is stored even when the item's rectangle cannot be had or repainting is
        // off; only the redraw is left out.
        if (s.sv.list.itemRect && s.sv.list.itemRect(window, &row->item->head, &rc, 1) >= 0 &&
            ovlist_get_repaint())
            InvalidateRect(window, &rc, FALSE);
    }
    return 0;
}

ListViewRow* Related(State& s, ListViewRow* row, int how) {
    if (!row) return nullptr;
    ListViewRow* p = row->parent;
    switch (how) {
        case LISTVIEW_REL_PARENT:
            // The root is internal: a top-level row reports no parent.
            return p == &s.root ? nullptr : p;
        case LISTVIEW_REL_FIRST_CHILD:
            return row->children.empty() ? nullptr : row->children.front();
        case LISTVIEW_REL_NEXT_SIBLING:
        case LISTVIEW_REL_PREV_SIBLING: {
            if (!p) return nullptr;
            const size_t i = ChildIndex(p, row);
            // A last child and a row not found both fail this test, since ChildIndex gives the
            // size for the latter. The previous sibling needs its own upper check for that case.
            if (how == LISTVIEW_REL_NEXT_SIBLING)
                return i + 1 < p->children.size() ? p->children[i + 1] : nullptr;
            return i > 0 && i < p->children.size() ? p->children[i - 1] : nullptr;
        }
        default:
            return nullptr;
    }
}

} // namespace listview
