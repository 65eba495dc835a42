#include "sim/device.h"

#include <cstddef>
#include <cstring>
#include <mutex>

static_assert(offsetof(alarm_event_record, type) == 8);
static_assert(offsetof(alarm_event_record, parameter) == 12);
static_assert(offsetof(alarm_event_record, text) == 16);

namespace {

// An event source may post from its own thread while a window reads.
std::mutex g_lock;
alarm_event_record g_current{};

} // namespace

extern "C" {

int sim_get_alarm_event(alarm_event_record* out) {
    if (!out) return -1;
    const std::lock_guard<std::mutex> hold(g_lock);
    *out = g_current;
    return 0;
}

void sim_post_alarm_event(const alarm_event_record* in) {
    const std::lock_guard<std::mutex> hold(g_lock);
    if (in) {
        g_current = *in;
        g_current.text[SIM_ALARM_TEXT_SIZE - 1] = '\0';
    } else {
        memset(&g_current, 0, sizeof g_current);
    }
}

} // extern "C"
