/* The middleware's user table: 32 users, slot 0 the administrator with every
 * right. The administrator's default password is a setting of the simulator
 * (section "simulator", key "default_admin_password" of the main
 * configuration), never built into the program. Passwords are kept only as
 * salted hashes: the password field of every record handed out is zero. */
#ifndef SIM_USER_TABLE_H
#define SIM_USER_TABLE_H

#include "base/big_bit.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define SIM_USER_COUNT 32
#define SIM_USER_NAME_SIZE 32
#define SIM_USER_PASSWORD_SIZE 16
/* Longest password a record holds with its terminator. */
#define SIM_USER_PASSWORD_MAX (SIM_USER_PASSWORD_SIZE - 1)

typedef uint32_t user_rights;

typedef struct user_record {
    int32_t reserved0;
    char name[SIM_USER_NAME_SIZE];         /* 4; empty for a free slot */
    char password[SIM_USER_PASSWORD_SIZE]; /* 36 */
    uint8_t mac[6];                        /* 52 */
    uint8_t reserved58[18];
    user_rights rights; /* 76 */
    uint8_t reserved80[32];
    big_bit channel_rights[8]; /* 112..367, in the order of the per-channel rights */
    uint8_t level;             /* 368: 0 low, 1 middle, 2 high */
    uint8_t reserved369[7];
} user_record;

/* Fills the 32 records of table: slot 0 "admin" with every right, channels
 * 1..64 in each channel set, level 2; the other slots empty. Every password
 * field is zero. Returns -1 always, as the recorder's middleware does here;
 * callers use the table anyway (a null table is left alone). */
int sim_get_user_table(int32_t login, user_record* table);

/* Places a user in slot 1..31 of the simulated table, as the user pages
 * would add one (null empties the slot again); slot 0 stays the
 * administrator. A password in the record's field (up to 16 characters)
 * becomes the slot's new hash; an empty field keeps the slot's password.
 * 0, or -1 for another slot or when the password cannot be hashed. */
int sim_set_user_record(int slot, const user_record* record);

/* The one place passwords are checked: 1 when typed (at most 16 characters
 * count) is the password of the user in slot, else 0. A slot without a
 * password never matches, nor does an empty text. */
int sim_check_user_password(int slot, const char* typed);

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
