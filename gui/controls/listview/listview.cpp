// The list view's procedure: creation, the row, column and check messages,
// focus, painting, and the hand-over to the scroll view's layers.
#include <algorithm>
#include <cstring>
#include <new>

#include "gui/controls/common/paint_scope.h"
#include "gui/controls/common/scrollview_base.h"
#include "gui/controls/listview/listview_internal.h"
#include "ov/message.h"
#include "ov/bitmap.h"
#include "ov/caret.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/scrollbar.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace listview {

namespace {

// Answers the list view's messages. OnMessage takes window events itself and offers the rest to
// OnListMessage; what neither finishes goes on to ScrollViewCtrlProc. Creation builds the State,
// sets the margins around the scrolled rows and hooks DrawRow and DestroyRowItem into the row
// list, so that drawing and freeing rows come back to this control. Erasing and painting work as a
// pair: the erase leaves out the box that the rows' paint will cover. The dialog code is one value
// shared by all list views, not part of the State.
int g_dialogCode = LISTVIEW_DLG_CODE;
constexpr int kCaretWidth = 2;
constexpr int kResizeCursor = 18;

// Goes through the signed type so that a negative index sent in wParam arrives negative.
int Int(WPARAM w) {
    return static_cast<int>(static_cast<intptr_t>(w));
}

// The rows start one pixel below the header: a header of 20 gives a top margin of 21. Has to run
// again whenever headerHeight changes, or rows and header no longer meet.
void SetMargins(State& s) {
    scrolled_init_margins(&s.sv.scrolled, 1, s.headerHeight + 1, 1, 1);
    RECT keep{-1, -1, -1, -1};
    scrolled_set_margins(&s.sv.scrolled, &keep);
}

LRESULT OnCreate(HWND window) {
    // Checked before anything is allocated, so this failure leaves nothing to release.
    if (!GetStockBitmap("checkbox", -1, -1)) return -1;
    State* s = NewControlState<State>();
    if (!s) return -1;
    IncludeWindowStyle(window, LISTVIEW_STYLE_TIPS);
    const Bitmap* head = GetStockBitmap("listv_head", -1, -1);
    // Without the header bitmap the height follows the font: a font of 14 gives a header of 20. It
    // must be known before SetMargins runs.
    s->headerHeight = head ? static_cast<int>(head->height) : FontHeight(window) + 6;
    scrollview::InitBase(window, s);
    SetMargins(*s);
    s->hilight = HilightColor(window);
    s->owner = window;
    s->textCompare = std::strncmp;
    s->sv.list.destroyItem = DestroyRowItem;
    // RowsBox compares against this very pointer; with another drawing function in its place the
    // whole background is erased again.
    s->sv.list.drawItem = DrawRow;
    if (Has(window, LISTVIEW_STYLE_CARET)) {
        RECT rc{};
        GetClientRect(window, &rc);
        // The caret is as tall as the client area less 2 pixels. It stays hidden until SetCaret
        // gives it a place.
        CreateCaret(window, nullptr, kCaretWidth, rc.bottom - rc.top - 2);
        SetCaretPos(window, 0, s->headerHeight + 1);
        HideCaret(window);
    }
    // A code set through SetDialogCode therefore lasts only until the next list view is created.
    g_dialogCode = LISTVIEW_DLG_CODE;
    return 0;
}

// The order matters: the edit mode, the caret and the row list are dealt with while the State
// still exists, and the State goes last. The pointer s must not be used after this returns.
void OnDestroy(HWND window, State* s) {
    if (s->cellColumn > 0) ClearControlEditMode();
    s->cellColumn = 0;
    if (Has(window, LISTVIEW_STYLE_CARET)) DestroyCaret(window);
    scrollview_destroy(&s->sv);
    ovlist_release_index(&s->sv.list);
    DestroyControlState<State>(window);
}

void OnPaint(HWND window, State& s) {
    ctrl::PaintWindow(window, [&](HDC dc) {
        SelectFont(dc, scrollview::PaintFont());
        PaintHeader(window, s, dc);
        scrollview_draw(window, dc, &s.sv);
        RECT all{};
        GetClientRect(window, &all);
        // Opens the clip to the whole client area again, so that what is drawn below the rows does
        // not depend on the clip the scroll view's drawing left.
        SelectClipRect(dc, &all);
        PaintBelowRows(window, s, dc);
    });
}

// The part of the client area that the rows' paint covers with opaque
// cells (empty when that cannot be told): the drawn rows, clipped to the
// visible area, across the columns every one of them fills, side by side
// from the first. A list drawn by other item drawing has none.
RECT RowsBox(State& s) {
    // Only DrawRow is known to fill its cells, so any other drawing function gets an empty box and
    // a full erase.
    if (s.sv.list.drawItem != DrawRow || s.columns.empty()) return RECT{};
    size_t filled = s.columns.size();
    int top = 0, bottom = 0, left = 0;
    bool any = false;
    scrollview::ForEachDrawnItem(&s.sv, [&](OvListItem* item, const RECT& rc) {
        const ListViewRow* row = RowOf(item);
        // Keeps the smallest cell count among the drawn rows: with four columns and rows of 3, 2
        // and 4 cells, only the first two columns are filled in every row. A row without cells
        // brings it to 0, which makes the box empty.
        filled = row ? std::min(filled, row->cells.size()) : 0;
        if (!any) top = rc.top;
        bottom = rc.bottom;
        left = rc.left;
        any = true;
        return filled > 0;
    });
    if (!any || filled == 0) return RECT{};
    // A cell reaches one pixel past its column's width.
    size_t k = 1;
    // Extends the run of columns while no gap shows between them. A column at 0 with width 50
    // covers up to 51, so a next column at 51 joins and one at 52 ends the run. The background in
    // such a gap has to be erased, so the box must not span it.
    while (k < filled && s.columns[k].x <= s.columns[k - 1].x + s.columns[k - 1].width + 1)
        ++k;
    const Column& last = s.columns[k - 1];
    // Column positions are relative to the row's left edge, which carries the horizontal
    // scrolling, so left is added to both sides.
    RECT rows{left + s.columns.front().x, top, left + last.x + last.width + 1, bottom};
    const ScrolledData& sd = s.sv.scrolled;
    // Rows scrolled partly under the header or past the margins are not painted there, so the box
    // is cut to the visible area.
    const RECT visible{sd.leftMargin, sd.topMargin, sd.leftMargin + sd.visibleWidth,
                       sd.topMargin + sd.visibleHeight};
    RECT box{};
    return IntersectRect(&box, &rows, &visible) ? box : RECT{};
}

// Whether a shown control of the list (a cell's drop-down) lies over box:
// the rows' paint is clipped around it.
bool ControlOver(HWND window, const RECT& box) {
    // Walks the window's children until there are no more or the call answers HWND_INVALID. Hidden
    // controls do not count.
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        RECT control{};
        if (IsWindowVisible(h) && GetWindowRect(h, &control) && DoesIntersect(&control, &box))
            return true;
    }
    return false;
}

// The class background goes only where the rows' paint, which follows,
// leaves it showing: around the rows' box, in up to four bands; all over
// when a control lies over the rows.
LRESULT EraseAroundRows(HWND window, State& s, WPARAM dc, LPARAM lParam) {
    RECT area{};
    GetClientRect(window, &area);
    // A rectangle in lParam limits the erase; null stands for the whole client area.
    if (const auto* given = reinterpret_cast<const RECT*>(lParam)) area = *given;
    RECT box{};
    const RECT rows = RowsBox(s);
    // Falls back to one ordinary erase with the sender's own lParam when there is no box to spare
    // or a control lies over it.
    if (!IntersectRect(&box, &rows, &area) || ControlOver(window, box))
        return PassOn(window, WMSG_ERASE_BACKGROUND, dc, lParam);
    // The bands meet but do not overlap. For an area of 0,0 to 200,100 and a box of 10,21 to
    // 150,80, the upper band ends at y 21, the lower starts at 80, and the side bands run from 21
    // to 80, covering x 0 to 10 and 150 to 200.
    const RECT bands[] = {{area.left, area.top, area.right, box.top},
                          {area.left, box.bottom, area.right, area.bottom},
                          {area.left, box.top, box.left, box.bottom},
                          {box.right, box.top, area.right, box.bottom}};
    for (const RECT& band : bands)
        if (!IsRectEmpty(&band))
            PassOn(window, WMSG_ERASE_BACKGROUND, dc, reinterpret_cast<LPARAM>(&band));
    return 0;
}

// The height comes from the caller because some need a strip slightly different from the header
// itself.
void InvalidateHeader(HWND window, const State& s, int height) {
    RECT rc{};
    GetClientRect(window, &rc);
    rc.bottom = rc.top + height;
    InvalidateRect(window, &rc, TRUE);
    (void)s;
}

void OnFocus(HWND window, State& s, bool gained) {
    s.hilight = HilightColor(window);
    // The edit mode is not kept in this State, so a list with a cell being edited claims it when
    // it gains the focus and gives it up when it loses it.
    if (gained && s.cellColumn > 0) SetControlEditModeFlag();
    if (!gained && s.cellColumn > 0) ClearControlEditMode();
    // Remembers that the focus came while there were no rows; any other focus change clears the
    // mark.
    if (gained && s.sv.list.count == 0)
        s.mouse |= kMouseFocusEmpty;
    else
        s.mouse &= ~kMouseFocusEmpty;
    // With a header height of 0 a strip based on the font is repainted instead.
    InvalidateHeader(window, s, s.headerHeight ? s.headerHeight : FontHeight(window) + 6);
}

// Answers -1 for no row. A row whose check box is disabled answers 0 even if its checked field is
// still set.
int GetCheck(ListViewRow* row) {
    if (!row) return -1;
    return row->checkEnabled && row->checked ? 1 : 0;
}

int EnableCheckBox(HWND window, State& s, ListViewRow* row, bool enable) {
    if (!row) return -1;
    // Both sides are compared as truth values, so asking for the present state repaints nothing
    // and still answers 0.
    if ((row->checkEnabled != 0) != enable) {
        row->checkEnabled = enable ? 1 : 0;
        RECT rc;
        // A negative answer means there is no rectangle to repaint; the flag has changed all the
        // same.
        if (s.sv.list.itemRect(window, &row->item->head, &rc, 1) >= 0)
            InvalidateRect(window, &rc, FALSE);
    }
    return 0;
}

// Column and offset are stored even without the caret style, so LISTVIEW_GET_CARET can answer
// them. An unknown column counts as starting at 0.
void SetCaret(HWND window, State& s, int column, int offset) {
    s.caretColumn = column;
    s.caretOffset = offset;
    if (!Has(window, LISTVIEW_STYLE_CARET)) return;
    const int cx =
        column >= 0 && column < ColumnCount(s) ? s.columns[static_cast<size_t>(column)].x : 0;
    // From content to window coordinates: a column at 100 with offset 30 and the content scrolled
    // by 40 puts the caret at 90.
    const int x = cx + offset - s.sv.scrolled.contentX;
    RECT rc{};
    GetClientRect(window, &rc);
    HideCaret(window);
    // Near or past the right edge the list is asked to scroll, and the caret stays hidden. In a
    // client area 200 wide this begins at 198.
    if (x > rc.right - 3) {
        SendMessage(window, WMSG_HSCROLL, SCROLL_THUMB_TRACK, x);
        return;
    }
    SetCaretPos(window, x, s.headerHeight + 1);
    ShowCaret(window);
}

LRESULT OnMouse(HWND window, State& s, int message, WPARAM wParam, LPARAM lParam) {
    // The 16-bit halves are read as signed, so a position left of or above the window stays
    // negative.
    const int x = static_cast<int16_t> LOWORD(lParam);
    const int y = static_cast<int16_t>(HIWORD(lParam));
    // The header has the first say, then the rows, then the scroll view's default handling. Each
    // stage can end the message.
    if (OnHeaderMouse(window, s, message, wParam, x, y)) return 0;
    // A press on the header that OnHeaderMouse did not use must not reach the rows scrolled
    // beneath it.
    if (s.headerHeight > 0 && y >= 0 && y < s.headerHeight &&
        (message == WMSG_LBUTTON_DOWN || message == WMSG_RBUTTON_DOWN))
        return 0;
    // A handler that changed the view has the last word on the click.
    if (!OnRowMouse(window, s, message, wParam, x, y)) return 0;
    return DefaultItemViewProc(window, message, wParam, lParam, &s.sv.scrolled, &s.sv.list);
}

LRESULT OnListMessage(HWND window, State& s, int message, WPARAM wParam, LPARAM lParam,
                      bool* handled);

} // namespace

// Also reached through WMSG_GET_DLG_CODE, so a change made by SetDialogCode affects list views
// that already exist.
int DialogCode() {
    return g_dialogCode;
}
void SetDialogCode(int code) {
    g_dialogCode = code;
}

namespace {

ListViewRow* Handle(LPARAM l) {
    return reinterpret_cast<ListViewRow*>(l);
}

// Sets handled first so that a case can simply return; only an unknown message gets to the end,
// where it is cleared. A result of 0 or -1 alone does not tell the caller whether the message was
// known.
LRESULT OnListMessage(HWND window, State& s, int message, WPARAM wParam, LPARAM lParam,
                      bool* handled) {
    *handled = true;
    switch (message) {
        case LISTVIEW_ADD_ITEM:
            return AddRow(window, s, reinterpret_cast<ListViewRow*>(wParam),
                          reinterpret_cast<const ListViewItemRecord*>(lParam));
        case LISTVIEW_FILL_SUBITEM:
        case LISTVIEW_SET_SUBITEM:
            return SetCell(window, s, reinterpret_cast<ListViewRow*>(wParam),
                           reinterpret_cast<const ListViewSubItemRecord*>(lParam));
        case LISTVIEW_ADD_COLUMN:
            return AddColumn(window, s, reinterpret_cast<const ListViewColumnRecord*>(lParam));
        case LISTVIEW_DELETE_ITEM:
            // The row number counts from 1 here: wParam 1 hands on index 0, and wParam 0 hands on
            // -1. The other row messages pass wParam unchanged.
            return DeleteRow(window, s, RowFrom(s, lParam, Int(wParam) - 1));
        case LISTVIEW_DELETE_COLUMN:
            return DeleteColumn(window, s, Int(wParam));
        case LISTVIEW_SORT_BY_COLUMN: {
            const int c = Int(wParam);
            // A tree is not sorted by these messages. The column is checked before it is used as
            // an index.
            if (Has(window, LISTVIEW_STYLE_TREE) || c < 0 || c >= ColumnCount(s)) return -1;
            Sort(window, s, s.columns[static_cast<size_t>(c)].compare, LISTVIEW_SORT_ASCENDING, c);
            return 0;
        }
        case LISTVIEW_SORT_BY_FUNCTION:
            if (Has(window, LISTVIEW_STYLE_TREE)) return -1;
            // The caller's function compares whole rows, so the column handed on is just 0.
            Sort(window, s, reinterpret_cast<ListViewRowCompare>(lParam), LISTVIEW_SORT_ASCENDING,
                 0);
            return 0;
        case LISTVIEW_SET_SUBITEM_COLOR:
        case LISTVIEW_SET_SUBITEM_TEXT: {
            const auto* rec = reinterpret_cast<const ListViewSubItemRecord*>(lParam);
            if (!rec) return -1;
            // A row handle in wParam wins over the row number in the record.
            ListViewRow* row =
                wParam ? reinterpret_cast<ListViewRow*>(wParam) : RowByNumber(s, rec->row);
            ListViewCell* cell = CellOf(row, rec->column);
            if (!cell) return -1;
            if (message == LISTVIEW_SET_SUBITEM_COLOR) {
                cell->textColor = rec->textColor;
            } else {
                if (!rec->text) return -1;
                cell->text = rec->text;
                cell->hasText = true;
                // Only new text is reported as a cell change; a new colour just repaints the row.
                CellsChanged(s);
            }
            RepaintRow(s, row);
            return 0;
        }
        case LISTVIEW_SEARCH_ITEM:
            return reinterpret_cast<LRESULT>(
                Search(s, reinterpret_cast<ListViewRow*>(wParam),
                       reinterpret_cast<const ListViewFindRecord*>(lParam)));
        case LISTVIEW_GET_SUBITEM_TEXT:
        case LISTVIEW_GET_SUBITEM_LENGTH: {
            auto* rec = reinterpret_cast<ListViewSubItemRecord*>(lParam);
            if (!rec) return -1;
            ListViewRow* row =
                wParam ? reinterpret_cast<ListViewRow*>(wParam) : RowByNumber(s, rec->row);
            const char* text = nullptr;
            size_t length = 0;
            // The cell's own text is read only when SortingText supplies none.
            if (!SortingText(s, row, rec->column, &text, &length)) {
                const ListViewCell* cell = CellOf(row, rec->column);
                if (cell && cell->hasText) {
                    text = cell->text.c_str();
                    length = cell->text.size();
                }
            }
            // A cell without text answers -1, whereas a cell holding an empty text has length 0.
            if (!text) return -1;
            if (message == LISTVIEW_GET_SUBITEM_LENGTH) return static_cast<LRESULT>(length);
            // A length of 0 used to mean "the whole text" into a buffer of unknown
            // size; a copy now always needs the buffer's size.
            return CopyText(text, length, rec->text, rec->textLength);
        }
        case LISTVIEW_GET_ITEM_COUNT:
            return s.sv.list.count;
        case LISTVIEW_GET_COLUMN_COUNT:
            return ColumnCount(s);
        case LISTVIEW_GET_SELECTED_ITEM: {
            ListViewRow* row = RowOf(s.sv.list.current);
            if (!row) return 0;
            // The row's value is an extra that the sender may decline with a null lParam; the
            // result is the row handle, or 0 when nothing is selected.
            if (int* out = reinterpret_cast<int*>(lParam)) *out = row->value;
            return reinterpret_cast<LRESULT>(row);
        }
        case LISTVIEW_DELETE_ALL:
            DeleteAllRows(window, s);
            return 0;
        case LISTVIEW_SET_HEADER_TEXT: {
            const auto* rec = reinterpret_cast<const ListViewColumnRecord*>(lParam);
            if (!rec || !rec->headerText || rec->index < 0 || rec->index >= ColumnCount(s))
                return -1;
            s.columns[static_cast<size_t>(rec->index)].header = rec->headerText;
            InvalidateHeader(window, s, s.headerHeight);
            return 0;
        }
        case LISTVIEW_SELECT_ITEM:
        case LISTVIEW_SHOW_ITEM:
        case LISTVIEW_CHOOSE_ITEM: {
            ListViewRow* row = RowFrom(s, lParam, Int(wParam));
            if (!row) return -1;
            // Selecting only highlights, showing only scrolls, and choosing does both. The
            // highlight comes before the scrolling.
            if (message != LISTVIEW_SHOW_ITEM) ovlist_hilight_item(&s.sv.list, &row->item->head);
            if (message != LISTVIEW_SELECT_ITEM)
                ovlist_make_item_visible(&s.sv.list, &s.sv.scrolled, &row->item->head);
            return 0;
        }
        case LISTVIEW_SET_COLUMN:
            return SetColumn(window, s, reinterpret_cast<const ListViewColumnRecord*>(lParam));
        case LISTVIEW_GET_COLUMN:
            return GetColumn(s, Int(wParam), reinterpret_cast<ListViewColumnRecord*>(lParam));
        case LISTVIEW_GET_COLUMN_WIDTH: {
            const int c = Int(wParam);
            return c >= 0 && c < ColumnCount(s) ? s.columns[static_cast<size_t>(c)].width : -1;
        }
        case LISTVIEW_GET_ITEM: {
            auto* rec = reinterpret_cast<ListViewItemRecord*>(lParam);
            if (!rec) return -1;
            // The record's value field serves as input here: it is the row number when wParam is
            // 0. Only height, addData and flags are written back.
            ListViewRow* row =
                wParam ? reinterpret_cast<ListViewRow*>(wParam) : RowByNumber(s, rec->value);
            if (!row) return -1;
            rec->height = row->item->height;
            rec->addData = row->addData;
            rec->flags = row->flags;
            return 0;
        }
        case LISTVIEW_GET_CHECK:
            return GetCheck(RowFrom(s, lParam, Int(wParam)));
        case LISTVIEW_CHECK_ITEM:
        case LISTVIEW_UNCHECK_ITEM:
            return SetCheck(window, s, RowFrom(s, lParam, Int(wParam)),
                            message == LISTVIEW_CHECK_ITEM);
        case LISTVIEW_SET_CARET:
            SetCaret(window, s, Int(wParam), static_cast<int>(lParam));
            return 0;
        case LISTVIEW_GET_CARET:
            // Both out pointers are optional. The column goes to wParam's target, 0 to lParam's,
            // and the offset is the result.
            if (int* c = reinterpret_cast<int*>(wParam)) *c = s.caretColumn;
            if (int* z = reinterpret_cast<int*>(lParam)) *z = 0;
            return s.caretOffset;
        case LISTVIEW_FIND_ITEM:
            return reinterpret_cast<LRESULT>(RowByNumber(s, Int(wParam)));
        case LISTVIEW_HIDE_CHECKBOX:
        case LISTVIEW_SHOW_CHECKBOX:
            // Without a handle in lParam, wParam is looked up as a row value, not as a row number.
            return EnableCheckBox(window, s, lParam ? Handle(lParam) : RowByValue(s, Int(wParam)),
                                  message == LISTVIEW_SHOW_CHECKBOX);
        case LISTVIEW_SET_ITEM_HEIGHT: {
            ListViewRow* row = reinterpret_cast<ListViewRow*>(wParam);
            if (!row) return 0;
            // The height is kept in the row and also given to the scroll view's item, which lays
            // the rows out; the two must agree.
            row->height = static_cast<int>(lParam);
            scrollview_set_item_height(window, row->item, row->height);
            return 1;
        }
        case LISTVIEW_SET_HEADER_HEIGHT:
            // A negative height becomes 0, which leaves a top margin of 1. The margins are derived
            // from the height and so are set again at once.
            s.headerHeight = std::max(Int(wParam), 0);
            SetMargins(s);
            return 1;
        case LISTVIEW_GET_ITEM_DATA: {
            ListViewRow* row = RowFrom(s, lParam, Int(wParam));
            return row ? static_cast<LRESULT>(row->addData) : 0;
        }
        case LISTVIEW_SET_ITEM_DATA: {
            ListViewRow* row = reinterpret_cast<ListViewRow*>(wParam);
            if (!row) return -1;
            row->addData = static_cast<uintptr_t>(lParam);
            return 0;
        }
        case LISTVIEW_GET_CHECK_BY_VALUE:
            return GetCheck(RowByValue(s, Int(wParam)));
        case LISTVIEW_CHECK_BY_VALUE:
        case LISTVIEW_UNCHECK_BY_VALUE:
            return SetCheck(window, s, RowByValue(s, Int(wParam)),
                            message == LISTVIEW_CHECK_BY_VALUE);
        case LISTVIEW_SET_TEXT_COMPARE:
            // Null is refused, so the comparison in use stays.
            if (!lParam) return -1;
            s.textCompare = reinterpret_cast<ListViewTextCompare>(lParam);
            return 0;
        case LISTVIEW_GET_RELATED_ITEM:
            return reinterpret_cast<LRESULT>(Related(s, Handle(lParam), Int(wParam)));
        case LISTVIEW_FOLD_ITEM:
            return FoldRow(window, s, Handle(lParam), wParam != 0);
        case LISTVIEW_SET_HEADER_DRAW:
            if (const auto* d = reinterpret_cast<const ListViewHeaderDraw*>(lParam))
                s.headerDraw = *d;
            return 0;
        case LISTVIEW_GET_ITEM_VALUE: {
            ListViewRow* row = RowByNumber(s, Int(wParam));
            return row ? row->value : -1;
        }
        case LISTVIEW_GET_HEADER_CHECK:
            // The header check belongs to the first column; -1 means that there are no columns.
            return s.columns.empty() ? -1 : s.columns.front().headerCheck;
        case LISTVIEW_FIND_BY_VALUE:
            return reinterpret_cast<LRESULT>(RowByValue(s, Int(wParam)));
        case LISTVIEW_TOGGLE_HEADER_CHECK:
            return ToggleHeaderCheck(window, s);
        default:
            break;
    }
    *handled = false;
    return 0;
}

} // namespace

} // namespace listview

using namespace listview;

namespace {

LRESULT OnMessage(HWND window, State* s, int message, WPARAM wParam, LPARAM lParam) {
    // Handled apart because OnCreate is what makes the State: s must not be touched here. When it
    // fails, the message is not passed on.
    if (message == WMSG_CREATE) {
        if (OnCreate(window) < 0) return -1;
        return PassOn(window, message, wParam, lParam);
    }
    switch (message) {
        case WMSG_DESTROY:
            OnDestroy(window, s);
            // The State is gone by now, so only the window and the message go further.
            return PassOn(window, message, wParam, lParam);
        case WMSG_ERASE_BACKGROUND:
            return EraseAroundRows(window, *s, wParam, lParam);
        case WMSG_PAINT:
            OnPaint(window, *s);
            return 0;
        case WMSG_GET_DLG_CODE:
            return DialogCode();
        case WMSG_BUBBLE_QUERY:
            return Has(window, LISTVIEW_STYLE_TIPS) ? 4 : 0;
        case WMSG_BUBBLE_FILL:
            return FillTip(window, *s, reinterpret_cast<BubbleTipInfo*>(wParam));
        case WMSG_SET_FOCUS:
        case WMSG_KILL_FOCUS:
            OnFocus(window, *s, message == WMSG_SET_FOCUS);
            // The scroll view's procedure must see the focus change too, so this does not return.
            break;
        case WMSG_HSCROLL:
            // The header moves sideways with the columns, so it is repainted along with a strip of
            // 2 pixels below it. The end of scrolling moves nothing and is left out.
            if (Int(wParam) != SCROLL_END_SCROLL) InvalidateHeader(window, *s, s->headerHeight + 2);
            break;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            // One wheel step becomes one line of vertical scrolling, sent as an ordinary scroll
            // message.
            SendMessage(window, WMSG_VSCROLL,
                        message == WMSG_WHEEL_A ? SCROLL_LINE_DOWN : SCROLL_LINE_UP, 0);
            return 0;
        case WMSG_SET_CURSOR: {
            const int x = static_cast<int16_t> LOWORD(lParam);
            const int y = static_cast<int16_t>(HIWORD(lParam));
            // DividerAt takes x in content coordinates: x 60 with a left margin of 1 and the
            // content scrolled by 100 is 159. The height needs no conversion, as the header does
            // not scroll vertically.
            const int cx = x - s->sv.scrolled.leftMargin + s->sv.scrolled.contentX;
            // During a resize the cursor keeps its shape even when the pointer has left the
            // divider.
            if ((s->mouse & kMouseResizing) || DividerAt(*s, cx, y) >= 0) {
                SetCursorEx(GetSystemCursor(kResizeCursor), FALSE);
                return 0;
            }
            break;
        }
        case WMSG_KEY_DOWN:
            return OnKeyDown(window, *s, wParam, lParam);
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_UP:
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_MOUSE_MOVE:
        case WMSG_RBUTTON_DOWN:
        case WMSG_RBUTTON_UP:
            return OnMouse(window, *s, message, wParam, lParam);
        case LISTVIEW_FREEZE:
            // The call names no list, so the switch is not tied to this window; each freeze needs
            // a thaw after it.
            ovlist_set_repaint(0);
            break;
        case LISTVIEW_THAW: {
            ovlist_set_repaint(1);
            RECT rc{};
            GetClientRect(window, &rc);
            // Changes made while frozen were not repainted, so everything below the header is
            // marked now. The header itself is left out.
            rc.top += s->headerHeight;
            InvalidateRect(window, &rc, FALSE);
            break;
        }
        case LISTVIEW_SET_HEADER_CHECK:
            if (s->columns.empty()) return -1;
            s->columns.front().headerCheck = Int(wParam);
            // Like the two locks below, this stores the value and goes on to the scroll view's
            // procedure, whose answer is the result.
            break;
        case LISTVIEW_LOCK_SELECT_ALL:
            s->selectAllLock = Int(wParam);
            break;
        case LISTVIEW_LOCK_CHECKS:
            s->checkLock = Int(wParam);
            break;
        case LISTVIEW_VSCROLL:
            // Renamed in place, so the scroll view handles it as a normal vertical scroll with the
            // same wParam and lParam.
            message = WMSG_VSCROLL;
            break;
        default: {
            bool handled = false;
            const LRESULT r = OnListMessage(window, *s, message, wParam, lParam, &handled);
            // Only handled counts here: a known message may well answer 0.
            if (handled) return r;
            break;
        }
    }
    return ScrollViewCtrlProc(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT ListViewCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<State, OnMessage>(window, message, wParam, lParam);
}

// The erase promise below holds only while RowsBox claims no more than DrawRow paints opaquely; a
// larger box would leave old pixels on the screen.
const ControlClassDescriptor kListViewClass = {
    .name = LISTVIEW_CLASS_NAME,
    .background = {ColorTable::kExtra, EXC_BKC_CONTROL_NORMAL_LV},
    .proc = ListViewCtrlProc,
    // Its erase and the rows' paint after it cover all of its client area.
    .behaviour = {CLASS_NO_CARET_BLINK | CLASS_FLAT_BORDER | CLASS_ITEM_TIPS, nullptr, nullptr,
                  DefaultEraseFillsClient},
};
