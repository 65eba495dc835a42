// The edit-style frame with rounded bitmap corners, and the background
// painters built on it.
#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/paint_scope.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// Paints the background of edit-like and static controls: a fill, straight edges and bitmap
// corners. The background painters skip transparent windows, choose the fill by the window's state
// and go through FramedBackground and DrawEditFrame to DrawFrame, which does the drawing.
// EraseEditFramePart calls DrawFrame directly with an area, so whole and partial redraws share one
// order of pieces. Without a corner bitmap DrawFrame paints nothing, and EditFrameCoversClient
// tests that same bitmap so that a caller knows whether the client area will be covered.
const Bitmap* FrameCorner(DWORD style) {
    const Bitmap* corner = ctrl::Stock((style & WSTYLE_DISABLED) ? "editcorner_dis" : "editcorner");
    return corner && corner->bits ? corner : nullptr;
}

// One rounded corner is enough to make the edge 2 pixels thick instead of 1; the left and right
// edges are 2 in either case.
int TopEdge(DWORD exStyle) {
    return (exStyle & (WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT)) ? 2 : 1;
}

int BottomEdge(DWORD exStyle) {
    return (exStyle & (WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT)) ? 2 : 1;
}

// Draws the frame in `frame`; with an `area`, only the pieces that meet it
// (the caller clips to it), in the same order, so the pixels are the same as
// drawing the whole frame clipped to the area.
int DrawFrame(HDC dc, DWORD style, DWORD exStyle, const RECT& frame, BOOL rightEdge,
              DWORD fillPixel, const RECT* area) {
    const Bitmap* corner = FrameCorner(style);
    // Tested before anything is drawn, so a missing bitmap returns -1 and leaves the DC as it was.
    if (!corner) return -1;
    const auto meets = [area](int x, int y, int w, int h) {
        const RECT box{x, y, x + w, y + h};
        return !area || DoesIntersect(&box, area);
    };
    const int l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    const int w = r - l, h = b - t;
    RECT fill = frame;
    if (area && !IntersectRect(&fill, &frame, area)) fill = RECT{};
    if (!IsRectEmpty(&fill))
        ctrl::FillRect(dc, fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top,
                       fillPixel);

    const DWORD edge = GetWindowElementColorEx(0, WEC_FRAME_CONTROL_DISABLED);
    const int top = TopEdge(exStyle);
    const int bottom = BottomEdge(exStyle);
    // The edges overlap at their ends, which does not show as they share one colour. With no right
    // edge the fill shows there instead.
    const struct {
        bool drawn;
        int x, y, w, h;
    } edges[] = {
        {true, l, t, 2, h},
        {true, l, t, w, top},
        {rightEdge != FALSE, r - 2, t, 2, h},
        {true, l, b - bottom, w, bottom},
    };
    for (const auto& e : edges)
        if (e.drawn && meets(e.x, e.y, e.w, e.h)) ctrl::FillRect(dc, e.x, e.y, e.w, e.h, edge);

    // The sprite is two by two quarters, one per corner: at 12 x 12 pixels qw and qh are 6, and
    // the bottom right corner is read from (6, 6).
    const int qw = static_cast<int>(corner->width) / 2, qh = static_cast<int>(corner->height) / 2;
    const struct {
        DWORD bit;
        int x, y, sx, sy;
    } corners[] = {
        {WEXSTYLE_CORNER_BOTTOM_LEFT, l, b - qh, 0, qh},
        {WEXSTYLE_CORNER_TOP_LEFT, l, t, 0, 0},
        {WEXSTYLE_CORNER_BOTTOM_RIGHT, r - qw, b - qh, qw, qh},
        {WEXSTYLE_CORNER_TOP_RIGHT, r - qw, t, qw, 0},
    };
    // Corners go last, over the square ends of the edges.
    for (const auto& c : corners)
        if ((exStyle & c.bit) && meets(c.x, c.y, qw, qh))
            DrawBitmapSection(dc, c.x, c.y, qw, qh, corner, c.sx, c.sy);
    return 0;
}

} // namespace

extern "C" int DrawEditFrame(HDC dc, DWORD style, DWORD exStyle, const RECT* rc, int,
                             BOOL rightEdge, DWORD fillPixel) {
    if (!rc) return -1;
    return DrawFrame(dc, style, exStyle, *rc, rightEdge, fillPixel, nullptr);
}

namespace {

bool IsTransparent(HWND window) {
    return (GetWindowExStyle(window) & WEXSTYLE_TRANSPARENT) != 0;
}

bool IsDisabled(HWND window) {
    return (GetWindowStyle(window) & WSTYLE_DISABLED) != 0;
}

DWORD EditFrameFill(HWND window) {
    return GetWindowElementColorEx(window, IsDisabled(window) ? WEC_BKC_CAPTION_DISABLED
                                                              : WEC_BKC_CONTROL_NORMAL);
}

// Only the part asked for, when one is: the paint that follows draws the
// control's content there alone, and would leave the rest bare.
int FramedBackground(HWND window, HDC dc, const RECT* clip, BOOL rightEdge, DWORD fill) {
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    if (clip) ClipRectIntersect(paint, clip);
    RECT rc;
    GetClientRect(window, &rc);
    // The result is dropped: when the corner bitmap is missing nothing is painted, yet the callers
    // still get 0.
    DrawEditFrame(paint, GetWindowStyle(window), GetWindowExStyle(window), &rc, 0, rightEdge, fill);
    return 0;
}

} // namespace

extern "C" int DrawEditFrameBackground(HWND window, HDC dc, const RECT* clip) {
    if (IsTransparent(window)) return 0;
    return FramedBackground(window, dc, clip, TRUE, EditFrameFill(window));
}

extern "C" int DrawStaticFrameBackground(HWND window, HDC dc, const RECT* clip) {
    if (IsTransparent(window)) return 0;
    // A disabled static takes the same fill as a disabled edit; an enabled one takes an extra
    // colour that is not looked up by window.
    const DWORD fill = IsDisabled(window)
                           ? GetWindowElementColorEx(window, WEC_BKC_CAPTION_DISABLED)
                           : GetExtraColorEx(EXC_BKC_STATIC);
    return FramedBackground(window, dc, clip, FALSE, fill);
}

extern "C" int RedrawEditFrameBackground(HWND window, HDC dc, const RECT* rc) {
    if (IsTransparent(window)) return 0;
    // Only a caret that was shown is shown again.
    const bool shown = HideCaret(window) == 1;
    DrawEditFrameBackground(window, dc, rc);
    if (shown) ShowCaret(window);
    return 0;
}

bool ctrl::EditFrameCoversClient(HWND window) {
    return !IsTransparent(window) && FrameCorner(GetWindowStyle(window)) != nullptr;
}

void ctrl::EraseEditFramePart(HWND window, HDC dc, const RECT& area) {
    if (IsTransparent(window)) return;
    RECT client;
    GetClientRect(window, &client);
    // The frame stays the full client box and the area only picks pieces, so edges and corners
    // keep their places. The right edge is on, as in DrawEditFrameBackground.
    DrawFrame(dc, GetWindowStyle(window), GetWindowExStyle(window), client, TRUE,
              EditFrameFill(window), &area);
}
