// The record-file result window that a general search opens: a modal
// dialog whose list tab pages through the files found, 100 rows a page,
// with the shared page bar, previous and next, the total size of the
// checked files and the export buttons.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kResultListId = 21792;
constexpr intptr_t kResultPrevId = 21766;
constexpr intptr_t kResultNextId = 21767;
constexpr intptr_t kResultTotalSizeId = 21770;
constexpr intptr_t kResultExportAllId = 21771;
constexpr intptr_t kResultExportId = 21772;

// The window while it is open, HWND_INVALID otherwise.
HWND searchresult_window();
// The list tab's page while the window is open, HWND_INVALID otherwise.
HWND searchresult_list_page();
// The result count of the display's last search.
int searchresult_count(int display);

extern "C" {
LRESULT searchresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT searchresult_list_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// Moves a view's cursor to item of the current page.
void searchresult_select_item(HWND page, int display, int view, int item);
void searchresult_update_prev_next(int display, HWND page, int view, int item);
void searchresult_on_prev(int display, HWND page, int view);
void searchresult_on_next(int display, HWND page, int view);
// The list tab's rows of the current page.
void searchresult_list_refill(int display, HWND page);
void searchresult_show_total_size(HWND page, int view);
}
