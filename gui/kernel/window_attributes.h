// Internal window-attribute calls.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/bitmap.h"

// SetWindowStateBitmaps is public: ov/window.h.
