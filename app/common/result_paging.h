// Paging of the result windows (record files, events, pictures, faces and the
// side bar's results): one page model for every result kind, the checks of
// the two views a result window has, and the page bar's text, buttons and
// go-to box. Main thread only.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

// Result kinds 0..16: 0 record-file thumbnails, 1 record-file list, 2 event
// thumbnails, 3 event list; the other searches map to theirs.
constexpr int kResultKinds = 17;
constexpr int kResultKindFileThumbs = 0;
constexpr int kResultKindFileList = 1;
// The most results a search delivers, and the rows of a list page.
constexpr int kResultMax = 4000;
constexpr int kListPageRows = 100;
// Views of a result window: thumbnails and list.
constexpr int kResultViewThumbs = 0;
constexpr int kResultViewList = 1;
constexpr int kResultViews = 2;

// The page bar's controls.
constexpr intptr_t kPageTextId = 4624;
constexpr intptr_t kPageFirstId = 4625;
constexpr intptr_t kPagePrevId = 4626;
constexpr intptr_t kPageNextId = 4627;
constexpr intptr_t kPageLastId = 4628;
constexpr intptr_t kPageBoxId = 4629;
constexpr intptr_t kPageGoId = 4630;
constexpr intptr_t kResultCancelId = DIALOG_ID_CANCEL;
constexpr int kPageBoxChars = 4;

// Pages for count results at per items a page: at least 1.
int result_page_count(int count, int per);
// Sets the kind's page count (at least 1); kinds outside 0..16 ignored.
void searchresult_set_page_count(int kind, int count);
int searchresult_get_page_count(int kind);
// Resets a kind: page 1 of 1, nothing selected.
void searchresult_reset_kind(int kind);
// Thumbnails a page of the open thumbnail view holds (0 before one opened).
void searchresult_set_thumbs_per_page(int n);
int searchresult_thumbs_per_page();

extern "C" {
void searchresult_set_page(int kind, int page);
// The page bar's first, previous, next and last buttons on a kind: 1 when the
// page was set (first and last always are), 0 when previous or next stood at
// their end already, -1 for any other id.
int searchresult_turn_page(int kind, intptr_t id);
int searchresult_get_page(int kind);
int searchresult_page_offset(int kind, int per);
void searchresult_set_selected(int kind, int index);
int searchresult_get_selected(int kind);
// The absolute index of item on the current page of a view, or the item
// itself when that is off the page or past the most results.
int searchresult_absolute_index(int view, int item);
// The checked results of a view: one slot per absolute index (kResultMax);
// checks null for none checked.
void searchresult_set_checks(int view, int count, const int32_t* checks);
int searchresult_get_checks(int view, int32_t* checks);
void searchresult_set_total_size(int view, uint64_t size);
uint64_t searchresult_get_total_size(int view);
// The result kind of a search kind (the current one for kinds without their own).
int searchresult_result_kind(int search_kind);
void searchresult_set_current_kind(int kind);
int searchresult_current_kind(void);
// "count, page, page count" into the page text (reversed for right-to-left texts).
void searchresult_page_text(HWND page, int kind, int count);
// Enables the bar's buttons for the kind's page and moves the focus.
void searchresult_update_page_buttons(HWND page, int kind);
// The go button: 0 when the page changed (refill then ran), else -1; a
// number outside the pages says so in a box owned by page.
using searchresult_refill = void (*)(int display, HWND page, WPARAM wParam, LPARAM lParam);
int searchresult_goto_page(int display, int kind, HWND page, WPARAM wParam, LPARAM lParam,
                           searchresult_refill refill);
// The error box of a failed lock (-20) or unlock (-21), or any other file operation.
void searchresult_report_lock_error(HWND owner, int code);
// WMSG_CLOSE to the main window that holds window.
void close_host_window(HWND window);
}
