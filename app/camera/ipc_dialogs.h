// The IP-camera dialogs the live view opens (management and adding), and the
// camera page's search for a free IP channel. Seams until they are written
// (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int ipcmanage_create(HWND owner);
int ipcadding_open(HWND owner);
// The first free IP channel from start on, -1 when none is free.
int cameraset_next_free_channel(int start);
}
