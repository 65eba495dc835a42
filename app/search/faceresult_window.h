// The result window of the face, plate and behaviour searches: a modal
// dialog whose list tab shows the results a hundred rows a page, with the
// big picture frame, the transport, the page bar and the export row. The
// results come from the face result source (app/search/face_results.h); the
// simulated recorder finds none, so the window opens empty.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "app/search/face_export.h"
#include "app/search/face_results.h"
#include "ov/bitmap.h"
#include "ov/types.h"

struct thumb_grid;

constexpr intptr_t kFaceStopId = 21763;
constexpr intptr_t kFacePlayId = 21764;
constexpr intptr_t kFacePauseId = 21765;
constexpr intptr_t kFacePrevId = 21766;
constexpr intptr_t kFaceNextId = 21767;
constexpr intptr_t kFaceListId = 21792;
constexpr intptr_t kFaceProgressId = 4608;
constexpr intptr_t kFaceFilterId = 21769;
constexpr intptr_t kFaceSampleLabelId = 21774;
constexpr intptr_t kFaceSamplePictureId = 21775;
constexpr intptr_t kFacePlateId = 21778;
constexpr intptr_t kFaceCountryId = 21779;
// The picture static of graph cell i is kFacePictureBase + i (its caption
// and check box are the thumbnail grid's).
constexpr intptr_t kFacePictureBase = 0x5700;

// A picture slot: slots 0 to 19 hold the graph cells' pictures, slot 20 the
// enlarged one. in_use: the bitmap must be released; ready: a picture waits
// to be drawn (the picture static clears it); state: 1 decoded, -1 failed.
constexpr int kFaceBigSlot = 20;
constexpr int kFacePictureSlots = 21;
struct faceresult_picture_slot {
    int in_use = 0;
    int ready = 0;
    int state = 0;
    int w = 0;
    int h = 0;
    Bitmap bitmap{};
};

// The result being played: its channel and times (from the result source
// when an item is selected; cleared before a new search).
struct faceresult_hit {
    int32_t channel;
    int64_t start;
    int64_t end;
};

// The window's state while it is open (main thread). sel is the item being
// selected per page (0 graph, 1 list), prev the one selected last; -2 in
// prev selects item 0 again when that page comes back.
struct faceresult_state {
    HWND window = HWND_INVALID;
    HWND graph = HWND_INVALID;
    HWND list = HWND_INVALID;
    HWND result_page = HWND_INVALID; // the page playback reports to
    int sel[2] = {-1, 0};
    int prev[2] = {-1, 0};
    int play_state = 6; // stopped
    RECT box{};         // where the list lies, with the page bar below
    RECT big{};         // the big picture in its frame
    faceresult_hit hit{};
    std::array<faceresult_picture_slot, kFacePictureSlots> slots{};
    int current_slot = 0; // the slot the big picture frame shows
};
faceresult_state& faceresult_shared();
// The window while it is open, HWND_INVALID otherwise.
HWND faceresult_window();
// The layout key of the window for a search kind.
const char* faceresult_window_key(int kind);
// The number of list columns of a search kind (the plate kinds with or
// without the country column); 0 for other kinds.
int faceresult_list_columns(int kind, bool plate_country);
// The graph page's cells (one grid: the window exists once).
thumb_grid& faceresult_graph_grid();
// What both pages share: the video area reset, the play or pause button
// shown, the erase (graph: also the face box's and the sample's frames),
// the big picture (the current slot's while stopped, else the video hole)
// and the commands of the transport and export rows for page t.
void faceresult_reset_video_area();
void faceresult_show_play_buttons(HWND page);
// The progress with its percentage and time texts, and the transport.
void faceresult_create_player(HWND page);
void faceresult_erase(HWND page, HDC dc, const RECT* clip, bool graph);
void faceresult_paint_big_picture(int display, HWND page, HDC dc);
bool faceresult_shared_command(int display, HWND page, int t, WPARAM wParam, LPARAM lParam);

extern "C" {
// From the searching window: opens the window, or refreshes the open one.
void faceresult_show(int display, HWND parent);
// The modal window over parent; 0 once it has closed.
int faceresult_create(HWND parent);
LRESULT faceresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT faceresult_graph_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT faceresult_list_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

void faceresult_select_item(int display, HWND page, int t, int i);
void faceresult_update_prev_next(int display, HWND page, int t, int i);
void faceresult_play_item(int display, HWND page, int t, int i);
void faceresult_prev_item(int display, HWND page, int notification, int t);
void faceresult_next_item(int display, HWND page, int notification, int t);
void faceresult_reset_list(int display, HWND page);
void faceresult_reload_list(int display, HWND page);
void faceresult_refill_list(int display, HWND page);

// The graph page: set up for a new result set; the cells of the current
// page from the results (on the dialog thread, asked by the worker); the
// "all" box and the first count check boxes hidden; both pages emptied
// before a new search; the frames of cells old and now repainted; the
// boxes ticked from the selection.
void faceresult_layout_graph(int display, HWND page);
void faceresult_refresh_graph(int display);
void faceresult_hide_cells(HWND page, int count);
void faceresult_reset(int display, HWND page);
void faceresult_repaint_cell_frames(int display, HWND page, int old, int now);
void faceresult_sync_all_check(HWND page);
// The cell with a result under a click (lParam), else -1; a click on a cell
// whose picture shows selects it.
int faceresult_hit_test(int display, LPARAM lParam);
void faceresult_on_click(int display, HWND page, LPARAM lParam);
// The enlarged picture of item i of page t (shown pages only): its size in
// slot 20, which the big frame shows while stopped; it cannot be read here.
void faceresult_show_sub_picture(int display, HWND page, int t, int i);
// The picture worker of the graph page: ticks the export boxes and starts
// it (printing the failure); starts it without either (0, or -1 when the
// task runner starts nothing); stops and joins it; its state (1 running,
// 2 ended, 0 never started).
void faceresult_start_show_thread(HWND page);
int faceresult_run_show_thread(int display, HWND page);
void faceresult_stop_show_thread(void);
int faceresult_show_thread_state(void);
void* gui_pthread_show(void* task);
// The filter button: a new search from the kind block (plates), or the
// face search's answer (faces).
void faceresult_filter(int display, HWND page, int notification);
}
