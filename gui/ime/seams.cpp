// Seams of the input methods: an empty table list, and service windows that
// say they started with no window behind them.
#include "base/seam.h"
#include "gui/ime/ime.h"

#define OV_SEAM_OWNER "gui/ime"

namespace {

void DefaultClipBoxSize(int* width, int* height) {
    if (width) *width = 120;
    if (height) *height = 32;
}

} // namespace

extern "C" {
OV_SEAM(int, StartBubbleTipWindow, (void), return 0;)
OV_SEAM(int, StartClipBoxWindow, (void), return 0;)
// The ClipBox's two-button size until the box exists.
OV_SEAM(void, GetClipBoxSize, (int* width, int* height), DefaultClipBoxSize(width, height);)
}
