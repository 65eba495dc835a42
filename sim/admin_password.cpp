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
// Counts the changes of what the administrator's hash stands for (a set
// password, a forgotten one): a hashing begun before one is not kept.
uint64_t g_generation = 0;

// Room to tell a too-long value from one that fits.
constexpr int kReadRoom = 256;

// The setting's text, taken from the settings record once and kept here
// only until the first hashing of it is kept; g_lock held.
struct TakenText {
    bool taken = false;
    bool present = false;
    char text[kReadRoom] = {};
} g_text;

sim::AdminHashingHook g_hashingHook = nullptr;

void ForgetTakenText() {
    sim::WipeSecret(g_text.text, sizeof g_text.text);
    g_text = TakenText{};
}

// Reads the setting and keeps its hash. The hashing (long by design) runs
// outside the lock, so that a login does not wait for a hashing started
// at a lower priority (the start-up's): each caller hashes the text itself
// and the first to finish keeps its hash.
void ReadSetting(std::unique_lock<std::mutex>& lock) {
    if (!g_text.taken) {
        g_text.taken = true;
        g_text.present = sim::TakeAdminPasswordText(g_text.text, sizeof g_text.text) ==
                         sim::PasswordSetting::Present;
    }
    const size_t len = g_text.present ? strnlen(g_text.text, sizeof g_text.text) : 0;
    if (len == 0 || len > SIM_USER_PASSWORD_MAX) {
        const bool unread = !g_text.present && !sim_settings_available();
        ForgetTakenText();
        if (unread) return; // read again at the next use
        g_read = true;
        if (!g_reported) {
            g_reported = true;
            fprintf(stderr,
                    "simulator: setting [%s] %s is missing, empty or longer than %d characters; "
                    "the administrator cannot log in\n",
                    SIM_SETTINGS_SECTION, sim::kDefaultAdminPasswordKey, SIM_USER_PASSWORD_MAX);
        }
        return;
    }
    char value[kReadRoom];
    memcpy(value, g_text.text, len);
    value[len] = '\0';
    const uint64_t generation = g_generation;
    const sim::AdminHashingHook hook = g_hashingHook;
    lock.unlock();
    if (hook) hook();
    int32_t level = 0;
    sim_get_password_level("admin", value, &level);
    sim::PasswordHash hash{};
    const bool hashed = sim::HashPassword(value, len, &hash);
    sim::WipeSecret(value, sizeof value);
    lock.lock();
    if (g_read || generation != g_generation) return; // another's kept, or no longer wanted
    if (!hashed) fprintf(stderr, "simulator: the administrator's password cannot be hashed\n");
    g_hash = hash;
    g_level = level;
    g_read = true;
    ForgetTakenText();
}

} // namespace

namespace sim {

bool AdminPasswordHash(PasswordHash* out, int32_t* level) {
    std::unique_lock<std::mutex> lock(g_lock);
    if (!g_read) ReadSetting(lock);
    if (out) *out = g_hash;
    if (level) *level = g_hash[0] != '\0' ? g_level : 0;
    return g_hash[0] != '\0';
}

void SetAdminPasswordHash(const PasswordHash& hash, int32_t level) {
    std::lock_guard<std::mutex> hold(g_lock);
    ++g_generation;
    ForgetTakenText();
    g_hash = hash;
    g_level = level;
    g_read = true;
}

void ForgetDefaultAdminPassword() {
    std::lock_guard<std::mutex> hold(g_lock);
    ++g_generation;
    ForgetTakenText();
    WipeSecret(g_hash.data(), g_hash.size());
    g_level = 0;
    g_read = false;
    g_reported = false;
}

void SetAdminHashingHook(AdminHashingHook hook) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_hashingHook = hook;
}

} // namespace sim
