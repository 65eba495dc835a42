// The platform-access requests: the read answers a zeroed record, the write
// is refused.
#include "sim/platform.h"

#include <cstring>

#include "sim/kept_store.h"

static_assert(sizeof(platform_id_entry) == 40);
static_assert(offsetof(platform_id_entry, id) == 20);
static_assert(sizeof(platform_config) == 3628);
static_assert(offsetof(platform_config, server_domain) == 24);
static_assert(offsetof(platform_config, server_ip) == 56);
static_assert(offsetof(platform_config, server_port) == 92);
static_assert(offsetof(platform_config, password) == 120);
static_assert(offsetof(platform_config, local_port) == 184);
static_assert(offsetof(platform_config, register_valid) == 188);
static_assert(offsetof(platform_config, enable_a) == 192);
static_assert(offsetof(platform_config, heartbeat_cycle) == 200);
static_assert(offsetof(platform_config, heartbeat_count) == 204);
static_assert(offsetof(platform_config, rate) == 212);
static_assert(offsetof(platform_config, enable_b) == 220);
static_assert(offsetof(platform_config, smooth_preview) == 224);
static_assert(offsetof(platform_config, device_id) == 236);
static_assert(offsetof(platform_config, video_ids) == 256);
static_assert(offsetof(platform_config, alarm_ids) == 2816);

extern "C" {

int sim_get_platform_config(platform_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_PLATFORM, 0, out); kept != sim::kNotKept)
        return kept;
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

int sim_set_platform_config(const platform_config* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_PLATFORM, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

} // extern "C"
