// What the scroll view shares with the views built on it.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/scrollview.h"
#include "ov/font.h"

namespace scrollview {

// The font the view paints with on the current display.
LogFont* PaintFont();
// Up, Down, Home and End move the current item (with the notifications).
void NavigateByKey(HWND window, ScrollViewData* d, int key);

} // namespace scrollview

extern const ControlClassDescriptor kScrollViewClass;
