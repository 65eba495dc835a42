/* Per-name call counters of the simulated middleware, kept the way the
 * recorder's board-support layer keeps its bookkeeping. */
#ifndef SIM_STUB_COUNTERS_H
#define SIM_STUB_COUNTERS_H

#include "ov/types.h"

OV_BEGIN_DECLS

typedef struct stub_counter {
    const char* name; /* null in the closing entry */
    int32_t calls;    /* raised on entry */
    int32_t returns;  /* raised once on every exit */
    int32_t errors;   /* calls refused for bad arguments */
    int32_t failures; /* calls whose operation failed */
} stub_counter;

#define STUB_COUNTER_NAMES 57

/* STUB_COUNTER_NAMES named entries in the board-support layer's order, then
 * one entry without a name. Counted: zaduv_get_dev_ability,
 * zaduv_get_hard_devinfo, zaduv_get_bsp_ability, zaduv_get_dir_path and
 * zaduv_get_netport_path; the other entries stay 0. Raised atomically. */
extern stub_counter stub_call_counters[STUB_COUNTER_NAMES + 1];

/* The entry of a name, or null. */
const stub_counter* sim_find_stub_counter(const char* name);
/* Sets every counter back to 0. */
void sim_reset_stub_counters(void);

OV_END_DECLS

#endif
