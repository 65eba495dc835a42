// Seams of the network area: each answers as the application core's stand-in
// does (app/core/network_hooks.h), counted.
#include "app/network/network.h"

#include "app/core/network_hooks.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/network"

extern "C" {
OV_SEAM(int, managefac_create, (HWND parent), return kNetworkStandIn.open_custom_protocols(parent);)
}
