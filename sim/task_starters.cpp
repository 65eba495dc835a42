#include "sim/device.h"

#include <pthread.h>

#include "base/thread_util.h"

extern "C" {

int sim_create_task(void*, void*, int, int, sim_start_routine, int, void*) {
    return -1;
}

int sim_create_thread(const void*, int, int, sim_start_routine routine, void*) {
    if (!routine) return -1;
    pthread_t thread;
    // Nobody joins the worker: it ends by itself.
    return StartServiceThread(&thread, routine, nullptr, true) == 0 ? 0 : -1;
}

} // extern "C"
