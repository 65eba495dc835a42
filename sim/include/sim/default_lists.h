/* The fixed lists of the simulated middleware: stream protocols (the
 * serial rates, the outputs' display modes and the default holidays are in
 * sim/device.h). Each is rebuilt on every call from constants and the
 * capability record. */
#ifndef SIM_DEFAULT_LISTS_H
#define SIM_DEFAULT_LISTS_H

#include "sim/device.h"

OV_BEGIN_DECLS

/* Sets every row free, then one row {1, "RTSP"} per set protocol bit 0..15;
 * kind 0 main stream, 1 sub stream. 0, or -1 for a null list or another kind. */
int sim_get_stream_protocols(mode_list_entry* list, int kind);

OV_END_DECLS

#endif
