/*
 * Holds the table of channel requests that callers reach through channel_records(). It starts as
 * the middleware's own table, and a replacement is kept by pointer, so later calls use it at once.
 */
#include "app/camera/channel_records.h"

namespace {

int ReadOsdAbility(int channel, osd_ability* ability) {
    return sim_get_ipc_device_info(ability);
}

const channel_record_device kMiddleware{
    sim_get_channel_config,     sim_get_image_ability, sim_get_corridor_modes,
    sim_get_mirror_modes,       ReadOsdAbility,        sim_set_image_settings,
    sim_restore_image_settings, sim_set_osd_settings,
};

const channel_record_device* g_device = &kMiddleware;

} // namespace

void set_channel_record_device(const channel_record_device* device) {
    g_device = device ? device : &kMiddleware;
}

const channel_record_device& channel_records() {
    return *g_device;
}
