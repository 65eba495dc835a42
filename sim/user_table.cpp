#include "sim/user_table.h"

#include <cstddef>
#include <cstring>
#include <mutex>

#include "sim/admin_password.h"
#include "sim/kept_store.h"
#include "sim/password_hash.h"

static_assert(sizeof(user_record) == 376);
static_assert(offsetof(user_record, name) == 4);
static_assert(offsetof(user_record, password) == 36);
static_assert(offsetof(user_record, mac) == 52);
static_assert(offsetof(user_record, rights) == 76);
static_assert(offsetof(user_record, channel_rights) == 112);
static_assert(offsetof(user_record, level) == 368);
static_assert(sizeof(default_user_rights) == 392);
static_assert(offsetof(default_user_rights, record_part) == 80);

namespace {

std::mutex g_lock;
// Users added besides the administrator; empty records are free slots. Their
// password fields stay zero: the passwords are the hashes beside them.
user_record g_added[SIM_USER_COUNT];
sim::PasswordHash g_hashes[SIM_USER_COUNT];
// The rating each kept password had when it was set: a hash cannot be rated.
int32_t g_levels[SIM_USER_COUNT];
// What the administrator's record keeps of a write: its MAC address.
uint8_t g_admin_mac[sizeof(user_record::mac)];

bool InRange(int slot) {
    return slot >= 0 && slot < SIM_USER_COUNT;
}

// The rating of a password of length characters (not terminated) for user.
int32_t Rate(const user_record* user, const char* password, size_t length) {
    char text[SIM_USER_PASSWORD_SIZE + 1] = {};
    memcpy(text, password, length < SIM_USER_PASSWORD_SIZE ? length : SIM_USER_PASSWORD_SIZE);
    int32_t level = 0;
    if (sim_get_password_level(user ? static_cast<const void*>(user) : "", text, &level) != 0)
        level = 0;
    sim::WipeSecret(text, sizeof text);
    return level;
}

} // namespace

namespace sim {

// The hash kept for slot (empty for none).
PasswordHash UserPasswordHash(int slot) {
    PasswordHash hash{};
    if (slot == 0) {
        AdminPasswordHash(&hash);
    } else if (InRange(slot)) {
        std::lock_guard<std::mutex> hold(g_lock);
        hash = g_hashes[slot];
    }
    return hash;
}

} // namespace sim

extern "C" {

int sim_set_user_record(int slot, const user_record* record) {
    // Kept, a record is kept as written, its password too; the hashes the
    // passwords are checked against stay as they were.
    const user_record none{};
    const user_record* kept_record = record ? record : &none;
    if (const int kept = sim::KeptWrite(SIM_KEPT_USER, slot,
                                        slot >= 1 && slot < SIM_USER_COUNT ? kept_record : nullptr);
        kept != sim::kNotKept)
        return kept;
    if (slot < 1 || slot >= SIM_USER_COUNT) return -1;
    sim::PasswordHash hash{};
    const size_t length = record ? strnlen(record->password, sizeof record->password) : 0;
    // Hashed before the lock: it takes a while by design.
    if (length > 0 && !sim::HashPassword(record->password, length, &hash)) return -1;
    const int32_t level = length > 0 ? Rate(record, record->password, length) : 0;
    std::lock_guard<std::mutex> hold(g_lock);
    if (!record) {
        memset(&g_added[slot], 0, sizeof g_added[slot]);
        g_hashes[slot].fill('\0');
        g_levels[slot] = 0;
        return 0;
    }
    g_added[slot] = *record;
    sim::WipeSecret(g_added[slot].password, sizeof g_added[slot].password);
    if (length > 0) {
        g_hashes[slot] = hash;
        g_levels[slot] = level;
    }
    sim::WipeSecret(hash.data(), hash.size());
    return 0;
}

int sim_set_user_password(int slot, const char* password) {
    if (!InRange(slot) || !password) return -1;
    const size_t length = strnlen(password, SIM_USER_PASSWORD_SIZE + 1);
    if (length == 0 || length > SIM_USER_PASSWORD_SIZE) return -1;
    sim::PasswordHash hash{};
    if (!sim::HashPassword(password, length, &hash)) return -1;
    if (slot == 0) {
        sim::SetAdminPasswordHash(hash, Rate(nullptr, password, length));
        sim::WipeSecret(hash.data(), hash.size());
        return 0;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    // Only a user the table holds has a password to change.
    const bool used = g_added[slot].name[0] != '\0';
    if (used) {
        g_hashes[slot] = hash;
        g_levels[slot] = Rate(&g_added[slot], password, length);
    }
    sim::WipeSecret(hash.data(), hash.size());
    return used ? 0 : -1;
}

int sim_get_user_table(int32_t login, user_record* table) {
    int kept = sim::kNotKept;
    for (int slot = 0; slot < SIM_USER_COUNT; ++slot) {
        kept = sim::KeptRead(SIM_KEPT_USER, slot, table ? &table[slot] : nullptr);
        if (kept != 0) break;
    }
    if (kept != sim::kNotKept) {
        if (kept != 0 && table) memset(table, 0, sizeof(user_record) * SIM_USER_COUNT);
        return kept;
    }
    if (!table) return -1;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        memcpy(table, g_added, sizeof(user_record) * SIM_USER_COUNT);
    }
    user_record& admin = table[0];
    memset(&admin, 0, sizeof admin);
    strcpy(admin.name, "admin");
    admin.rights = 0xffffffffu;
    for (big_bit& set : admin.channel_rights) {
        // Channels 1..64.
        set.word[0] = 0xffffffffu;
        set.word[1] = 0xffffffffu;
    }
    admin.level = 2;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        memcpy(admin.mac, g_admin_mac, sizeof admin.mac);
    }
    return -1;
}

int sim_set_admin_mac(const uint8_t* mac) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_USER, 0, mac, sizeof(user_record::mac),
                                             offsetof(user_record, mac));
        kept != sim::kNotKept)
        return kept;
    if (!mac) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    memcpy(g_admin_mac, mac, sizeof g_admin_mac);
    return 0;
}

int sim_get_user_password_level(int slot, int32_t* level) {
    if (!InRange(slot) || !level) return -1;
    if (slot == 0) {
        sim::AdminPasswordHash(nullptr, level);
        return 0;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    *level = g_hashes[slot][0] != '\0' ? g_levels[slot] : 0;
    return 0;
}

int sim_get_default_user_rights(default_user_rights* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

int sim_check_user_password(int slot, const char* typed) {
    if (!InRange(slot) || !typed || typed[0] == '\0') return 0;
    const sim::PasswordHash hash = sim::UserPasswordHash(slot);
    // A text longer than a password field matches no password.
    const size_t length = strnlen(typed, SIM_USER_PASSWORD_SIZE + 1);
    return sim::VerifyPassword(hash, typed, length) ? 1 : 0;
}

void sim_user_table_start(void) {
    sim::AdminPasswordHash(nullptr);
}

} // extern "C"
