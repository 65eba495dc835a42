#include "sim/password_hash.h"

#include <sodium.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "ov/etcfile.h"
#include "sim/device.h"

static_assert(sim::kPasswordHashSize == crypto_pwhash_STRBYTES);

namespace {

std::once_flag g_init;
bool g_ready = false;

bool Ready() {
    std::call_once(g_init, [] { g_ready = sodium_init() >= 0; });
    return g_ready;
}

// The setting as a number within [low, high]; fallback when it is missing.
// A value outside the range is reported and replaced by the fallback.
unsigned long long Limit(const char* key, unsigned long long low, unsigned long long high,
                         unsigned long long fallback) {
    char text[32] = {};
    if (sim_get_setting(key, text, sizeof text) != ETC_OK || text[0] == '\0') return fallback;
    char* end = nullptr;
    const unsigned long long value = strtoull(text, &end, 10);
    if (end && *end == '\0' && text[0] != '-' && value >= low && value <= high) return value;
    fprintf(stderr, "simulator: setting [%s] %s must lie between %llu and %llu; using %llu\n",
            SIM_SETTINGS_SECTION, key, low, high, fallback);
    return fallback;
}

} // namespace

namespace sim {

PasswordHashLimits CurrentPasswordHashLimits() {
    // Up to libsodium's "sensitive" level: a mistyped huge value would make
    // every hash fail for lack of memory.
    return PasswordHashLimits{
        Limit(kHashOpsLimitKey, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_OPSLIMIT_SENSITIVE,
              crypto_pwhash_OPSLIMIT_INTERACTIVE),
        static_cast<size_t>(Limit(kHashMemLimitKey, crypto_pwhash_MEMLIMIT_MIN,
                                  crypto_pwhash_MEMLIMIT_SENSITIVE,
                                  crypto_pwhash_MEMLIMIT_INTERACTIVE)),
    };
}

bool HashPassword(const char* text, size_t length, PasswordHash* out) {
    if (!out) return false;
    out->fill('\0');
    if (!text || !Ready()) return false;
    const PasswordHashLimits limits = CurrentPasswordHashLimits();
    if (crypto_pwhash_str(out->data(), text, length, limits.operations, limits.memory) != 0) {
        out->fill('\0');
        return false;
    }
    return true;
}

bool VerifyPassword(const PasswordHash& hash, const char* typed, size_t length) {
    if (hash[0] == '\0' || !typed || !Ready()) return false;
    return crypto_pwhash_str_verify(hash.data(), typed, length) == 0;
}

void WipeSecret(void* data, size_t size) {
    if (data && size > 0) sodium_memzero(data, size);
}

} // namespace sim

namespace {

// Shorter passwords are always too weak.
constexpr size_t kMinStrongLength = 8;

} // namespace

// The rating lives beside the hashing: a password is rated when it is set,
// before only its hash is kept.
extern "C" int sim_get_password_level(const void* user, const char* password, int32_t* level) {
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
