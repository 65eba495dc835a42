// The workers of the search windows: how one is started and ended, and the
// result codes a search answers with.
#pragma once

// Result codes of the searches besides kSearchErr* (app/common/selection_state.h).
constexpr int kSearchFound = 0;
constexpr int kSearchNothingFound = 106;
constexpr int kSearchCancelled = 120;
constexpr int kSearchFailed = -1;
constexpr int kSearchEventOverload = 0x300080;
constexpr int kSearchNoPermission = 0x100002;

using search_routine = void* (*)(void*);

// How a worker is started and ended: the recorder's task creation (which
// starts nothing here, so the searching window waits for Cancel) unless a
// test gives its own. start answers 0 when routine(arg) runs and sets
// *handle; join waits for a started routine to return.
struct search_task_runner {
    int (*start)(search_routine routine, void* arg, void** handle);
    void (*join)(void* handle);
};
void set_search_task_runner(const search_task_runner* runner);
// Starts and joins a worker of the search windows through the runner in use.
int search_task_start(search_routine routine, void* arg, void** handle);
void search_task_join(void* handle);
