// The menu records behind the HMENU handles, the tracking record of one shown
// pop-up, and the helpers the building, layout, drawing and tracking code
// share.
#pragma once

#include <atomic>
#include <cstdint>

#include "ov/bitmap.h"
#include "ov/popupmenu.h"
#include "ov/types.h"

struct LogFont;

namespace menus {

constexpr uint16_t kObjectMenu = 2;
constexpr uint16_t kObjectFreed = 255;

// A popup header or a row. Type and state are atomic: the desktop thread
// rewrites the layout bits and the highlight bit of rows that the owner's
// thread may read at the same time.
struct MenuItemRecord {
    uint16_t objectType;
    uint16_t kind; // MENU_KIND_POPUP or MENU_KIND_ITEM
    std::atomic<uint32_t> type;
    std::atomic<uint32_t> state;
    int32_t id;
    Bitmap* picture;
    Bitmap* secondPicture;
    Bitmap* overlay;
    Bitmap* secondOverlay;
    uintptr_t extra;
    void* typeData; // the caption (owned when ownsCaption) or a picture
    bool ownsCaption;
    int32_t height; // written by the layout
    // A popup header: its first row; a row: the sub-menu it opens.
    MenuItemRecord* children;
    HMENU subMenu;
    MenuItemRecord* next;
};

// The bar's highlight state is written by the window's thread (hovering) and
// by the desktop thread (tracking), hence atomic.
struct MenuBarRecord {
    uint16_t objectType;
    uint16_t kind; // MENU_KIND_BAR
    HWND owner;
    MenuItemRecord* first;
    std::atomic<int> hiliteItem{-1}; // the row the pointer hovers over, -1 none
    std::atomic<int> hover{0};       // set by the hover tracking
    std::atomic<int> pressed{-1};    // the row whose pop-up is open, -1 none
};

// Geometry of a scrolling list (a first row with MENU_TYPE_SCROLL and more than
// kMaxRows rows): kept per pop-up, so two scrolling pop-ups never share it.
struct ScrollState {
    int firstVisible;
    int step;        // thumb pixels per row
    int thumbLength; // pixels
    int pressed;     // ScrollPart held by the left button, 0 none
    int dragStartY;  // pointer y when the thumb was grabbed
};

// One shown pop-up. The desktop's record comes first, so the desktop and the
// menu code see the same block.
struct PopupTrackRecord {
    PopupMenuRecord head; // rc, menu, result, owner, prev (parent), next (child)
    RECT client;
    MenuItemRecord* first; // the popup header, or the first row of a bare list
    DWORD flags;           // TrackPopupMenu flags, inherited by sub-menus
    MenuItemRecord* hilite;
    bool hiliteLeft; // the pointer left every pop-up and took the highlight
    // The menu bar whose row opened the chain (none for TrackPopupMenu) and
    // that row's index (-1); sub-menus inherit both.
    MenuBarRecord* bar;
    int barIndex;
    // Layout results.
    int columns;
    int rowsPerColumn;
    int columnWidth;
    int textX;        // caption offset from a row's left edge
    int headerHeight; // height of the popup header's own row, 0 for a bare list
    int rowCount;
    bool scrolling;
    ScrollState scroll;
    // What lay under the pop-up's four corner pixels (top left, top right,
    // bottom left, bottom right) when it was first drawn (32-bit screens), so
    // that its rounded corners show it on every redraw.
    uint32_t under[4];
    bool underKept;
};

inline MenuItemRecord* ItemOf(HMENU h) {
    return reinterpret_cast<MenuItemRecord*>(h);
}
inline HMENU HandleOf(const void* record) {
    return reinterpret_cast<HMENU>(record);
}

// The kind of a live menu record (MENU_KIND_*), else 0. Safe on any value.
int LiveKind(HMENU h);

// Rows of a pop-up menu: a header's items, or a bare list from its first row.
inline MenuItemRecord* FirstRow(MenuItemRecord* menu) {
    if (!menu) return nullptr;
    return menu->kind == MENU_KIND_POPUP ? menu->children : menu;
}

inline bool IsSeparator(const MenuItemRecord* r) {
    return r->type.load(std::memory_order_relaxed) & MENU_TYPE_SEPARATOR;
}
inline bool IsEmptyRow(const MenuItemRecord* r) {
    return r->type.load(std::memory_order_relaxed) & MENU_TYPE_EMPTY;
}
inline bool IsDisabled(const MenuItemRecord* r) {
    return r->state.load(std::memory_order_relaxed) & MENU_STATE_DISABLED;
}
// A row that can be chosen: not a separator, not disabled, not a header, and
// without a sub-menu.
inline bool IsChoosable(const MenuItemRecord* r) {
    return r && !IsSeparator(r) && !IsDisabled(r) && r->kind == MENU_KIND_ITEM && !r->subMenu;
}
// A row the highlight can rest on (keys skip the others).
inline bool IsReachable(const MenuItemRecord* r) {
    return !IsSeparator(r) && !IsEmptyRow(r);
}

// Rows a single column holds before the layout splits or scrolls the list.
constexpr int kMaxRows = 16;
constexpr int kGlyphW = 16, kGlyphH = 12;

// Tracking records (menu_items.cpp owns the heaps).
PopupTrackRecord* AllocTrackRecord();
void FreeTrackRecord(PopupTrackRecord* record);
// True for a record of AllocTrackRecord not yet freed: the desktop's stack may
// hold records of others, which keep their own rectangle and are not read.
bool IsTrackRecord(const PopupMenuRecord* record);

// Ends the tracked chain first when it shows this menu (a row, a header or a
// sub-menu reachable from the tracked one), so the desktop thread no longer
// reads records that the caller is about to change or free (menu_track.cpp).
void EndTrackingOf(const MenuItemRecord* menu);

// Row geometry of a laid-out pop-up (menu_layout.cpp). The box spans the
// row's column inside the margins; screen coordinates.
struct RowPlace {
    MenuItemRecord* row;
    int index;
    RECT box;
};
// Calls fn for every row shown, in order; stops when fn answers false.
template <class Fn> void ForEachShownRow(const PopupTrackRecord* p, Fn fn);
bool FindRowPlace(const PopupTrackRecord* p, const MenuItemRecord* row, RowPlace* out);
// The row under a screen point, or null.
MenuItemRecord* RowAt(const PopupTrackRecord* p, int x, int y);
// Keeps the row in the visible part of a scrolling list; true when it moved.
bool ScrollToShow(PopupTrackRecord* p, const MenuItemRecord* row);
// The scroll bar's parts of a scrolling pop-up.
enum ScrollPart { kNoPart = 0, kUpArrow, kDownArrow, kTrackAbove, kTrackBelow, kThumb };
struct ScrollGeometry {
    RECT bar, up, down, track, thumb;
};
ScrollGeometry ScrollBarGeometry(const PopupTrackRecord* p);
ScrollPart ScrollPartAt(const PopupTrackRecord* p, int x, int y);
// Moves the first visible row by delta within its range; true when it moved.
bool ScrollBy(PopupTrackRecord* p, int delta);

// Menu bars (menu_bar.cpp). A bar row's place: window coordinates.
struct BarPlace {
    MenuItemRecord* row;
    int index;
    RECT box;
};
// The live bar of a main window, or null.
MenuBarRecord* BarOfWindow(HWND window);
// The place of the bar row at index; false when the window has no such row
// shown.
bool FindBarPlace(HWND window, int index, BarPlace* out);
// The rows of the bar a window shows, left to right.
int BarRowCount(HWND window);

// Drawing (menu_draw.cpp): one row normal or highlighted, as its state says.
void DrawRow(PopupTrackRecord* p, MenuItemRecord* row);

// Metrics and fonts of the menus.
int Metric(int index);
::LogFont* MenuFont();

// What the display a pop-up is drawn on changes (menu_layout.cpp). Pop-ups
// are drawn on the current display: the auxiliary display takes system font
// 6 for the menus; an auxiliary output, while the main display is a main
// output, halves the item margins; any auxiliary output has the 16-pixel
// scroll bar, and the auxiliary display its own arrow bitmaps.
bool OnAuxDisplay();
bool OnAuxOutputBesideMain();
// "menuitemoffx" as the drawing uses it, "menuitemminx" as the layout does.
int ItemOffX();
int ItemMinX();
int ScrollBarWidth();
int ScrollArrowHeight();
// The x offset of a menu bar's pop-up from its row (menu_track.cpp).
int BarMenuOffset();
const Bitmap* ScrollArrowBitmap();

} // namespace menus

#include "gui/menus/menu_rows.h"
