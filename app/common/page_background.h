// The erase-background painter of pages and dialogs: the menu background
// colour, over a band at the foot in a theme colour where the window has a
// button bar. Procedures answer WMSG_ERASE_BACKGROUND with it (its wParam and
// lParam) and return 0.
#pragma once

#include <optional>
#include <vector>

#include "app/common/theme_colors.h"
#include "ov/types.h"

// Where the rectangle an erase gives lies.
enum class erase_rect {
    client,    // the window's client coordinates
    screen,    // the screen
    by_window, // a main window's on the screen, a control's (a sheet's tab page) in its client area
};

// dc 0 takes a client DC of the window (and releases it); rc (may be null)
// is added to the DC's clip region. band: the colour of the band at the
// foot, none for a body over the whole client area.
void paint_background(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band,
                      erase_rect coordinates);

// paint_background left out of the boxes in covered (client coordinates):
// what is filled over the background anyway each time it is painted (by the
// caller right after it, or by children that erase all of their own box
// whenever the window erases beneath them), so that it is not filled twice.
// The DC's clip is left as paint_background leaves it.
void paint_background_around(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band,
                             erase_rect coordinates, const RECT* covered, int count);
// The page background (paint_page_background, rc as by_window) so.
void paint_page_background_around(HWND window, HDC dc, const RECT* rc, const RECT* covered,
                                  int count);
// The page background of a window whose property sheets (its direct
// children) show pages: left out of each shown page's box, which the page
// fills all over with its own erase right after the window's.
void paint_page_background_around_sheets(HWND window, HDC dc, const RECT* rc);
// The client boxes (window's client coordinates) of the shown pages of the
// window's shown property sheets (its direct children).
std::vector<RECT> shown_sheet_pages(HWND window);
// box less the covered boxes, filled with the DC's brush.
void fill_around(HDC dc, const RECT& box, const RECT* covered, int count);
// The client area of a window within another's client area (its descendant's,
// say), in the other's client coordinates.
RECT client_box_within(HWND inner, HWND outer);
// A box in inner's client coordinates, in outer's.
RECT box_within(HWND inner, RECT box, HWND outer);
// What a window's own paint covers of box (client coordinates): box less the
// windows of its shown controls, which the paint is clipped around.
std::vector<RECT> box_less_controls(HWND window, const RECT& box);

// Height of the band at the foot on the current display: 45 x 10 / 9 on a
// main output, 40 x 5 / 4 on an auxiliary one; 50 either way.
int page_background_band();

extern "C" {
// Pages and dialogs with a button bar: the page band (rc as by_window).
void paint_page_background(HWND window, HDC dc, const RECT* rc);
// Lists and settings pages without a bar (rc in client coordinates).
void ipcmanage_erase_background(HWND window, HDC dc, const RECT* rc);
// The adding and exporting progress windows: the tip band's darker bar (rc
// on the screen).
void ipcadding_paint_background(HWND window, HDC dc, const RECT* rc);
// Sheets with a bar of their own (rc in client coordinates).
void ipcadvset_paint_background(HWND window, HDC dc, const RECT* rc);
// Windows that are all band colour, such as a dialog around its sheet's tabs
// (rc on the screen).
void searchresult_paint_background(HWND window, HDC dc, const RECT* rc);
}
