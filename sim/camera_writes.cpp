// Writes to an IP camera's own settings: refused and counted.
#include <array>
#include <atomic>

#include "sim/device.h"

namespace {

// Sized from the last enumerator: a kind added after SIM_WRITE_DISCOVERED would index past the
// array unless this line follows.
constexpr int kWriteKinds = SIM_WRITE_DISCOVERED + 1;
std::array<std::atomic<int>, kWriteKinds> g_calls{};

// The refusal does not depend on the arguments, so the entry points leave theirs unnamed.
int Refused(sim_camera_write which) {
    g_calls[which].fetch_add(1, std::memory_order_relaxed);
    return -1;
}

} // namespace

extern "C" {

int sim_set_ipc_network(int, const char*, int) {
    return Refused(SIM_WRITE_IPC_NETWORK);
}

int sim_set_ipc_password(int, const char*, const char*) {
    return Refused(SIM_WRITE_IPC_PASSWORD);
}

int sim_set_discovered_network(const void*) {
    return Refused(SIM_WRITE_DISCOVERED);
}

int sim_camera_write_calls(int which) {
    // The same bound as the array's size; -1 keeps a wrong kind apart from a count of 0.
    if (which < 0 || which >= kWriteKinds) return -1;
    return g_calls[which].load(std::memory_order_relaxed);
}

void sim_reset_camera_write_calls(void) {
    for (auto& c : g_calls)
        c.store(0, std::memory_order_relaxed);
}

} // extern "C"
