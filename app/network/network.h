// The network area's entry points: the quick network dialog that the
// right-click menu opens (and the wizard may open): 0 when it closed; and the
// custom stream-protocol dialog of the camera dialogs, a seam until it is
// written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int quicknetset_open(HWND owner);
int managefac_create(HWND parent);
}
