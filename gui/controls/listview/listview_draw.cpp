// List view painting: the header strip with its dividers and check box, the
// rows' cells, and the tips for texts cut short.
#include <algorithm>
#include <cstring>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/listview/listview_internal.h"
#include "ov/message.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/cursor.h"
#include "ov/icon.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace listview {

namespace {

// Paints the list view's header, its rows and the area below them, and hands out the full text of
// a label or cell that is cut short. DrawRow splits an item into its columns and PaintCell layers
// each cell; PaintHeader works from the same column positions, shifted by the scroll offset and
// left margin. These read the State but don't change it, and select no font into the dc. FillTip
// repeats the text insets of PaintCell and PaintHeader, so a change to one must be made in the
// other.
constexpr int kExtraHilight = 8;  // "bkc_control_hilight_lv"
constexpr int kExtraSelected = 9; // "bkc_control_selected_lv"
constexpr int kExtraFill0 = 11;   // "bkc_control_fill0_lv"
constexpr UINT kCellText = DTF_SINGLELINE | DTF_VCENTER;
constexpr int kCursorFrame = 2;
constexpr int kBottomLine = 2;
// In a column 100 wide a plain label box runs from 2 to 98. Less these 4 it ends at 94, 3 before
// the divider at 97 to 99, and the next column's label starts at 102, 3 after it.
constexpr int kHeaderRightClear = 4;

const Bitmap* CheckBox() {
    return ctrl::Stock("checkbox");
}

// Serves both header and cell texts, each with its own pair of flags. Right wins when both flags
// are set.
UINT Align(uint32_t flags, uint32_t right, uint32_t centre) {
    if (flags & right) return kCellText | DTF_RIGHT;
    if (flags & centre) return kCellText | DTF_CENTER;
    return kCellText;
}

// The box is a copy, so the caller's rectangle stays as it was. A column too narrow for its insets
// gives an empty box and draws nothing.
void Text(HDC dc, const char* text, RECT box, UINT format) {
    if (box.right <= box.left) return;
    DrawTextOmitted(dc, text, -1, &box, format, box.right - box.left);
}

// One quarter of the check-box sheet: top row enabled (right checked), the
// bottom-left picture for a disabled box.
int DrawCheck(HDC dc, int x, int top, int height, bool checked, bool enabled) {
    const Bitmap* b = CheckBox();
    if (!b) return x;
    const ctrl::Cell cell = ctrl::CellOf(b, 2, 2, enabled && checked ? 1 : 0, enabled ? 0 : 1);
    ctrl::DrawCell(dc, x, top + (height - cell.h) / 2, b, cell);
    return x + cell.w;
}

// A row whose first column is its check zone shows its box there, as a
// check cell does: a click there toggles the check, which must be seen.
bool ShowsCheck(const ListViewRow& row, const ListViewCell& cell, int column) {
    return (cell.flags & LISTVIEW_CELL_CHECK) ||
           (column == 0 && (row.flags & LISTVIEW_ROW_CHECK_ZONE));
}

// Asks the parent which of its children has the focus, so it tells nothing about whether the
// parent itself is active.
bool FocusedChild(HWND window) {
    return GetFocusChild(GetParent(window)) == window;
}

// Paints in layers, and the order matters: background, bottom line, cursor frame, picture, check
// box, bar, then text. The text colour is settled along with the background, but used only at the
// end.
void PaintCell(HWND window, State& s, const ListViewRow& row, const ListViewCell& cell, int column,
               int number, bool current, const RECT& rc, HDC dc) {
    const Column& col = s.columns[static_cast<size_t>(column)];
    const bool stripes = Has(window, LISTVIEW_STYLE_STRIPES);
    const bool even = number % 2 == 0;
    const DWORD windowBk = GetWindowBkColor(window);
    DWORD fill = windowBk;
    DWORD text = cell.textColor;
    bool bottomLine = !stripes;
    // A disabled row takes its own stripe and text colours, and the test further down keeps it
    // from being highlighted even when it is current.
    if (!row.checkEnabled) {
        if (stripes && even) fill = ctrl::ElementColor(window, WEC_BKC_MENUITEM_SELECTED);
        text = ctrl::ElementColor(window, WEC_FC_CONTROL_DISABLED);
    } else if (stripes && even) {
        fill = GetExtraColorEx(kExtraFill0);
    }
    // A picture's area keeps the row's own colour on the current row too: the
    // cell pictures share the selection's colours and would vanish on it.
    const DWORD plain = fill;
    // With stripes the highlighted row keeps the cell's own text colour; without them it takes the
    // selected one. The bottom line is dropped in both cases.
    if (row.checkEnabled && current && !Has(window, LISTVIEW_STYLE_NO_HILIGHT)) {
        fill = s.hilight;
        bottomLine = false;
        if (!stripes) text = ctrl::ElementColor(window, WEC_FC_CONTROL_SELECTED);
    }
    ctrl::FillRect(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, fill);
    if (bottomLine)
        ctrl::FillRect(dc, rc.left, rc.bottom - kBottomLine, rc.right - rc.left, kBottomLine,
                       ctrl::ElementColor(window, WEC_FRAME_CONTROL_DISABLED));
    // cellColumn counts from 1: a value of 1 frames column 0, and 0 frames no cell. The frame
    // doesn't depend on the highlight, so it also shows on a disabled row.
    if (current && s.cellColumn == column + 1 && FocusedChild(window)) {
        const DWORD frame = ctrl::ElementColor(window, WEC_BKC_CONTROL_HILITE);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        ctrl::FillRect(dc, rc.left, rc.top, w, kCursorFrame, frame);
        ctrl::FillRect(dc, rc.left, rc.bottom - kCursorFrame, w, kCursorFrame, frame);
        ctrl::FillRect(dc, rc.left, rc.top, kCursorFrame, h, frame);
        ctrl::FillRect(dc, rc.right - kCursorFrame, rc.top, kCursorFrame, h, frame);
    }
    // What is left for the text. Each picture or check box drawn below moves an edge of it
    // inwards.
    RECT box{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
    const int height = rc.bottom - rc.top;
    if ((cell.flags & LISTVIEW_CELL_BITMAP) && cell.image) {
        const auto* b = static_cast<const Bitmap*>(cell.image);
        const int w = static_cast<int>(b->width);
        // A picture taller than the row is held to the row's height: 40 high in a row of 30 gives
        // h 30 and starts at the row's top. The width is not limited.
        const int h = std::min(static_cast<int>(b->height), height);
        const int y = rc.top + (height - h) / 2;
        // In right-to-left languages the bitmap goes to the right end and the text box shrinks
        // from that side. Icons stay on the left.
        const int x = IsRightToLeftLanguage() ? box.right - w : box.left;
        // Must come before the bitmap, which is drawn over this patch. It is skipped when the row
        // has no highlight to cover.
        if (plain != fill) ctrl::FillRect(dc, x, y, w, h, plain);
        FillBoxWithBitmapEx(dc, x, y, w, h, b, 0);
        if (IsRightToLeftLanguage())
            box.right -= w + 2;
        else
            box.left += w + 2;
    } else if ((cell.flags & LISTVIEW_CELL_ICON) && cell.image) {
        int w = 0, h = 0;
        GetIconSize(reinterpret_cast<HICON>(cell.image), &w, &h);
        DrawIcon(dc, box.left, rc.top + (height - h) / 2, w, h,
                 reinterpret_cast<HICON>(cell.image));
        box.left += w + 2;
    }
    if (ShowsCheck(row, cell, column))
        box.left =
            DrawCheck(dc, rc.left + 2, rc.top, height, row.checked != 0, row.checkEnabled != 0);
    // The bar's ends are offsets from the cell's left edge. Drawn before the text, so the text
    // stays readable on top of it.
    if (cell.flags & LISTVIEW_CELL_BAR)
        ctrl::FillRect(dc, rc.left + cell.barStart, rc.top, cell.barEnd - cell.barStart, height,
                       cell.barColor);
    if ((cell.flags & LISTVIEW_CELL_COMBOBOX) || !cell.hasText) return;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, text);
    Text(dc, cell.text.c_str(), box, Align(col.flags, LISTVIEW_COL_RIGHT, LISTVIEW_COL_CENTER));
}

} // namespace

// PaintCell and PaintHeader take the colour from s.hilight instead of calling this, so a change of
// focus shows only after that field is set again.
DWORD HilightColor(HWND window) {
    return GetExtraColorEx(FocusedChild(window) ? kExtraHilight : kExtraSelected);
}

int FontHeight(HWND window) {
    const LogFont* font = GetWindowFont(window);
    return font ? font->size : GetSysCharHeight();
}

void PaintHeader(HWND window, State& s, HDC dc) {
    if (s.headerHeight == 0) return;
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    // Both callbacks are needed to replace the header. With only one of them set, neither is
    // called and the stock header is painted.
    if (s.headerDraw.background && s.headerDraw.column) {
        RECT rc{client.left, 0, client.right, s.headerHeight};
        s.headerDraw.background(window, 0, dc, &rc);
        for (int k = 0; k < ColumnCount(s); ++k) {
            const Column& c = s.columns[static_cast<size_t>(k)];
            RECT cr{c.x - s.sv.scrolled.contentX - 1, 0, c.x + c.width - s.sv.scrolled.contentX,
                    s.headerHeight};
            s.headerDraw.column(window, k, dc, &cr);
        }
        return;
    }
    if (const Bitmap* head = ctrl::Stock("listv_head"))
        FillBoxWithBitampCombineEx(dc, 0, 0, width, s.headerHeight, head, 0, 0, 0, 0);
    if (s.mouse & kMouseFocusEmpty)
        ctrl::FillRect(dc, client.left + 1, 1, width - 2, s.headerHeight - 2, s.hilight);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_NORMAL));
    const DWORD divider = ctrl::ElementColor(window, WEC_FRAME_CONTROL_DISABLED);
    // A column's place in the window is lm + c.x - hpos: with a margin of 2 and 50 scrolled away,
    // a column at 120 starts at 72.
    const int hpos = s.sv.scrolled.contentX;
    const int lm = s.sv.scrolled.leftMargin;
    for (const Column& c : s.columns) {
        ctrl::FillRect(dc, lm + c.x + c.width - hpos - 3, 0, 2, s.headerHeight, divider);
        const UINT format = Align(c.flags, LISTVIEW_COL_HEAD_RIGHT, LISTVIEW_COL_HEAD_CENTER);
        int left = lm + c.x - hpos + 2;
        int w = c.width - 4;
        if (c.flags & LISTVIEW_COL_HEAD_CHECK) {
            const Bitmap* b = CheckBox();
            // The sheet is two pictures across, so half its width is one box.
            const int half = b ? static_cast<int>(b->width) / 2 : 0;
            if (b) {
                const ctrl::Cell cell =
                    ctrl::CellOf(b, 2, 2, c.headerCheck == LISTVIEW_HEAD_CHECKED ? 1 : 0, 0);
                ctrl::DrawCell(dc, lm + c.x - hpos + 2, (s.headerHeight - cell.h) / 2, b, cell);
            }
            left = lm + c.x - hpos + half + 2;
            w = c.width - half - 6;
        } else if (c.flags & LISTVIEW_COL_HEAD_FIXED) {
            // Leaves out hpos: this label stays in place while the column's divider scrolls.
            left = lm + c.x + 2;
        }
        // A label at the right end stops as far short of its own divider as
        // the next column's label starts after it.
        if (format & DTF_RIGHT) w -= kHeaderRightClear;
        if (w >= 1) Text(dc, c.header.c_str(), RECT{left, 0, left + w, s.headerHeight}, format);
    }
}

// Looks up the row's number and whether it is current once for all its cells. The number decides
// the stripe.
void DrawRow(HWND owner, OvListItem* item, HDC dc, RECT* rc) {
    State* s = Get(owner);
    ListViewRow* row = RowOf(item);
    if (!s || !row) return;
    const int number = ovlist_get_item_index(&s->sv.list, item);
    const bool current = s->sv.list.current == item;
    // Stops at the shorter of the two counts, so a row with fewer cells than there are columns is
    // never read past its end.
    for (int c = 0; c < ColumnCount(*s) && c < static_cast<int>(row->cells.size()); ++c) {
        const Column& col = s->columns[static_cast<size_t>(c)];
        // One pixel wider than the column. The next cell starts on that pixel and, being painted
        // later, covers it.
        const RECT cell{rc->left + col.x, rc->top, rc->left + col.x + col.width + 1, rc->bottom};
        PaintCell(owner, *s, *row, row->cells[static_cast<size_t>(c)], c, number, current, cell,
                  dc);
    }
}

void PaintBelowRows(HWND window, State& s, HDC dc) {
    if (!Has(window, LISTVIEW_STYLE_STRIPES)) return;
    RECT client{};
    GetClientRect(window, &client);
    // Window y where the rows end: a top margin of 30, 100 scrolled away and 250 of rows give 180.
    // The fill starts there, or under the header if that is lower, so it never paints over the
    // header.
    const int bottom = s.sv.scrolled.topMargin - s.sv.scrolled.contentY + s.sv.list.totalHeight;
    if (bottom < client.bottom)
        ctrl::FillRect(dc, client.left, std::max(bottom, s.headerHeight),
                       client.right - client.left, client.bottom - std::max(bottom, s.headerHeight),
                       GetWindowBkColor(window));
}

// Returns the number of characters put in info->text, or 0 when there is no tip to show. Finds the
// label or cell under the mouse, works out the room its text has, and offers the text only if it
// measures wider.
int FillTip(HWND window, State& s, BubbleTipInfo* info) {
    if (!info || !Has(window, LISTVIEW_STYLE_TIPS)) return 0;
    // The place of the last tip offered, kept between calls. A row of -1 with a valid column means
    // the header. Both change only when a text turns out to be cut short.
    static int lastColumn = -1;
    static int lastRow = -1;
    const HDC dc = GetClientDC(window);
    if (dc == HDC_INVALID) return 0;
    // The text is measured in this dc, so it needs the control's font first or the width would be
    // wrong.
    SelectControlFont(window, dc);
    POINT p{};
    GetCursorPos(&p);
    int x = p.x, y = p.y;
    ScreenToClient(window, &x, &y);
    // The reverse of the shift used in painting: from a window x to the coordinates of Column::x.
    const int cx = x - s.sv.scrolled.leftMargin + s.sv.scrolled.contentX;
    const Bitmap* box = CheckBox();
    const int half = box ? static_cast<int>(box->width) / 2 : 0;
    const char* text = nullptr;
    size_t length = 0;
    int column = -1, rowNumber = -1, room = 0;
    for (int i = 0; i < ColumnCount(s); ++i) {
        const Column& c = s.columns[static_cast<size_t>(i)];
        if (cx >= c.x && cx < c.x + c.width) column = i;
    }
    if (column >= 0 && s.headerHeight > 0 && y >= 0 && y < s.headerHeight) {
        const Column& c = s.columns[static_cast<size_t>(column)];
        // The same widths PaintHeader gives its labels, before the part it takes off right-aligned
        // ones.
        room = (c.flags & LISTVIEW_COL_HEAD_CHECK) ? std::max(c.width - half - 6, 0) : c.width - 4;
        text = c.header.c_str();
        length = c.header.size();
    } else if (column >= 0) {
        ListViewRow* row = nullptr;
        rowNumber = HitRow(s, x, y, &row);
        const ListViewCell* cell = rowNumber >= 0 ? CellOf(row, column) : nullptr;
        if (cell && cell->hasText) {
            const Column& c = s.columns[static_cast<size_t>(column)];
            int from = c.x + 3;
            if ((cell->flags & LISTVIEW_CELL_BITMAP) && cell->image)
                from += static_cast<int>(static_cast<const Bitmap*>(cell->image)->width) + 2;
            else if (ShowsCheck(*row, *cell, column))
                from = c.x + 1 + half + 2;
            // A plain cell 100 wide gives 100 - 3 - 3 + 2 = 96. A cell with no space left still
            // gives 2, so almost any text there counts as cut short.
            room = std::max(c.x + c.width - 3 - from, 0) + 2;
            text = cell->text.c_str();
            length = cell->text.size();
        }
    }
    SIZE size{};
    if (text) GetTextExtent(dc, text, -1, &size);
    // Released here, ahead of the returns below, so that none of them keeps the dc.
    ReleaseDC(dc);
    if (!text || size.cx <= room) {
        if (info->tipWindow) SendMessage(info->tipWindow, WMSG_BUBBLE_TIP_HIDE, 0, 0);
        return 0;
    }
    const bool fresh = column != lastColumn || rowNumber != lastRow;
    lastColumn = column;
    lastRow = rowNumber;
    // The old tip is hidden when the mouse has come to another place, or when the text under it is
    // no longer the one in info->text.
    if ((fresh || std::strcmp(text, info->text) != 0) && info->tipWindow)
        SendMessage(info->tipWindow, WMSG_BUBBLE_TIP_HIDE, 0, 0);
    // Bounded by the stated capacity and the array's real size. One place is kept for the
    // terminator: a capacity of 16 lets 15 characters of a longer text through.
    const size_t capacity = std::min<size_t>(info->capacity, sizeof info->text);
    if (capacity == 0) return 0;
    const size_t n = std::min(length, capacity - 1);
    std::memcpy(info->text, text, n);
    info->text[n] = '\0';
    // Clears bits 0, 1 and 3, sets bit 2 and leaves the rest: 0x1B becomes 0x14.
    info->placement = (info->placement & ~0xB) | 0x4;
    return static_cast<int>(n);
}

} // namespace listview
