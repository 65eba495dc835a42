// The search area's entry points: the export and VCA-search frames the live
// view's menu shortcuts open (each permission routine answers the item to
// open, or -1 after its own message; each frame runs modally and opens
// menu_start_page first), and what the live view's start-up asks of the
// result windows. Seams until they are written (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
int exportmenu_permission(HWND owner, int item);
int exportmenu_open(HWND owner);
int vcasearchmenu_permission(HWND owner, int item);
int vcasearchmenu_open(HWND owner);
void searchresult_load_bitmaps(void);
void filemanage_forget_windows(void);
}
