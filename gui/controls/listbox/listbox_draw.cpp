// Painting of the list box: the plain list, the six-column grid, the
// numbered grid and the colour grid.
#include <algorithm>
#include <cstdio>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/listbox/listbox_internal.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/framedraw.h"
#include "ov/icon.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"

namespace listbox {

namespace {

// Marks lie side by side in one bitmap, so each cell offset is a multiple of this size: 0, 11 and
// 22. A different size needs new offsets as well.
constexpr int kCheckSize = 11;
constexpr int kCheckedCell = 0;
constexpr int kUncheckedCell = 11;
constexpr int kSecondMarkCell = 22;
// Leaves room for the mark: drawn from x 2 and 11 wide, it ends at 13, two pixels short of the
// row's image or text.
constexpr int kCheckIndent = 15;
constexpr int kImageGap = 2;
constexpr UINT kLeftOmitted = 36;
constexpr UINT kCentredOmitted = 37;
constexpr const char* kWholeSetSection = "manualrecord";
constexpr const char* kWholeSetControl = "all_static";

DWORD Element(HWND window, int index) {
    return GetWindowElementColorEx(window, index);
}

void TextColor(HDC dc, DWORD pixel) {
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, pixel);
}

// With the item-fonts style, the item's value is an index into langbox_font. Zero, an index out of
// range or an empty slot falls back to the control's font, which is selected again so that the
// previous row's font does not carry over.
void SelectItemFont(HWND window, HDC dc, const Item& item, LogFont* control) {
    LogFont* font = control;
    if (Has(window, LISTBOX_STYLE_ITEM_FONTS) && item.value >= 1 &&
        item.value < NR_LANGUAGE_INDEXES && langbox_font[item.value])
        font = langbox_font[item.value];
    SelectFont(dc, font);
}

int DrawCheck(HDC dc, const Item& item, int x, int y, int h) {
    const Bitmap* marks = ctrl::Stock("checkmark");
    if (!marks) return x;
    int cell = kUncheckedCell;
    // Checked wins when both mark flags are set.
    if (item.flags & LISTBOX_ITEM_CHECKED)
        cell = kCheckedCell;
    else if (item.flags & LISTBOX_ITEM_SECOND_MARK)
        cell = kSecondMarkCell;
    // Centres the mark in the row: with h 21 it starts (21 - 11) / 2 = 5 pixels down.
    DrawBitmapSection(dc, x, y + (h - kCheckSize) / 2, kCheckSize, kCheckSize, marks, cell, 0);
    return x;
}

// Returns the x where the text may start. An item without an image gives x back unchanged, so its
// text is not indented; a 16-pixel image at x 2 gives 2 + 16 + 2 = 20.
int DrawImage(HDC dc, const Item& item, int x, int y, int h) {
    if (!item.image) return x;
    // The image pointer carries no type of its own. This flag alone decides whether it is read as
    // a Bitmap or as an icon handle, so the two must be set together.
    if (item.flags & LISTBOX_ITEM_BITMAP) {
        const auto* b = static_cast<const Bitmap*>(item.image);
        FillBoxWithBitmapEx(dc, x, y, static_cast<int>(b->width), h, b, 0);
        x += static_cast<int>(b->width);
    } else {
        int w = 0, ih = 0;
        GetIconSize(reinterpret_cast<HICON>(item.image), &w, &ih);
        DrawIcon(dc, x, y, w, h, reinterpret_cast<HICON>(item.image));
        x += w;
    }
    return x + kImageGap;
}

// Walks the linked items from the top row down, giving each its own font, fill and text colour.
// Rows start at y 1, the same offset that ItemRect adds and HitItem subtracts; the three must
// change together.
void PaintPlain(HWND window, HDC dc, const List& list, int width) {
    // Kept for two uses: the fallback for items without their own font, and the font to put back
    // once the rows are done.
    LogFont* control = GetCurFont(dc);
    const int h = list.itemHeight;
    const DWORD selectedFill = Element(window, WEC_BKC_DEFCONTROL_SELECTED);
    int y = 1;
    int row = 0;
    // The <= paints one row more than visibleRows, which covers a row partly showing at the bottom
    // edge.
    for (const Item* item = ItemAt(list, list.top); item && row <= list.visibleRows;
         item = item->next, ++row, y += h) {
        SelectItemFont(window, dc, *item, control);
        const bool selected = (item->flags & LISTBOX_ITEM_SELECTED) != 0;
        if (selected) {
            SetDCAttr(dc, DC_ATTR_BK_MODE, BM_OPAQUE);
            SetDCAttr(dc, DC_ATTR_BK_COLOR, selectedFill);
            TextColor(dc, Element(window, WEC_FC_CONTROL_SELECTED));
            // The band spans the full width whatever the horizontal offset, so scrolling moves the
            // text but not the highlight. It leaves one pixel free above and below.
            ctrl::FillRect(dc, 0, y + 1, width, h - 2, selectedFill);
        } else {
            SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
            TextColor(dc, Element(window, WEC_FC_CONTROL_HILITE));
            ctrl::FillRect(dc, 0, y + 1, width, h - 2, GetWindowBkColor(window));
        }
        // Comes after both branches because it replaces the text colour they set; a disabled row
        // that is selected keeps its selected fill.
        if (item->flags & LISTBOX_ITEM_DISABLED)
            TextColor(dc, Element(window, WEC_FC_CONTROL_DISABLED));
        int x = 2 - list.hOffset;
        if (Has(window, LISTBOX_STYLE_CHECKS)) {
            DrawCheck(dc, *item, x, y, h);
            x = kCheckIndent - list.hOffset;
        }
        if (Has(window, LISTBOX_STYLE_IMAGES)) x = DrawImage(dc, *item, x, y, h);
        // The box moves with the scroll offset but is visibleWidth - 6 wide at any offset, and
        // that width is also the limit for shortening the text.
        RECT box{x + 2, y, x + list.visibleWidth - 4, y + h};
        DrawTextOmitted(dc, item->text, -1, &box, kLeftOmitted, box.right - box.left);
    }
    SelectFont(dc, control);
}

// The column count is fixed at six here, while ItemRect and HitItem ask GridColumns, so the two
// must agree for this style.
void PaintSixColumns(HWND window, HDC dc, const List& list, int width) {
    const int h = list.itemHeight;
    // Five pixels go to the gaps between six columns: a width of 605 gives cells of 100 at a pitch
    // of 101.
    const int w = (width - 5) / 6;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    // In the grids top counts rows, not items, so top 2 starts at item 12.
    const Item* item = ItemAt(list, list.top * 6);
    for (int r = 0, y = 0; item && r <= list.visibleRows; ++r, y += h) {
        // Both loops advance the same item pointer, so a short last row ends in the middle and the
        // outer loop then stops too.
        for (int j = 0; j < 6 && item; ++j, item = item->next) {
            const int left = j * (w + 1) + 2;
            const bool selected = (item->flags & LISTBOX_ITEM_SELECTED) != 0;
            // A disabled cell gets no fill and shows the window background behind its text.
            if (item->flags & LISTBOX_ITEM_DISABLED) {
                TextColor(dc, Element(window, WEC_FC_CONTROL_DISABLED));
            } else {
                TextColor(
                    dc, Element(window, selected ? WEC_FC_CONTROL_HILITE : WEC_FC_CONTROL_NORMAL));
                ctrl::FillRect(
                    dc, left, y + 2, w - 2, h - 4,
                    Element(window, selected ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_NORMAL));
            }
            RECT box{left, y + 2, j * (w + 1) + w, y + h - 2};
            DrawTextOmitted(dc, item->text, -1, &box, kCentredOmitted, w - 2);
        }
    }
}

// How one numbered cell is painted. Without fill the colours are unused; solid means fillTop is
// laid on flat, whatever the gradient style says.
struct CellLook {
    DWORD text;
    DWORD fillTop, fillBottom;
    bool fill;
    bool solid;
};

// The tests run in order of precedence: disabled, then selected, then the item's kind. A selected
// class B item therefore gets the highlight fill, and a disabled one gets none even when selected.
CellLook NumberedLook(HWND window, const Item& item) {
    const bool selected = (item.flags & LISTBOX_ITEM_SELECTED) != 0;
    const bool disabled = (item.flags & LISTBOX_ITEM_DISABLED) != 0;
    const DWORD hilite = Element(window, WEC_FC_CONTROL_HILITE);
    if (disabled) return CellLook{Element(window, WEC_FC_CONTROL_NORMAL), 0, 0, false, false};
    if (selected) {
        const DWORD fill = Element(window, WEC_BKC_CONTROL_HILITE);
        return CellLook{hilite, fill, fill, true, true};
    }
    const DWORD f0s = GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL0_START);
    const DWORD f0e = GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL0_END);
    const DWORD f1s = GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL1_START);
    const DWORD f1e = GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL1_END);
    // Tested before the other classes, so an added item looks like class A even if it also carries
    // B, C or D.
    if (item.flags & (LISTBOX_ITEM_ADDED | LISTBOX_ITEM_CLASS_A))
        return CellLook{hilite, f0s, f0e, true, false};
    if (item.flags & LISTBOX_ITEM_CLASS_B)
        return CellLook{GetExtraColorEx(EXC_FC_LBIF_STYLE2), f1s, f1e, true, false};
    if (item.flags & LISTBOX_ITEM_CLASS_C)
        return CellLook{GetExtraColorEx(EXC_FC_LBIF_STYLE3), f0s, f0e, true, false};
    if (item.flags & LISTBOX_ITEM_CLASS_D)
        return CellLook{GetExtraColorEx(EXC_FC_LBIF_STYLE3), f1s, f1e, true, false};
    return CellLook{hilite, SysPixelIndex[0], SysPixelIndex[0], true, false};
}

// Takes the list as non-const because painting the whole-set cell records a bit in its state.
void PaintNumbered(HWND window, HDC dc, List& list, int width) {
    const int h = list.itemHeight;
    const int w = (width - 5) / 6;
    // Rounds up, so 13 items count as three rows; it places the line of text below the grid.
    const int rows = (list.count + 5) / 6;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    // Cells after the one for the whole set are numbered by position from 1;
    // counted afresh on every paint so a removed whole-set cell renumbers.
    bool wholeSetSeen = false;
    // Looks through the cells scrolled off above the top row, since a whole-set cell among them
    // still shifts the numbers of those in view.
    for (int i = 0; i < list.top * 6; ++i) {
        const Item* p = ItemAt(list, i);
        if (p && (p->flags & LISTBOX_ITEM_CLASS_A)) wholeSetSeen = true;
    }
    const DWORD evenTone = GetExtraColorEx(EXC_LISTBOX_MATRIX_FILL0_START);
    const DWORD gridLine = Element(window, WEC_FRAME_CONTROL_NORMAL);
    const Item* selectedItem = nullptr;
    const Item* item = ItemAt(list, list.top * 6);
    // r starts at top rather than 0, so 6 * r + j is the item's index in the whole list.
    for (int r = list.top, y = 0; item && r - list.top <= list.visibleRows; ++r, y += h) {
        for (int j = 0; j < 6 && item; ++j, item = item->next) {
            const CellLook look = NumberedLook(window, *item);
            const int left = j * (w + 1) + 2;
            const int right = (w + 1) * (j + 1);
            // Without the gradient style every unselected cell takes one even
            // tone (the text colour tells the kinds apart; a cell split into two
            // greys read as two cells), and every cell is outlined so the grid
            // reads clearly.
            if (look.fill && look.solid)
                ctrl::FillRect(dc, left, y + 2, right - left, h - 4, look.fillTop);
            else if (look.fill && Has(window, LISTBOX_STYLE_GRID_BKGND))
                DrawVerticalGradient(dc, look.fillBottom, look.fillTop, left, y + 2, right,
                                     y + h - 2);
            else if (look.fill)
                ctrl::FillRect(dc, left, y + 2, right - left, h - 4, evenTone);
            ctrl::SetPen(dc, gridLine);
            // The corners are the first and last filled pixels: in column 0 with w 100, the fill
            // covers x 2 to 100 and the outline is drawn to 100.
            Rectangle(dc, left, y + 2, right - 1, y + h - 3);
            TextColor(dc, look.text);
            char label[32];
            const char* text = label;
            if (item->flags & LISTBOX_ITEM_CLASS_A) {
                ControlResource* res = nullptr;
                // A failed lookup or a missing caption leaves the cell with an empty label.
                text = GetControlResource(kWholeSetSection, kWholeSetControl, &res) && res &&
                               res->caption
                           ? res->caption
                           : "";
                wholeSetSeen = true;
                list.state |= kStateWholeSetSeen;
            } else {
                // With the whole-set cell at index 2, the cells read 1, 2, whole set, 3: index + 1
                // before it, the plain index after it.
                snprintf(label, sizeof label, "%d", 6 * r + j + (wholeSetSeen ? 0 : 1));
            }
            SIZE size{};
            GetTextExtent(dc, text, -1, &size);
            TextOutLen(dc, j * (w + 1) + (w - size.cx) / 2, y + 1, text, -1);
            // If several painted cells are selected, the last one supplies the text below the
            // grid.
            if (item->flags & LISTBOX_ITEM_SELECTED) selectedItem = item;
        }
    }
    // Cells show numbers, so the selected item's own text is written out here, after the cells.
    if (selectedItem) {
        TextColor(dc, Element(window, WEC_FC_CAPTION_SELECTED));
        TextOutLen(dc, 1, rows * h + 2, selectedItem->text, -1);
    }
}

// Each item's addData is used directly as the pixel value of its cell. Columns come from
// GridColumns, as in HitItem, and the count must not be zero because the width is divided by it.
void PaintColours(HWND window, HDC dc, const List& list, int width) {
    const int h = list.itemHeight;
    const int columns = GridColumns(window, list);
    const int f = (width - 7) / columns;
    const Item* item = ItemAt(list, list.top * columns);
    for (int r = 0, y = 0; item && r <= list.visibleRows; ++r, y += h) {
        for (int j = 0; j < columns && item; ++j, item = item->next) {
            const int left = j * (f + 1) + 2;
            ctrl::FillRect(dc, left, y + 2, f - 2, h - 4, static_cast<DWORD>(item->addData));
            const int right = j * (f + 1) + f;
            // The fill is the item's own colour, so selection shows in the outline instead: two
            // nested frames in different colours rather than one.
            if (item->flags & LISTBOX_ITEM_SELECTED) {
                ctrl::SetPen(dc, Element(window, WEC_BKC_CONTROL_HILITE));
                Rectangle(dc, left, y + 2, right, y + h - 2);
                ctrl::SetPen(dc, Element(window, WEC_FC_CONTROL_SELECTED));
                Rectangle(dc, left + 1, y + 3, right - 1, y + h - 3);
            } else {
                ctrl::SetPen(dc, Element(window, WEC_BKC_CONTROL_SELECTED));
                Rectangle(dc, left, y + 2, right, y + h - 2);
            }
        }
    }
}

// Chooses the painter by style. The order matters when several grid bits are set: numbered wins
// over colour, and colour over the six-column grid.
void DrawListBox(HWND window, HDC dc, List& list) {
    // Must come before the painters, as PaintPlain takes the font selected here as its default.
    SelectControlFont(window, dc);
    RECT rc;
    GetClientRect(window, &rc);
    const int width = rc.right - rc.left;
    if (Has(window, LISTBOX_STYLE_NUMBERED_GRID))
        PaintNumbered(window, dc, list, width);
    else if (Has(window, LISTBOX_STYLE_COLOR_GRID))
        PaintColours(window, dc, list, width);
    else if (Has(window, LISTBOX_STYLE_GRID))
        PaintSixColumns(window, dc, list, width);
    else
        PaintPlain(window, dc, list, width);
}

} // namespace

// The input handlers change top, current and the item flags and then invalidate; painting reads
// that state afresh from the list each time.
void PaintListBox(HWND window, List& list) {
    ctrl::PaintWindow(window, [&](HDC dc) { DrawListBox(window, dc, list); });
}

// Gives an item's place in client coordinates without checking that it is in view: an item above
// the top row gets a negative y.
RECT ItemRect(HWND window, const List& list, int index) {
    RECT client;
    GetClientRect(window, &client);
    const int h = list.itemHeight;
    // An index of -1, as for no current item, is treated as the first item.
    index = std::max(index, 0);
    // With top 3 and rows of 20, item 5 spans y 41 to 61.
    if (!IsGrid(window))
        return RECT{client.left, (index - list.top) * h + 1, client.right,
                    (index - list.top + 1) * h + 1};
    // Uses the same plain division into cells as HitItem. With six columns, width 600, top 1 and
    // rows of 20, item 14 is column 2 of row 2, giving x 200 and y 20.
    const int columns = GridColumns(window, list);
    const int cell = (client.right - client.left) / columns;
    const int x = (index % columns) * cell;
    const int y = (index / columns - list.top) * h;
    return RECT{x, y, x + cell, y + h};
}

} // namespace listbox
