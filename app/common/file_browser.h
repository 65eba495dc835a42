// The file lists of the export, import and upgrade pages hand a chosen file
// to their page through one adapter: a double click on a row asks the
// page's handler to fill in the chosen path and act on it.
#pragma once

#include "ov/types.h"

// The chosen path's buffer, with its terminating zero.
constexpr int kFileBrowserPathSize = 1025;

// Fills path (kFileBrowserPathSize bytes, cleared) with the file the page's
// list shows chosen and acts on it; leaves it empty when there is none.
using file_chosen_handler = void (*)(int display, HWND page, char* path);

extern "C" {
// Passes a file list's notification: a double click (code 9) calls handler
// for the list's page on the main display; other codes do nothing.
void file_browser_notify(HWND control, int code, file_chosen_handler handler);
}
