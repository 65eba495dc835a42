// Scroll-bar drawing: the corner between two bars, the arrows from system
// bitmap 1, and the track with its thumb, either from the four slider stock
// bitmaps or drawn plain with a grip.
#include <algorithm>

#include "gui/gdi/bitmap_box.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/scrollbar.h"
#include "ov/dc.h"
#include "ov/video.h"

namespace {

constexpr int kColorScrollHilite = 40; // bkc_scroll_hilite
constexpr int kColorScrollSpin = 41;   // bkc_scroll_spin: vertical thumb fill
constexpr int kColorScrollSpin1 = 42;  // its frame
constexpr int kColorScrollSpin2 = 43;  // its grip shadow
constexpr int kArrowBitmap = 1;
constexpr int kShadowSysPixel = 8;

// Column numbers in the arrow bitmap: DrawArrows multiplies them by a quarter of its width, so
// their order has to match the picture.
enum ArrowImage { kImageUp = 0, kImageDown = 1, kImageLeft = 2, kImageRight = 3 };

RECT Box(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}

// The auxiliary table is used only while drawing goes to an auxiliary display that is distinct
// from the main one. The bitmap is cut into four columns and two rows, so anything smaller than
// 4x2 would give empty cells and counts as missing; DrawArrows then draws nothing.
const Bitmap* ArrowImages() {
    const Bitmap* table =
        CurrentDisplayIndex == AuxDisplayIndex && AuxDisplayIndex != MainDisplayIndex
            ? SystemAuxBitmap
            : SystemBitmap;
    const Bitmap* b = &table[kArrowBitmap];
    return b->bits && b->width >= 4 && b->height >= 2 ? b : nullptr;
}

const ScrollBarInfo& BarInfo(const WindowRecord* w, int which) {
    return which == SB_HORZ ? w->hScroll : w->vScroll;
}

// A bar is drawn when the window's style has it, it is not hidden and its rectangle meets the
// visible part of the DC.
bool BarDrawn(const WindowRecord* w, int which, HDC dc, const RECT& rc) {
    const DWORD bit = which == SB_HORZ ? WSTYLE_HSCROLL : WSTYLE_VSCROLL;
    if (!(w->style & bit) || (BarInfo(w, which).status & kScrollBarHidden)) return false;
    return RectVisible(dc, &rc) != 0;
}

// Leaves the DC's brush set to this colour.
void FillRect(HDC dc, const RECT& rc, uint32_t pixel) {
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, pixel);
    FillBox(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

void DrawCorner(HWND window, const WindowRecord* w, HDC dc) {
    if ((w->style & (WSTYLE_HSCROLL | WSTYLE_VSCROLL)) != (WSTYLE_HSCROLL | WSTYLE_VSCROLL)) return;
    // One visible bar is enough for the corner to be filled; it is left out only when both are
    // hidden.
    if ((w->hScroll.status & kScrollBarHidden) && (w->vScroll.status & kScrollBarHidden)) return;
    const RECT h = ScrollBarDrawRect(w, SB_HORZ), v = ScrollBarDrawRect(w, SB_VERT);
    // The corner takes its columns from the vertical bar and its rows from the horizontal one:
    // bars at x 184 to 200 and y 84 to 100 give the square from (184, 84) to (200, 100).
    FillRect(dc, Box(v.left, h.top, v.right, h.bottom),
             GetWindowElementColorEx(window, kColorScrollHilite));
}

void DrawArrows(HWND window, HDC dc, int which, const RECT& rc, const ScrollBarInfo& bar) {
    const int a = ScrollArrowLength(window, which);
    if (a == 0 && !IsAuxOutput(CurrentDisplayIndex)) return;
    const Bitmap* images = ArrowImages();
    if (!images) return;
    // A 64x32 bitmap has cells of 16x16. The right arrow is then cut at x = 3 * 16 = 48, from row
    // 0 when the bar is enabled and from row 16 when it is disabled.
    const int q = static_cast<int>(images->width) / 4;
    const int half = static_cast<int>(images->height) / 2;
    const int row = (bar.status & kScrollBarDisabled) ? half : 0;
    auto arrow = [&](int x, int y, int image) {
        DrawBitmapSection(dc, x, y, q, half, images, image * q, row, 0);
    };
    if (which == SB_HORZ) {
        arrow(rc.left, rc.top, kImageLeft);
        // Placed by the arrow length, not by the cell width, so that it starts where the track
        // ends.
        arrow(rc.right - a, rc.top, kImageRight);
    } else {
        arrow(rc.left, rc.top, kImageUp);
        arrow(rc.left, rc.bottom - a, kImageDown);
    }
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

// Three grip lines across the thumb's middle, in the pen colour, shifted by
// (shift, shift).
void DrawGrip(HDC dc, const RECT& box, bool vertical, int shift) {
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (vertical) {
        // The lines lie at 3/9, 4/9 and 5/9 of the thumb's length, at 30, 40 and 50 for 90 pixels,
        // and run from a quarter to three quarters of its thickness.
        for (const int at : {h / 3, 4 * h / 9, 5 * h / 9})
            Line(dc, box.left + w / 4 + shift, box.top + at + shift, box.left + 3 * w / 4 + shift,
                 box.top + at + shift);
    } else {
        for (const int at : {w / 3, 4 * w / 9, 5 * w / 9})
            Line(dc, box.left + at + shift, box.top + h / 4 + shift, box.left + at + shift,
                 box.top + 3 * h / 4 + shift);
    }
}

// The order matters: the fill would cover the frame and the grip. The grip is drawn first in the
// frame's colour and then again in the shadow's, one pixel further right and down.
void DrawPlainThumb(HDC dc, const RECT& box, bool vertical, uint32_t fill, uint32_t frame,
                    uint32_t shadow) {
    FillRect(dc, box, fill);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, frame);
    Rectangle(dc, box.left + 1, box.top + 1, box.right - 2, box.bottom - 2);
    DrawGrip(dc, box, vertical, 0);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, shadow);
    DrawGrip(dc, box, vertical, 1);
}

void DrawPlainBar(HWND window, const WindowRecord* w, HDC dc, int which) {
    const RECT rc = ScrollBarDrawRect(w, which);
    if (!BarDrawn(w, which, dc, rc)) return;
    const ScrollBarInfo& bar = BarInfo(w, which);
    DrawArrows(window, dc, which, rc, bar);
    const int a = ScrollArrowLength(window, which);
    const int start = ScrollThumbStart(window, which);
    RECT thumb, track;
    if (which == SB_HORZ) {
        // The thumb stops a pixel short of the bar's far edge. The same box is excluded from the
        // clip below, so the track fill colours that remaining line.
        thumb = Box(start, rc.top, start + bar.thumbLength, rc.bottom - 1);
        track = Box(rc.left + a, rc.top, rc.right - a, rc.bottom);
        DrawPlainThumb(dc, thumb, false, RGB2Pixel(0, 16, 16, 16), RGB2Pixel(0, 108, 108, 108),
                       SysPixelIndex[kShadowSysPixel]);
    } else {
        thumb = Box(rc.left, start, rc.right - 1, start + bar.thumbLength);
        track = Box(rc.left, rc.top + a, rc.right, rc.bottom - a);
        DrawPlainThumb(dc, thumb, true, WinElementColors[kColorScrollSpin],
                       WinElementColors[kColorScrollSpin1], WinElementColors[kColorScrollSpin2]);
    }
    // The track is filled around the thumb, so the thumb never flickers.
    ExcludeClipRect(dc, &thumb);
    // Has to follow the exclusion, or it would paint over the finished thumb. The exclusion is not
    // undone here, so later drawing on this DC also leaves the thumb's box alone.
    FillRect(dc, track, GetWindowElementColorEx(window, kColorScrollHilite));
}

// A bitmap without width or height counts as missing, so callers have only null to test.
const Bitmap* Stock(const char* name) {
    const Bitmap* b = GetStockBitmap(name, -1, -1);
    return b && b->width && b->height ? b : nullptr;
}

// Paints in the opposite order to DrawPlainBar: background, arrows, then the slider on top. If
// either bitmap of a direction is missing, nothing is drawn for that bar, not even its arrows.
void DrawBitmapBar(HWND window, const WindowRecord* w, HDC dc, int which) {
    const RECT rc = ScrollBarDrawRect(w, which);
    if (!BarDrawn(w, which, dc, rc)) return;
    const ScrollBarInfo& bar = BarInfo(w, which);
    const int start = ScrollThumbStart(window, which);
    RECT thumb;
    if (which == SB_HORZ) {
        const Bitmap* back = Stock("slider_h_bk");
        const Bitmap* slider = Stock("slider_h");
        if (!back || !slider) return;
        FillBoxWithBitampCombineEx(dc, rc.left, rc.top, rc.right - rc.left,
                                   static_cast<int>(back->height), back, 1, 1, 0, 0);
        DrawArrows(window, dc, which, rc, bar);
        const int height = static_cast<int>(slider->height);
        // Centres the slider across the bar: for a bar from 84 to 100 and a slider 10 high, 84 +
        // (100 - 10 - 84) / 2 = 87.
        const int top = rc.top + (rc.bottom - height - rc.top) / 2;
        FillBoxWithBitampCombineEx(dc, start, top, bar.thumbLength, height, slider, 1, 1, 0, 0);
        thumb = Box(start, top, start + bar.thumbLength, rc.bottom - 1);
    } else {
        const Bitmap* back = Stock("slider_v_bk");
        const Bitmap* slider = Stock("slider_v");
        if (!back || !slider) return;
        FillBoxWithBitampCombineEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                   back, 1, 1, 1, 0);
        DrawArrows(window, dc, which, rc, bar);
        const int left = rc.left + (rc.right - static_cast<int>(slider->width) - rc.left) / 2;
        FillBoxWithBitampCombineEx(dc, left, start, rc.right - 1 - left, bar.thumbLength, slider, 1,
                                   1, 1, 0);
        thumb = Box(left, start, rc.right - 1, start + bar.thumbLength);
    }
    // The slider is already painted; excluding it now keeps whatever is drawn later on this DC
    // from covering it.
    ExcludeClipRect(dc, &thumb);
}

// The handle is checked first because the callers go on to use its record without another test.
bool Usable(HWND window, HDC dc) {
    return IsValidWindowHandle(window) && !IsDesktopHandle(window) && dc != HDC_INVALID &&
           HasScreen();
}

} // namespace

// Moves the bar to the origin of a window DC: with the window at x = 100, a bar from 284 to 300
// becomes 184 to 200. EnableScrollBar marks this rectangle for painting, so it must stay equal to
// what is drawn.
RECT ScrollBarDrawRect(const WindowRecord* w, int which) {
    RECT rc = ScrollBarRectOf(w, which);
    rc.left -= w->window.left;
    rc.right -= w->window.left;
    rc.top -= w->window.top;
    rc.bottom -= w->window.top;
    // The horizontal bar is drawn down to an even bottom.
    if (which == SB_HORZ) rc.bottom += rc.bottom & 1;
    return rc;
}

// Needs a valid window handle, which it does not check. It reads the stored offset and length, so
// after a change of the bar the result is stale until CalcScrollThumb has run.
int ScrollThumbStart(HWND window, int which) {
    const WindowRecord* w = WindowFromHandle(window);
    const ScrollBarInfo& bar = BarInfo(w, which);
    const RECT rc = ScrollBarDrawRect(w, which);
    const int a = ScrollArrowLength(window, which);
    const int first = which == SB_HORZ ? rc.left : rc.top;
    const int end = which == SB_HORZ ? rc.right : rc.bottom;
    // The cap keeps the thumb from running past the bar's end: with a bar from 0 to 100, arrows of
    // 16, an offset of 70 and a length of 20, 86 is cut to 80.
    return std::min(first + a + bar.thumbOffset, end - bar.thumbLength);
}

void DrawScrollBarsWithBitmaps(HWND window, HDC dc) {
    if (!Usable(window, dc)) return;
    const WindowRecord* w = WindowFromHandle(window);
    DrawCorner(window, w, dc);
    DrawBitmapBar(window, w, dc, SB_HORZ);
    DrawBitmapBar(window, w, dc, SB_VERT);
}

void DrawScrollBarsPlain(HWND window, HDC dc) {
    if (!Usable(window, dc)) return;
    const WindowRecord* w = WindowFromHandle(window);
    DrawCorner(window, w, dc);
    DrawPlainBar(window, w, dc, SB_HORZ);
    DrawPlainBar(window, w, dc, SB_VERT);
}

void DrawScrollBars(HWND window, HDC dc) {
    // All four are required, because DrawBitmapBar would leave out a bar whose pair is incomplete.
    if (Stock("slider_h") && Stock("slider_v") && Stock("slider_h_bk") && Stock("slider_v_bk"))
        DrawScrollBarsWithBitmaps(window, dc);
    else
        DrawScrollBarsPlain(window, dc);
}

void RedrawScrollBars(HWND window) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window) || !HasScreen()) return;
    // A DC of the whole window, since the bars lie outside the client area and their rectangles
    // count from the window's corner.
    const HDC dc = GetDC(window);
    if (dc == HDC_INVALID) return;
    DrawScrollBars(window, dc);
    ReleaseDC(dc);
}
