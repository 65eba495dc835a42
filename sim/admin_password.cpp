#include "sim/admin_password.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "ov/etcfile.h"
#include "sim/settings_record.h"
#include "sim/user_table.h"

namespace {

std::mutex g_lock;
sim::PasswordHash g_hash{};
int32_t g_level = 0;     // the rating of the password the hash was made of
bool g_read = false;     // the setting was read (g_hash empty when unusable)
bool g_reported = false; // an unusable setting was reported once

// Room to tell a too-long value from one that fits.
constexpr int kReadRoom = 256;

// Hashes the setting; its text lives only in this frame and, until now, in
// the settings record, which gives it up.
void ReadSetting() {
    char value[kReadRoom];
    const bool present =
        sim::TakeAdminPasswordText(value, sizeof value) == sim::PasswordSetting::Present;
    const size_t len = present ? strnlen(value, sizeof value) : 0;
    if (len > 0 && len <= SIM_USER_PASSWORD_MAX) {
        g_read = true;
        sim_get_password_level("admin", value, &g_level);
        if (!sim::HashPassword(value, len, &g_hash))
            fprintf(stderr, "simulator: the administrator's password cannot be hashed\n");
    } else if (sim_settings_available()) {
        g_read = true;
        if (!g_reported) {
            g_reported = true;
            fprintf(stderr,
                    "simulator: setting [%s] %s is missing, empty or longer than %d characters; "
                    "the administrator cannot log in\n",
                    SIM_SETTINGS_SECTION, sim::kDefaultAdminPasswordKey, SIM_USER_PASSWORD_MAX);
        }
    }
    sim::WipeSecret(value, sizeof value);
}

} // namespace

namespace sim {

bool AdminPasswordHash(PasswordHash* out, int32_t* level) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_read) ReadSetting();
    if (out) *out = g_hash;
    if (level) *level = g_hash[0] != '\0' ? g_level : 0;
    return g_hash[0] != '\0';
}

void SetAdminPasswordHash(const PasswordHash& hash, int32_t level) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_hash = hash;
    g_level = level;
    g_read = true;
}

void ForgetDefaultAdminPassword() {
    std::lock_guard<std::mutex> hold(g_lock);
    WipeSecret(g_hash.data(), g_hash.size());
    g_level = 0;
    g_read = false;
    g_reported = false;
}

} // namespace sim
