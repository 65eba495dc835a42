// The model record behind g_dev_ability, for the set-up and its readers.
#pragma once

#include "sim/device.h"

namespace sim {

// Writes the whole record of a recorder of the given device type, valid
// excepted (left 0); the simulated model is SIM_DEVICE_TYPE.
void FillModelDevAbility(dev_ability* record, uint16_t type);

// The published record, or an all-zero one (nothing offered) before
// zaduv_get_dev_ability has run.
const dev_ability& CurrentAbility();

} // namespace sim
