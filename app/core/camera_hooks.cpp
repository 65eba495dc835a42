/*
 * Supplies the camera area's answers from a fallback table, which g_hooks starts with.
 * set_camera_hooks hands g_hooks another table, and area_camera returns the one it holds at that
 * moment.
 */
#include "app/core/camera_hooks.h"

#include "app/core/registered_hooks.h"
#include "app/core/stand_in.h"
#include "sim/device.h"

namespace {

// The first IP channel is free; -1 only without IP channels.
int NextFreeChannelStandIn(int start) {
    // The capability record may be null, which counts as having no IP channels.
    if (!g_dev_ability || g_dev_ability->ip_channels == 0) return -1;
    return start > 0 ? start : 1;
}

} // namespace

// Entries match the struct's fields by position, so a new field needs its lambda at the same
// place.
const camera_hooks kCameraStandIn{
    [](HWND owner) {
        open_stand_in(owner, "win_ipcmanage");
        return 0;
    },
    [](HWND owner) {
        open_stand_in(owner, "win_ipcadding");
        return 0;
    },
    NextFreeChannelStandIn,
    [](int, int, HWND) { return 0; },
    []() -> HWND { return 0; },
    [](HWND, int) {},
    [](int, int) { return -1; },
    []() { return 0; },
    [](int) {},
    [](int) { return 0; },
    []() {},
    []() { return 0; },
    []() { return 0; },
    [](HWND panel, int, big_bit* chosen, RECT*) {
        // Emptied first, so the caller never reads stale channel bits.
        if (chosen) big_bit_zero(chosen);
        open_stand_in(panel, "win_imagecopychan");
    },
    [](const char*, int, int) { return 0; },
};

namespace {
constinit registered_hooks<camera_hooks> g_hooks{&kCameraStandIn};
} // namespace

const camera_hooks& area_camera() {
    return g_hooks.get();
}

void set_camera_hooks(const camera_hooks* hooks) {
    g_hooks.set(hooks);
}
