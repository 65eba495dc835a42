// The administrator's default password, read from the simulator's settings
// and kept only as its hash.
#pragma once

#include <cstdint>

#include "sim/password_hash.h"

namespace sim {

constexpr char kDefaultAdminPasswordKey[] = "default_admin_password";

// The hash of the configured password into out. On first use the setting is
// read, hashed and the text wiped; false, with out empty, while the setting
// is missing, empty or longer than SIM_USER_PASSWORD_MAX characters (said
// once on standard error, without the value). level, when given, receives
// the rating the password had when it was set (0 without a password).
bool AdminPasswordHash(PasswordHash* out, int32_t* level = nullptr);

// Makes hash (of a password rated level) the administrator's until the
// program ends (or the next ForgetDefaultAdminPassword); the setting is no
// longer read.
void SetAdminPasswordHash(const PasswordHash& hash, int32_t level);

// Drops the hash made so far, so the next use reads the setting again.
void ForgetDefaultAdminPassword();

// Tests: called by every hashing of the setting just before it hashes,
// outside the lock (null: nothing).
using AdminHashingHook = void (*)();
void SetAdminHashingHook(AdminHashingHook hook);

} // namespace sim
