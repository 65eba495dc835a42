// The search for IP cameras on the network: the simulated recorder finds
// none.
#include "sim/camera_search.h"

#include <cstring>

static_assert(sizeof(ipc_search_list) == 552);

extern "C" int sim_get_ipc_list(ipc_search_list* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}
