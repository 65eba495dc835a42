// Internal window-attribute calls.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/bitmap.h"

// Stores the bitmap pair of a state (1 normal, 2 and 3 the control's other
// states); refuses a background smaller than the foreground and a missing
// normal foreground with a line on standard error.
void SetWindowStateBitmaps(HWND window, Bitmap* foreground, Bitmap* background, int state);
