// The administrator's default password, read from the simulator's settings
// and kept only as its hash.
#pragma once

#include "sim/password_hash.h"

namespace sim {

constexpr char kDefaultAdminPasswordKey[] = "default_admin_password";

// The hash of the configured password into out. On first use the setting is
// read, hashed and the text wiped; false, with out empty, while the setting
// is missing, empty or longer than SIM_USER_PASSWORD_MAX characters (said
// once on standard error, without the value).
bool AdminPasswordHash(PasswordHash* out);

// Makes hash the administrator's until the program ends (or the next
// ForgetDefaultAdminPassword); the setting is no longer read.
void SetAdminPasswordHash(const PasswordHash& hash);

// Drops the hash made so far, so the next use reads the setting again.
void ForgetDefaultAdminPassword();

} // namespace sim
