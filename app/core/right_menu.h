// The live view's right-click menu: its rows, sub-menus and pictures, built
// per display from the capability record, and the commands whose handlers
// live here.
#pragma once

#include <cstdint>

#include "app/core/menu_groups.h"
#include "app/core/menu_usage.h"
#include "ov/bitmap.h"
#include "ov/types.h"

// Rows of the main pop-up, in menu order (row i has command kCmdMenuFirst + i).
constexpr int kRightMenuRows = 14;
// The row's key and pictures while a sequence runs.
constexpr int kRightMenuStopTurn = 14;

// The frequently used pages: at most this many rows of the usage table.
constexpr int kUsualMenuRows = 5;
// A page counts as frequently used above this many uses.
constexpr int kUsualMenuMinUses = 2;

// Screen divisions: layout key, division index (command kCmdDivisionBase +
// index) and pane count.
struct screen_division_mode {
    char name[32];
    int index;
    int panes;
};
constexpr int kScreenDivisionModes = 9;
extern const screen_division_mode screen_division_modes[kScreenDivisionModes];

// Caption and pictures of main row (or kRightMenuStopTurn) as loaded.
const char* rightmenu_row_resources(int row, Bitmap** normal, Bitmap** selected);

extern "C" {
void rightmenu_load_resources(void);
HMENU rightmenu_track(void);
HMENU rightmenu_track_output(void);
HMENU rightmenu_build_usual_items(void);
HMENU rightmenu_build_channel_submenu(void);
HMENU rightmenu_build_division_submenu(int display);
HMENU rightmenu_build_record_submenu(void);
HMENU rightmenu_build_addipc_submenu(void);
void rightmenu_on_command(HWND window, int command);
void rightmenu_start_sequence(HWND owner);
void rightmenu_open_quicknet(HWND owner);
void rightmenu_add_ipc(HWND owner);
void rightmenu_open_ipcmanage(HWND owner);
}

// The usual-menu sub-menu of these usage rows (the first five count); 0 when
// no row gives an item.
HMENU rightmenu_usual_items_of(const menu_usage_row* rows, int count);
// Rebuilds the display's pop-up (the old one is destroyed first) and shows it
// at (x, y) for the live view.
void rightmenu_show(int display, HWND window, int x, int y);
