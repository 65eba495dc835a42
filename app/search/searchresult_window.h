// The record-file result window that a general search opens: a modal
// dialog with a thumbnail tab (a grid of first frames) and a list tab (100
// rows a page) over the same found files, both with the shared page bar,
// the preview of the selected file, the play progress and transport,
// previous and next, the total size of the checked files and the export
// buttons.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "app/search/result_controls.h"
#include "app/search/thumb_grid.h"
#include "ov/types.h"

constexpr intptr_t kResultListId = 21792;
constexpr intptr_t kResultProgressId = 4608;
constexpr intptr_t kResultPercentId = kPlayPercentId;
constexpr intptr_t kResultTimeId = kPlayTimeId;
constexpr intptr_t kResultStopId = 21763;
constexpr intptr_t kResultPlayId = 21764;
constexpr intptr_t kResultPauseId = 21765;
constexpr intptr_t kResultPrevId = 21766;
constexpr intptr_t kResultNextId = 21767;
constexpr intptr_t kResultRecStartId = 21768;
constexpr intptr_t kResultRecEndId = 21769;
constexpr intptr_t kResultTotalSizeId = 21770;
constexpr intptr_t kResultExportAllId = 21771;
constexpr intptr_t kResultExportId = 21772;

// A view's item under the cursor and the item last selected (-2: select
// item 0 at the next tab switch).
struct result_view_cursor {
    int cursor = 0;
    int previous = 0;
};

// The window while it is open, HWND_INVALID otherwise; its tabs' pages.
HWND searchresult_window();
HWND searchresult_list_page();
HWND searchresult_graph_page();
// The result count of the display's last search.
int searchresult_count(int display);
result_view_cursor& searchresult_cursor(int view);
// The thumbnail tab's cells that show their first frame.
int searchresult_graph_loaded_cells();
// The preview of the selected file: shown, and its place on the page.
bool searchresult_preview_shown();
RECT searchresult_preview_rect();
int searchresult_play_state();

// What both tabs share: the preview, the progress and the transport
// (created on a tab page), and the tab's background with its frames and
// foot band (box: the thumbnail box, framed too; null: not).
void searchresult_create_transport(HWND page);
void searchresult_erase_page(HWND page, HDC dc, const RECT* clip, const RECT* box);
void searchresult_paint_preview(HWND page, HDC dc);
// The thumbnail box of the current display, and the foot's common controls.
RECT searchresult_box();
void searchresult_create_foot(HWND page);
// The commands both tabs answer alike (transport, export, Cancel); false
// for any other.
bool searchresult_on_common_command(int display, HWND page, int view, WPARAM wParam);

extern "C" {
LRESULT searchresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT searchresult_list_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT searchresult_graph_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// Moves a view's cursor to item of the current page.
void searchresult_select_item(HWND page, int display, int view, int item);
void searchresult_show_preview(int display, HWND page, int view, int item);
void searchresult_update_prev_next(int display, HWND page, int view, int item);
void searchresult_update_play_buttons(int display, HWND page);
void searchresult_on_play(int display, HWND page);
void searchresult_on_pause(int display, HWND page);
void searchresult_on_prev(int display, HWND page, int view);
void searchresult_on_next(int display, HWND page, int view);
// The list tab's rows of the current page.
void searchresult_list_refill(int display, HWND page);
void searchresult_show_total_size(HWND page, int view);
// The thumbnail tab: one page of cells (their first frames load behind),
// the cursor frames, the cell check boxes, and the end of its loading.
void searchresult_graph_load_page(int display);
void searchresult_graph_invalidate_cursor(int display, HWND page, int previous, int cursor);
void searchresult_graph_hide_checks(HWND page);
void searchresult_graph_close(void);
}
