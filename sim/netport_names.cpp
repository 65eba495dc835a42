/*
 * Builds interface names from a kind and a port counted from 1, with a counted entry that checks
 * the port before handing over to the plain formatter.
 */
#include "sim/netport_names.h"

#include <cstdio>

#include "sim/stub_counting.h"

extern "C" {

// Kind 5 with port 2 gives "eth1". The longest name, "bond-2147483649", takes 15 characters and so
// just fits with its terminator.
int format_netport_name(int kind, int port, char* buffer) {
    if (!buffer) return -1;
    const char* prefix;
    switch (kind) {
        case 0:
        case 5:
            prefix = "eth";
            break;
        case 1:
        case 6:
            prefix = "poe";
            break;
        case 2:
        case 7:
            prefix = "bond";
            break;
        case 3:
        case 8:
            prefix = "ppp";
            break;
        default:
            return -1;
    }
    // long long: port - 1 of the lowest int still fits.
    snprintf(buffer, SIM_NETPORT_NAME_SIZE, "%s%lld", prefix, static_cast<long long>(port) - 1);
    return 0;
}

int zaduv_get_netport_path(int kind, int port, char* buffer) {
    sim::CountedCall counted(sim::Counted::NetportPath);
    if ((port != 1 && port != 2) || !buffer) {
        counted.Error();
        return -1;
    }
    const int result = format_netport_name(kind, port, buffer);
    // Only an unknown kind can fail here, as the buffer was checked above.
    if (result != 0) counted.Failure();
    return result;
}

} // extern "C"
