// The searching window that every search page runs between its condition and
// its result window, and the worker that performs the search behind it
// (started through app/search/search_tasks.h; the record files it finds come
// from app/search/record_files.h).
//
// Threads: the window and everything it touches run on the main thread. The
// worker reads only the job it was handed and the cancel request (atomic);
// its result reaches the window only in the completion message. The window
// never ends while its worker runs: a close during a search asks the worker
// to stop and waits for that message without blocking the main thread; the
// worker is joined on the main thread once it has reported.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "app/search/search_tasks.h"
#include "ov/dialog.h"
#include "ov/types.h"

constexpr int kSearchingTimerId = 8198;
constexpr intptr_t kSearchingTextId = 17616;
constexpr intptr_t kSearchingProgressId = 17617;
constexpr intptr_t kSearchingCancelId = DIALOG_ID_CANCEL;
constexpr int kSearchingProgressMax = 4000;

// What the searching window keeps of the last search (main thread).
struct search_outcome {
    int running = 0;
    int count = 0;
    int code = 0;
    int cancel = 0;
};
const search_outcome& searching_outcome();

extern "C" {
// Runs the window modally over owner; 0 once it has ended.
int searching_create(HWND owner);
LRESULT searching_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
// The worker's body; arg is the job the window handed it.
void* gui_pthread_searching(void* arg);
// After searching_create: reports the outcome and opens the result window.
void searching_finish(int display, HWND owner);
void searching_show_result(int display, HWND owner);
void searching_event_error(int display, HWND owner);
// The searching window while it is open, HWND_INVALID otherwise.
HWND searching_window(void);
}
