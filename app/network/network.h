// The network area's entry points: the quick network set-up the right-click
// menu opens and the custom stream-protocol dialog of the camera dialogs.
// Seams until they are written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int quicknetset_open(HWND owner);
int managefac_create(HWND parent);
}
