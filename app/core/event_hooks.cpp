#include "app/core/event_hooks.h"

#include <cstdio>

#include "app/common/captions.h"
#include "app/core/registered_hooks.h"
#include "app/core/stand_in.h"
#include "sim/device.h"

namespace {

// An alarm-port code: the port in the low byte, the IP device above it.
constexpr unsigned kAlarmPortMask = 0xFF;
constexpr unsigned kAlarmDeviceShift = 8;
constexpr int kAlarmPortNumberSize = 16;

// An alarm port: the recorder's own as ("commons", "local") with the port;
// another device's by its address and port, which no device record gives here.
void format_alarm_port_stand_in(char* text, int size, int code, int direction) {
    if (!text || size < 1) return;
    const unsigned port = static_cast<unsigned>(code) & kAlarmPortMask;
    const unsigned device = static_cast<unsigned>(code) >> kAlarmDeviceShift;
    const char* arrow = direction == 0 ? "<-" : direction == 1 ? "->" : "";
    char number[kAlarmPortNumberSize] = "";
    if (*arrow) snprintf(number, sizeof number, "%s%u", arrow, port);
    if (device == 0) {
        const char* local = find_caption("commons", "local");
        if (!local) local = "";
        snprintf(text, static_cast<size_t>(size), "%s%s", local, number);
    } else {
        snprintf(text, static_cast<size_t>(size), "%s:%d%s", "", 0, number);
    }
}

} // namespace

const event_hooks kEventStandIn{
    [] { return g_dev_ability && g_dev_ability->alarm_inputs > 0 ? 1 : 0; },
    [] { return g_dev_ability && g_dev_ability->alarm_outputs > 0 ? 1 : 0; },
    format_alarm_port_stand_in,
    [](HWND owner, int) { open_stand_in(owner, "win_eventset"); },
    [](HWND, int, int, big_bit* chosen) {
        if (chosen) big_bit_zero(chosen);
    },
    [](HWND, int, const linkage_parts&) {},
};

namespace {
constinit registered_hooks<event_hooks> g_hooks{&kEventStandIn};
} // namespace

const event_hooks& area_event() {
    return g_hooks.get();
}

void set_event_hooks(const event_hooks* hooks) {
    g_hooks.set(hooks);
}
