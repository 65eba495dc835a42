// What the simulator keeps of the recorder's activation beyond sim/device.h.
#pragma once

namespace sim {
// Back to a recorder that was not activated since the start (tests).
void ForgetActivation();
} // namespace sim
