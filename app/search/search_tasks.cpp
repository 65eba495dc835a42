/*
 * Holds two replaceable hooks, one that starts and joins search workers and one that counts
 * smart-search hits. A null hook, or one without its main function, puts the recorder's default
 * back. Keep one runner from a start to its join, because the join goes to whichever runner is set
 * at that moment.
 */
#include "app/search/search_tasks.h"

namespace {

// The recorder's task creation starts nothing.
int NoTask(search_routine, void*, void** handle) {
    *handle = nullptr;
    return -1;
}
constexpr search_task_runner kRecorderRunner{NoTask, nullptr};
const search_task_runner* g_runner = &kRecorderRunner;

// The recorder's smart-search reply is an empty record: no hits.
int NoHits(const uint8_t*, size_t, const std::atomic<int>&) {
    return 0;
}
constexpr smart_search_source kRecorderHits{NoHits};
// Atomic because a worker reads it while another thread may set it.
std::atomic<const smart_search_source*> g_hits{&kRecorderHits};

} // namespace

void set_search_task_runner(const search_task_runner* runner) {
    g_runner = runner && runner->start ? runner : &kRecorderRunner;
}

int search_task_start(search_routine routine, void* arg, void** handle) {
    *handle = nullptr;
    return g_runner->start(routine, arg, handle);
}

void search_task_join(void* handle) {
    // A runner may leave join out, as the recorder's does: its start never yields a task.
    if (g_runner->join) g_runner->join(handle);
}

void set_smart_search_source(const smart_search_source* source) {
    g_hits = source && source->hits ? source : &kRecorderHits;
}

int smart_search_hits(const uint8_t* request, size_t size, const std::atomic<int>& cancel) {
    return g_hits.load()->hits(request, size, cancel);
}
