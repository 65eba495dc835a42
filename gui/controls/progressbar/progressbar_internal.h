// What the progress bar's procedure and painter share.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/progressbar.h"

struct ProgressState {
    int minimum;
    int maximum;
    int position;
    int step;
};

extern const ControlClassDescriptor kProgressBarClass;

// The frames, the empty inside and the bar (WMSG_PAINT).
void PaintProgressBar(HWND window, HDC dc, const ProgressState& s);
// The inside emptied and the bar drawn again after a move.
void RedrawProgressBar(HWND window, HDC dc, const ProgressState& s);
