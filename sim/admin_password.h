// The administrator's default password, read from the simulator's settings.
#pragma once

#include <cstddef>

#include "sim/device.h"

namespace sim {

constexpr char kDefaultAdminPasswordKey[] = "default_admin_password";

// Copies the configured password into out (terminated). False, with out
// empty, while the setting is missing, empty or longer than
// SIM_USER_PASSWORD_MAX characters; the value itself is never printed.
bool DefaultAdminPassword(char (&out)[SIM_USER_PASSWORD_SIZE]);

// Drops the value read so far, so the next use reads the setting again.
void ForgetDefaultAdminPassword();

} // namespace sim
