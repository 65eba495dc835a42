/* The IP cameras found on the network, as the middleware lists them for the
 * start-up wizard's camera page. The simulated recorder has no network to
 * search: it finds no camera. */
#ifndef SIM_CAMERA_SEARCH_H
#define SIM_CAMERA_SEARCH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The answer of a search (552 bytes): how many cameras were found, then
 * what the pages do not read. */
typedef struct {
    int32_t count;
    uint8_t rows[548];
} ipc_search_list;

/* Fills out: zeroed, no camera. 0, or -1 for a null out. */
int sim_get_ipc_list(ipc_search_list* out);

#ifdef __cplusplus
}
#endif

#endif
