// What the list box's procedure, item list, input handlers and painter share.
#pragma once

#include <array>

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/listbox.h"

namespace listbox {

struct Item {
    char* text; // fixed-string heap
    int value;  // the add message's wParam when at least 1, else 0
    uint32_t flags;
    void* image;       // Bitmap* (LISTBOX_ITEM_BITMAP) or icon
    uintptr_t addData; // the colour grid keeps the swatch pixel here
    int width;         // measured once, for the widest-item value
    Item* next;
};

constexpr int kPoolSize = 16;

// One list of items with its view: the shown list, and with
// LISTBOX_STYLE_FILTER a second, full one behind it.
struct List {
    uint32_t state; // kStateFocus, kStateWholeSetSeen, kStateBars*
    ListBoxCompare compare;
    int hOffset;
    int visibleWidth;
    int widest;
    int count;
    int top;
    int visibleRows;
    int current; // -1 for none
    int itemHeight;
    Item* items;
    Item* last;                       // appends need no walk
    std::array<Item, kPoolSize> pool; // the first items live here, the rest on the heap
    Item* freeList;
    int scrollPolicy; // kBarWhenNeeded, kBarAlways, kBarNever
    int selected;     // items carrying LISTBOX_ITEM_SELECTED
    // A kept place in the chain (the item at index cursorAt), so that a walk
    // to an index near the last one asked for need not start at the head;
    // dropped whenever the chain changes before it.
    mutable Item* cursor;
    mutable int cursorAt;
    // Counts the items linked and unlinked: an index held across a
    // notification names the same item only while this stays.
    uint32_t changes;
};

constexpr uint32_t kStateFocus = 0x1;
constexpr uint32_t kStateWholeSetSeen = 0x2; // numbered grid: a cell stood for the whole set
constexpr uint32_t kStateBarsSet = 0x4;      // the bars were set once
constexpr uint32_t kStateBarsStale = 0x8;    // changed while hidden: bars set when shown
constexpr uint32_t kStateWidthsStale = 0x10; // items added while hidden, measured with the bars
constexpr int kNotMeasured = -1;             // Item::width of an item not measured yet

constexpr int kBarAlways = 0;
constexpr int kBarWhenNeeded = 1;
constexpr int kBarNever = 2;

struct ListBoxState {
    List shown;
    List* full; // LISTBOX_STYLE_FILTER only
};

inline DWORD Style(HWND window) {
    return GetWindowStyle(window);
}
inline bool Has(HWND window, DWORD bits) {
    return (Style(window) & bits) != 0;
}
inline bool IsGrid(HWND window) {
    return Has(window, LISTBOX_STYLE_GRID | LISTBOX_STYLE_NUMBERED_GRID | LISTBOX_STYLE_COLOR_GRID);
}
inline bool IsMultiple(HWND window) {
    return Has(window, LISTBOX_STYLE_MULTIPLE);
}
// Columns of a grid: six, or 8 / 16 swatches in the colour grid.
int GridColumns(HWND window, const List& list);

// ---- The item list (listbox_items.cpp).
void InitList(List& list, int itemHeight, int scrollPolicy);
// Empties the list and links the pool as free again.
void ClearItems(List& list);
Item* ItemAt(const List& list, int index);
int IndexOf(const List& list, const Item* item);
// A record from the pool, else the heap; null when memory runs short (then
// *poolEmpty says whether the pool was exhausted).
Item* TakeRecord(List& list, bool* poolEmpty);
void GiveBack(List& list, Item* item);
// Links the item at its place (sorted or at index; -1 appends) and answers its index.
int Link(List& list, Item* item, int index, bool sorted);
void Unlink(List& list, Item* item);
// A fixed-string copy of text; null when memory runs short.
char* CopyText(const char* text);
// Item width in pixels for the widest-item value; measured in dc (with the
// control font selected) when given, else in the control font.
int ItemWidth(HWND window, const Item& item, HDC dc = 0);
// Measures the item into its width.
void Measure(HWND window, Item& item, HDC dc = 0);
// The widest-item value from the measured widths.
void RecomputeWidest(List& list);
// Measures every item again (the font changed).
void MeasureAll(HWND window, List& list);
// Finds from start (0 when out of range): exact equality of the text, or of
// the length too; the colour grid compares the pixel.
int Find(HWND window, const List& list, int start, LPARAM what, bool exact);
// The selected-flag walk of single selection: i gains the flag, the first
// other selected item loses it; answers that item's index, or the current
// index when none was selected. Multiple selection toggles i.
int SelectItem(HWND window, List& list, int i);
// SelectItem of a record the caller holds; the search for the other selected
// item starts at `from` (index fromIndex), which a caller that has walked the
// list passes so that no record before it is read twice. None before `from`
// may be selected; null `from` means none at all is.
int SelectRecord(HWND window, List& list, Item* target, Item* from, int fromIndex);
// Sets or clears an item's selected flag, keeping the list's count.
void MarkSelected(List& list, Item* item, bool on);

// ---- The view (listbox.cpp).
void UpdateScrollBars(HWND window, List& list);
void InvalidateItem(HWND window, const List& list, int index);
void InvalidateFrom(HWND window, const List& list, int index);
void Notify(HWND window, int code);
// Notify from the input handlers. The parent's handler may change the items
// or destroy the list box: false then, and the caller, whose indexes may
// name other items now, stops there.
bool Tell(HWND window, const List& list, int code);

// ---- Input (listbox_input.cpp).
LRESULT OnKeyDown(HWND window, List& list, int key);
LRESULT OnChar(HWND window, List& list, int ch);
LRESULT OnButtonDown(HWND window, List& list, int x, int y);
LRESULT OnMouseMove(HWND window, List& list, int x, int y);
LRESULT OnVScroll(HWND window, List& list, int code, LPARAM value);
LRESULT OnHScroll(HWND window, List& list, int code, LPARAM value);
// The index of the item under a client point, -1 for none.
int HitItem(HWND window, const List& list, int x, int y);

// ---- Painting (listbox_draw.cpp).
void PaintListBox(HWND window, List& list);
// Client rectangle of an item's row (plain list) or cell (grids).
RECT ItemRect(HWND window, const List& list, int index);

} // namespace listbox

extern const ControlClassDescriptor kListBoxClass;
