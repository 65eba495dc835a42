// The camera menu: a menu frame (app/core/menu_frame.h) whose items open the
// camera, image and detection pages.
#pragma once

#include <cstdint>

#include "app/core/menu_frame.h"
#include "ov/types.h"

constexpr int kCameraItemCount = 10;
// Item i has the button id kCameraItemBase + i.
constexpr intptr_t kCameraItemBase = 19200;
// The item whose page is the PTZ page.
constexpr int kCameraPtzItem = 3;
constexpr int kCameraMotionItem = 4;

// State of the one open camera menu.
extern HWND cameramenu_frame;            // HWND_INVALID when closed
extern HWND cameramenu_page;             // HWND_INVALID when no page is open
extern intptr_t cameramenu_current_item; // button id of the open page, 0 before the first
// Set by the PTZ item for the display it was opened on.
extern int ptz_entry_flag[4];

extern "C" {
// The right-click menu's copy of the items; filled by cameramenu_entries.
const menu_entry* cameramenu_entry_table(void);
void cameramenu_entries(void);
// The item to open (item -1: the first the user may open), or -1 after a box.
int cameramenu_permission(HWND owner, int item);
// Runs the frame modally; open item menu_start_page first.
int cameramenu_open(HWND owner);
LRESULT cameramenu_proc(HWND frame, int message, WPARAM wParam, LPARAM lParam);
void cameramenu_load_bitmaps(HWND frame);
void cameramenu_create_buttons(HWND frame);
void cameramenu_init_focus(HWND frame);
void cameramenu_open_page(int display, HWND frame, int item);
void cameramenu_dispatch(int display, HWND frame, intptr_t id);
int cameramenu_page_rect(HWND frame, RECT* out);
void cameramenu_paint_divline(const RECT* clip, HWND frame, HDC dc);
void cameramenu_refresh_motion_page(void);
}
