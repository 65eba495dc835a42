// Painting of the property sheet: the tab row from the tab bitmaps or plain,
// the titles, the sheet's caption and the scroll arrows.
#include <algorithm>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/propsheet/propsheet_internal.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace propsheet {

namespace {

// The horizontal indents are measured from the left edge of a tab's box, and kIconTop from the top
// of the tab row.
constexpr int kPictureIndent = 5;
constexpr int kTitleIndent = 4;
constexpr int kPictureGap = 2;
constexpr int kTitleMargin = 8;
constexpr int kIconTop = 4;
constexpr int kBarHeight = 2;
constexpr int kBarAboveBottom = 4;
constexpr int kBarIndent = 3;
constexpr int kBarShorter = 24;
constexpr int kCaptionX = 2;

DWORD Element(HWND window, int index) {
    return GetWindowElementColorEx(window, index);
}

int CentredY(HDC dc, const RECT& row) {
    return row.top + (row.bottom - row.top - GetFontHeight(dc)) / 2;
}

// Works from back to front: the tab's bitmap or bar, then its picture, then its title. The control
// font must already be selected into the dc, because CentredY measures it.
void PaintTab(HWND window, HDC dc, const SheetState& s, const TabBox& box) {
    const Page& p = *box.page;
    const bool active = s.active == box.page;
    const bool bitmaps = TabLight() != nullptr;
    const int width = box.right - box.left;
    const int rowH = s.row.bottom - s.row.top;
    if (bitmaps) {
        // Inactive tabs fall back to the light bitmap when there is no dark one.
        const Bitmap* b = active || !TabDark() ? TabLight() : TabDark();
        FillBoxWithBitampCombineEx(dc, box.left, s.row.top, width, rowH, b, 1, 1, 0, 0);
    } else if (active) {
        ctrl::FillRect(dc, box.left + kBarIndent, s.row.bottom - kBarAboveBottom - kBarHeight,
                       width - kBarShorter, kBarHeight, Element(window, WEC_FC_PROP_HILITE));
    }
    int textX = box.left + kTitleIndent;
    int pictureWidth = 0;
    // The page's own bitmap wins over the stock icon and is centred in the row, while the icon
    // hangs at a fixed distance from the top.
    if (p.tabBitmap) {
        const int h = static_cast<int>(p.tabBitmap->height);
        FillBoxWithBitmapEx(dc, box.left + kPictureIndent, s.row.top + (rowH - h) / 2, 0, 0,
                            p.tabBitmap, 0);
        pictureWidth = static_cast<int>(p.tabBitmap->width);
    } else if (const Bitmap* icon = IconBitmap(p.icon)) {
        int y = s.row.top + kIconTop;
        // On plain tabs an inactive tab's icon sits one pixel off the active one's: lower with
        // tabs on top, higher with tabs at the bottom.
        if (!active && !bitmaps) y += Has(window, SHEET_STYLE_BOTTOM_TABS) ? -1 : 1;
        FillBoxWithBitmapEx(dc, box.left + kPictureIndent, y, 0, 0, icon, 0);
        pictureWidth = static_cast<int>(icon->width);
    }
    // A picture 16 wide puts the title 5 + 16 + 2 = 23 pixels into the box instead of 4.
    if (pictureWidth) textX = box.left + kPictureIndent + pictureWidth + kPictureGap;
    int colour = WEC_FC_PROP_NORMAL;
    // Disabled is tested first, so a disabled page keeps the disabled colour even while it is
    // active.
    if (p.flags & kPageDisabled)
        colour = WEC_FC_PROP_DISABLED;
    else if (active)
        colour = WEC_FC_PROP_HILITE;
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, Element(window, colour));
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_BK_COLOR,
              Element(window, active ? WEC_BKC_CONTROL_HILITE : WEC_BKC_MENUITEM_DISABLED));
    // A tab 100 wide with a picture 16 wide leaves 100 - 8 - 18 = 74 pixels for the title. A tab
    // too narrow to leave anything gets no title at all.
    const int room = width - kTitleMargin - (pictureWidth ? pictureWidth + kPictureGap : 0);
    if (room > 0) TextOutOmitted(dc, textX, CentredY(dc, s.row), p.title, -1, room);
}

// A solid triangle of vertical lines, each two pixels shorter than the last.
void PaintArrow(HDC dc, int x, int step, int top, int bottom) {
    // The sign of step turns the triangle: -1 makes it point left, 1 right. From top 6 and bottom
    // 10 it draws three lines, 6 to 10, 7 to 9 and the single point 8.
    for (; top <= bottom; x += step, ++top, --bottom)
        ctrl::Line(dc, x, top, x, bottom);
}

void PaintArrows(HWND window, HDC dc, const SheetState& s, DWORD rowFill) {
    const int arrow = ArrowWidth();
    const int left = TabLight() ? 0 : s.row.left;
    const int rowH = s.row.bottom - s.row.top;
    const bool bottomTabs = Has(window, SHEET_STYLE_BOTTOM_TABS);
    const int top = s.row.top + (bottomTabs ? 7 : 6);
    const int bottom = s.row.bottom - (bottomTabs ? 5 : 7);
    // Both ends of the row are filled again before the arrows are drawn, which covers whatever the
    // tabs painted there.
    ctrl::FillRect(dc, left, s.row.top, arrow, rowH, rowFill);
    ctrl::FillRect(dc, s.row.right - arrow, s.row.top, arrow, rowH, rowFill);
    // An arrow is lit when the active page has a neighbour on that side, whether or not that
    // neighbour's tab is in view. An unlit arrow is still drawn, in the normal frame colour.
    const bool canLeft = s.active != s.first;
    const bool canRight = !IsLast(s, s.active);
    ctrl::SetPen(dc, Element(window, canLeft ? WEC_FRAME_PROP_HILITE : WEC_FRAME_PROP_NORMAL));
    PaintArrow(dc, left + arrow - 4, -1, top, bottom);
    ctrl::SetPen(dc, Element(window, canRight ? WEC_FRAME_PROP_HILITE : WEC_FRAME_PROP_NORMAL));
    PaintArrow(dc, s.row.right - arrow + 4 + (bottomTabs ? 1 : 0), 1, top, bottom);
}

// The box the tab row's fill covers: from the sheet's edge with the tab
// bitmaps, the row alone without. False without a tab row.
bool RowBox(HWND window, const SheetState& s, RECT* box) {
    if (Has(window, SHEET_STYLE_NO_TABS)) return false;
    *box = s.row;
    if (TabLight()) {
        box->left = 0;
        // With tabs on top the fill runs up to the window's edge; with bottom tabs it keeps the
        // row's own top.
        if (!Has(window, SHEET_STYLE_BOTTOM_TABS)) box->top = 0;
    }
    return true;
}

void DrawSheet(HWND window, HDC dc, SheetState& s) {
    RECT row;
    if (!RowBox(window, s, &row)) return;
    // Selected before anything is measured, since the title position, the caption's extent and its
    // position all depend on the dc's font.
    SelectControlFont(window, dc);
    const DWORD rowFill = Element(window, TabLight() ? WEC_BKC_PROP_SELECTED : WEC_BKC_PROP_NORMAL);
    ctrl::FillRect(dc, row.left, row.top, row.right - row.left, row.bottom - row.top, rowFill);
    for (const TabBox& box : TabBoxes(window, s))
        PaintTab(window, dc, s, box);
    const char* caption = GetWindowCaption(window);
    if (!TabLight() && caption && *caption) {
        SIZE size{};
        GetTextExtent(dc, caption, -1, &size);
        // The room left of the row belongs to the caption. With row.left at 60 a caption 59 wide
        // is drawn and one 60 wide is left out whole, not shortened.
        if (size.cx < s.row.left) {
            // The colour is set again here because painting the tabs left a title colour in the
            // dc.
            SetDCAttr(dc, DC_ATTR_TEXT_COLOR, Element(window, WEC_FC_CONTROL_NORMAL));
            SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
            TextOutLen(dc, kCaptionX, CentredY(dc, s.row), caption, -1);
        }
    }
    // Comes last so that the arrows lie over the tabs.
    if (IsScroll(window) && s.overflow && s.active) PaintArrows(window, dc, s, rowFill);
}

} // namespace

void PaintSheet(HWND window, SheetState& s) {
    ctrl::PaintWindow(window, [&](HDC dc) { DrawSheet(window, dc, s); });
}

BOOL SheetPaintsOpaque(HWND window, RECT* box) {
    // Asks the same RowBox as DrawSheet, so the box reported here is the one the paint fills.
    // Without a state record the answer is false and the box stays unwritten.
    const SheetState* s = ControlState<SheetState>(window);
    return s && RowBox(window, *s, box);
}

} // namespace propsheet
