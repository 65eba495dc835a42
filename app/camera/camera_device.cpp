/*
 * Routes the camera pages' recorder requests through a table of function pointers, the
 * middleware's own until set_camera_page_device puts another in its place.
 */
#include "app/camera/camera_device.h"

namespace {

int ReadTamperRow(int channel, holiday_arming_day* out) {
    return sim_get_tamper_schedule_row(channel, out);
}

// Only the holiday part uses row; any other part, settings and linkage alike, sends the record
// through the same settings call.
int WriteTamper(int channel, int part, const channel_config* record,
                const holiday_arming_day* row) {
    if (part == kTamperWriteHoliday) return sim_set_tamper_holiday(channel, row);
    return sim_set_tamper_settings(channel, record);
}

int WritePrivacy(int channel, const channel_config* record) {
    return sim_set_privacy_settings(channel, record);
}

int ReadAreaAbility(int channel, area_ability* out) {
    return sim_get_area_ability(channel, out);
}

const camera_page_device kMiddleware{
    ReadAreaAbility,
    ReadTamperRow,
    WriteTamper,
    WritePrivacy,
    sim_get_video_diagnosis,
    sim_set_video_diagnosis,
    sim_get_ptz_serial_config,
    sim_set_ptz_serial_config,
    sim_get_ptz_protocols,
    sim_get_ptz_address_range,
    sim_get_ptz_ip_channel_set,
    sim_get_ptz_capability,
    sim_get_baud_rates,
};

const camera_page_device* g_device = &kMiddleware;

} // namespace

void set_camera_page_device(const camera_page_device* device) {
    g_device = device ? device : &kMiddleware;
}

// Fetch the table anew for each use: a reference kept across a swap still names the earlier one.
const camera_page_device& camera_pages_device() {
    return *g_device;
}
