/* What the simulator keeps of its user table beyond the application's view
 * of it (sim/device.h): the start-up hashing and the kept hashes. */
#ifndef SIM_USER_TABLE_H
#define SIM_USER_TABLE_H

#include "sim/device.h"

OV_BEGIN_DECLS

/* Hashes the configured administrator password now, at program start, so its
 * text is read once and wiped; an unusable setting is reported here. */
void sim_user_table_start(void);

OV_END_DECLS

#ifdef __cplusplus
#include "sim/password_hash.h"

namespace sim {
// The hash kept for the user in slot; empty when the slot has no password.
PasswordHash UserPasswordHash(int slot);
} // namespace sim
#endif

#endif
