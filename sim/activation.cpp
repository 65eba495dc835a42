// Activation of the recorder and its password rules: what the activation and
// password-change dialogs ask of the device.
#include <cstring>
#include <mutex>

#include "sim/activation.h"
#include "sim/device.h"

namespace {

std::mutex g_lock;
bool g_activated = false;

} // namespace

extern "C" {

int sim_activate_device(const char* name, const char* password) {
    user_record users[SIM_USER_COUNT];
    sim_get_user_table(0, users);
    if (!name || strncmp(name, users[0].name, sizeof users[0].name) != 0) return -1;
    if (sim_set_user_password(0, password) != 0) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    g_activated = true;
    return 0;
}

int sim_get_activation_state(int32_t state[3]) {
    if (!state) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    state[0] = 0;
    state[1] = g_activated ? 1 : 0;
    state[2] = 0;
    return 0;
}

int sim_activate_ip_cameras(const big_bit* channels, const char* password) {
    return -1;
}

} // extern "C"

namespace sim {

void ForgetActivation() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_activated = false;
}

} // namespace sim
