// Where the tip goes: above the control (centred, at the pointer's x, or
// above the pointer), kept 10 pixels inside the display, below the control
// when there is no room above it.
#include "gui/ime/bubbletip/bubbletip.h"

namespace {

constexpr int kPlaceCentred = 1;
constexpr int kPlaceAbovePointer = 4;
constexpr int kEdge = 10;
constexpr int kCentredGap = 6;

} // namespace

BubbleTipPlacement PlaceBubbleTip(RECT text, int flags, RECT control, POINT pointer, int width) {
    BubbleTipPlacement out{};
    out.text = RECT{text.left + 4, text.top + 4, text.right + 8, text.bottom + 4};
    const int w = out.text.right + 12 - out.text.left;
    const int h = out.text.bottom + 8 - out.text.top;
    int x =
        flags == kPlaceCentred ? control.left + (control.right - control.left - w) / 2 : pointer.x;
    if (x + w + kEdge > width)
        x = width - w - kEdge;
    else if (x < kEdge)
        x = kEdge;
    int y = flags == kPlaceCentred        ? control.top - h - kCentredGap
            : flags == kPlaceAbovePointer ? pointer.y - h
                                          : control.top - h;
    if (y < kEdge) y = flags == kPlaceAbovePointer ? kEdge : control.bottom;
    out.tip = RECT{x, y, x + w, y + h};
    return out;
}
