// The search suites' task starter: each worker on a joinable thread with the
// toolkit's least stack, joined when its window or loader lets go of it.
#pragma once

#include <pthread.h>

#include "app/search/search_tasks.h"

namespace search_test {

inline int StartThread(search_routine routine, void* arg, void** handle) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    auto* thread = new pthread_t;
    const int rc = pthread_create(thread, &attr, routine, arg);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete thread;
        return -1;
    }
    *handle = thread;
    return 0;
}

inline void JoinThread(void* handle) {
    auto* thread = static_cast<pthread_t*>(handle);
    pthread_join(*thread, nullptr);
    delete thread;
}

inline constexpr search_task_runner kThreads{StartThread, JoinThread};

} // namespace search_test
