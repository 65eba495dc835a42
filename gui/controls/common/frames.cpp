// The 3-D frame family, embossed text and the three-slice box fill.
#include <utility>

#include "gui/controls/common/draw_util.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// The four 3-D colours, through the window's own values when one is given.
struct Colors3D {
    DWORD normal, reverse, light, dark;
};

Colors3D ColorsOf(HWND window) {
    return Colors3D{
        ctrl::ElementColor(window, WEC_3DBOX_NORMAL), ctrl::ElementColor(window, WEC_3DBOX_REVERSE),
        ctrl::ElementColor(window, WEC_3DBOX_LIGHT), ctrl::ElementColor(window, WEC_3DBOX_DARK)};
}

void Outline(HDC dc, DWORD pixel, int l, int t, int r, int b) {
    ctrl::SetPen(dc, pixel);
    Rectangle(dc, l, t, r, b);
}

void PolyLine3(HDC dc, DWORD pixel, int x0, int y0, int x1, int y1, int x2, int y2) {
    ctrl::SetPen(dc, pixel);
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

void Order(int* l, int* t, int* r, int* b) {
    if (*l > *r) std::swap(*l, *r);
    if (*t > *b) std::swap(*t, *b);
}

} // namespace

extern "C" void Draw3DThickFrameEx(HDC dc, HWND, int l, int t, int r, int b, DWORD flags,
                                   DWORD fillPixel) {
    // The window argument is ignored: the colours are asked for with window 0, unlike in the thin
    // frame.
    const Colors3D c = ColorsOf(0);
    const bool sunken = (flags & FRAME_LOOK_MASK) != 0;
    if (sunken) {
        PolyLine3(dc, c.dark, l, b, l, t, r, t);
        PolyLine3(dc, c.normal, l + 1, b - 1, l + 1, t + 1, r - 1, t + 1);
        PolyLine3(dc, c.normal, l + 1, b - 1, r - 1, b - 1, r - 1, t + 1);
        PolyLine3(dc, c.light, l, b, r, b, r, t);
    } else {
        Outline(dc, c.normal, l, t, r - 1, b - 1);
        Outline(dc, c.dark, l, t, r - 2, b - 2);
        PolyLine3(dc, c.reverse, l, b - 1, r - 1, b - 1, r - 1, t);
        PolyLine3(dc, c.light, l + 1, b - 2, l + 1, t + 1, r - 2, t + 1);
    }
    if (flags & FRAME_FILL) {
        // The fill keeps off the lines: with l = 0 and r = 20 it covers columns 2 to 18 when
        // sunken, inside lines at 19 and 20, and 2 to 17 when raised, inside lines at 18 and 19.
        const int inset = sunken ? 3 : 4;
        ctrl::FillRect(dc, l + 2, t + 2, r - l - inset, b - t - inset, fillPixel);
    }
}

extern "C" void Draw3DThinFrameEx(HDC dc, HWND window, int l, int t, int r, int b, DWORD flags,
                                  DWORD fillPixel) {
    const Colors3D c = ColorsOf(window);
    const bool raised = (flags & FRAME_LOOK_MASK) == 0;
    PolyLine3(dc, raised ? c.dark : c.light, l, b, r, b, r, t);
    PolyLine3(dc, raised ? c.light : c.dark, l, b, l, t, r, t);
    if (flags & FRAME_FILL) ctrl::FillRect(dc, l + 1, t + 1, r - l - 2, b - t - 2, fillPixel);
}

extern "C" void Draw3DBorderEx(HDC dc, HWND window, int l, int t, int r, int b) {
    const Colors3D c = ColorsOf(window);
    // Two outlines of equal size, one pixel apart; the dark one goes second and wins where they
    // cross, which gives an etched line.
    Outline(dc, c.light, l + 1, t + 1, r - 1, b - 1);
    Outline(dc, c.dark, l, t, r - 2, b - 2);
}

extern "C" void Draw3DControlFrameEx(HDC dc, HWND window, int l, int t, int r, int b, DWORD flags,
                                     DWORD fillPixel) {
    // Corners may come in either order; unsorted, the widths below would be negative and the
    // one-pixel insets would point outwards.
    Order(&l, &t, &r, &b);
    const Colors3D c = ColorsOf(window);
    // Filled before the lines, because the fill reaches under the inner ring: for l = 0 and r = 20
    // it covers 1 to 19, where the inner lines then go.
    if (flags & FRAME_FILL) ctrl::FillRect(dc, l + 1, t + 1, r - l - 1, b - t - 1, fillPixel);
    // Only the value 1 gives the sunken look here, while the thick frame takes any nonzero look.
    if ((flags & FRAME_LOOK_MASK) == 1) {
        PolyLine3(dc, c.reverse, l, b, l, t, r, t);
        PolyLine3(dc, c.light, l, b, r, b, r, t);
        PolyLine3(dc, c.dark, l + 1, b - 1, l + 1, t + 1, r - 1, t + 1);
        PolyLine3(dc, c.normal, l + 1, b - 1, r - 1, b - 1, r - 1, t + 1);
    } else {
        PolyLine3(dc, c.light, l, b, l, t, r, t);
        PolyLine3(dc, c.reverse, l, b, r, b, r, t);
        PolyLine3(dc, c.dark, l + 1, b - 1, r - 1, b - 1, r - 1, t + 1);
    }
}

extern "C" void DrawFlatControlFrameEx(HDC dc, HWND, int l, int t, int r, int b, int corner,
                                       DWORD flags, DWORD fillPixel) {
    Order(&l, &t, &r, &b);
    if (flags & FRAME_FILL) ctrl::FillRect(dc, l, t, r - l + 1, b - t + 1, fillPixel);
    ctrl::SetPen(dc, ctrl::ElementColor(0, WEC_FRAME_BORDER));
    // This returns before the raised look is shrunk, so a square frame has the same size in both
    // looks.
    if (corner <= 0) {
        Rectangle(dc, l, t, r, b);
        return;
    }
    // The raised look keeps the right and bottom edges one pixel in.
    if ((flags & FRAME_LOOK_MASK) == 0) {
        --r;
        --b;
    }
    // Eight points clockwise from the top edge, the first repeated to close the shape. With l and
    // t at 0, r and b at 10 and corner 2 it starts (2, 0), (8, 0), (10, 2), (10, 8).
    const POINT points[] = {{l + corner, t}, {r - corner, t}, {r, t + corner},
                            {r, b - corner}, {r - corner, b}, {l + corner, b},
                            {l, b - corner}, {l, t + corner}, {l + corner, t}};
    // PolyLineTo starts the pen at its first point, so the list begins with it.
    PolyLineTo(dc, points, 9);
}

extern "C" void DisabledTextOutEx(HDC dc, HWND window, int x, int y, const char* text) {
    if (!text) return;
    const Colors3D c = ColorsOf(window);
    // Transparent, so that the dark text does not wipe out the light copy drawn one pixel right
    // and down.
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_BK_COLOR, GetWindowBkColor(window));
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, c.light);
    TextOutLen(dc, x + 1, y + 1, text, -1);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, c.dark);
    TextOutLen(dc, x, y, text, -1);
}

extern "C" void DrawBoxFromBitmap(HDC dc, const RECT* rc, const Bitmap* bitmap, BOOL horizontal,
                                  BOOL clip) {
    if (!rc || !bitmap || !bitmap->bits) return;
    // The clip stays on the DC after the return.
    if (clip) ClipRectIntersect(dc, rc);
    const int w = static_cast<int>(bitmap->width), h = static_cast<int>(bitmap->height);
    if (horizontal) {
        const int third = w / 3;
        // A bitmap under 3 pixels wide gives 0, and the loop below would never advance.
        if (third <= 0) return;
        const int y = (rc->top + rc->bottom - h) >> 1;
        DrawBitmapSection(dc, rc->left, y, third, h, bitmap, 0, 0);
        // The middle tiles may run past the start of the end cap, which is drawn last to cover
        // that. With a 30-wide bitmap in a box from 0 to 75, tiles start at 10 to 60, the last
        // runs to 70, and the cap covers 65 to 75.
        for (int x = rc->left + third; x < rc->right - third; x += third)
            DrawBitmapSection(dc, x, y, third, h, bitmap, third, 0);
        DrawBitmapSection(dc, rc->right - third, y, third, h, bitmap, 2 * third, 0);
    } else {
        const int third = h / 3;
        if (third <= 0) return;
        const int x = (rc->left + rc->right - w) >> 1;
        DrawBitmapSection(dc, x, rc->top, w, third, bitmap, 0, 0);
        for (int y = rc->top + third; y < rc->bottom - third; y += third)
            DrawBitmapSection(dc, x, y, w, third, bitmap, 0, third);
        DrawBitmapSection(dc, x, rc->bottom - third, w, third, bitmap, 0, 2 * third);
    }
}
