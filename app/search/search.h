// The search area's entry points: the export and VCA-search frames (sub-menu
// frames of the main menu, app/core/menu_frame.h) that the main menu and the
// live view's menu shortcuts open, and what the live view's start-up asks of
// the result windows.
#pragma once

#include "app/core/menu_frame.h"
#include "ov/types.h"

// The frames as data, and what the runner keeps of each while the program runs.
extern const menu_area kExportArea;
extern const menu_area kVcaSearchArea;
extern menu_frame_state exportmenu_state;
extern menu_frame_state vcasearchmenu_state;

// Set by the export frame before it opens the general search page, which
// clears its channels' recorded time spans when it loads and lowers it.
extern int search_gen_reset_spans;

extern "C" {
// The entry to open (item -1: the first the user may open), or -1 after a box.
int exportmenu_permission(HWND owner, int item);
// Runs the frame modally; opens entry start first.
int exportmenu_open(HWND owner, int start);
int vcasearchmenu_permission(HWND owner, int item);
int vcasearchmenu_open(HWND owner, int start);
void searchresult_load_bitmaps(void);
void filemanage_forget_windows(void);
// The record-file result window over owner, modal; 0 once it has closed.
int searchresult_create(HWND owner);
}
