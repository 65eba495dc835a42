// Non-client drawing: background, border, caption with its buttons and text,
// scroll bars and menu bar, as the default procedures paint them.
#include <cstdlib>

#include "gui/kernel/class_registry.h"
#include "gui/kernel/app_services.h"
#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/device_context.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/rect.h"

namespace {

// The values are cell positions in the button strip: DrawCaption cuts a cell at image * q from a
// bitmap of four equal cells, so their order must match the picture.
enum CaptionButtonImage {
    kImageMaximize = 0,
    kImageMinimize = 1,
    kImageRestore = 2,
    kImageClose = 3
};

int Metric(HWND window, int index) {
    return GetWindowElementMetricsEx(window, index);
}

DWORD Color(HWND window, int index) {
    return GetWindowElementColorEx(window, index);
}

int WidthOf(const WindowRecord* w) {
    return w->window.right - w->window.left;
}

int HeightOf(const WindowRecord* w) {
    return w->window.bottom - w->window.top;
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

// The caption font: slot 3 (else 1, else 0) on the main display, 6 elsewhere.
void SelectCaptionFont(HDC dc) {
    LogFont* font = nullptr;
    if (CurrentDisplayIndex == MainDisplayIndex) {
        font = g_SysLogFont[SYSFONT_CAPTION]  ? g_SysLogFont[SYSFONT_CAPTION]
               : g_SysLogFont[SYSFONT_WINDOW] ? g_SysLogFont[SYSFONT_WINDOW]
                                              : g_SysLogFont[SYSFONT_DEFAULT];
    } else {
        font = g_SysLogFont[SYSFONT_AUX];
    }
    if (font) SelectFont(dc, font);
}

// When the auxiliary and the main display share one index, the second test lets the main table
// win.
const Bitmap* CaptionButtonImages() {
    const Bitmap* table =
        CurrentDisplayIndex == AuxDisplayIndex && AuxDisplayIndex != MainDisplayIndex
            ? SystemAuxBitmap
            : SystemBitmap;
    return &table[0];
}

// Puts a DC's clipping back as it was: the caption narrows it to the caption
// bar, and what is drawn after the caption (the menu bar) must not be cut.
class ClipRestorer {
  public:
    // The region to keep depends on the DC: a window DC has its local clip saved, another DC its
    // effective one. Without a DC the saved region stays empty and the destructor selects nothing.
    explicit ClipRestorer(HDC handle) : handle_(handle), dc_(DCFromHandle(handle)) {
        InitClipRgn(&saved_, &ClipRectHeap);
        if (dc_) ClipRgnCopy(&saved_, IsWindowDC(dc_) ? &dc_->localClip : &dc_->effClip);
    }
    ~ClipRestorer() {
        if (dc_) {
            // An empty local clip of a window DC goes back as no clip rectangle instead of as an
            // empty region.
            if (IsWindowDC(dc_) && IsEmptyClipRgn(&saved_))
                SelectClipRect(handle_, nullptr);
            else
                SelectClipRegion(handle_, &saved_);
        }
        // Needed on both paths, since the constructor set the region up even without a DC.
        EmptyClipRgn(&saved_);
    }
    // A copy would restore the clip twice and share the saved rectangles.
    ClipRestorer(const ClipRestorer&) = delete;
    ClipRestorer& operator=(const ClipRestorer&) = delete;

  private:
    HDC handle_;
    DeviceContext* dc_;
    ClipRegion saved_;
};

// Places the title between the left edge and textLimit, the x that DrawCaption has reached after
// its last button. b is the border width, and top is counted from the window's upper edge.
void DrawCaptionText(HWND window, const WindowRecord* w, HDC dc, BOOL active,
                     const Bitmap* captionBitmap, int b, int textLimit) {
    if (!w->caption) return;
    const int gap = Metric(window, kMetricButtonGap);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, Color(window, kColorCaptionText));
    SetDCAttr(dc, DC_ATTR_BK_COLOR,
              Color(window, active ? kColorCaptionHilite : kColorCaptionNormal));
    // Transparent, so the caption band painted before stays visible behind the letters.
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SelectCaptionFont(dc);
    SIZE size = {0, 0};
    GetTextExtent(dc, w->caption, -1, &size);
    const int tw = size.cx, th = size.cy;
    // Centres the text on the band: a bitmap 20 high and text 14 high give d = 3, so top is b + 2.
    // Without a bitmap the text starts at b - 1.
    const int d = captionBitmap ? std::abs(static_cast<int>(captionBitmap->height) - th) / 2 : 0;
    const int top = b - 1 + d;
    const bool withIcon = w->kind == kKindMainWindow && w->icon;
    const int iconWidth = withIcon ? Metric(window, kMetricIconX) : 0;
    const int room = textLimit - 2 * gap - iconWidth;
    const int width = WidthOf(w);
    // Cut short, centred or pushed left of the buttons. Take width 200, gap 2, textLimit 150 and
    // no icon, so room is 146. Text 40 wide ends at 120 when centred and is drawn at 80; text 120
    // wide would reach 160, so it is drawn at 30 and ends at the limit; text 150 wide does not fit
    // and is shortened from x = 4.
    if (tw >= room)
        TextOutOmitted(dc, 2 * gap, top, w->caption, -1, room);
    else if (width / 2 + iconWidth + tw / 2 <= textLimit)
        TextOutLen(dc, (width - tw) / 2 + iconWidth, top, w->caption, -1);
    else
        TextOutLen(dc, textLimit - tw, top, w->caption, -1);
}

} // namespace

// Draws a frame two pixels thick in the pen colour out of four fills. The fills use the brush, so
// the pen colour is lent to it and the old brush colour is put back and returned. right and bottom
// lie just outside the frame: with right = 100 the right bar covers columns 98 and 99.
extern "C" DWORD Rectangle2(HDC dc, int left, int top, int right, int bottom) {
    const DWORD brush = GetDCAttr(dc, DC_ATTR_BRUSH_COLOR);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, GetDCAttr(dc, DC_ATTR_PEN_COLOR));
    const int width = right - left, height = bottom - top;
    FillBox(dc, left, top, 2, height);
    FillBox(dc, right - 2, top, 2, height);
    FillBox(dc, left, top, width, 2);
    FillBox(dc, left, bottom - 2, width, 2);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, brush);
    return brush;
}

// Outlines a band 10 pixels thick along the line, shifted down for a flat line and to the right
// for a steep one. From (0,0) to (100,20) the second edge runs from (0,10) to (100,30). An exact
// diagonal counts as steep, and a single point draws nothing.
void DrawBandOutline(HDC dc, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    const bool flat = std::abs(y2 - y1) < std::abs(x2 - x1);
    const int dx = flat ? 0 : 10, dy = flat ? 10 : 0;
    Line(dc, x1, y1, x2, y2);
    Line(dc, x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    Line(dc, x1, y1, x1 + dx, y1 + dy);
    Line(dc, x2, y2, x2 + dx, y2 + dy);
}

void EraseBackground(HWND window, HDC dc, const RECT* rc) {
    if (!IsValidWindowHandle(window) || !HasScreen()) return;
    const WindowRecord* w = WindowFromHandle(window);
    // The caret is hidden before the fill covers it and shown again at the end only if this call
    // reported 1.
    const bool caretWasVisible = ControlServices().hide_caret(window) == 1;
    const HDC use = dc ? dc : GetClientDC(window);
    RECT area = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    if (rc) {
        area = *rc;
        // A main window gets the rectangle in screen coordinates.
        if (w->kind == kKindMainWindow) {
            // The fill works in client coordinates: with client.left at 100, a left of 130 becomes
            // 30.
            area.left -= w->client.left;
            area.right -= w->client.left;
            area.top -= w->client.top;
            area.bottom -= w->client.top;
        }
    }
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, w->bkPixel);
    FillBox(use, area.left, area.top, area.right - area.left, area.bottom - area.top);
    if (!dc) ReleaseDC(use);
    if (caretWasVisible) ControlServices().show_caret(window);
}

// The first matching style decides: a bordered child, then any other bordered window, then the
// thick or thin frame. Coordinates are those of the window rectangle, so the DC must cover the
// non-client area.
void DrawWindowBorder(HWND window, HDC dc) {
    const WindowRecord* w = WindowFromHandle(window);
    const int width = WidthOf(w), height = HeightOf(w);
    if ((w->style & WSTYLE_BORDER) && (w->style & WSTYLE_CHILD)) {
        if (HasClassFlags(window, CLASS_FLAT_BORDER)) {
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, Color(window, kColorFrameControlDisabled));
            Rectangle2(dc, 0, 0, width, height);
            return;
        }
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, Color(window, kColorFrameBorder));
        // Two nested outlines, one pixel apart. Rectangle is given the last pixel as its far
        // corner, hence width - 1 here, while Rectangle2 above takes the full width.
        Rectangle(dc, 0, 0, width - 1, height - 1);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, Color(window, kColorFrameBorderInner));
        Rectangle(dc, 1, 1, width - 2, height - 2);
        return;
    }
    if (w->style & WSTYLE_BORDER) {
        const int b = Metric(window, kMetricBorder);
        if (const Bitmap* corners = GetStockBitmap("corners", -1, -1)) {
            // The bitmap holds the four corners as quarters: one of 16 by 16 gives pieces of 8 by
            // 8, the lower right one cut from (8,8). Without the bitmap only the straight edges
            // below are drawn.
            const int qw = static_cast<int>(corners->width) / 2;
            const int qh = static_cast<int>(corners->height) / 2;
            DrawBitmapSection(dc, 0, 0, qw, qh, corners, 0, 0, 0);
            DrawBitmapSection(dc, 0, height - b, qw, qh, corners, 0, qh, 0);
            DrawBitmapSection(dc, width - b, 0, qw, qh, corners, qw, 0, 0);
            DrawBitmapSection(dc, width - b, height - b, qw, qh, corners, qw, qh, 0);
        }
        // One pass for each pixel of thickness, from the outside in. With b = 5, passes 0 and 1
        // use the frame colour, 2 and 3 the inner one and 4 the outer one; with b = 2 both use the
        // frame colour. The lines keep b pixels away from the corners, where the bitmap pieces
        // sit.
        for (int i = 0; i < b; ++i) {
            DWORD pen;
            if (i <= 1)
                pen = WinElementColors[kColorFrameBorder];
            else if (i == b - 1)
                pen = Color(window, kColorFrameBorderOuter);
            else
                pen = Color(window, kColorFrameBorderInner);
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, pen);
            Line(dc, b, i, width - b - 1, i);
            Line(dc, width - i - 1, b, width - i - 1, height - b);
            Line(dc, i, b, i, height - b);
            Line(dc, b, height - i - 1, width - b - 1, height - i - 1);
        }
        return;
    }
    if (w->style & (WSTYLE_THICKFRAME | WSTYLE_THINFRAME)) {
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, Color(window, kColorFrameWinNormal));
        FillBox(dc, 0, 0, width - 1, 2);
        FillBox(dc, 0, 0, 2, height - 1);
        // Reaches one pixel past the right edge, where the window DC clips it.
        FillBox(dc, width - 1, 0, 2, height - 1);
        FillBox(dc, 0, height - 2, width - 1, 2);
    }
}

// Draws the active frame, then band, icon, buttons and text. The frame comes before the caption
// test, so a thick-framed window without a caption gets it as well. The text must come last,
// because its room is what the buttons leave.
void DrawCaption(HWND window, HDC dc, BOOL active) {
    if (!IsValidWindowHandle(window)) return;
    const WindowRecord* w = WindowFromHandle(window);
    const int width = WidthOf(w), height = HeightOf(w);
    const int b = BorderWidthOfStyle(window, w->style);
    if ((w->style & WSTYLE_THICKFRAME) && !(w->style & WSTYLE_BORDER)) {
        const bool hilite = active && !(w->style & WSTYLE_NO_FRAME_HILITE);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR,
                  Color(window, hilite ? kColorFrameWinHilite : kColorFrameWinNormal));
        // Starts at 1 and leaves the outermost pixel to DrawWindowBorder. With width 100 and b = 4
        // the outlines span columns 1 to 98, 2 to 97 and 3 to 96.
        for (int i = 1; i < b; ++i)
            Rectangle(dc, i, i, width - i - 1, height - i - 1);
    }
    if (!(w->style & WSTYLE_CAPTION)) return;

    const Bitmap* captionBitmap = CaptionBitmapOfStyle(w->style);
    const int ch =
        captionBitmap ? static_cast<int>(captionBitmap->height) : Metric(window, kMetricCaptionY);
    // Must stand before the intersection, because it saves the clip as it is at this point. It
    // puts it back when the function returns, after the text.
    ClipRestorer restore(dc);
    const RECT bar = {0, 0, width, b + ch};
    ClipRectIntersect(dc, &bar);
    SelectCaptionFont(dc);

    if (captionBitmap) {
        const bool framed = w->style & (WSTYLE_BORDER | WSTYLE_THICKFRAME);
        FillBoxWithBitampCombineEx(dc, b, b, framed ? width - 2 * b : width - 3 * b,
                                   static_cast<int>(captionBitmap->height), captionBitmap, 1, 1, 0,
                                   0);
    }
    if (w->kind == kKindMainWindow && w->icon) {
        const int iconX = Metric(window, kMetricIconX), iconY = Metric(window, kMetricIconY);
        DrawIcon(dc, b, b + (ch - iconY) / 2, iconX, iconY, w->icon);
    }

    // Buttons from the right; the hit test places them its own way.
    const Bitmap* images = CaptionButtonImages();
    const int q = static_cast<int>(images->width) / 4;
    const int imageHeight = static_cast<int>(images->height);
    const int gap = Metric(window, kMetricButtonGap);
    const bool closeBox = !(w->exStyle & WEXSTYLE_NO_CLOSE_BOX);
    int firstWidth, y;
    // With a close box, size and height come from the strip, centred over border and caption
    // together: b + ch = 24 and an image 16 high give y = 4, and a taller image than 24 starts at
    // 0. Without one, the button metrics place the first button inside the caption alone.
    if (closeBox) {
        firstWidth = q;
        y = imageHeight > b + ch ? 0 : (b + ch - imageHeight) / 2;
    } else {
        firstWidth = CaptionButtonWidth(window);
        const int s = CaptionButtonHeight(window);
        y = s < ch ? b + (ch - s) / 2 : b;
    }
    int x = width - 2 * gap - firstWidth;
    // Draws at x and then steps left past the button and two gaps. With width 200, gap 2 and q =
    // 16 the buttons stand at 180, 160 and 140, and x ends at 120 as the limit for the text. A
    // button that is not asked for takes no room.
    auto drawButton = [&](int image) {
        if (q > 0) DrawBitmapSection(dc, x, y, q, imageHeight, images, image * q, 0, 0);
        x -= q + 2 * gap;
    };
    if (closeBox) drawButton(kImageClose);
    if (w->style & WSTYLE_MAXBOX)
        drawButton((w->style & WSTYLE_MAXIMIZED) ? kImageRestore : kImageMaximize);
    if (w->style & WSTYLE_MINBOX) drawButton(kImageMinimize);

    DrawCaptionText(window, w, dc, active, captionBitmap, b, x);
}

// Paints from the border inwards: border, scroll bars, caption, then the menu bar. With a null dc
// it gets a window DC and releases it at the end; a DC of the caller's stays the caller's, and
// keeps the narrower clip when clip is given.
void DrawNonClientArea(HWND window, HDC dc, const RECT* clip) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window) || !HasScreen()) return;
    WindowRecord* w = WindowFromHandle(window);
    const HDC use = dc ? dc : GetDC(window);
    if (use == HDC_INVALID) return;
    if (clip) ClipRectIntersect(use, clip);
    DrawWindowBorder(window, use);
    if (w->style & (WSTYLE_HSCROLL | WSTYLE_VSCROLL)) {
        // All four bitmaps are needed: if one is missing, both bars are drawn plain, so the two
        // styles do not mix.
        if (GetStockBitmap("slider_h", -1, -1) && GetStockBitmap("slider_v", -1, -1) &&
            GetStockBitmap("slider_h_bk", -1, -1) && GetStockBitmap("slider_v_bk", -1, -1))
            DrawScrollBarsWithBitmaps(window, use);
        else
            DrawScrollBarsPlain(window, use);
    }
    if (w->kind == kKindMainWindow) {
        DrawCaption(window, use, (w->style & WSTYLE_DISABLED) ? FALSE : TRUE);
        if (w->menu) MenuServices().paint_menu_bar(window, use, clip);
    } else if (w->kind == kKindControl) {
        // A control's caption counts as active only while it is its parent's active child and is
        // not disabled; a main window's depends on the disabled style alone.
        const bool focused = w->parent && w->parent->activeChild == w;
        DrawCaption(window, use, !(w->style & WSTYLE_DISABLED) && focused);
    }
    if (!dc) ReleaseDC(use);
}

// Keeps one menu-bar item raised under the pointer. The menu itself remembers which, so drawing
// and record must change together, and a negative index stands for none.
void TrackMenuBarHover(HWND window, int hitCode, int x, int y) {
    if (!IsValidWindowHandle(window)) return;
    const HMENU menu = WindowFromHandle(window)->menu;
    if (!menu) return;
    const int recorded = MenuServices().get_menu_bar_hilite_item(menu);
    if (hitCode == HIT_OUT) {
        // Forgotten as well, so the row is raised again when the pointer comes back.
        if (recorded >= 0) {
            MenuServices().hilite_menu_bar_item(window, recorded, 0);
            MenuServices().set_menu_bar_hilite_item(menu, -1, 0);
        }
        return;
    }
    const int item = MenuServices().hit_test_menu_bar(window, x, y);
    // Moves within one item end here without drawing, as do moves that stay off the items while
    // none is recorded.
    if (item == recorded) return;
    if (recorded >= 0) MenuServices().hilite_menu_bar_item(window, recorded, 0);
    if (item >= 0) {
        MenuServices().hilite_menu_bar_item(window, item, 1);
        MenuServices().set_menu_bar_hilite_item(menu, item, 1);
    } else {
        // The pointer is in the window but on no item: the old one was lowered above, so the
        // record is cleared to match.
        MenuServices().set_menu_bar_hilite_item(menu, -1, 0);
    }
}
