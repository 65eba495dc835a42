/* The fixed lists of the simulated middleware: serial rates, stream
 * protocols and the default holidays (the outputs' display modes are in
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

#define SIM_HOLIDAY_COUNT 32

/* One holiday of the device's 32-row list (56 bytes). */
typedef struct holiday_entry {
    uint8_t enabled;
    uint8_t mode; /* 1 month and day, 2 week of month, 3 date */
    uint8_t reserved2[2];
    uint8_t dates[8];
    char name[32]; /* 12 */
    uint8_t reserved44[12];
} holiday_entry;

/* Fills 32 rows: off, mode 1, no dates, names "Holiday1" .. "Holiday32".
 * Returns -1 always, as the middleware does; callers use the rows anyway
 * (a null list is left alone). */
int sim_get_default_holidays(int32_t login, holiday_entry* rows);

OV_END_DECLS

#endif
