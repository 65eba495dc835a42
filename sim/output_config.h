/* The device's display settings as the middleware gives and takes them, and
 * the one value a save changes: the language id. */
#ifndef SIM_OUTPUT_CONFIG_H
#define SIM_OUTPUT_CONFIG_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define SIM_OUTPUT_CONFIG_SIZE 284

/* The middleware's form of the toolkit's display settings (284 bytes). */
typedef struct output_config {
    int32_t login_state; /* 0: the administrator is logged in at start-up */
    int32_t language_id;
    uint8_t rest[SIM_OUTPUT_CONFIG_SIZE - 8];
} output_config;

/* Fills out: zero but for the language id in word 1. Returns -1 always, as the
 * middleware does here; callers use the record anyway (a null out is left alone). */
int sim_get_output_config(int32_t login, output_config* out);

/* Takes the record of a display-settings save: only word 1 (the language id)
 * is kept. 0, or -1 for a null record. */
int sim_set_output_config(int32_t login, const output_config* in);

/* The language id the simulated device keeps (1 at start). */
int32_t sim_get_language_id(void);
int sim_set_language_id(int32_t id);

OV_END_DECLS

#endif
