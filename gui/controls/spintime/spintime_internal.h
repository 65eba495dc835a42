// What the time spinner's procedure and painter share.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/spintime.h"

// The joined text of four fields of up to 11 characters each and three
// separators, with its end: the worst case, whatever the ranges.
constexpr size_t kSpinTimeJoinedBytes = SPINTIME_MAX_FIELDS * 11 + 3 + 1;
// A stepped value is printed into at most this many characters.
constexpr size_t kSpinTimeValueChars = 9;

struct SpinTimeState {
    SpinTimeData data;
    int gap;     // pixels between the fields
    float scale; // the fields' width scale, 1 at creation
    int current; // 1..4, the field under the pointer; 0 none
};

extern const ControlClassDescriptor kSpinTimeClass;

// The joined text of the fields in use: "a", "a:b", "a:b:c" or "a:b-c:d".
void JoinSpinTimeText(const SpinTimeData& d, char* out, size_t size);

void LayoutSpinTime(HWND window, SpinTimeState* s, const RECT& client);
void PaintSpinTime(HWND window, HDC dc, const SpinTimeState& s);
Bitmap* SpinTimeArrows(HWND window);
