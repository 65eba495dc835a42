// What the segment-rate bar's procedure and painter share.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/segrate.h"
#include "ov/rect.h"

struct SegRateSegment {
    DWORD pixel;
    char label[32];
};

struct SegRateDivider {
    int value; // percent, 0 to 100; ends segment i and starts segment i + 1
    int minimum;
    int maximum;
    RECT hit; // where a press grabs it; laid out by painting
};

struct SegRateState {
    int count;
    int active;
    SegRateSegment segments[SEGRATE_MAX_SEGMENTS];
    SegRateDivider dividers[SEGRATE_MAX_SEGMENTS - 1];
};

extern const ControlClassDescriptor kSegRateClass;

// The segments, their labels, the dividers and their arrows; lays out the
// dividers' hit rectangles.
void PaintSegRate(HWND window, HDC dc, SegRateState* s);
