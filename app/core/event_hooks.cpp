#include "app/core/event_hooks.h"

#include "app/core/registered_hooks.h"
#include "app/core/stand_in.h"
#include "sim/device.h"

const event_hooks kEventStandIn{
    [] { return g_dev_ability && g_dev_ability->alarm_inputs > 0 ? 1 : 0; },
    [] { return g_dev_ability && g_dev_ability->alarm_outputs > 0 ? 1 : 0; },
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
