// The network area's entry points: the quick network set-up the right-click
// menu opens. A seam until it is written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int quicknetset_open(HWND owner);
}
