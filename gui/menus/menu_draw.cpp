// Pop-up drawing, straight onto the screen: an opaque body, the frame with rounded corners, column
// dividers, the rows with their glyphs, captions and sub-menu arrows, the highlight bar, and the
// scroll bar of a scrolling list.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace menus {
namespace {

// Glyphs, 12 rows of 16 cells: '.' drawn, '+' left alone.
using Pattern = const char* [kGlyphH];
// Row r of the art is drawn r pixels below the glyph's top and cell c is c pixels right of its
// left, so the strings are a pixel map. Each pattern needs kGlyphH strings of at least kGlyphW
// characters, because DrawGlyph indexes them without looking for a terminator.
constexpr Pattern kTick = {
    "++++++++++++++++", "++++++++++++..++", "+++++++++++...++", "++++++++++...+++",
    "+++++++++...++++", "++..++++...+++++", "++...++...++++++", "+++......+++++++",
    "++++....++++++++", "+++++..+++++++++", "++++++++++++++++", "++++++++++++++++",
};
constexpr Pattern kRound = {
    "++++++++++++++++", "++++++++++++++++", "++++++....++++++", "+++++......+++++",
    "++++........++++", "++++........++++", "++++........++++", "++++........++++",
    "+++++......+++++", "++++++....++++++", "++++++++++++++++", "++++++++++++++++",
};
constexpr Pattern kArrow = {
    "+++++.++++++++++", "+++++..+++++++++", "+++++...++++++++", "+++++....+++++++",
    "+++++.....++++++", "+++++......+++++", "+++++......+++++", "+++++.....++++++",
    "+++++....+++++++", "+++++...++++++++", "+++++..+++++++++", "+++++.++++++++++",
};

// The bar's counterpart asks with its own window. Here the window is fixed at 0, so a colour
// depends on the index alone and does not vary with the window a pop-up belongs to.
DWORD Color(int index) {
    return GetWindowElementColorEx(0, index);
}

// Callers subtract margins and borders without checking the result, so an empty or negative size
// has to end here. For example, the thumb's frame passes W(t) - 2, which is 0 for a thumb 2 pixels
// wide. The brush colour is set on each call, so no caller may count on the brush it set earlier.
void Fill(int x, int y, int w, int h, DWORD pixel) {
    if (w <= 0 || h <= 0) return;
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, pixel);
    FillBox(HDC_SCREEN, x, y, w, h);
}

// Each run of dots in a row becomes one box a pixel high, so a glyph costs one fill per run
// instead of one per cell. Row 1 of kTick, "++++++++++++..++", gives a single box at x + 12 that
// is 2 wide. Cells marked '+' are never written, which lets the highlight bar show between the
// strokes.
void DrawGlyph(const Pattern& pattern, int x, int y, DWORD pixel) {
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, pixel);
    for (int row = 0; row < kGlyphH; ++row) {
        const char* cells = pattern[row];
        for (int c = 0; c < kGlyphW;) {
            if (cells[c] != '.') {
                ++c;
                continue;
            }
            int end = c;
            while (end < kGlyphW && cells[end] == '.')
                ++end;
            FillBox(HDC_SCREEN, x + c, y + row, end - c, 1);
            c = end;
        }
    }
}

// A 32-bit screen of 8-bit channels, the only one whose pixels are kept for
// the rounded corners.
bool KeepableScreen() {
    // SaveUnder and Frame go through the locked pixels as uint32_t, so any other depth would make
    // them address the wrong bytes. When this is false underKept stays unset and Frame skips
    // putting the corners back.
    return GetGDCapability(HDC_SCREEN, GDCAP_BITSPP) == 32 &&
           GetGDCapability(HDC_SCREEN, GDCAP_RMASK) == 0xFF0000 &&
           GetGDCapability(HDC_SCREEN, GDCAP_GMASK) == 0xFF00;
}

int W(const RECT& r) {
    return r.right - r.left;
}
int H(const RECT& r) {
    return r.bottom - r.top;
}

// The corner pixels of a w x h area, in the order of `under`.
std::array<std::pair<int, int>, 4> Corners(int w, int h) {
    // Width and height are exclusive bounds, hence the - 1: a 200 x 100 area gives (0,0), (199,0),
    // (0,99) and (199,99). SaveUnder and Frame both index `under` by this order, so a change here
    // reaches both of them alike.
    return {{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}};
}

// Keeps what lies under the pop-up's corners the first time it is drawn:
// only those pixels show through its rounded corners.
void SaveUnder(PopupTrackRecord* p) {
    // This must run before the body is filled. Once underKept is set the pixels are not read
    // again, because by then the screen holds the pop-up's own drawing at those places.
    if (p->underKept || !KeepableScreen()) return;
    const RECT rc = p->head.rc;
    int w = 0, h = 0, pitch = 0;
    uint8_t* px = LockDC(HDC_SCREEN, &rc, &w, &h, &pitch);
    if (!px) return;
    // The corner offsets are worked out from the locked size, so they are the pop-up's corners
    // only if the lock covers its whole rectangle. With any other size nothing is kept.
    if (w == W(rc) && h == H(rc) && w > 0 && h > 0) {
        const auto corners = Corners(w, h);
        for (size_t i = 0; i < corners.size(); ++i)
            p->under[i] = reinterpret_cast<const uint32_t*>(
                px + static_cast<ptrdiff_t>(pitch) * corners[i].second)[corners[i].first];
        p->underKept = true;
    }
    UnlockDC(HDC_SCREEN);
}

// The body over part of the pop-up: opaque, so that nothing beneath shows
// between the rows (the paint's clip leaves the pop-ups opened from it alone).
void FillBody(const PopupTrackRecord* p, RECT area) {
    const RECT rc = p->head.rc;
    // The area is cut first to the pop-up and then to the screen. It is passed by value, so the
    // caller's row box stays as it was.
    if (!IntersectRect(&area, &area, &rc) || !IntersectRect(&area, &area, &g_rcScr)) return;
    Fill(area.left, area.top, W(area), H(area), Color(WEC_BKC_MENUITEM_NORMAL));
}

// Drawing is clipped to the pop-up less the pop-ups opened from it.
class PopupPaint {
  public:
    explicit PopupPaint(const PopupTrackRecord* p) {
        // Starting from the whole pop-up, each deeper one on the `next` chain is cut out, which
        // lets a parent be redrawn while its sub-menus are open without painting over them.
        SelectClipRect(HDC_SCREEN, &p->head.rc);
        for (const PopupMenuRecord* q = p->head.next; q; q = q->next)
            ExcludeClipRect(HDC_SCREEN, &q->rc);
        // Caption and its GetFontHeight call measure with whatever font is selected, so rows and
        // header must be drawn while a PopupPaint is alive.
        font_ = SelectFont(HDC_SCREEN, MenuFont());
        SetDCAttr(HDC_SCREEN, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    }
    ~PopupPaint() {
        SelectFont(HDC_SCREEN, font_);
        // The clip is reset to none, not to what it was before, so two of these must not be
        // nested: the inner one's end would leave the outer one drawing unclipped.
        SelectClipRect(HDC_SCREEN, nullptr);
    }
    PopupPaint(const PopupPaint&) = delete;
    PopupPaint& operator=(const PopupPaint&) = delete;

  private:
    LogFont* font_;
};

void Separator(const RECT& box) {
    // Two lines, one in each colour, make an etched rule slightly above the middle of the row.
    // With a row 10 high and an item gap of 2, y is top + 5 - 2 + 1, so the lines lie at top + 4
    // and top + 5.
    const int y = box.top + H(box) / 2 - Metric(WMM_INTERMENUITEMY) + 1;
    const int x = box.left + ItemOffX() / 2;
    const int w = W(box) - ItemOffX();
    Fill(x, y, w, 1, Color(WEC_FRAME_MENUITEM_HILITE));
    Fill(x, y + 1, w, 1, Color(WEC_FRAME_MENUITEM_NORMAL));
}

// A three-slice bitmap across the box at the bitmap's own height: the end
// slices at the ends, the middle one repeated between.
void Bar(const RECT& box, const Bitmap* b) {
    // Only the box's left, top and width count; its height is ignored. A caller that wants the
    // strip centred must work out the top itself, as RowContent does.
    if (b && b->bits)
        FillBoxWithBitampCombineEx(HDC_SCREEN, box.left, box.top, W(box),
                                   static_cast<int>(b->height), b, 1, 1, 0, 0);
}

void DrawPicture(const Bitmap* b, int x, int y, int w, int h) {
    if (b && b->bits) FillBoxWithBitmapEx(HDC_SCREEN, x, y, w, h, b, 0);
}

// The caption of a row, cut with an ellipsis to the room it has.
void Caption(const char* text, int x, const RECT& box, int room, DWORD pixel) {
    // The room may be zero or negative when the sub-menu arrow and the margins use up a narrow
    // row; the caption is then left out.
    if (!text || !*text || room <= 0) return;
    SetDCAttr(HDC_SCREEN, DC_ATTR_TEXT_COLOR, pixel);
    const int y = box.top + (H(box) - GetFontHeight(HDC_SCREEN)) / 2;
    TextOutOmitted(HDC_SCREEN, x, y, text, -1, room);
}

// fillBody: the row's part of the body is laid again first (a row redrawn on
// its own; a whole pop-up has laid its body already).
void RowContent(PopupTrackRecord* p, const RowPlace& place, bool hilite, bool fillBody) {
    const MenuItemRecord* r = place.row;
    const RECT& box = place.box;
    const uint32_t type = r->type.load(std::memory_order_relaxed);
    const uint32_t state = r->state.load(std::memory_order_relaxed);
    if (fillBody) FillBody(p, box);
    if (type & MENU_TYPE_EMPTY) return;
    // Separators leave before the highlight is looked at, so one that carries MENU_STATE_HILITE
    // looks the same whether DrawRow or DrawPopupMenu paints it.
    if (type & MENU_TYPE_SEPARATOR) {
        Separator(box);
        return;
    }
    if (hilite) {
        // The bar sits centred in the row at its own height.
        const Bitmap* bar = GetStockBitmap("zaduv_menu", -1, -1);
        if (bar) {
            // A 24-pixel row with an 18-pixel bar puts the strip 3 pixels below the row's top.
            const int top = box.top + (H(box) - static_cast<int>(bar->height)) / 2;
            const RECT strip{box.left, top, box.right, top + static_cast<int>(bar->height)};
            Bar(strip, bar);
        } else {
            Fill(box.left, box.top, W(box), H(box), Color(WEC_BKC_MENUITEM_HILITE));
        }
    }
    if (type & MENU_TYPE_BITMAP) {
        // A bitmap row may hold its picture in either field. typeData is a Bitmap only for this
        // type; for captioned rows the same field is read as text, so the type must be tested
        // before the cast.
        const Bitmap* pic = r->picture ? r->picture : static_cast<const Bitmap*>(r->typeData);
        const bool checked = state & MENU_STATE_CHECKED;
        const Bitmap* shown = checked && r->secondPicture ? r->secondPicture : pic;
        if (shown) DrawPicture(shown, box.left, box.top, static_cast<int>(shown->width), H(box));
        // The second overlay marks the checked state. In an unchecked row no overlay is drawn
        // here, whereas the menu bar draws r->overlay.
        if (checked && r->secondOverlay)
            DrawPicture(r->secondOverlay, box.left, box.top,
                        static_cast<int>(r->secondOverlay->width), H(box));
        return;
    }
    const bool disabled = state & MENU_STATE_DISABLED;
    // Disabled wins over highlighted: such a row still gets the highlight bar behind it but keeps
    // the disabled ink, for caption, tick and arrow alike.
    const DWORD ink = disabled ? Color(WEC_FC_MENUITEM_DISABLED)
                      : hilite ? Color(WEC_FC_MENUITEM_HILITE)
                               : Color(WEC_FC_MENUITEM_NORMAL);
    const int offx = ItemOffX();
    const int glyphX = box.left + offx / 2;
    if (type & MENU_TYPE_PICTURE_TEXT) {
        // For this type the second picture stands for the highlight, not for the checked state as
        // in bitmap rows. The picture takes the tick's place, so a checked row of this type shows
        // no tick.
        const Bitmap* pic = hilite && r->secondPicture ? r->secondPicture : r->picture;
        if (pic)
            DrawPicture(pic, glyphX, box.top + (H(box) - static_cast<int>(pic->height)) / 2,
                        static_cast<int>(pic->width), static_cast<int>(pic->height));
    } else if (state & MENU_STATE_CHECKED) {
        DrawGlyph((type & MENU_TYPE_RADIO) ? kRound : kTick, glyphX,
                  box.top + (H(box) - kGlyphH) / 2, ink);
    }
    int right = box.right - offx / 2;
    if (r->subMenu) {
        // The arrow is set in from the right edge by two margins and its own width, and the
        // caption must end where it begins. With box.right 200, a margin of 4 and a glyph 16 wide,
        // ax is 176, and the caption's room is 176 - x.
        const int ax = box.right - 2 * Metric(WMM_MENURIGHTMARGIN) - kGlyphW;
        DrawGlyph(kArrow, ax, box.top + (H(box) - kGlyphH) / 2, ink);
        right = ax;
    }
    // The caption's start comes from the pop-up and not from the row, so captions line up whether
    // or not a row has a tick or picture.
    const int x = box.left + p->textX;
    Caption(static_cast<const char*>(r->typeData), x, box, right - x, ink);
}

void Frame(const PopupTrackRecord* p) {
    const RECT rc = p->head.rc;
    const int border = Metric(WMM_BORDER);
    // Nested one-pixel outlines, from the outside in. Right and bottom are exclusive, hence the -
    // 1: for a pop-up from 0 to 100, ring 1 runs from 1 to 99 and its right line is at x = 98.
    // With a border of 1 the first case wins and only WEC_FRAME_BORDER is used.
    for (int i = 0; i < border; ++i) {
        const DWORD pixel = i == 0            ? Color(WEC_FRAME_BORDER)
                            : i == border - 1 ? Color(WEC_FRAME_BORDER_OUTER)
                                              : Color(WEC_FRAME_BORDER_INNER);
        const int l = rc.left + i, t = rc.top + i, r = rc.right - i, b = rc.bottom - i;
        Fill(l, t, r - l, 1, pixel);
        Fill(l, b - 1, r - l, 1, pixel);
        Fill(l, t, 1, b - t, pixel);
        Fill(r - 1, t, 1, b - t, pixel);
    }
    // Rounded corners: what lies beneath shows through the corner pixel.
    const Bitmap* corners = GetStockBitmap("corners", -1, -1);
    if (!corners || !corners->bits) return;
    // The stock bitmap holds the four corners as quadrants, so half its width and height is the
    // size of one corner and also the offset of the right and lower ones.
    const int q = static_cast<int>(corners->width) / 2;
    const int qh = static_cast<int>(corners->height) / 2;
    // FillBody and the outlines have just painted over the corner pixels, so the kept ones are put
    // back on every full draw, and before the quadrants go on top.
    if (p->underKept) {
        int w = 0, h = 0, pitch = 0;
        uint8_t* px = LockDC(HDC_SCREEN, &rc, &w, &h, &pitch);
        if (px && w == W(rc) && h == H(rc)) {
            const auto corners = Corners(w, h);
            for (size_t i = 0; i < corners.size(); ++i)
                reinterpret_cast<uint32_t*>(px + static_cast<ptrdiff_t>(pitch) *
                                                     corners[i].second)[corners[i].first] =
                    p->under[i];
        }
        if (px) UnlockDC(HDC_SCREEN);
    }
    DrawBitmapSection(HDC_SCREEN, rc.left, rc.top, q, qh, corners, 0, 0);
    DrawBitmapSection(HDC_SCREEN, rc.right - q, rc.top, q, qh, corners, q, 0);
    DrawBitmapSection(HDC_SCREEN, rc.left, rc.bottom - qh, q, qh, corners, 0, qh);
    DrawBitmapSection(HDC_SCREEN, rc.right - q, rc.bottom - qh, q, qh, corners, q, qh);
}

void Dividers(const PopupTrackRecord* p) {
    const int left = p->client.left + Metric(WMM_MENULEFTMARGIN);
    const int top = p->client.top + Metric(WMM_MENUTOPMARGIN) + p->headerHeight;
    const int bottom = p->client.bottom - Metric(WMM_MENUBOTTOMMARGIN);
    // Dividers stand only between columns, so a single column gets none. The pair straddles the
    // boundary: with left 10 and columns 100 wide, the first boundary is at 110 and the lines are
    // at 109 and 110.
    for (int c = 1; c < p->columns; ++c) {
        const int x = left + c * p->columnWidth - 1;
        Fill(x, top, 1, bottom - top, Color(WEC_FRAME_BORDER_OUTER));
        Fill(x + 1, top, 1, bottom - top, Color(WEC_FRAME_BORDER));
    }
}

void Header(const PopupTrackRecord* p) {
    const MenuItemRecord* h = p->first;
    // The first record is the header only if it is of the pop-up kind; otherwise it is an ordinary
    // row and is left to ForEachShownRow. `first` is read without a check, which DrawPopupMenu has
    // made before calling.
    if (h->kind != MENU_KIND_POPUP || p->headerHeight <= 0) return;
    const uint32_t type = h->type.load(std::memory_order_relaxed);
    const int left = p->client.left + Metric(WMM_MENULEFTMARGIN);
    const int top = p->client.top + Metric(WMM_MENUTOPMARGIN);
    const int right = p->client.right - Metric(WMM_MENURIGHTMARGIN);
    const RECT box{left, top, right, top + p->headerHeight};
    if (type & MENU_TYPE_EMPTY) return;
    if (type & MENU_TYPE_SEPARATOR) {
        Separator(box);
        return;
    }
    if (type & MENU_TYPE_BITMAP) {
        const Bitmap* caption = GetStockBitmap("caption", -1, -1);
        if (caption) Bar(box, caption);
        return;
    }
    const int imy = Metric(WMM_INTERMENUITEMY);
    // The text is centred in what is left above the double rule. With a header 24 high and a gap
    // of 2, the text has 2 to 20 and the lines are at 20 and 22.
    const RECT text{box.left, box.top + imy, box.right, box.bottom - 2 * imy};
    const int x = box.left + ItemOffX() / 2;
    Caption(static_cast<const char*>(h->typeData), x, text, box.right - x,
            Color(WEC_FC_MENUITEM_NORMAL));
    Fill(box.left, box.bottom - 2 * imy, W(box), 1, Color(WEC_FRAME_MENUITEM_HILITE));
    Fill(box.left, box.bottom - imy, W(box), 1, Color(WEC_FRAME_MENUITEM_NORMAL));
}

void ScrollBar(const PopupTrackRecord* p) {
    if (!p->scrolling) return;
    const ScrollGeometry g = ScrollBarGeometry(p);
    Fill(g.track.left, g.track.top, W(g.track), H(g.track), Color(WEC_BKC_SCROLL_HILITE));
    const Bitmap* arrows = ScrollArrowBitmap();
    if (arrows->bits) {
        // The arrow bitmap is read as a sheet of four cells across and two down: up is the first
        // cell, down the second, and the lower half holds the pressed look.
        const int cell = static_cast<int>(arrows->width) / 4;
        const int half = static_cast<int>(arrows->height) / 2;
        DrawBitmapSection(HDC_SCREEN, g.up.left, g.up.top, W(g.up), H(g.up), arrows, 0,
                          p->scroll.pressed == kUpArrow ? half : 0);
        DrawBitmapSection(HDC_SCREEN, g.down.left, g.down.top, W(g.down), H(g.down), arrows, cell,
                          p->scroll.pressed == kDownArrow ? half : 0);
    } else {
        Fill(g.up.left, g.up.top, W(g.up), H(g.up), Color(WEC_BKC_SCROLL_SPIN));
        Fill(g.down.left, g.down.top, W(g.down), H(g.down), Color(WEC_BKC_SCROLL_SPIN));
    }
    const RECT& t = g.thumb;
    Fill(t.left, t.top, W(t), H(t), Color(WEC_BKC_SCROLL_SPIN));
    const DWORD frame = Color(WEC_BKC_SCROLL_SPIN1), shadow = Color(WEC_BKC_SCROLL_SPIN2);
    Fill(t.left + 1, t.top + 1, W(t) - 2, 1, frame);
    Fill(t.left + 1, t.bottom - 2, W(t) - 2, 1, frame);
    Fill(t.left + 1, t.top + 1, 1, H(t) - 2, frame);
    Fill(t.right - 2, t.top + 1, 1, H(t) - 2, frame);
    for (int k : {3, 4, 5}) { // grip lines at 1/3, 4/9 and 5/9 of the height
        // Multiplying before dividing keeps the thirds and ninths from rounding to nothing: a
        // thumb 36 high gets its lines at 12, 16 and 20, where H(t) / 9 * k would lose up to 8
        // ninths per step on other heights.
        const int y = t.top + H(t) * k / 9;
        Fill(t.left + W(t) / 4, y, W(t) / 2, 1, frame);
        Fill(t.left + W(t) / 4 + 1, y + 1, W(t) / 2, 1, shadow);
    }
}

} // namespace

void DrawRow(PopupTrackRecord* p, MenuItemRecord* row) {
    if (!p || !row || row->kind != MENU_KIND_ITEM) return;
    RowPlace place{};
    // A row that has no place at the moment is not drawn, and the screen is left untouched.
    if (!FindRowPlace(p, row, &place)) return;
    PopupPaint paint(p);
    // Only this row is redrawn, so its part of the body must be laid again: otherwise an old
    // highlight bar would remain, and the text, drawn with a transparent background, would pile up
    // on itself.
    RowContent(p, place, row->state.load(std::memory_order_relaxed) & MENU_STATE_HILITE, true);
}

} // namespace menus

using namespace menus;

void DrawPopupMenu(PopupMenuRecord* head) {
    if (!IsTrackRecord(head)) return;
    auto* p = reinterpret_cast<PopupTrackRecord*>(head);
    if (!p->first) return;
    // The order matters: the corners are kept before anything is painted, the opaque body goes
    // down before the frame, dividers and rows that lie on it, and the scroll bar comes last so
    // that no row covers it.
    SaveUnder(p);
    PopupPaint paint(p);
    FillBody(p, p->head.rc);
    Frame(p);
    Dividers(p);
    Header(p);
    ForEachShownRow(p, [&](const RowPlace& place) {
        const bool hilite = place.row->state.load(std::memory_order_relaxed) & MENU_STATE_HILITE;
        // The highlight of a separator is kept but never shown.
        RowContent(p, place, hilite && !IsSeparator(place.row), false);
        return true;
    });
    ScrollBar(p);
}

// Finds the outermost pop-up through `prev`, so the closed record must still hold that link. It
// must also be out of its parents' `next` chain by now: PopupPaint cuts out every pop-up on that
// chain, and the area just given up would stay unpainted. A closed pop-up without a parent leaves
// nothing to redraw.
void RepaintPopupMenus(PopupMenuRecord* closed) {
    if (!closed) return;
    PopupMenuRecord* root = closed->prev;
    while (root && root->prev)
        root = root->prev;
    // From the first pop-up that the closed one overlapped down to the
    // deepest, so the deeper ones stay on top.
    bool redraw = false;
    for (PopupMenuRecord* q = root; q && q != closed; q = q->next) {
        RECT overlap;
        // Once one pop-up is redrawn, all deeper ones follow, even those that the closed one did
        // not touch.
        if (!redraw && IntersectRect(&overlap, &q->rc, &closed->rc)) redraw = true;
        if (redraw) DrawPopupMenu(q);
    }
}

void ClearMenuItemHilite(HMENU menu) {
    if (!LiveKind(menu)) return;
    // Only the state bit changes; nothing is redrawn, so the old highlight stays on screen until
    // the rows are next painted. The atomic and-operation leaves the other state bits, such as
    // checked and disabled, intact even if another thread changes them meanwhile.
    for (MenuItemRecord* r = FirstRow(ItemOf(menu)); r; r = r->next)
        r->state.fetch_and(~MENU_STATE_HILITE);
}
