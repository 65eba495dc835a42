// The scroll view's class; what views built on it share with it is in
// gui/controls/common/scrollview_base.h.
#pragma once

#include "gui/controls/common/scrollview_base.h"

extern const ControlClassDescriptor kScrollViewClass;
