// What the simulator keeps of its IP cameras' passwords beyond sim/device.h:
// which cameras still use a default password (none, unless a test says so)
// and the last password given to cameras, as its hash only.
#pragma once

#include "sim/device.h"
#include "sim/password_hash.h"

namespace sim {

// The cameras of channels use a default password; the recorder's record
// says count of them (tests may give a count the set cannot hold).
void SetDefaultPasswordCameras(const big_bit& channels, int32_t count);

// The last request sim_sync_camera_password took, as the recorder keeps it:
// the request with its password field zero, and the password's hash.
struct CameraPasswordSync {
    camera_password_sync request;
    PasswordHash hash;
};
// False when no request came since the start or the last forget.
bool LastCameraPasswordSync(CameraPasswordSync* out);

// Back to no camera on a default password and no request.
void ForgetCameraPasswords();

} // namespace sim
