// The system area's entry points: the system and maintenance frames the live
// view's menu shortcuts open (as in app/search/search.h). Seams until they
// are written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int systemmenu_permission(HWND owner, int item);
int systemmenu_open(HWND owner);
int maintenancemenu_permission(HWND owner, int item);
int maintenancemenu_open(HWND owner);
}
