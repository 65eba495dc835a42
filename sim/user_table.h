/* The middleware's user table: 32 users, slot 0 the administrator with every
 * right. The administrator's default password is a setting of the simulator
 * (section "simulator", key "default_admin_password" of the main
 * configuration), never built into the program. */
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

/* Fills the 32 records of table: slot 0 "admin" with the default password,
 * every right, channels 1..64 in each channel set, level 2; the other slots
 * empty. Returns -1 always, as the recorder's middleware does here; callers
 * use the table anyway (a null table is left alone). */
int sim_get_user_table(int32_t login, user_record* table);

/* Places a user in slot 1..31 of the simulated table, as the user pages
 * would add one (null empties the slot again); slot 0 stays the
 * administrator. 0, or -1 for another slot. */
int sim_set_user_record(int slot, const user_record* record);

/* The one place passwords are compared: 1 when typed equals the password of
 * user, else 0. An empty stored password never matches. */
int sim_check_user_password(const user_record* user, const char* typed);

OV_END_DECLS

#endif
