// Internals of the focus chain.
#pragma once

#include "ov/window.h"

// Makes a control its parent's active child, with the kill/set-focus pair
// when it changes; -1 for anything that is not a control.
HWND SetActiveChild(HWND control);
