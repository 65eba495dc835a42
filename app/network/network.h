// The network area's entry points: the quick network dialog that the
// right-click menu opens (and the wizard may open): 0 when it closed; and the
// custom stream-protocol dialog of the camera dialogs (managefac.cpp): 0 when
// it closed.
#pragma once

#include "ov/types.h"

extern "C" {
int quicknetset_open(HWND owner);
int managefac_create(HWND parent);
}
