// The IP camera list's requests (refused: no camera is behind the simulated
// device) and the analog channels' switch (taken), each counted.
#include <array>
#include <atomic>

#include "sim/device.h"
#include "sim/kept_store.h"

namespace {

// Indexed directly by the request's enum value, so each kind needs a value below
// SIM_LIST_REQUEST_KINDS.
std::array<std::atomic<int>, SIM_LIST_REQUEST_KINDS> g_calls{};

// Passes answer straight through, so an entry point counts and answers in one return. The index is
// not checked here: callers pass enumerators.
int Counted(sim_camera_list_request which, int answer) {
    g_calls[which].fetch_add(1, std::memory_order_relaxed);
    return answer;
}

} // namespace

extern "C" {

int sim_delete_ipc(int) {
    return Counted(SIM_LIST_DELETE, -1);
}

int sim_ipc_upgradable(int) {
    return Counted(SIM_LIST_UPGRADABLE, -1);
}

int sim_upgrade_ipc(const big_bit*, const char*) {
    return Counted(SIM_LIST_UPGRADE, -1);
}

int sim_import_ipc_list(const char*) {
    return Counted(SIM_LIST_IMPORT, -1);
}

int sim_export_ipc_list(const char*, const char*) {
    return Counted(SIM_LIST_EXPORT, -1);
}

int sim_set_analog_enable(int channel, int enabled) {
    const int32_t kept_switch = enabled;
    // Channels count from 1 and the store's rows from 0, so channel 1 is row 0. Any answer but
    // kNotKept is final.
    if (const int kept = sim::KeptWrite(SIM_KEPT_ANALOG_ENABLE, channel - 1, &kept_switch);
        kept != sim::kNotKept)
        return Counted(SIM_LIST_ANALOG_ENABLE, kept);
    return Counted(SIM_LIST_ANALOG_ENABLE, 0);
}

int sim_camera_list_calls(int which) {
    // An unknown kind answers -1, which no counter that starts at 0 and goes up by one per request
    // is mistaken for.
    if (which < 0 || which >= SIM_LIST_REQUEST_KINDS) return -1;
    return g_calls[which].load(std::memory_order_relaxed);
}

void sim_reset_camera_list_calls(void) {
    for (auto& c : g_calls)
        c.store(0, std::memory_order_relaxed);
}

} // extern "C"
