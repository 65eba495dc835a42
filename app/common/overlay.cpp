// Overlay colours, shape drawing and rule geometry.
#include "app/common/overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "base/display_model.h"
#include "ov/dc.h"
#include "ov/pixelformat.h"
#include "ov/shapes.h"
#include "ov/window.h"

namespace {

// An index into this table is what the two lookups below exchange, so inserting or reordering
// colours changes what an index already held elsewhere means. Six colours of the row starting at
// index 16 come again later: 0xEE1D24 stands at 16 and at 64.
constexpr uint32_t kOverlayColors[] = {
    0xF00000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0xEBEBEB, //
    0xE1E1E1, 0xD7D7D7, 0xCCCCCC, 0xC2C2C2, 0xB7B7B7, 0xACACAC, 0xA0A0A0, 0x959595, //
    0xEE1D24, 0xFFF100, 0x00A650, 0x00AEEF, 0x2F3192, 0xED008C, 0x898989, 0x7D7D7D, //
    0x707070, 0x626262, 0x555555, 0x464646, 0x363636, 0x262626, 0x111111, 0x000000, //
    0xF7977A, 0xFBAD82, 0xFDC68C, 0xFFF799, 0xC6DF9C, 0xA4D49D, 0x81CA9D, 0x7BCDC9, //
    0x6CCFF7, 0x7CA6D8, 0x8293CA, 0x8881BE, 0xA286BD, 0xBC8CBF, 0xF49BC1, 0xF5999D, //
    0xF16C4D, 0xF68E54, 0xFBAF5A, 0xFFF467, 0xACD372, 0x7DC473, 0x39B778, 0x16BCB4, //
    0x00BFF3, 0x438CCB, 0x5573B7, 0x5E5CA7, 0x855FA8, 0xA763A9, 0xEF6EA8, 0xF16D7E, //
    0xEE1D24, 0xF16522, 0xF7941D, 0xFFF100, 0x8FC63D, 0x37B44A, 0x00A650, 0x00A99E, //
    0x00AEEF, 0x0072BC, 0x0054A5, 0x2F3192, 0x652C91, 0x91278F, 0xED008C, 0xEE105A, //
    0x9D0A0F, 0xA1410D, 0xA36209, 0xABA000, 0x588528, 0x197B30, 0x007236, 0x00736A, //
    0x0076A4, 0x004A80, 0x003370, 0x1D1363, 0x450E61, 0x62055F, 0x9E005C, 0x9D0039, //
    0x790000, 0x7B3000, 0x7C4900, 0x827A00, 0x3E6617, 0x045F20, 0x005824, 0x005951, //
    0x005B7E, 0x003562, 0x002056, 0x0C004B, 0x30004A, 0x4B0048, 0x7A0045, 0x7A0026, //
};
// Holds the table to the index range 0 to 111 that the header promises.
static_assert(std::size(kOverlayColors) == 112);

// The listed types have a gap (0 to 4, then 9), so a row is found by its type and not by its
// position.
struct RecordTypeColor {
    int type;
    uint8_t r, g, b;
};
// The first row is the time colour, also taken by every type not listed.
constexpr RecordTypeColor kRecordTypeColors[] = {
    {0, 99, 125, 236}, {1, 116, 181, 87},  {2, 184, 63, 66},
    {3, 229, 136, 5},  {4, 185, 226, 254}, {9, 197, 241, 45},
};

constexpr int kMarkerRadius = 3;

// A zero dc means the screen, so the drawing routines can be called without one.
HDC Target(HDC dc) {
    return dc ? dc : HDC_SCREEN;
}

void Segment(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

// The companion of a flat line's end point: one row below, or, below the
// view's last row, one pixel aside (and up for a horizontal line).
POINT FlatCompanion(int x, int y, bool rising, bool horizontal, int xr, int yb) {
    if (y <= yb) return POINT{x, y + 1};
    return POINT{(x > xr || !rising) ? x - 1 : x + 1, horizontal ? y - 1 : y};
}

// The companion of a steep line's end point: one column right, or, past the
// view's last column, above or below (and left for a vertical line).
POINT SteepCompanion(int x, int y, bool rising, bool vertical, int xr, int yb) {
    if (x <= xr) return POINT{x + 1, y};
    return POINT{vertical ? x - 1 : x, (y > yb || !rising) ? y - 1 : y + 1};
}

// The cross product of O-A and O-B: its sign tells on which side of the line O-A the point B lies,
// and 0 means the three are collinear. O (0,0), A (4,0), B (2,3) give 4 * 3 - 0 * 2 = 12.
double Cross(double ox, double oy, double ax, double ay, double bx, double by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Whether (px, py), collinear with A-B, lies within the segment's box.
bool WithinBox(double ax, double ay, double bx, double by, double px, double py) {
    // Taking min and max lets the end points come in either order, and the inclusive comparisons
    // count a touch at an end point as inside.
    return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
           py <= std::max(ay, by);
}

} // namespace

extern "C" {

// The top byte is masked off before comparing, so 0xFFEE1D24 finds index 16; the later copy at 64
// is not reached.
int find_palette_color_index(uint32_t rgb) {
    for (size_t i = 0; i < std::size(kOverlayColors); ++i)
        if (kOverlayColors[i] == (rgb & 0xFFFFFF)) return static_cast<int>(i);
    return -1;
}

// The table's colours fit in 24 bits, so none is negative and -1 can only mean a bad index.
int32_t get_palette_color_rgb(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kOverlayColors))) return -1;
    return static_cast<int32_t>(kOverlayColors[index]);
}

uint32_t get_record_type_color(int recordType) {
    // Starting on the first row gives an unlisted type, such as 7, the time colour without a
    // second test.
    const RecordTypeColor* c = &kRecordTypeColors[0];
    for (const RecordTypeColor& row : kRecordTypeColors)
        if (row.type == recordType) c = &row;
    // The result is a pixel in the screen's own format, not a 0xRRGGBB value to look up in the
    // overlay table.
    return RGB2Pixel(HDC_SCREEN, c->r, c->g, c->b);
}

int draw_polyline_locked(HDC dc, int count, const int* xs, const int* ys) {
    if (count < 2 || !xs || !ys) return -1;
    dc = Target(dc);
    MoveTo(dc, xs[0], ys[0]);
    for (int i = 1; i < count; ++i)
        LineTo(dc, xs[i], ys[i]);
    return 0;
}

// Point i lies at points[2 * i] and points[2 * i + 1], so the array must hold 2 * count values.
int draw_shape_polyline(HDC dc, int count, const int16_t* points) {
    if (count < 2 || !points) return -1;
    dc = Target(dc);
    MoveTo(dc, points[0], points[1]);
    for (int i = 1; i < count; ++i)
        LineTo(dc, points[2 * i], points[2 * i + 1]);
    return 0;
}

int draw_shape(HDC dc, int count, const int16_t* points, int kind, int close) {
    dc = Target(dc);
    if (kind == 0) {
        const int result = draw_shape_polyline(dc, count, points);
        // A result of 0 proves that points is not null and has at least two pairs, so the first
        // one can be read here to close the shape.
        if (result == 0 && close) LineTo(dc, points[0], points[1]);
        return result;
    }
    // From here on a count other than 2 draws the dot, so points must hold at least one pair
    // whatever count says.
    if (!points) return -1;
    if (count == 2) {
        DrawBandOutline(dc, points[0], points[1], points[2], points[3]);
        return 0;
    }
    // The brush colour is changed for the dot only and put back, so the caller's later fills keep
    // their colour.
    const uint32_t old = SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 217, 13, 176));
    FillCircle(dc, points[0], points[1], kMarkerRadius);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, old);
    return 0;
}

int draw_thick_line(HDC dc, int x0, int y0, int x1, int y1, uint32_t, RECT view) {
    dc = Target(dc);
    const int xr = view.right - 1, yb = view.bottom - 1;
    // Screen y grows downwards, so a line rises when x and y change in opposite directions: (0,10)
    // to (10,0) gives -10 * 10 = -100. Horizontal and vertical lines give 0 and count as rising
    // too.
    const bool rising = (y1 - y0) * (x1 - x0) <= 0;
    Segment(dc, x0, y0, x1, y1);
    POINT s, e;
    // The second line is shifted across the longer axis: (0,0) to (10,3) is flat and gets (0,1) to
    // (10,4) well inside the view. An exact diagonal takes the steep branch.
    if (std::abs(x1 - x0) > std::abs(y1 - y0)) {
        const bool horizontal = y0 == y1;
        s = FlatCompanion(x0, y0, rising, horizontal, xr, yb);
        e = FlatCompanion(x1, y1, rising, horizontal, xr, yb);
    } else {
        const bool vertical = x0 == x1;
        s = SteepCompanion(x0, y0, rising, vertical, xr, yb);
        e = SteepCompanion(x1, y1, rising, vertical, xr, yb);
    }
    // The companion path runs from the start over s and e back to the end, so both ends of the
    // thick line are closed.
    Segment(dc, x0, y0, s.x, s.y);
    Segment(dc, s.x, s.y, e.x, e.y);
    Segment(dc, e.x, e.y, x1, y1);
    return 0;
}

int segments_intersect(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy) {
    const double d1 = Cross(cx, cy, dx, dy, ax, ay);
    const double d2 = Cross(cx, cy, dx, dy, bx, by);
    const double d3 = Cross(ax, ay, bx, by, cx, cy);
    const double d4 = Cross(ax, ay, bx, by, dx, dy);
    // A true crossing needs the ends of each segment strictly on opposite sides of the other. A
    // (0,0), B (4,4), C (0,4), D (4,0) give -16, 16, 16 and -16, so the result is 1.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 1;
    // A zero product puts an end point on the other segment's line; the box test then tells a
    // touch from a point further along that line.
    if (d1 == 0 && WithinBox(cx, cy, dx, dy, ax, ay)) return 1;
    if (d2 == 0 && WithinBox(cx, cy, dx, dy, bx, by)) return 1;
    if (d3 == 0 && WithinBox(ax, ay, bx, by, cx, cy)) return 1;
    if (d4 == 0 && WithinBox(ax, ay, bx, by, dx, dy)) return 1;
    return 0;
}

void make_centered_rect(int width, int halfHeight, RECT* out, int scale, int centreX, int centreY) {
    if (!out) return;
    if (width <= 0 || halfHeight <= 0 || scale <= 0) {
        *out = RECT{0, 0, 0, 0};
        return;
    }
    // Only the width is scaled, and halving rounds down: width 5 at scale 3 gives 15 / 2 = 7, a
    // rectangle 14 wide.
    const int half = width * scale / 2;
    *out = RECT{centreX - half, centreY - halfHeight, centreX + half, centreY + halfHeight};
}

void make_default_vca_rect(float* out, float x, float y) {
    constexpr float kWidth = 0.08f, kHeight = 0.06f;
    if (!out) return;
    // Near the right edge the rectangle moves left by its whole width: x 0.95 gives 0.87 to 0.95.
    if (x >= 0.9f) {
        x -= kWidth;
    } else if (y >= 0.9f) {
        y -= 0.04f;
    }
    out[0] = x;
    out[1] = y;
    out[2] = x + kWidth;
    out[3] = y + kHeight;
}

void client_to_screen_clamped(HWND window, int* x, int* y, int*, int*, int toScreen) {
    if (!x || !y) return;
    // Without toScreen the point is not converted, only raised to 0 where it is negative.
    if (toScreen) ClientToScreen(window, x, y);
    *x = std::max(*x, 0);
    *y = std::max(*y, 0);
}

void get_three_quarter_screen_size(int display, SIZE* out) {
    if (!out) return;
    int w = 0, h = 0;
    GetScreenExtentEx(display, &w, &h);
    // Subtracting the rounded-down quarter rounds the result up: 1366 gives 1366 - 341 = 1025.
    out->cx = w - w / 4;
    out->cy = h - h / 4;
}

} // extern "C"
