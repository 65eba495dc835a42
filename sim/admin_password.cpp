#include "sim/admin_password.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string.h>

#include "ov/etcfile.h"
#include "sim/device.h"

namespace {

std::mutex g_lock;
char g_password[SIM_USER_PASSWORD_SIZE];
bool g_known = false;    // g_password holds the setting
bool g_reported = false; // an unusable setting was reported once

// Room to tell a too-long value from one that fits.
constexpr int kReadRoom = 256;

} // namespace

namespace sim {

bool DefaultAdminPassword(char (&out)[SIM_USER_PASSWORD_SIZE]) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_known) {
        // Read on first use and kept: the user table is rebuilt on every rights check.
        char value[kReadRoom];
        const int read = sim_get_setting(kDefaultAdminPasswordKey, value, sizeof value);
        const size_t len = read == ETC_OK ? strnlen(value, sizeof value) : 0;
        if (len > 0 && len <= SIM_USER_PASSWORD_MAX) {
            memcpy(g_password, value, len + 1);
            g_known = true;
        } else if (!g_reported && sim_settings_available()) {
            g_reported = true;
            fprintf(stderr,
                    "simulator: setting [%s] %s is missing, empty or longer than %d characters; "
                    "the administrator cannot log in\n",
                    SIM_SETTINGS_SECTION, kDefaultAdminPasswordKey, SIM_USER_PASSWORD_MAX);
        }
        explicit_bzero(value, sizeof value);
    }
    if (!g_known) {
        out[0] = '\0';
        return false;
    }
    memcpy(out, g_password, sizeof out);
    return true;
}

void ForgetDefaultAdminPassword() {
    std::lock_guard<std::mutex> hold(g_lock);
    explicit_bzero(g_password, sizeof g_password);
    g_known = false;
    g_reported = false;
}

} // namespace sim
