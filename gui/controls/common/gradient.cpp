// Gradients, two-tone rows and three-slice bars.
#include "gui/controls/common/gradient.h"

#include <algorithm>

#include "gui/controls/common/draw_util.h"
#include "ov/dc.h"
#include "ov/fixedmath.h"
#include "ov/framedraw.h"

namespace ctrl {

// Draws vertical gradients, two-tone boxes and bitmap-filled bars. For a gradient,
// ComputeColorSteps turns two pixels into a 16.16 start and step, and DrawVerticalGradient walks
// up from the bottom row, getting each colour through Advance and PixelOf. The other two painters
// stand alone.
void ComputeColorSteps(HDC dc, DWORD startPixel, DWORD endPixel, double steps, FixedColor* start,
                       FixedColor* step) {
    uint8_t r0, g0, b0, r1, g1, b1;
    Pixel2RGB(dc, startPixel, &r0, &g0, &b0);
    Pixel2RGB(dc, endPixel, &r1, &g1, &b1);
    *start = FixedColor{r0 << 16, g0 << 16, b0 << 16};
    // A one-row gradient asks for 0 steps; this avoids the division and keeps the start colour.
    if (steps < 1) {
        *step = FixedColor{0, 0, 0};
        return;
    }
    *step = FixedColor{DoubleToFixed((r1 - r0) / steps), DoubleToFixed((g1 - g0) / steps),
                       DoubleToFixed((b1 - b0) / steps)};
}

DWORD PixelOf(HDC dc, const FixedColor& c) {
    const auto channel = [](int32_t v) {
        // Adding one half rounds to nearest: 127.5 becomes 128.
        return static_cast<uint8_t>(std::clamp((v + 0x8000) >> 16, 0, 255));
    };
    return RGB2Pixel(dc, channel(c.r), channel(c.g), channel(c.b));
}

} // namespace ctrl

extern "C" void DrawVerticalGradient(HDC dc, DWORD bottomPixel, DWORD topPixel, int x1, int top,
                                     int x2, int bottom) {
    if (bottom <= top || x2 <= x1) return;
    ctrl::FixedColor color, step;
    // One step fewer than rows: 11 rows take 10 steps, so the top row reaches topPixel.
    ctrl::ComputeColorSteps(dc, bottomPixel, topPixel, bottom - top - 1, &color, &step);
    for (int row = bottom - 1, i = 0; row >= top; --row, ++i) {
        ctrl::SetPen(dc, ctrl::PixelOf(dc, ctrl::Advance(color, step, i)));
        ctrl::Line(dc, x1, row, x2 - 1, row);
    }
}

extern "C" void FillTwoToneBox(HDC dc, DWORD upperPixel, DWORD lowerPixel, int l, int t, int r,
                               int b) {
    // Rounded down, with the rest going to the lower part: 7 rows split into 2 and 5.
    const int upper = (b - t) * 2 / 5;
    ctrl::FillRect(dc, l, t, r - l, upper, upperPixel);
    ctrl::FillRect(dc, l, t + upper, r - l, b - t - upper, lowerPixel);
}

extern "C" int FillBarWithBitmap(HDC dc, const RECT* rc, const Bitmap* bitmap) {
    if (!rc || !bitmap || !bitmap->bits) return -1;
    // The bar's height comes from the bitmap; rc->bottom is not used.
    FillBoxWithBitampCombineEx(dc, rc->left, rc->top, rc->right - rc->left,
                               static_cast<int>(bitmap->height), bitmap, 1, 1, 0, 0);
    return 0;
}
