// The edit-style frame with rounded bitmap corners, and the background
// painters built on it.
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/sysres.h"
#include "ov/window.h"

extern "C" int DrawEditFrame(HDC dc, DWORD style, DWORD exStyle, const RECT* rc, int,
                             BOOL rightEdge, DWORD fillPixel) {
    if (!rc) return -1;
    const Bitmap* corner = ctrl::Stock((style & WSTYLE_DISABLED) ? "editcorner_dis" : "editcorner");
    if (!corner || !corner->bits) return -1;
    const int l = rc->left, t = rc->top, r = rc->right, b = rc->bottom;
    const int w = r - l, h = b - t;
    ctrl::FillRect(dc, l, t, w, h, fillPixel);

    const DWORD edge = GetWindowElementColorEx(0, WEC_FRAME_CONTROL_DISABLED);
    const int top = (exStyle & (WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT)) ? 2 : 1;
    const int bottom =
        (exStyle & (WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT)) ? 2 : 1;
    ctrl::FillRect(dc, l, t, 2, h, edge);
    ctrl::FillRect(dc, l, t, w, top, edge);
    if (rightEdge) ctrl::FillRect(dc, r - 2, t, 2, h, edge);
    ctrl::FillRect(dc, l, b - bottom, w, bottom, edge);

    const int qw = static_cast<int>(corner->width) / 2, qh = static_cast<int>(corner->height) / 2;
    if (exStyle & WEXSTYLE_CORNER_BOTTOM_LEFT)
        DrawBitmapSection(dc, l, b - qh, qw, qh, corner, 0, qh);
    if (exStyle & WEXSTYLE_CORNER_TOP_LEFT) DrawBitmapSection(dc, l, t, qw, qh, corner, 0, 0);
    if (exStyle & WEXSTYLE_CORNER_BOTTOM_RIGHT)
        DrawBitmapSection(dc, r - qw, b - qh, qw, qh, corner, qw, qh);
    if (exStyle & WEXSTYLE_CORNER_TOP_RIGHT)
        DrawBitmapSection(dc, r - qw, t, qw, qh, corner, qw, 0);
    return 0;
}

namespace {

bool IsTransparent(HWND window) {
    return (GetWindowExStyle(window) & WEXSTYLE_TRANSPARENT) != 0;
}

bool IsDisabled(HWND window) {
    return (GetWindowStyle(window) & WSTYLE_DISABLED) != 0;
}

int FramedBackground(HWND window, HDC dc, BOOL rightEdge, DWORD fill) {
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    RECT rc;
    GetClientRect(window, &rc);
    DrawEditFrame(paint, GetWindowStyle(window), GetWindowExStyle(window), &rc, 0, rightEdge, fill);
    return 0;
}

} // namespace

extern "C" int DrawEditFrameBackground(HWND window, HDC dc, const RECT*) {
    if (IsTransparent(window)) return 0;
    const DWORD fill = GetWindowElementColorEx(window, IsDisabled(window) ? WEC_BKC_CAPTION_DISABLED
                                                                          : WEC_BKC_CONTROL_NORMAL);
    return FramedBackground(window, dc, TRUE, fill);
}

extern "C" int DrawStaticFrameBackground(HWND window, HDC dc, const RECT*) {
    if (IsTransparent(window)) return 0;
    const DWORD fill = IsDisabled(window)
                           ? GetWindowElementColorEx(window, WEC_BKC_CAPTION_DISABLED)
                           : GetExtraColorEx(EXC_BKC_STATIC);
    return FramedBackground(window, dc, FALSE, fill);
}

extern "C" int RedrawEditFrameBackground(HWND window, HDC dc, const RECT* rc) {
    if (IsTransparent(window)) return 0;
    // Only a caret that was shown is shown again.
    const bool shown = HideCaret(window) == 1;
    DrawEditFrameBackground(window, dc, rc);
    if (shown) ShowCaret(window);
    return 0;
}
