// Non-client geometry: the sizes of borders, captions, menu bars and scroll
// bars, the client rectangle derived from them, and the default hit test.
#include "gui/kernel/display_state.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "ov/message.h"
#include "ov/rect.h"
#include "ov/video.h"

namespace {

// Scroll-bar and caption-button sizes are fixed on an auxiliary output.
constexpr int kAuxScrollSize = 16;
constexpr int kAuxButtonWidth = 16;
constexpr int kAuxButtonHeight = 14;

bool OnAuxOutput() {
    return IsAuxOutput(CurrentDisplayIndex) != 0;
}

int Metric(HWND window, int index) {
    return GetWindowElementMetricsEx(window, index);
}

// Callers pass arrow metrics here as well as bar widths and heights, so on an auxiliary output an
// arrow is as long as the bar is thick, 16, and the window's own metric is not read.
int ScrollSize(HWND window, int index) {
    return OnAuxOutput() ? kAuxScrollSize : Metric(window, index);
}

bool IsMainKind(const WindowRecord* w) {
    return w->kind == kKindMainWindow;
}

RECT Box(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}

} // namespace

// The first matching style wins, so a window with both WSTYLE_BORDER and WSTYLE_THICKFRAME gets
// the border metric. The callers use the one result for all four sides.
int BorderWidthOfStyle(HWND window, DWORD style) {
    if (style & WSTYLE_BORDER) return Metric(window, kMetricBorder);
    if (style & WSTYLE_THICKFRAME) return Metric(window, kMetricThickFrame);
    if (style & WSTYLE_THINFRAME) return Metric(window, kMetricThinFrame);
    return 0;
}

Bitmap* CaptionBitmapOfStyle(DWORD style) {
    Bitmap* bitmap =
        GetStockBitmap((style & WSTYLE_EXTRA_CAPTION) ? "winextra_caption" : "caption", -1, -1);
    // A bitmap with no width or height counts as none, so the caption falls back to its metric
    // instead of collapsing to height 0.
    return bitmap && bitmap->width && bitmap->height ? bitmap : nullptr;
}

// A usable caption bitmap overrides the metric. Layout and hit test both take the height from
// here, which keeps them in step.
int CaptionHeightOfStyle(HWND window, DWORD style) {
    if (!(style & WSTYLE_CAPTION)) return 0;
    if (const Bitmap* bitmap = CaptionBitmapOfStyle(style)) return static_cast<int>(bitmap->height);
    return Metric(window, kMetricCaptionY);
}

int MenuBarHeightOf(const WindowRecord* w) {
    if (!IsMainKind(w) || !w->menu) return 0;
    const HWND h = HandleOf(w);
    // The offset counts above and below the bar: a bar of 20 with an offset of 3 takes 26.
    return Metric(h, kMetricMenuBarY) + 2 * Metric(h, kMetricMenuBarOffY);
}

int CaptionButtonWidth(HWND window) {
    return OnAuxOutput() ? kAuxButtonWidth : Metric(window, kMetricButtonWidth);
}

int CaptionButtonHeight(HWND window) {
    return OnAuxOutput() ? kAuxButtonHeight : Metric(window, kMetricButtonHeight);
}

int VScrollBarWidth(HWND window) {
    return ScrollSize(window, kMetricVScrollWidth);
}

int HScrollBarHeight(HWND window) {
    return ScrollSize(window, kMetricHScrollHeight);
}

bool IsHScrollBarShown(const WindowRecord* w) {
    // The style alone does not show the bar: bit value 2 in the status hides it, and a hidden bar
    // takes no room from the client area.
    return (w->style & WSTYLE_HSCROLL) && !(w->hScroll.status & 2);
}

bool IsVScrollBarShown(const WindowRecord* w) {
    return (w->style & WSTYLE_VSCROLL) && !(w->vScroll.status & 2);
}

// Needs client.top to be set already. With a right edge of 200, a border of 2 and a width of 16,
// the bar spans 182 to 198.
RECT VScrollBarRect(const WindowRecord* w) {
    const HWND h = HandleOf(w);
    const int b = BorderWidthOfStyle(h, w->style);
    RECT rc = Box(w->window.right - b - VScrollBarWidth(h), w->client.top, w->window.right - b,
                  w->window.bottom - b);
    // Stops above the horizontal bar, which is shortened in the same way, so the corner where they
    // would cross belongs to neither.
    if (IsHScrollBarShown(w)) rc.bottom -= HScrollBarHeight(h);
    return rc;
}

RECT HScrollBarRect(const WindowRecord* w) {
    const HWND h = HandleOf(w);
    const int b = BorderWidthOfStyle(h, w->style);
    RECT rc = Box(w->client.left, w->window.bottom - b - HScrollBarHeight(h), w->window.right - b,
                  w->window.bottom - b);
    if (IsVScrollBarShown(w)) rc.right -= VScrollBarWidth(h);
    return rc;
}

bool HasScreen() {
    return ScreenSurface != nullptr;
}

int IsPointInRect(const RECT* rc, int x, int y) {
    // Right and bottom are exclusive, so adjoining boxes never both claim a point. A null
    // rectangle contains nothing.
    return rc && x >= rc->left && x < rc->right && y >= rc->top && y < rc->bottom ? 1 : 0;
}

// Works before a window exists, hence handle 0 and the style alone: a client width of 100 with a
// border of 2 and a bar of 16 gives 120.
extern "C" int ClientWidthToWindowWidth(DWORD style, int clientWidth) {
    int width = clientWidth + 2 * BorderWidthOfStyle(0, style);
    if (style & WSTYLE_VSCROLL) width += VScrollBarWidth(0);
    return width;
}

// Adds up what CalcWindowAndClientRect takes off. The menu comes from hasMenu, as there is no
// record to ask.
extern "C" int ClientHeightToWindowHeight(DWORD style, int clientHeight, BOOL hasMenu) {
    int height = clientHeight + 2 * BorderWidthOfStyle(0, style);
    if (style & WSTYLE_HSCROLL) height += HScrollBarHeight(0);
    if (style & WSTYLE_CAPTION) height += CaptionHeightOfStyle(0, style);
    if (hasMenu) height += Metric(0, kMetricMenuBarY) + 2 * Metric(0, kMetricMenuBarOffY);
    return height;
}

// With rc null the window rectangle stays, the client area is derived anew and out is not written.
void CalcWindowAndClientRect(HWND window, const RECT* rc, RECT* out) {
    if (!IsValidWindowHandle(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    const int b = BorderWidthOfStyle(window, w->style);
    const int c = CaptionHeightOfStyle(window, w->style);
    const int m = MenuBarHeightOf(w);
    if (rc) {
        RECT r = *rc;
        int minHeight = c + m;
        int minWidth = 0;
        if (w->style & WSTYLE_VSCROLL) {
            // Leaves room for two arrows and twice the minimum bar length, so the vertical bar
            // sets a least height and, by its width, adds to the least width.
            minHeight +=
                2 * (ScrollSize(window, kMetricVScrollArrow) + Metric(window, kMetricMinBarLength));
            minWidth += VScrollBarWidth(window);
        }
        if (w->style & WSTYLE_HSCROLL) {
            minHeight += HScrollBarHeight(window);
            minWidth +=
                2 * (ScrollSize(window, kMetricHScrollArrow) + Metric(window, kMetricMinBarLength));
        }
        if (IsMainKind(w)) minWidth += Metric(window, kMetricMinWidth);
        // Too small a window grows to the right and downwards.
        if (r.right - r.left < minWidth) r.right = r.left + minWidth;
        if (r.bottom - r.top < minHeight) r.bottom = r.top + minHeight;
        w->window = r;
        if (out) *out = r;
    }
    // A window of 0, 0, 200, 100 with border 2, caption 20 and no menu gives a client area of 2,
    // 22, 198, 98. Shown bars of 16 then cut it to 182 and 82.
    w->client = Box(w->window.left + b, w->window.top + b + c + m, w->window.right - b,
                    w->window.bottom - b);
    if (IsHScrollBarShown(w)) {
        CalcScrollThumb(window, 1);
        w->client.bottom -= HScrollBarHeight(window);
    }
    if (IsVScrollBarShown(w)) {
        CalcScrollThumb(window, 2);
        w->client.right -= VScrollBarWidth(window);
    }
}

void RecalcClientArea(HWND window) {
    if (!IsValidWindowHandle(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    // The procedure gets copies. Its change to the client rectangle is kept if it returns nonzero;
    // a change to the window rectangle is dropped.
    RECT windowRect = w->window, clientRect = w->client;
    // Called directly: this runs on the desktop thread too, while the
    // window's own thread may be waiting for the desktop.
    if (w->proc && w->proc(window, WMSG_SIZE_CHANGED, reinterpret_cast<WPARAM>(&windowRect),
                           reinterpret_cast<LPARAM>(&clientRect)) != 0)
        w->client = clientRect;
    // Sent whether or not the procedure changed anything, and after its answer is stored, so the
    // size reported is the final one.
    SendNotifyMessage(window, WMSG_CLIENT_SIZE_CHANGED,
                      static_cast<WPARAM>(w->client.right - w->client.left),
                      w->client.bottom - w->client.top);
}

// The first part that contains the point wins, so the order of the tests matters. x and y must be
// in the same coordinates as w->window.
int DefaultNCHitTest(HWND window, int x, int y) {
    if (!IsValidWindowHandle(window)) return HIT_OUT;
    const WindowRecord* w = WindowFromHandle(window);
    const RECT& wr = w->window;
    const int b = BorderWidthOfStyle(window, w->style);

    if (IsHScrollBarShown(w)) {
        const RECT bar = HScrollBarRect(w);
        if (IsPointInRect(&bar, x, y)) return HIT_HSCROLL;
    }
    if (IsVScrollBarShown(w)) {
        const RECT bar = VScrollBarRect(w);
        if (IsPointInRect(&bar, x, y)) return HIT_VSCROLL;
    }
    const bool menuBar = IsMainKind(w) && w->menu;
    const int menuHeight = Metric(window, kMetricMenuBarY) + 2 * Metric(window, kMetricMenuBarOffY);
    // Without a caption there are no icon, buttons or sizing edges to find: past the scroll bars,
    // a point is on the menu bar or the border.
    if (!(w->style & WSTYLE_CAPTION)) {
        const RECT bar =
            Box(wr.left + b, wr.top + b + 1, wr.right - b, wr.top + b + 1 + menuHeight);
        if (menuBar && IsPointInRect(&bar, x, y)) return HIT_MENU_BAR;
        return HIT_BORDER;
    }

    const int c = CaptionHeightOfStyle(window, w->style);
    if (IsMainKind(w) && w->icon) {
        const int iconX = Metric(window, kMetricIconX), iconY = Metric(window, kMetricIconY);
        // Centred in a band of border plus caption height that starts below the top border: border
        // 2, caption 20 and icon 16 give 2 + (22 - 16) / 2 = 5.
        const int top = wr.top + b + (b + c - iconY) / 2;
        const RECT icon = Box(wr.left + b, top, wr.left + b + iconX, top + iconY);
        if (IsPointInRect(&icon, x, y)) return HIT_ICON;
    }
    const int bw = CaptionButtonWidth(window), bh = CaptionButtonHeight(window);
    const int gap = Metric(window, kMetricButtonGap);
    // A button as tall as the band or taller cannot be centred and starts at the window's top
    // edge.
    const int top = bh < b + c ? wr.top + b + (b + c - bh) / 2 : wr.top;
    // Buttons are laid out from the right: with right edge 200, border 2, width 16 and gap 2,
    // close starts at 180, maximize at 160 and minimize at 142.
    int left = wr.right - b - bw - gap;
    if (!(w->exStyle & WEXSTYLE_NO_CLOSE_BOX)) {
        const RECT button = Box(left, top, left + bw, top + bh);
        if (IsPointInRect(&button, x, y)) return HIT_CLOSE_BUTTON;
    }
    // Moves on even when there is no close box, so the other buttons keep their places whichever
    // of them are present.
    left -= bw + 2 * gap;
    if (w->style & WSTYLE_MAXBOX) {
        const RECT button = Box(left, top, left + bw, top + bh);
        if (IsPointInRect(&button, x, y)) return HIT_MAX_BUTTON;
    }
    left -= bw + gap;
    if (w->style & WSTYLE_MINBOX) {
        const RECT button = Box(left, top, left + bw, top + bh);
        if (IsPointInRect(&button, x, y)) return HIT_MIN_BUTTON;
    }

    if (menuBar) {
        const RECT bar =
            Box(wr.left + b, wr.top + b + c + 1, wr.right - b, wr.top + b + c + 1 + menuHeight);
        if (IsPointInRect(&bar, x, y)) return HIT_MENU_BAR;
    }
    // Tested after the icon and buttons, which lie over the caption and would otherwise never be
    // hit.
    const RECT caption = Box(wr.left + b, wr.top + b, wr.right - b, wr.top + b + c);
    if (IsPointInRect(&caption, x, y)) return HIT_CAPTION;

    if (!(w->style & WSTYLE_NO_SIZING_EDGES)) {
        // The caption height also sets the reach of the edge and corner zones. With 20 in a window
        // of 200 by 100, (1, 10) is top left, (1, 50) left and (199, 90) bottom right.
        const int k = c;
        const bool atTop = y < wr.top + k, atBottom = y >= wr.bottom - k;
        if (x < wr.left + k) return atTop ? HIT_TOP_LEFT : atBottom ? HIT_BOTTOM_LEFT : HIT_LEFT;
        if (x >= wr.right - k)
            return atTop ? HIT_TOP_RIGHT : atBottom ? HIT_BOTTOM_RIGHT : HIT_RIGHT;
        return atTop ? HIT_TOP : HIT_BOTTOM;
    }
    return HIT_BORDER;
}
