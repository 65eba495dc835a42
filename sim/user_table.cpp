#include "sim/device.h"

#include <cstddef>
#include <cstring>
#include <string.h>

#include "sim/admin_password.h"

static_assert(sizeof(user_record) == 376);
static_assert(offsetof(user_record, name) == 4);
static_assert(offsetof(user_record, password) == 36);
static_assert(offsetof(user_record, mac) == 52);
static_assert(offsetof(user_record, rights) == 76);
static_assert(offsetof(user_record, channel_rights) == 112);
static_assert(offsetof(user_record, level) == 368);

namespace {
// Users added besides the administrator; empty records are free slots.
user_record g_added[SIM_USER_COUNT];
} // namespace

extern "C" {

int sim_set_user_record(int slot, const user_record* record) {
    if (slot < 1 || slot >= SIM_USER_COUNT) return -1;
    if (record)
        g_added[slot] = *record;
    else
        memset(&g_added[slot], 0, sizeof g_added[slot]);
    return 0;
}

int sim_get_user_table(int32_t login, user_record* table) {
    if (!table) return -1;
    memcpy(table, g_added, sizeof(user_record) * SIM_USER_COUNT);
    user_record& admin = table[0];
    strcpy(admin.name, "admin");
    char password[SIM_USER_PASSWORD_SIZE];
    sim::DefaultAdminPassword(password);
    memcpy(admin.password, password, sizeof admin.password);
    explicit_bzero(password, sizeof password);
    admin.rights = 0xffffffffu;
    for (big_bit& set : admin.channel_rights) {
        // Channels 1..64.
        set.word[0] = 0xffffffffu;
        set.word[1] = 0xffffffffu;
    }
    admin.level = 2;
    return -1;
}

int sim_check_user_password(const user_record* user, const char* typed) {
    if (!user || !typed) return 0;
    // The field need not be terminated when full.
    const size_t stored = strnlen(user->password, sizeof user->password);
    const size_t given = strnlen(typed, sizeof user->password + 1);
    // Every byte is looked at whatever the texts hold, so the time taken tells
    // nothing about how much of a guess was right.
    unsigned diff = stored != given || stored == 0 ? 1u : 0u;
    for (size_t i = 0; i < sizeof user->password; ++i) {
        const unsigned char a = i < stored ? static_cast<unsigned char>(user->password[i]) : 0;
        const unsigned char b = i < given ? static_cast<unsigned char>(typed[i]) : 0;
        diff |= a ^ b;
    }
    return diff == 0 ? 1 : 0;
}

} // extern "C"
