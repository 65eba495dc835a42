// The menu-frame scheme every sub-menu of the main menu is built from: a
// modal frame with a column of picture buttons, a divider, an exit button and
// a page area right of the divider in which the chosen page opens.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/resource.h"
#include "ov/types.h"

// One item of a frame, as the right-click menu reads it.
struct menu_entry {
    ControlResource* resource; // caption and rectangle of the item's key
    Bitmap normal;
    Bitmap selected;
};

// Posted by a frame to itself with the item to open first.
constexpr int kMenuOpenPage = 2057;
// The exit button of every frame.
constexpr intptr_t kMenuExitId = 19215;

// The item a frame opens first; the caller sets it before opening the frame.
extern int menu_start_page;

extern "C" {
// 1 when any camera page (function kinds 1..6, -1 and 12) has a channel to show.
int has_camera_page_channel(void);
}

// Runs the frame of section (caption and screen rectangle of rectKey,
// unscaled) as a modal dialog with proc over owner; the dialog's end value.
int menu_frame_open(HWND owner, const char* section, const char* rectKey, WNDPROC proc);
// The page area right of section's "divline" in screen coordinates; 0, or -1
// for an invalid frame, a null rectangle or a missing divider.
int menu_frame_page_rect(HWND frame, const char* section, RECT* out);
// The frame's erase-background painter: the body around the page area and the
// divider. Without a page area it paints round the design rectangle of
// (pageSection, pageKey).
void menu_frame_paint(HWND frame, HDC dc, const RECT* clip, const char* section,
                      const char* pageSection, const char* pageKey);
// A picture button of the column; buttons hold the pictures, which must live
// as long as the frame.
HWND menu_frame_item_button(HWND frame, const ControlResource* key, intptr_t id, int y,
                            Bitmap* normal, Bitmap* selected);
// The exit button at the foot of the frame, with the home pictures.
HWND menu_frame_exit_button(HWND frame, const char* section, Bitmap* normal, Bitmap* selected);
// A page hosted by the frame in its page area (or at the page's own design
// rectangle when the frame has none) with caption and rectangle of (section, key).
HWND menu_frame_create_page(HWND frame, const char* frameSection, const char* section,
                            const char* key, WNDPROC proc);
