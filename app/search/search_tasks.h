// The workers of the search windows: how one is started and ended, and the
// result codes a search answers with.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Result codes of the searches besides kSearchErr* (app/common/selection_state.h).
constexpr int kSearchFound = 0;
constexpr int kSearchNothingFound = 106;
constexpr int kSearchCancelled = 120;
constexpr int kSearchFailed = -1;
// The recorder refused to start the search's worker: it ends at once.
constexpr int kSearchNotStarted = -2;
constexpr int kSearchEventOverload = 0x300080;
constexpr int kSearchNoPermission = 0x100002;

using search_routine = void* (*)(void*);

// How a worker is started and ended: the recorder's task creation (which
// refuses to start anything here, so a search or export fails at once)
// unless a test gives its own. start answers 0 when routine(arg) runs and sets
// *handle; join waits for a started routine to return.
struct search_task_runner {
    int (*start)(search_routine routine, void* arg, void** handle);
    void (*join)(void* handle);
};
void set_search_task_runner(const search_task_runner* runner);
// Starts and joins a worker of the search windows through the runner in use.
int search_task_start(search_routine routine, void* arg, void** handle);
void search_task_join(void* handle);

// Where the smart searches (the playback screen's and the face filter's)
// get their hits: the simulated recorder, whose reply counts none, unless a
// test gives its own. hits runs on the worker with the request as the
// recorder receives it and answers how many hits it found.
struct smart_search_source {
    int (*hits)(const uint8_t* request, size_t size, const std::atomic<int>& cancel);
};
void set_smart_search_source(const smart_search_source* source);
// The hits of a smart search of request through the source in use (a worker).
int smart_search_hits(const uint8_t* request, size_t size, const std::atomic<int>& cancel);
