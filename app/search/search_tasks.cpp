#include "app/search/search_tasks.h"

namespace {

// The recorder's task creation starts nothing.
int NoTask(search_routine, void*, void** handle) {
    *handle = nullptr;
    return -1;
}
constexpr search_task_runner kRecorderRunner{NoTask, nullptr};
const search_task_runner* g_runner = &kRecorderRunner;

} // namespace

void set_search_task_runner(const search_task_runner* runner) {
    g_runner = runner && runner->start ? runner : &kRecorderRunner;
}

int search_task_start(search_routine routine, void* arg, void** handle) {
    *handle = nullptr;
    return g_runner->start(routine, arg, handle);
}

void search_task_join(void* handle) {
    if (g_runner->join) g_runner->join(handle);
}
