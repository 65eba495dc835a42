// List view input: the keys with the cell cursor mode, and the mouse on the
// header (pressing, resizing, sorting) and on rows (folding, checking,
// cells).
#include <algorithm>

#include "gui/controls/common/scrollview_base.h"
#include "gui/controls/listview/listview_internal.h"
#include "ov/message.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/scrollbar.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace listview {

namespace {

// Turns a client x into the content coordinates that Column.x is kept in: with a left margin of 4
// and a scroll offset of 100, client x 30 becomes 126. ButtonRect goes the other way.
int ContentX(const State& s, int x) {
    return x - s.sv.scrolled.leftMargin + s.sv.scrolled.contentX;
}

// Zero when the bitmap is not available; the fold zone in OnRowMouse then shrinks to its 4 extra
// pixels.
int FoldWidth() {
    const Bitmap* b = GetStockBitmap("lvfold", -1, -1);
    return b ? static_cast<int>(b->width) : 0;
}

// The mode is held in the dialog code, which is shared by every list view of the process, while
// cellColumn belongs to this view. cellColumn counts from 1, so 0 means that no cell is selected.
void SetCellMode(HWND window, State& s, bool on) {
    s.cellColumn = on ? 1 : 0;
    SetDialogCode(on ? LISTVIEW_DLG_CODE_CELLS : LISTVIEW_DLG_CODE);
    if (on)
        SetControlEditModeFlag();
    else
        ClearControlEditMode();
    (void)window;
}

void ScrollFullyLeft(HWND window, State& s) {
    // Scrolling left by the whole current offset brings the content back to its left edge.
    SendMessage(window, WMSG_HSCROLL, SCROLL_LEFT_BY, s.sv.scrolled.contentX);
    InvalidateRect(window, nullptr, FALSE);
}

// The act key on the cell under the cell cursor of the current row; false
// when the parent's handler changed the view.
bool ActOnCell(HWND window, State& s) {
    ListViewRow* row = RowOf(s.sv.list.current);
    if (!row || s.cellColumn < 1) return true;
    const ListViewCell* cell = CellOf(row, s.cellColumn - 1);
    if (!cell) return true;
    // Widening through intptr_t keeps the sign: a value of -1 arrives as all one bits at pointer
    // width.
    const auto value = static_cast<uintptr_t>(static_cast<intptr_t>(row->value));
    if (cell->flags & LISTVIEW_CELL_CHECK) {
        if (row->checked) {
            // The row is changed before the parent is told and not touched afterwards, because the
            // handler may delete it. Unchecking does not ask for checkEnabled; checking below
            // does.
            row->checked = 0;
            InvalidateRect(window, nullptr, FALSE);
            return Notify(window, s, LISTVIEW_NOTE_UNCHECKED, value);
        }
        if (row->checkEnabled) {
            row->checked = 1;
            InvalidateRect(window, nullptr, FALSE);
            return Notify(window, s, LISTVIEW_NOTE_CHECKED, value);
        }
        return true;
    }
    if (cell->flags & LISTVIEW_CELL_ACT_DBLCLK)
        return Notify(window, s, LISTVIEW_NOTE_DBLCLK, value);
    // The code carries the zero-based column: cellColumn 3 gives the base plus 2, the same code a
    // mouse click on that cell sends from OnRowMouse.
    return Notify(window, s, LISTVIEW_NOTE_CELL_BASE + s.cellColumn - 1, value);
}

int ColumnWidth(const State& s, int index) {
    return index >= 0 && index < ColumnCount(s) ? s.columns[static_cast<size_t>(index)].width : 0;
}

void StartHeaderPress(HWND window, State& s, int column) {
    // With the capture held, moves and the button release still arrive when the pointer leaves the
    // window. kMouseCaptured tells ReleaseHeader to give it back.
    SetCapture(window);
    s.mouse |= kMouseHeaderPressed | kMouseOverPressed | kMouseCaptured;
    s.pressedColumn = column;
    // Told last: what the parent's handler does is left as it is.
    if (s.columns[static_cast<size_t>(column)].flags & LISTVIEW_COL_HEAD_CHECK)
        PressHeaderCheck(window, s, column);
}

RECT ButtonRect(const State& s, int column) {
    const Column& c = s.columns[static_cast<size_t>(column)];
    // Leaves out one pixel at each side to match ColumnAtButton: unscrolled and without margin, a
    // column at 100 that is 50 wide gives 101 to 149, the right edge exclusive.
    const int left = c.x + 1 - s.sv.scrolled.contentX + s.sv.scrolled.leftMargin;
    return RECT{left, 0, left + c.width - 2, s.headerHeight};
}

void Resize(HWND window, State& s, int x) {
    Column& c = s.columns[static_cast<size_t>(s.resizeColumn)];
    const int hpos = s.sv.scrolled.contentX;
    const int cx = x - s.sv.scrolled.leftMargin;
    // A position that would make the column no wider than the minimum is ignored, so the last
    // accepted width stays. Otherwise the width is the distance from the column's left edge: an
    // unscrolled column at 100 with cx 180 becomes 80 wide, if the minimum is below that.
    if (cx - 1 < c.x - hpos + LISTVIEW_MIN_COLUMN_WIDTH) return;
    c.width = std::max(hpos + cx - c.x, LISTVIEW_MIN_COLUMN_WIDTH);
    LayoutColumns(s);
    // During the drag the header is painted directly at each step; the content width is brought up
    // to date once, when ReleaseHeader ends the resize.
    const HDC dc = GetClientDC(window);
    if (dc == HDC_INVALID) return;
    PaintHeader(window, s, dc);
    ReleaseDC(dc);
}

void ReleaseHeader(HWND window, State& s, int cx, int y) {
    if (s.mouse & kMouseHeaderPressed) {
        s.mouse &= ~(kMouseHeaderPressed | kMouseOverPressed);
        const int column = s.pressedColumn;
        // The press counts as a click if the button comes up over the column it went down on. The
        // range is checked again because columns may have been deleted in between.
        if (column >= 0 && column < ColumnCount(s) && ColumnAtButton(s, cx, y) == column) {
            Column& c = s.columns[static_cast<size_t>(column)];
            // Ascending turns to descending and anything else to ascending. A new column starts as
            // ascending, so its first click sorts descending. The state flips even when the tree
            // style or a missing comparison keeps the rows from being sorted.
            c.sortState = c.sortState == LISTVIEW_SORT_ASCENDING ? LISTVIEW_SORT_DESCENDING
                                                                 : LISTVIEW_SORT_ASCENDING;
            if (!Has(window, LISTVIEW_STYLE_TREE) && c.compare) {
                Sort(window, s, c.compare, c.sortState, column);
                InvalidateRect(window, nullptr, TRUE);
            }
        }
        s.pressedColumn = -1;
    }
    if (s.mouse & kMouseResizing) {
        s.mouse &= ~kMouseResizing;
        s.resizeColumn = -1;
        UpdateContentWidth(window, s);
    }
    if (s.mouse & kMouseCaptured) {
        s.mouse &= ~kMouseCaptured;
        ReleaseCapture();
    }
}

// Fits the column to its widest text; never narrows it.
void FitColumn(HWND window, State& s, int index) {
    const HDC dc = GetClientDC(window);
    if (dc == HDC_INVALID) return;
    SelectControlFont(window, dc);
    Column& c = s.columns[static_cast<size_t>(index)];
    SIZE size{};
    GetTextExtent(dc, c.header.c_str(), -1, &size);
    int need = size.cx + 4;
    if (c.flags & LISTVIEW_COL_HEAD_CHECK) {
        const Bitmap* box = GetStockBitmap("checkbox", -1, -1);
        // The header check box takes half the bitmap's width plus 6 pixels: a bitmap 26 wide adds
        // 19.
        need += (box ? static_cast<int>(box->width) / 2 : 0) + 6;
    }
    for (OvListItem* it = ovlist_get_next_item(&s.sv.list, nullptr); it;
         it = ovlist_get_next_item(&s.sv.list, it)) {
        const ListViewCell* cell = CellOf(RowOf(it), index);
        // Cells without text do not count towards the width, not even when they hold an image.
        if (!cell || !cell->hasText) continue;
        GetTextExtent(dc, cell->text.c_str(), -1, &size);
        int w = size.cx + 4;
        if ((cell->flags & LISTVIEW_CELL_BITMAP) && cell->image)
            w += static_cast<int>(static_cast<const Bitmap*>(cell->image)->width) + 8;
        need = std::max(need, w);
    }
    ReleaseDC(dc);
    if (c.width >= need) return;
    c.width = need;
    LayoutColumns(s);
    UpdateContentWidth(window, s);
}

} // namespace

bool Notify(HWND window, State& s, int code, uintptr_t addData) {
    // The list's removal counter is compared across the call, so a handler that deletes any row is
    // noticed even if it adds others. IsWindow is tested first, so s is not read once the window
    // is gone.
    const uint32_t removals = s.sv.list.removals;
    NotifyParentEx(window, GetDlgCtrlID(window), code, addData);
    return IsWindow(window) && s.sv.list.removals == removals;
}

int ColumnAtButton(const State& s, int cx, int y) {
    if (y < 0 || y >= s.headerHeight) return -1;
    for (int i = 0; i < ColumnCount(s); ++i) {
        const Column& c = s.columns[static_cast<size_t>(i)];
        // Takes a content x but a client y. A column at 100 with width 50 answers to 101 through
        // 148; 149 and 150 belong to its divider, see DividerAt.
        if (cx >= c.x + 1 && cx <= c.x + c.width - 2) return i;
    }
    return -1;
}

int DividerAt(const State& s, int cx, int y) {
    // A header of height 0 has no dividers; without the last test y 0 would still match one.
    if (y < 0 || y > s.headerHeight || s.headerHeight < 1) return -1;
    for (int i = 0; i < ColumnCount(s); ++i) {
        const Column& c = s.columns[static_cast<size_t>(i)];
        if (cx == c.x + c.width - 1 || cx == c.x + c.width) return i;
    }
    return -1;
}

int HitRow(State& s, int x, int y, ListViewRow** row) {
    (void)x;
    // Row positions are measured from the top margin down, so anything above it is no hit. The
    // caller's row pointer is written only on a hit and must be initialised beforehand.
    const int dy = y - s.sv.scrolled.topMargin;
    if (dy < 0) return -1;
    OvListItem* item = nullptr;
    const int n = ovlist_find_item_at(&s.sv.list, dy + s.sv.scrolled.contentY, &item, nullptr);
    if (n >= 0 && row) *row = RowOf(item);
    return n;
}

LRESULT OnKeyDown(HWND window, State& s, WPARAM wParam, LPARAM lParam) {
    const int key = static_cast<int>(wParam);
    // Keeps the mode as it was before this key: Enter and Escape below may change it, and the
    // later steps still go by the old one.
    const bool cellMode = (DialogCode() & LISTVIEW_DLG_CELL_MODE) != 0;
    const int before = s.cellColumn;
    if (cellMode && key == SCANCODE_CURSORBLOCKRIGHT) {
        // The cell cursor stays between 1 and the column count; at either end the key leaves it
        // where it is, which also means no scroll step below.
        if (s.cellColumn < ColumnCount(s)) ++s.cellColumn;
    } else if (cellMode && key == SCANCODE_CURSORBLOCKLEFT) {
        if (s.cellColumn >= 2) --s.cellColumn;
    } else if (cellMode && key == LISTVIEW_KEY_ACT) {
        if (!ActOnCell(window, s)) return 0;
    } else if (key == LISTVIEW_KEY_ACT) {
        // Outside cell mode the act key works the check box in the first column's header, provided
        // a header is shown.
        if (s.headerHeight > 0 && !s.columns.empty() &&
            (s.columns.front().flags & LISTVIEW_COL_HEAD_CHECK) && !PressHeaderCheck(window, s, 0))
            return 0;
    } else if (key == SCANCODE_ENTER) {
        SetCellMode(window, s, !cellMode);
        ScrollFullyLeft(window, s);
    } else if (key == SCANCODE_ESCAPE) {
        if (cellMode) SetCellMode(window, s, false);
        s.cellColumn = 0;
        InvalidateRect(window, nullptr, FALSE);
    }
    if (key != LISTVIEW_KEY_ACT) {
        // The array lives on this stack frame, so the parent must read it during the call.
        const int info[2] = {key, static_cast<int>(lParam)};
        // The key then walks whatever rows the parent's handler left.
        Notify(window, s, LISTVIEW_NOTE_KEY_DOWN, reinterpret_cast<uintptr_t>(info));
        if (!IsWindow(window)) return 0;
    }
    if (cellMode && s.cellColumn != before) InvalidateRect(window, nullptr, FALSE);
    // Left and Right scroll by the width of the column the cursor just left.
    int step = 0;
    // The cursor has already moved and counts from 1. Going right from 2 to 3 leaves column index
    // 1, which is 3 - 2; going left from 3 to 2 leaves index 2, the new cursor value itself. The
    // ranges are tested again because the handler may have changed the columns.
    if (cellMode && key == SCANCODE_CURSORBLOCKRIGHT && s.cellColumn >= 2 &&
        s.cellColumn <= ColumnCount(s) && s.cellColumn != before)
        step = ColumnWidth(s, s.cellColumn - 2);
    else if (cellMode && key == SCANCODE_CURSORBLOCKLEFT && s.cellColumn >= 1 &&
             s.cellColumn <= ColumnCount(s) - 1 && s.cellColumn != before)
        step = ColumnWidth(s, s.cellColumn);
    // Set for every key that gets this far, so the step of an earlier Left or Right does not carry
    // over.
    scrolled_set_key_step(window, step);
    scrollview::NavigateByKey(window, &s.sv, key);
    return DefaultItemViewProc(window, WMSG_KEY_DOWN, wParam, lParam, &s.sv.scrolled, &s.sv.list);
}

bool OnHeaderMouse(HWND window, State& s, int message, WPARAM wParam, int x, int y) {
    const int cx = ContentX(s, x);
    switch (message) {
        case WMSG_LBUTTON_DOWN: {
            const int column = ColumnAtButton(s, cx, y);
            if (column >= 0) {
                StartHeaderPress(window, s, column);
                return true;
            }
            const int divider = DividerAt(s, cx, y);
            if (divider >= 0) {
                s.mouse |= kMouseResizing | kMouseCaptured;
                s.resizeColumn = divider;
                SetCapture(window);
                return true;
            }
            return false;
        }
        case WMSG_MOUSE_MOVE:
            if (s.mouse & kMouseResizing) {
                // Resize gets the client x, not cx, because it takes off the margin and adds the
                // scroll offset itself.
                Resize(window, s, x);
                return true;
            }
            if ((s.mouse & kMouseHeaderPressed) && s.pressedColumn >= 0) {
                const bool over = ColumnAtButton(s, cx, y) == s.pressedColumn;
                RECT rc = ButtonRect(s, s.pressedColumn);
                // The header is invalidated only when the pointer crosses the pressed button's
                // edge, not at each move.
                if (over && !(s.mouse & kMouseOverPressed)) {
                    s.mouse |= kMouseOverPressed;
                    InvalidateRect(window, &rc, TRUE);
                } else if (!over && (s.mouse & kMouseOverPressed)) {
                    s.mouse &= ~kMouseOverPressed;
                    rc = RECT{rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1};
                    InvalidateRect(window, &rc, TRUE);
                }
                // While a button is pressed the header keeps every move, wherever the pointer is.
                return true;
            }
            return false;
        case WMSG_LBUTTON_UP:
            if (s.mouse & (kMouseHeaderPressed | kMouseResizing)) {
                ReleaseHeader(window, s, cx, y);
                return true;
            }
            return false;
        case WMSG_LBUTTON_DBLCLK: {
            const int divider = DividerAt(s, cx, y);
            if (divider < 0) return false;
            FitColumn(window, s, divider);
            return true;
        }
        case WMSG_RBUTTON_DOWN:
        case WMSG_RBUTTON_UP: {
            if (ColumnAtButton(s, cx, y) < 0) return false;
            const WPARAM info[2] = {wParam, MAKEWPARAM(x, y)};
            Notify(window, s,
                   message == WMSG_RBUTTON_DOWN ? LISTVIEW_NOTE_HEADER_RBUTTON_DOWN
                                                : LISTVIEW_NOTE_HEADER_RBUTTON_UP,
                   reinterpret_cast<uintptr_t>(info));
            return true;
        }
        default:
            return false;
    }
}

bool OnRowMouse(HWND window, State& s, int message, WPARAM wParam, int x, int y) {
    ListViewRow* row = nullptr;
    const bool hit = HitRow(s, x, y, &row) >= 0 && row;
    const int cx = ContentX(s, x);
    // Taken before any handler runs, so later notifications need not read the row again. Without a
    // hit it is -1 converted to all one bits.
    const auto number = static_cast<uintptr_t>(hit ? RowNumber(s, row) : -1);
    const bool enabled = hit && row->checkEnabled;
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            if (!hit) return Notify(window, s, LISTVIEW_NOTE_CLICK_EMPTY, 0);
            if (!enabled) break;
            if (Has(window, LISTVIEW_STYLE_NOTIFY_ON_RELEASE)) s.mouse |= kMouseRowPressed;
            if (!row->children.empty()) {
                const int w = FoldWidth();
                const int d = row->depth;
                // Each depth level indents by twice the fold bitmap's width, and the zone runs 4
                // pixels past its level: with w 8 and depth 1, cx from 17 to 35 folds.
                if (w * d * 2 < cx && cx < (d + 1) * w * 2 + 4) {
                    // Read before FoldRow changes the flag, so the notification below names the
                    // new state. The row is used again further down, hence the stop when the
                    // handler removed rows.
                    const bool folded = (row->flags & LISTVIEW_ROW_FOLDED) != 0;
                    FoldRow(window, s, row, !folded);
                    if (!Notify(window, s, folded ? LISTVIEW_NOTE_UNFOLDED : LISTVIEW_NOTE_FOLDED,
                                reinterpret_cast<uintptr_t>(row)))
                        return false;
                }
            }
            if ((row->flags & LISTVIEW_ROW_CHECK_ZONE) && !s.columns.empty() && cx > 0 &&
                cx < s.columns.front().width) {
                // A single row's check is about to change, so the header box can no longer stand
                // for all rows.
                s.columns.front().headerCheck = LISTVIEW_HEAD_MIXED;
                if (row->checked) {
                    SetCheck(window, s, row, false);
                    return Notify(window, s, LISTVIEW_NOTE_UNCHECKED, number);
                }
                // checkLock holds back checking by mouse, but a checked row can still be
                // unchecked.
                if (!s.checkLock) {
                    SetCheck(window, s, row, true);
                    return Notify(window, s, LISTVIEW_NOTE_CHECKED, number);
                }
            }
            break;
        case WMSG_LBUTTON_UP: {
            if ((s.mouse & kMouseRowPressed) && Has(window, LISTVIEW_STYLE_NOTIFY_ON_RELEASE)) {
                // Cleared before the parent is told, since s may be gone afterwards, and cleared
                // even if the release is not over an enabled row.
                s.mouse &= ~kMouseRowPressed;
                if (enabled && !Notify(window, s, LISTVIEW_NOTE_CLICKED,
                                       static_cast<uintptr_t>(s.caretColumn)))
                    return false;
            }
            if (!enabled) break;
            for (int c = 0; c < ColumnCount(s); ++c) {
                const Column& col = s.columns[static_cast<size_t>(c)];
                // Both edges are excluded: a column at 100 with width 50 takes 101 through 149.
                if (!(col.x < cx && cx < col.x + col.width)) continue;
                const ListViewCell* cell = CellOf(row, c);
                if (cell && (cell->flags & LISTVIEW_CELL_BITMAP)) {
                    // Leaves the column loop, so the click ends without a notification. Bitmap
                    // cells report clicks only with an image set, not in centred columns, and in
                    // right-aligned ones only under a right-to-left language.
                    if (!cell->image || (col.flags & LISTVIEW_COL_HEAD_CENTER)) break;
                    if ((col.flags & LISTVIEW_COL_HEAD_RIGHT) && !IsRightToLeftLanguage()) break;
                }
                return Notify(window, s, LISTVIEW_NOTE_CELL_BASE + c, number);
            }
            break;
        }
        case WMSG_LBUTTON_DBLCLK:
            if (enabled) return Notify(window, s, LISTVIEW_NOTE_DBLCLK, number);
            break;
        case WMSG_RBUTTON_DOWN:
        case WMSG_RBUTTON_UP:
            if (enabled) {
                const WPARAM info[2] = {wParam, MAKEWPARAM(x, y)};
                return Notify(window, s,
                              message == WMSG_RBUTTON_DOWN ? LISTVIEW_NOTE_RBUTTON_DOWN
                                                           : LISTVIEW_NOTE_RBUTTON_UP,
                              reinterpret_cast<uintptr_t>(info));
            }
            break;
        default:
            break;
    }
    // Reached when no handler call ended the work early, which includes disabled rows and messages
    // not handled here.
    return true;
}

} // namespace listview
