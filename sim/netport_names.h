/* Names of the recorder's network interfaces. */
#ifndef SIM_NETPORT_NAMES_H
#define SIM_NETPORT_NAMES_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Room of an interface name, terminator included. */
#define SIM_NETPORT_NAME_SIZE 16

/* Writes the name of interface kind with port - 1 into buffer
 * (SIM_NETPORT_NAME_SIZE bytes): "eth%d" for kinds 0 and 5, "poe%d" for 1 and
 * 6, "bond%d" for 2 and 7, "ppp%d" for 3 and 8. 0, or -1 for a null buffer or
 * another kind. */
int format_netport_name(int kind, int port, char* buffer);
/* The same for port 1 or 2 only (-1 otherwise). Counted. */
int zaduv_get_netport_path(int kind, int port, char* buffer);

OV_END_DECLS

#endif
