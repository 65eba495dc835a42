// The IP-camera dialogs the live view opens (management and adding). Seams
// until they are written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int ipcmanage_create(HWND owner);
int ipcadding_open(HWND owner);
}
