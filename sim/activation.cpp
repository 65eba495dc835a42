// Activation of the recorder and its password rules: what the activation and
// password-change dialogs ask of the device.
#include <cctype>
#include <cstring>
#include <mutex>

#include "sim/activation.h"
#include "sim/device.h"

namespace {

// Shorter passwords are always too weak.
constexpr size_t kMinStrongLength = 8;

std::mutex g_lock;
bool g_activated = false;

} // namespace

extern "C" {

int sim_get_password_level(const void* user, const char* password, int32_t* level) {
    if (!user || !password || !level) return -1;
    bool digit = false, lower = false, upper = false, other = false;
    size_t length = 0;
    for (const char* c = password; *c; ++c, ++length) {
        const unsigned char u = static_cast<unsigned char>(*c);
        digit |= isdigit(u) != 0;
        lower |= islower(u) != 0;
        upper |= isupper(u) != 0;
        other |= isalnum(u) == 0;
    }
    const int kinds = digit + lower + upper + other;
    *level = length < kMinStrongLength || kinds < 2 ? 0 : kinds == 2 ? 1 : 2;
    return 0;
}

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
