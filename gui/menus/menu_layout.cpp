// Pop-up layout: row heights and widths in the menu font, one to three
// columns or a scrolling list, the alignment flags, the fit on the screen
// (sub-menus flip to the left of their parent) and even edges.
#include <algorithm>

#include "base/display_model.h"
#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace menus {
namespace {

// With scrolling not asked for, up to kMaxRows rows stay in one column and up to twice that many
// go in two.
constexpr int kThreeColumnRows = 2 * kMaxRows; // more rows than this: three columns
constexpr int kMinThumb = 24;

int FontSize(const LogFont* f) {
    return f ? f->size : 0;
}

int Height(const Bitmap* b) {
    return b ? static_cast<int>(b->height) : 0;
}
int Width(const Bitmap* b) {
    return b ? static_cast<int>(b->width) : 0;
}

// Measures in the font now selected into HDC_SCREEN, so LayoutPopupMenu must select the menu font
// first. The -1 has the text measured up to its terminator.
int TextWidth(const MenuItemRecord* r) {
    const char* text = static_cast<const char*>(r->typeData);
    if (!text || !*text) return 0;
    SIZE size{};
    GetTabbedTextExtent(HDC_SCREEN, text, -1, &size);
    return size.cx;
}

struct Measure {
    int height;
    int width;
};

// Base row height: the menu font or the metric, whichever is taller; on the
// auxiliary display the font alone (its rows are sized for a smaller screen).
int BaseHeight() {
    if (OnAuxDisplay()) return FontSize(MenuFont());
    return std::max(FontSize(MenuFont()), Metric(WMM_MENUITEMY));
}

// The tests run from the most special type down, so an empty row takes no space whatever else is
// set. With a base of 20, a bar of 24, a picture of 32 and a gap of 2, a picture-and-text row is
// 34 high. The picture's width is left out, as LayoutPopupMenu adds it through textX.
Measure MeasureRow(const MenuItemRecord* r, int barHeight) {
    const uint32_t type = r->type.load(std::memory_order_relaxed);
    const int gap = 2 * Metric(WMM_INTERMENUITEMY);
    if (type & MENU_TYPE_EMPTY) return {0, 0};
    if (type & MENU_TYPE_SEPARATOR) return {Metric(WMM_MENUSEPARATORY) + gap, ItemMinX()};
    if (type & MENU_TYPE_BITMAP) {
        const Bitmap* pic = r->picture ? r->picture : static_cast<const Bitmap*>(r->typeData);
        // A bitmap row is exactly as high as its picture, with no gap; without a picture it gets
        // the base height and no width.
        return {pic ? Height(pic) : BaseHeight(), Width(pic)};
    }
    if (type & MENU_TYPE_PICTURE_TEXT)
        return {std::max({BaseHeight(), barHeight, Height(r->picture)}) + gap, TextWidth(r)};
    return {std::max(BaseHeight(), barHeight) + gap, TextWidth(r)};
}

Measure MeasureHeader(const MenuItemRecord* h, int barHeight) {
    const uint32_t type = h->type.load(std::memory_order_relaxed);
    if (type & (MENU_TYPE_EMPTY | MENU_TYPE_SEPARATOR)) return MeasureRow(h, barHeight);
    if (type & MENU_TYPE_BITMAP) return {Height(GetStockBitmap("caption", -1, -1)), 0};
    if (type & MENU_TYPE_PICTURE_HEADER)
        return {std::max({BaseHeight(), Height(h->picture), Height(h->overlay)}),
                std::max(Width(h->picture), Width(h->overlay))};
    const Measure m = MeasureRow(h, barHeight);
    // MeasureRow has already added one gap, so a text header stands one gap taller than a row with
    // the same caption.
    return {m.height + 2 * Metric(WMM_INTERMENUITEMY), m.width};
}

void WriteLayoutBits(MenuItemRecord* rows, uint32_t bits) {
    bool first = true;
    for (MenuItemRecord* r = rows; r; r = r->next) {
        uint32_t keep = MENU_TYPE_LAYOUT_MASK;
        // The first row keeps its request for a scrolling list when the list is
        // short now: it may grow before the next time it is shown.
        if (first) keep &= ~MENU_TYPE_SCROLL;
        const uint32_t type = r->type.load(std::memory_order_relaxed);
        // The old layout bits are cleared before the new ones go in, so a list that shrank from
        // three columns to one does not keep the old mark.
        r->type.store((type & ~keep) | bits, std::memory_order_relaxed);
        first = false;
    }
}

// The horizontal place of a pop-up of width w that wants to start at x.
void FitHorizontally(const PopupTrackRecord* p, int* x, int* w) {
    // On a 320 wide screen, a 100 wide pop-up at x 300 whose parent spans 180 to 300 flips to 80.
    // If the left side is too narrow, a parent at 40 to 200 has more room on its right, so a 150
    // wide pop-up stays at 200, cut to 120. With more room on the left it starts at 0 at full
    // width.
    const int screenW = g_rcScr.right;
    if (*x + *w > screenW) {
        const PopupMenuRecord* parent = p->head.prev;
        if (parent) {
            const int left = parent->rc.left - *w;
            if (left >= 0) {
                *x = left;
            } else if (screenW - parent->rc.right < parent->rc.left) {
                *x = 0;
            } else {
                *x = parent->rc.right;
                *w = screenW - parent->rc.right;
            }
        } else {
            *x = screenW - *w;
        }
    }
    if (*x < 0) *x = 0;
}

} // namespace

int Metric(int index) {
    return GetWindowElementMetricsEx(0, index);
}

LogFont* MenuFont() {
    // The auxiliary font is used only when it is loaded; otherwise the slots are tried in order
    // and the first one filled wins. The result can be null, which FontSize reads as size 0.
    if (OnAuxDisplay() && g_SysLogFont[SYSFONT_AUX]) return g_SysLogFont[SYSFONT_AUX];
    for (int slot : {4, 1, 0})
        if (g_SysLogFont[slot]) return g_SysLogFont[slot];
    return nullptr;
}

bool OnAuxDisplay() {
    return CurrentDisplayIndex != MainDisplayIndex;
}

bool OnAuxOutputBesideMain() {
    // Narrower than OnAuxDisplay: when the main display is itself an auxiliary output this is
    // false, and ItemOffX and ItemMinX keep the full metrics.
    return IsAuxOutput(CurrentDisplayIndex) && !IsAuxOutput(MainDisplayIndex);
}

int ItemOffX() {
    const int offx = Metric(WMM_MENUITEMOFFX);
    return OnAuxOutputBesideMain() ? offx / 2 : offx;
}

int ItemMinX() {
    const int minx = Metric(WMM_MENUITEMMINX);
    return OnAuxOutputBesideMain() ? minx / 2 : minx;
}

// The auxiliary outputs have a fixed 16-pixel bar whatever the metrics say.
constexpr int kAuxScrollBar = 16;

int ScrollBarWidth() {
    return IsAuxOutput(CurrentDisplayIndex) ? kAuxScrollBar : Metric(WMM_CXVSCROLL);
}

int ScrollArrowHeight() {
    return IsAuxOutput(CurrentDisplayIndex) ? kAuxScrollBar : Metric(WMM_CYVSCROLL);
}

const Bitmap* ScrollArrowBitmap() {
    return OnAuxDisplay() ? &SystemAuxBitmap[1] : &SystemBitmap[1];
}

bool FindRowPlace(const PopupTrackRecord* p, const MenuItemRecord* row, RowPlace* out) {
    bool found = false;
    ForEachShownRow(p, [&](const RowPlace& place) {
        // Returning true goes on to the next shown row and false ends the walk. When the row is
        // not shown, out is left untouched.
        if (place.row != row) return true;
        *out = place;
        found = true;
        return false;
    });
    return found;
}

MenuItemRecord* RowAt(const PopupTrackRecord* p, int x, int y) {
    MenuItemRecord* hit = nullptr;
    ForEachShownRow(p, [&](const RowPlace& place) {
        const RECT& b = place.box;
        // Right and bottom edges are outside the box, so a point on the border between two
        // touching rows belongs to just one of them.
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            hit = place.row;
            return false;
        }
        return true;
    });
    return hit;
}

bool ScrollBy(PopupTrackRecord* p, int delta) {
    if (!p->scrolling) return false;
    // Scrolling is on only with more than kMaxRows rows, so last is at least 1 and the clamp range
    // is valid. With 5 rows too many, a delta of 4 from row 3 stops at 5; the next step down
    // returns false.
    const int last = p->rowCount - kMaxRows;
    const int to = std::clamp(p->scroll.firstVisible + delta, 0, last);
    if (to == p->scroll.firstVisible) return false;
    p->scroll.firstVisible = to;
    return true;
}

bool ScrollToShow(PopupTrackRecord* p, const MenuItemRecord* row) {
    if (!p->scrolling || !row) return false;
    int index = 0;
    for (const MenuItemRecord* r = FirstRow(p->first); r && r != row; r = r->next)
        ++index;
    // The list moves only as far as needed: a row above the view becomes the first one shown, a
    // row below it the last. A row that is not in the list counts as past the end and scrolls to
    // the bottom.
    if (index < p->scroll.firstVisible) return ScrollBy(p, index - p->scroll.firstVisible);
    if (index >= p->scroll.firstVisible + kMaxRows)
        return ScrollBy(p, index - (p->scroll.firstVisible + kMaxRows - 1));
    return false;
}

ScrollGeometry ScrollBarGeometry(const PopupTrackRecord* p) {
    const int border = Metric(WMM_BORDER);
    const int width = ScrollBarWidth();
    const int arrow = ScrollArrowHeight();
    ScrollGeometry g{};
    g.bar = RECT{p->head.rc.right - border - width, p->head.rc.top + border,
                 p->head.rc.right - border, p->head.rc.bottom - border};
    g.up = RECT{g.bar.left, g.bar.top, g.bar.right, g.bar.top + arrow};
    g.down = RECT{g.bar.left, g.bar.bottom - arrow, g.bar.right, g.bar.bottom};
    g.track = RECT{g.bar.left, g.up.bottom, g.bar.right, g.down.top};
    const int length = std::min(p->scroll.thumbLength, g.track.bottom - g.track.top);
    int top = g.track.top + p->scroll.firstVisible * p->scroll.step;
    // At the last position the thumb is set flush with the end of the track, because steps rounded
    // to whole pixels need not add up to it.
    if (p->scroll.firstVisible >= p->rowCount - kMaxRows) top = g.track.bottom - length;
    top = std::clamp(top, static_cast<int>(g.track.top), static_cast<int>(g.track.bottom) - length);
    g.thumb = RECT{g.bar.left, top, g.bar.right, top + length};
    return g;
}

ScrollPart ScrollPartAt(const PopupTrackRecord* p, int x, int y) {
    if (!p->scrolling) return kNoPart;
    const ScrollGeometry g = ScrollBarGeometry(p);
    auto in = [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    if (!in(g.bar)) return kNoPart;
    // The arrows are tested before the thumb, and what is left of the bar is track, split at the
    // thumb's top edge.
    if (in(g.up)) return kUpArrow;
    if (in(g.down)) return kDownArrow;
    if (in(g.thumb)) return kThumb;
    return y < g.thumb.top ? kTrackAbove : kTrackBelow;
}

} // namespace menus

using namespace menus;

void LayoutPopupMenu(PopupMenuRecord* head) {
    // The set lookup comes before the cast, so only a record from AllocTrackRecord is treated as
    // the larger tracking type. On entry rc.left and rc.top hold the anchor point; on return rc is
    // the finished frame.
    if (!IsTrackRecord(head)) return;
    auto* p = reinterpret_cast<PopupTrackRecord*>(head);
    if (!p->first) return;
    LogFont* previous = SelectFont(HDC_SCREEN, MenuFont());
    const Bitmap* bar = GetStockBitmap("zaduv_menu", -1, -1);
    const int barHeight = Height(bar);
    // The caption offset is the drawing's, so it follows the drawing's margin.
    const int offx = ItemOffX();

    MenuItemRecord* rows = FirstRow(p->first);
    const bool header = p->first->kind == MENU_KIND_POPUP;
    int height = Metric(WMM_MENUTOPMARGIN);
    int widest = 0;
    p->headerHeight = 0;
    if (header) {
        const Measure m = MeasureHeader(p->first, barHeight);
        p->first->height = m.height;
        p->headerHeight = m.height;
        widest = m.width;
    }

    int count = 0;
    bool anySub = false, anyGlyph = false, anyText = false;
    int widestPicture = 0;
    for (MenuItemRecord* r = rows; r; r = r->next) {
        ++count;
        const Measure m = MeasureRow(r, barHeight);
        r->height = m.height;
        widest = std::max(widest, m.width);
        const uint32_t type = r->type.load(std::memory_order_relaxed);
        if (r->subMenu && !(type & MENU_TYPE_SEPARATOR)) anySub = true;
        if (!(type & (MENU_TYPE_SEPARATOR | MENU_TYPE_BITMAP | MENU_TYPE_EMPTY))) anyText = true;
        if (type & MENU_TYPE_PICTURE_TEXT)
            widestPicture = std::max(widestPicture, Width(r->picture));
        if ((type & MENU_TYPE_PICTURE_TEXT) ||
            (r->state.load(std::memory_order_relaxed) & MENU_STATE_CHECKED))
            anyGlyph = true;
    }
    p->rowCount = count;

    // Columns: a long list is split, or scrolls when its first row asks for it.
    const bool wantsScroll = (p->first->type.load() & MENU_TYPE_SCROLL) ||
                             (rows && (rows->type.load() & MENU_TYPE_SCROLL));
    p->scrolling = false;
    p->columns = 1;
    // At least 1 even for a pop-up without rows.
    p->rowsPerColumn = std::max(count, 1);
    uint32_t bits = 0;
    if (count > kMaxRows) {
        if (wantsScroll) {
            p->scrolling = true;
            p->rowsPerColumn = kMaxRows;
            bits = MENU_TYPE_SCROLL;
        } else if (count <= kThreeColumnRows) {
            p->columns = 2;
            // Rounded up so the last column is the short one: 25 rows split into 13 and 12, and in
            // three columns 40 rows give 14, 14 and 12.
            p->rowsPerColumn = (count + 1) / 2;
            bits = MENU_TYPE_TWO_COLUMNS;
        } else {
            p->columns = 3;
            p->rowsPerColumn = (count + 2) / 3;
            bits = MENU_TYPE_THREE_COLUMNS;
        }
    }
    WriteLayoutBits(rows, bits);

    int lastHeight = 0;
    int index = 0;
    // Only the first column, or the first screenful of a scrolling list, sets the height. The
    // height of its last row also gives the scroll step further down.
    for (MenuItemRecord* r = rows; r && index < p->rowsPerColumn; r = r->next, ++index) {
        height += r->height;
        lastHeight = r->height;
    }
    height += p->headerHeight + Metric(WMM_MENUBOTTOMMARGIN);

    // Captions line up behind the widest glyph or picture of the pop-up.
    p->textX = offx / 2;
    // With an offset of 16 and a widest picture of 20, wider than kGlyphW, captions start at 8 +
    // 20 + 8 = 36; with no glyph at all they start at 8.
    if (anyGlyph) p->textX = offx / 2 + std::max(kGlyphW, widestPicture) + offx / 2;
    int column = widest + 2 * Width(bar) / 3;
    if (anyText || header) column += p->textX;
    if (anySub) column += kGlyphW + 2 * Metric(WMM_MENURIGHTMARGIN);
    column = std::max(column, ItemMinX());
    p->columnWidth = column;
    int width = column * p->columns + Metric(WMM_MENULEFTMARGIN) + Metric(WMM_MENURIGHTMARGIN);
    if (p->scrolling) width += ScrollBarWidth();

    // The flags move the anchor using the size before it is fitted to the screen. A pop-up 100
    // wide centred on 200 starts at 150; one 40 high with its bottom at 100 starts at 59, so it
    // ends just above the anchor.
    int x = head->rc.left, y = head->rc.top;
    if (p->flags & TPM_CENTER_X) x -= width / 2;
    if (p->flags & TPM_RIGHT_X) x -= width;
    if (p->flags & TPM_CENTER_Y) y -= (height + 1) / 2;
    if (p->flags & TPM_BOTTOM_Y) y -= height + 1;
    FitHorizontally(p, &x, &width);
    // The bottom edge is fitted first and the top last, so a pop-up taller than the screen shows
    // its upper part.
    if (y + height > g_rcScr.bottom) y = g_rcScr.bottom - height;
    if (y < 0) y = 0;
    // Even edges: the frame and the corner pictures are drawn in pairs of pixels.
    head->rc = RECT{x & ~1, y & ~1, (x + width) & ~1, (y + height) & ~1};
    p->client = head->rc;

    if (p->scrolling) {
        ScrollState& s = p->scroll;
        s = ScrollState{};
        const int hidden = count - kMaxRows;
        const int track =
            (head->rc.bottom - head->rc.top) - 2 * Metric(WMM_BORDER) - 2 * ScrollArrowHeight();
        // One step is half a row and the thumb fills what the steps leave: a track of 200 with 10
        // hidden rows of height 20 gives step 10 and thumb 100. With 30 hidden rows the thumb
        // would be -100, so the step becomes (200 - 24) / 30 = 5 and the thumb 50.
        s.step = lastHeight / 2;
        s.thumbLength = track - hidden * s.step;
        if (s.thumbLength <= kMinThumb) {
            s.step = std::max(0, (track - kMinThumb) / hidden);
            s.thumbLength = track - hidden * s.step;
        }
    }
    // The screen context is shared, so the font found there is put back; there is no return
    // between the two SelectFont calls.
    SelectFont(HDC_SCREEN, previous);
}
