// The storage area's entry points: the HDD frame the live view's menu
// shortcuts open (as in app/search/search.h). Seams until it is written
// (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int diskmenu_permission(HWND owner, int item);
int diskmenu_open(HWND owner);
}
