// The bubble tip: a framed text shown above a control that offers a tip
// while the pointer rests on it.
#pragma once

#include "ov/control.h"
#include "ov/types.h"

// Timer of the tip window: a pending tip shows at its next tick.
constexpr int kBubbleTipTimer = 9478;
constexpr unsigned kBubbleTipInterval = 4; // ticks of 100 ms
constexpr int kBubbleTipStaticId = 9479;

LRESULT BubbleTipWndProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Whether the tip's thread still runs (it ends after WMSG_CLOSE).
bool BubbleTipThreadRunning();

// The tip's and its text's rectangles for a text measured as `text` (from
// 0, 0 inside a 200-pixel width), the placement flags of the record, the
// control's screen rectangle, the pointer and the display's width.
struct BubbleTipPlacement {
    RECT tip;
    RECT text; // inside the tip
};
BubbleTipPlacement PlaceBubbleTip(RECT text, int flags, RECT control, POINT pointer, int width);
