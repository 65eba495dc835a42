// Menu bars: the rows side by side in a band above a main window's client
// area, their places, the hit test, painting and the raised and pressed looks.
// Everything here works in window coordinates (those of GetDC) except the hit
// test, which takes a screen point.
#include <algorithm>

#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace menus {
namespace {

// How far a row's background reaches above the row.
constexpr int kRowLift = 4;

DWORD Color(HWND window, int index) {
    return GetWindowElementColorEx(window, index);
}

int Width(const Bitmap* b) {
    return b ? static_cast<int>(b->width) : 0;
}

const Bitmap* PictureOf(const MenuItemRecord* r) {
    return r->picture ? r->picture : static_cast<const Bitmap*>(r->typeData);
}

// Where a window's bar lies, in window coordinates.
struct BarFrame {
    MenuBarRecord* bar;
    RECT band;      // the whole band above the client area
    int rowsTop;    // the rows' top; they end at the client top
    int clientLeft; // the rows start "menubaroffx" right of it
    int clientRight;
};

bool FrameOf(HWND window, BarFrame* out) {
    MenuBarRecord* bar = BarOfWindow(window);
    RECT wr{}, cr{};
    if (!bar || !GetWindowRect(window, &wr) || !GetClientRect(window, &cr)) return false;
    int cx = 0, cy = 0;
    ClientToScreen(window, &cx, &cy);
    const int left = cx - wr.left, top = cy - wr.top;
    const int offy = Metric(WMM_MENUBAROFFY), rowHeight = Metric(WMM_MENUBARY) + offy;
    out->bar = bar;
    out->band = RECT{left, top - rowHeight - offy, left + cr.right, top};
    out->rowsTop = top - rowHeight;
    out->clientLeft = left;
    out->clientRight = left + cr.right;
    return true;
}

// A window DC with the menu font, for measuring and drawing the bar.
class BarDC {
  public:
    explicit BarDC(HWND window) : dc_(GetDC(window)) {
        if (ok()) font_ = SelectFont(dc_, MenuFont());
    }
    ~BarDC() {
        if (!ok()) return;
        SelectFont(dc_, font_);
        ReleaseDC(dc_);
    }
    BarDC(const BarDC&) = delete;
    BarDC& operator=(const BarDC&) = delete;
    bool ok() const { return dc_ != HDC_INVALID; }
    HDC dc() const { return dc_; }

  private:
    HDC dc_;
    LogFont* font_ = nullptr;
};

int TextWidth(HDC dc, const MenuItemRecord* r) {
    const char* text = static_cast<const char*>(r->typeData);
    if (!text || !*text) return 0;
    SIZE size{};
    GetTabbedTextExtent(dc, text, -1, &size);
    return size.cx;
}

// A row's width in the bar (the menu font selected into dc).
int RowWidth(HDC dc, const MenuItemRecord* r) {
    const uint32_t type = r->type.load(std::memory_order_relaxed);
    if (type & MENU_TYPE_EMPTY) return 0;
    if (type & MENU_TYPE_SEPARATOR) return Metric(WMM_MENUSEPARATORX);
    if (type & MENU_TYPE_BITMAP) return Width(PictureOf(r));
    int width = TextWidth(dc, r);
    // The picture takes a square of the text's height before the caption.
    if (type & MENU_TYPE_PICTURE_TEXT) width += GetFontHeight(dc) + Metric(WMM_INTERMENUITEMX) / 2;
    return width;
}

// Calls fn for every row shown, left to right, until fn answers false. Rows
// that would start past the client's right edge are not shown.
template <class Fn> void ForEachBarRow(const BarFrame& f, HDC dc, Fn fn) {
    const int gap = Metric(WMM_INTERMENUITEMX);
    int x = f.clientLeft + Metric(WMM_MENUBAROFFX);
    int index = 0;
    for (MenuItemRecord* r = f.bar->first; r && x <= f.clientRight; r = r->next, ++index) {
        const int width = RowWidth(dc, r);
        if (!fn(BarPlace{r, index, RECT{x, f.rowsTop, x + width, f.band.bottom}})) return;
        x += width + gap;
    }
}

bool FindPlace(const BarFrame& f, HDC dc, int index, BarPlace* out) {
    bool found = false;
    ForEachBarRow(f, dc, [&](const BarPlace& place) {
        if (place.index != index) return true;
        *out = place;
        found = true;
        return false;
    });
    return found;
}

// The row's box widened by half the row gap on each side and lifted a little:
// what the plain look repaints and the raised and pressed frames outline.
RECT Backdrop(const BarFrame& f, const RECT& box) {
    const int half = Metric(WMM_INTERMENUITEMX) / 2;
    return RECT{box.left - half, std::max(box.top - kRowLift, f.band.top), box.right + half,
                box.bottom};
}

void Fill(HDC dc, const RECT& r, DWORD pixel) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, pixel);
    FillBox(dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void DrawPicture(HDC dc, const Bitmap* b, int x, int y, int w, int h) {
    if (b && b->bits && w > 0 && h > 0) FillBoxWithBitmapEx(dc, x, y, w, h, b, 0);
}

void RowContent(HWND window, HDC dc, const BarPlace& place) {
    const MenuItemRecord* r = place.row;
    const RECT& box = place.box;
    const uint32_t type = r->type.load(std::memory_order_relaxed);
    const bool checked = r->state.load(std::memory_order_relaxed) & MENU_STATE_CHECKED;
    const int height = box.bottom - box.top;
    if (type & MENU_TYPE_EMPTY) return;
    if (type & MENU_TYPE_SEPARATOR) {
        const int x = (box.left + box.right) / 2;
        Fill(dc, RECT{x, box.top, x + 1, box.bottom}, Color(window, WEC_FRAME_MENUITEM_HILITE));
        Fill(dc, RECT{x + 1, box.top, x + 2, box.bottom}, Color(window, WEC_FRAME_MENUITEM_NORMAL));
        return;
    }
    if (type & MENU_TYPE_BITMAP) {
        const Bitmap* picture = checked && r->secondPicture ? r->secondPicture : PictureOf(r);
        const Bitmap* overlay = checked ? r->secondOverlay : r->overlay;
        DrawPicture(dc, picture, box.left, box.top, Width(picture), height);
        DrawPicture(dc, overlay, box.left, box.top, Width(overlay), height);
        return;
    }
    const int fontHeight = GetFontHeight(dc);
    // The caption sits in the middle of the row's height.
    const int y = box.top + (height - fontHeight) / 2;
    int x = box.left;
    if (type & MENU_TYPE_PICTURE_TEXT) {
        DrawPicture(dc, checked && r->secondPicture ? r->secondPicture : r->picture, x, y,
                    fontHeight, fontHeight);
        x += fontHeight + Metric(WMM_INTERMENUITEMX) / 2;
    }
    const char* text = static_cast<const char*>(r->typeData);
    if (!text || !*text) return;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_BK_COLOR, Color(window, WEC_BKC_MENUITEM_SELECTED));
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, Color(window, WEC_FC_MENUITEM_HILITE));
    TabbedTextOutLen(dc, x, y, text, -1);
}

void PaintRow(HWND window, HDC dc, const BarFrame& f, const BarPlace& place, int mode) {
    const RECT back = Backdrop(f, place.box);
    Fill(dc, back, Color(window, WEC_BKC_MENUITEM_SELECTED));
    RowContent(window, dc, place);
    if (mode == MENU_BAR_PLAIN) return;
    // A thin 3-D frame: lit from the top left when raised, from the bottom
    // right when pressed.
    const DWORD light = Color(window, WEC_3DBOX_LIGHT), dark = Color(window, WEC_3DBOX_DARK);
    const DWORD topLeft = mode == MENU_BAR_PRESSED ? dark : light;
    const DWORD bottomRight = mode == MENU_BAR_PRESSED ? light : dark;
    Fill(dc, RECT{back.left, back.top, back.right, back.top + 1}, topLeft);
    Fill(dc, RECT{back.left, back.top, back.left + 1, back.bottom}, topLeft);
    Fill(dc, RECT{back.left, back.bottom - 1, back.right, back.bottom}, bottomRight);
    Fill(dc, RECT{back.right - 1, back.top, back.right, back.bottom}, bottomRight);
}

// Drawing on the window's own DC, kept inside the band.
class BandPaint {
  public:
    BandPaint(HWND window, const BarFrame& f, const RECT* clip) : dc_(window) {
        if (!dc_.ok()) return;
        if (clip) ClipRectIntersect(dc_.dc(), clip);
        ClipRectIntersect(dc_.dc(), &f.band);
    }
    bool ok() const { return dc_.ok(); }
    HDC dc() const { return dc_.dc(); }

  private:
    BarDC dc_;
};

} // namespace

MenuBarRecord* BarOfWindow(HWND window) {
    if (!IsMainWindow(window)) return nullptr;
    const HMENU menu = GetMenu(window);
    return LiveKind(menu) == MENU_KIND_BAR ? reinterpret_cast<MenuBarRecord*>(menu) : nullptr;
}

bool FindBarPlace(HWND window, int index, BarPlace* out) {
    BarFrame f{};
    if (index < 0 || !out || !FrameOf(window, &f)) return false;
    BarDC dc(window);
    return dc.ok() && FindPlace(f, dc.dc(), index, out);
}

int BarRowCount(HWND window) {
    const MenuBarRecord* bar = BarOfWindow(window);
    int count = 0;
    for (const MenuItemRecord* r = bar ? bar->first : nullptr; r; r = r->next)
        ++count;
    return count;
}

} // namespace menus

using namespace menus;

extern "C" HMENU GetMenuBarItemRect(HWND window, int index, RECT* rc) {
    BarPlace place{};
    if (!FindBarPlace(window, index, &place)) return 0;
    if (rc) *rc = place.box;
    return HandleOf(place.row);
}

extern "C" int HitTestMenuBar(HWND window, int x, int y) {
    BarFrame f{};
    RECT wr{};
    if (!FrameOf(window, &f) || !GetWindowRect(window, &wr)) return -1;
    BarDC dc(window);
    if (!dc.ok()) return -1;
    const int wx = x - wr.left, wy = y - wr.top;
    int hit = -1;
    ForEachBarRow(f, dc.dc(), [&](const BarPlace& place) {
        const RECT& b = place.box;
        if (wx >= b.left && wx < b.right && wy >= b.top && wy < b.bottom) hit = place.index;
        return hit < 0;
    });
    return hit;
}

extern "C" void PaintMenuBar(HWND window, HDC, const RECT* clip) {
    BarFrame f{};
    if (!FrameOf(window, &f)) return;
    BandPaint paint(window, f, clip);
    if (!paint.ok()) return;
    const HDC dc = paint.dc();
    Fill(dc, f.band, Color(window, WEC_BKC_MENUITEM_SELECTED));
    const int pressed = f.bar->pressed.load();
    ForEachBarRow(f, dc, [&](const BarPlace& place) {
        PaintRow(window, dc, f, place, place.index == pressed ? MENU_BAR_PRESSED : MENU_BAR_PLAIN);
        return true;
    });
}

extern "C" void DrawMenuBar(HWND window) {
    PaintMenuBar(window, 0, nullptr);
}

extern "C" int HiliteMenuBarItem(HWND window, int index, int mode) {
    BarFrame f{};
    if (index < 0 || !FrameOf(window, &f)) return 0;
    BandPaint paint(window, f, nullptr);
    BarPlace place{};
    if (!paint.ok() || !FindPlace(f, paint.dc(), index, &place)) return 0;
    if (IsSeparator(place.row)) return 1;
    // The row whose pop-up is open keeps its pressed look while the pointer
    // hovers over the bar.
    if (index == f.bar->pressed.load()) mode = MENU_BAR_PRESSED;
    PaintRow(window, paint.dc(), f, place, mode);
    return 1;
}

int GetMenuBarHiliteItem(HMENU menu) {
    if (LiveKind(menu) != MENU_KIND_BAR) return -1;
    return reinterpret_cast<MenuBarRecord*>(menu)->hiliteItem.load();
}

void SetMenuBarHiliteItem(HMENU menu, int item, int setHover) {
    if (LiveKind(menu) != MENU_KIND_BAR) return;
    auto* bar = reinterpret_cast<MenuBarRecord*>(menu);
    bar->hiliteItem = item;
    bar->hover = setHover ? 1 : 0;
}
