// The container and scrolled-window classes registered at start-up.
#pragma once

#include "gui/controls/common/control_class.h"

extern const ControlClassDescriptor kContainerClass;
extern const ControlClassDescriptor kScrollWndClass;
