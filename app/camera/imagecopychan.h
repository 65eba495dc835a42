// The colour panel's copy dialog: it lies over the panel and offers a box
// per channel (analog channels, then the IP channels that hold a camera) and
// one for all analog channels; the current channel's box is disabled. The
// chosen channels stay in imagecopychan_result after it returns (empty when
// cancelled or closed otherwise). While it is open the display's live view
// is in preview mode 18, afterwards in 3 (the panel's). It moves by its
// caption, and the panel moves to where it was last.
#pragma once

#include "base/big_bit.h"
#include "ov/types.h"

constexpr const char* kImageCopySection = "imagecopychan";

extern "C" {
// Bit channel - 1 per chosen channel.
extern big_bit imagecopychan_result;
// Runs the dialog over parent for the current channel; 0.
int imagecopychan_create(HWND parent, int channel);
LRESULT imagecopychan_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

// The same; last (may be null) receives the dialog's window rectangle when
// it closed (screen coordinates).
int imagecopychan_run(HWND parent, int channel, RECT* last);
