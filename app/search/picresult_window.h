// The result window of the picture search: a modal dialog with a graph tab
// (a grid of thumbnails with check boxes, filled by a worker) and a list tab,
// both beside the big picture frame with its labels, the previous/next item
// buttons, the page bar and the export row. The pictures come from a picture
// source; the simulated recorder has none, so the window opens empty.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "app/search/thumb_grid.h"
#include "ov/types.h"

constexpr intptr_t kPicResultPrevId = 21760;
constexpr intptr_t kPicResultNextId = 21761;
constexpr intptr_t kPicResultDimensionId = 21763;
constexpr intptr_t kPicResultChanId = 21764;
constexpr intptr_t kPicResultSizeId = 21767;
constexpr intptr_t kPicResultTotalId = 21768;
constexpr intptr_t kPicResultExportAllId = 21769;
constexpr intptr_t kPicResultExportId = 21770;
constexpr intptr_t kPicResultListId = 21792;
constexpr intptr_t kPicResultPictureBase = 0x5700;

// The result kinds of the two tabs' paging and page texts.
constexpr int kPicGraphResultKind = 5;
constexpr int kPicListResultKind = 6;
// The big picture's decode slot.
constexpr int kPicBigSlot = 20;
// How long the window waits for a decoder to fill a picture slot before its
// picture counts as lost, in milliseconds of the process clock.
constexpr int64_t kPicSlotWaitMs = 2000;

// Where the window's pictures come from: the recorder's disk, which gives
// none here, unless a test gives its own. fetch fills w x h pixels
// (0x00RRGGBB) of the result at absolute index and answers 0, else -1. It
// runs on the window's thread (the big picture) and its worker (thumbnails).
struct picresult_source {
    int (*fetch)(int index, uint32_t* pixels, int w, int h);
};
void set_picresult_source(const picresult_source* source);
int picresult_fetch(int index, uint32_t* pixels, int w, int h);

// The graph tab's worker: its record, and what it hands the window's
// thread when a page is done (one picture per cell that has one).
struct picresult_task {
    void* handle = nullptr;
    void* handle2 = nullptr;
    std::atomic<int> state{0}; // 1 running, 2 ended
    int spare = 0;
    HWND page = HWND_INVALID; // the graph tab it reports to
    std::atomic<int> cancel{0};
    int display = 0;
    int generation = 0;
    int first = 0; // the page's first absolute index
    int cells = 0; // cells with a result
    int tw = 0, th = 0;
    std::array<std::vector<uint32_t>, kThumbsMax> pixels{};
    std::array<int, kThumbsMax> fetched{}; // 0 got its picture, -1 not
};

// The window's state while it is open (window thread). sel is the item being
// selected per view (0 graph, 1 list), prev the one selected last; -2 in
// prev selects item 0 again when that view's tab comes back.
struct picresult_state {
    HWND window = HWND_INVALID;
    HWND graph = HWND_INVALID; // the graph tab, filled by the worker
    HWND list = HWND_INVALID;
    HWND result_page = HWND_INVALID; // the active tab, HWND_INVALID when closed
    int sel[2] = {-1, 0};
    int prev[2] = {-1, 0};
    int page_kind = kPicGraphResultKind; // whose page the page text shows
    RECT box{};                          // the graph box: cells, list, page bar
    RECT frame{};                        // the big picture's frame
    RECT big{};                          // the big picture
    bool shown = false;                  // the big picture is on show
    int current_slot = kPicBigSlot;
    thumb_grid grid;
    int generation = 0;
    picresult_task task;
    bool task_started = false;
};
picresult_state& picresult_shared();
HWND picresult_window();
// The results of the display's last picture search, 0..4000.
int picresult_count(int display);
// The cells of a graph page on display: 20 on the main outputs 2, 3, 4, else 12.
int picresult_cells(int display);
// The big picture's design size on display: 240 x 176 on a main output (2,
// 3, 4), else 180 x 132.
SIZE picresult_big_size(int display);
// Scaling of the window's design coordinates on display: by 1024 x 768, or
// 704 x 480 when the output is an auxiliary one; product + 0.5 truncated.
int picresult_scale_x(int v, int display, bool aux);
int picresult_scale_y(int v, int display, bool aux);

// What both tabs share: Cancel, the item buttons and the export row
// (true when the command was one of them), the page bar, item buttons,
// labels and export row.
bool picresult_shared_command(int display, HWND page, int t, WPARAM wParam);
void picresult_create_cancel(HWND page);
void picresult_create_shared_controls(int display, HWND page);
// The tabs' backgrounds (window_tail painters: the frames and the page bar's
// strip); the big picture into dc; the list tab's paint.
// The rows of the dark band at the foot of the tabs on display.
int picresult_band(int display);
void picresult_erase_graph(HWND page, HDC dc, const RECT* rc);
void picresult_erase_list(HWND page, HDC dc, const RECT* rc);
void picresult_paint_big(HDC dc);
void picresult_paint_list(HWND page);

extern "C" {
int picresult_create(HWND parent);
LRESULT picresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT picresult_list_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT picresult_graph_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

int picresult_item_index(int t, int i);
int picresult_item_exists(int display, int t, int i);
void picresult_select_item(int display, HWND page, int t, int i);
void picresult_update_prev_next(int display, HWND page, int t, int i);
void picresult_show_picture(int display, HWND page, HDC dc);
void picresult_update_total_size(HWND page, int t);
void picresult_prev_item(int display, HWND page, int notification, int t);
void picresult_next_item(int display, HWND page, int notification, int t);
void picresult_export_all(int display, HWND page);
void picresult_reset_list(int display, HWND page);
void picresult_refill_list(int display, HWND page);
void picresult_reload_list(int display, HWND page);

// The graph tab (picresult_graph.cpp).
void picresult_invalidate_cells(int display, HWND page, int old_cell, int new_cell);
void picresult_hide_checks(HWND page);
// Starts the worker that fills the graph tab's current page; a worker still
// filling the page before is stopped first.
void picresult_start_fill(int display, HWND page);
// Stops and joins the worker (the window closing).
void picresult_stop_fill();
void* gui_pthread_show_capturebmp(void* task);
}
