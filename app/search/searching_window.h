// The searching window that every search page runs between its condition and
// its result window, and the worker that performs the search behind it.
//
// Threads: the window and everything it touches run on the main thread. The
// worker reads only the job it was handed and the cancel request (atomic);
// its result reaches the window only in the completion message. The window
// never ends while its worker runs: a close during a search asks the worker
// to stop and waits for that message without blocking the main thread; the
// worker is joined on the main thread once it has reported.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/common/app_ids.h"
#include "app/search/search_condition.h"
#include "ov/dialog.h"
#include "ov/types.h"

// Result codes of the searches besides kSearchErr* (app/common/selection_state.h).
constexpr int kSearchFound = 0;
constexpr int kSearchNothingFound = 106;
constexpr int kSearchCancelled = 120;
constexpr int kSearchFailed = -1;
constexpr int kSearchEventOverload = 0x300080;
constexpr int kSearchNoPermission = 0x100002;

using search_routine = void* (*)(void*);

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

// How the worker is started and ended: the recorder's task creation (which
// starts nothing here, so the window waits for Cancel) unless a test gives
// its own. start answers 0 when routine(arg) runs and sets *handle; join
// waits for a started routine to return.
struct search_task_runner {
    int (*start)(search_routine routine, void* arg, void** handle);
    void (*join)(void* handle);
};
void set_search_task_runner(const search_task_runner* runner);
// Starts and joins a worker of the search windows through the runner in use.
int search_task_start(search_routine routine, void* arg, void** handle);
void search_task_join(void* handle);

// One found record file.
struct record_file_entry {
    int32_t channel; // 1.. analog, then IP channels
    int64_t start;
    int64_t end;
    uint64_t size;
    int32_t locked;
};

// Where the record-file search gets its answers: the simulated recorder
// (which finds no files) unless a test gives its own. search runs on the
// worker thread, polls cancel, and answers the code with *count found;
// entries runs on the main thread and copies up to n files of the last
// search from index first, answering how many it copied.
struct record_file_source {
    int (*search)(const search_condition& condition, const std::atomic<int>& cancel, int* count);
    int (*entries)(int first, int n, record_file_entry* out);
    // The first frame of file index as w x h pixels (0x00RRGGBB); 0, or -1
    // when there is none. Runs on a loader's thread and polls cancel. May be
    // null: no pictures.
    int (*first_frame)(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel);
};
// The first frame of file index from the record-file source: 0, or -1.
int record_file_first_frame(int index, uint32_t* pixels, int w, int h,
                            const std::atomic<int>& cancel);
// The last search's files from index first (none from the simulated recorder).
int record_file_entries(int first, int n, record_file_entry* out);
void set_record_file_source(const record_file_source* source);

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
