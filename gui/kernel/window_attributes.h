// Internal window-attribute calls.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/bitmap.h"

#include "ov/window.h"

// SetWindowStateBitmaps refuses a background smaller than the foreground and a
// missing normal foreground with a line on standard error.
