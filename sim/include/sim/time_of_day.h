// Time of day of the simulated recorder.
#pragma once

#include "ov/types.h"

OV_BEGIN_DECLS

typedef struct time_of_day {
    long seconds;
    long microseconds;
} time_of_day;

/* Local time as seconds since the epoch and microseconds (milliseconds x 1000);
 * 0, or -1 for a null out. Keeps no state: the timer thread calls it too. */
int sim_get_time_of_day(time_of_day* out);

OV_END_DECLS
