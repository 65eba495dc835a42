/* The fixed lists of the simulated middleware: serial rates, stream
 * protocols (the outputs' display modes and the default holidays are in
 * sim/device.h). Each is rebuilt on every call from constants and the
 * capability record. */
#ifndef SIM_DEFAULT_LISTS_H
#define SIM_DEFAULT_LISTS_H

#include "sim/device.h"

OV_BEGIN_DECLS

/* Sets every row free, then one row {rate index, "rate"} per rate bit 0..14 of
 * the port's mask: port type 1 RS-232, 2 PTZ. 0, or -1 for a null list or
 * another port type (the rows are freed all the same). */
int sim_get_baud_rates(mode_list_entry* list, int port_type);

/* Sets every row free, then one row {1, "RTSP"} per set protocol bit 0..15;
 * kind 0 main stream, 1 sub stream. 0, or -1 for a null list or another kind. */
int sim_get_stream_protocols(mode_list_entry* list, int kind);

OV_END_DECLS

#endif
