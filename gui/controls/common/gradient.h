// Colour steps of the gradients the list box and the push-button face draw.
#pragma once

#include "ov/types.h"

namespace ctrl {

// A colour in 16.16 fixed point per channel.
struct FixedColor {
    int32_t r, g, b;
};

// The start colour of a run and the per-row step towards the end colour over
// `steps` rows (no step for fewer than one row).
void ComputeColorSteps(HDC dc, DWORD startPixel, DWORD endPixel, double steps, FixedColor* start,
                       FixedColor* step);
// The pixel of a running colour.
DWORD PixelOf(HDC dc, const FixedColor& c);
inline FixedColor Advance(const FixedColor& c, const FixedColor& step, int times) {
    return FixedColor{c.r + step.r * times, c.g + step.g * times, c.b + step.b * times};
}

} // namespace ctrl
