// Seams of the simulated middleware: records the simulation does not model yet.
#include "base/seam.h"
#include "sim/device.h"

#define OV_SEAM_OWNER "sim"

extern "C" {

// The network configuration: bonding off.
OV_SEAM(int, sim_net_bonding_on, (void), return 0;)
}
