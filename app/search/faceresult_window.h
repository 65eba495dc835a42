// The result window of the face, plate and behaviour searches: a modal
// dialog whose list tab shows the results a hundred rows a page, with the
// big picture frame, the transport, the page bar and the export row. The
// results come from the face result source (app/search/face_results.h); the
// simulated recorder finds none, so the window opens empty.
#pragma once

#include <cstdint>

#include "app/search/face_export.h"
#include "app/search/face_results.h"
#include "ov/types.h"

constexpr intptr_t kFaceStopId = 21763;
constexpr intptr_t kFacePlayId = 21764;
constexpr intptr_t kFacePauseId = 21765;
constexpr intptr_t kFacePrevId = 21766;
constexpr intptr_t kFaceNextId = 21767;
constexpr intptr_t kFaceListId = 21792;
constexpr intptr_t kFaceProgressId = 4608;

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
};
faceresult_state& faceresult_shared();
// The window while it is open, HWND_INVALID otherwise.
HWND faceresult_window();
// The layout key of the window for a search kind.
const char* faceresult_window_key(int kind);
// The number of list columns of a search kind (the plate kinds with or
// without the country column); 0 for other kinds.
int faceresult_list_columns(int kind, bool plate_country);

extern "C" {
// From the searching window: opens the window, or refreshes the open one.
void faceresult_show(int display, HWND parent);
// The modal window over parent; 0 once it has closed.
int faceresult_create(HWND parent);
LRESULT faceresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT faceresult_list_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

void faceresult_select_item(int display, HWND page, int t, int i);
void faceresult_update_prev_next(int display, HWND page, int t, int i);
void faceresult_play_item(int display, HWND page, int t, int i);
void faceresult_prev_item(int display, HWND page, int notification, int t);
void faceresult_next_item(int display, HWND page, int notification, int t);
void faceresult_reset_list(int display, HWND page);
void faceresult_reload_list(int display, HWND page);
void faceresult_refill_list(int display, HWND page);
}
