/*
 * Connects the toolkit to the simulated device by handing it tables of functions. Small adapters
 * turn the device's capability record, clock and hardware information into the signatures those
 * tables expect, while other entries point straight at device functions. The counts are read from
 * the capability record at each call, so wiring may come before that record is filled.
 */
#include "sim/wiring.h"

#include <cstring>

#include "base/config.h"
#include "base/display_model.h"
#include "ov/services.h"
#include "sim/device.h"
#include "sim/settings_record.h"
#include "sim/time_of_day.h"

// The device keeps the toolkit's display settings in its own form.
static_assert(sizeof(DisplaySettingsRecord) == sizeof(output_config));

namespace {

// Before the capability record is filled the simulated model's one output is assumed.
int GuiOutputCount() {
    return g_dev_ability ? g_dev_ability->gui_on : 1;
}

int AuxOutputCount() {
    return g_dev_ability ? g_dev_ability->aux_out_count : 0;
}

int ChannelCount() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

int GetOutputConfig(int32_t login, void* settings) {
    return sim_get_output_config(login, static_cast<output_config*>(settings));
}

int TimeOfDay(long* seconds, long* microseconds) {
    time_of_day now{};
    const int result = sim_get_time_of_day(&now);
    *seconds = now.seconds;
    *microseconds = now.microseconds;
    return result;
}

int HardwareOutputCount() {
    hard_devinfo info;
    // Cleared first, so the count is 0 should the call leave it unwritten.
    memset(&info, 0, sizeof info);
    zaduv_get_hard_devinfo(&info);
    return info.output_count;
}

} // namespace

void WireSimServices() {
    SetDisplayDeviceServices(DisplayDeviceServices{GuiOutputCount});
    // Value-initialised, so an entry not assigned below is null rather than garbage.
    OvDeviceServices device{};
    device.get_output_config = GetOutputConfig;
    device.set_language_id = sim_set_language_id;
    device.get_time_of_day = TimeOfDay;
    device.hardware_output_count = HardwareOutputCount;
    device.get_dir_path = zaduv_get_dir_path;
    device.aux_output_count = AuxOutputCount;
    device.channel_count = ChannelCount;
    SetDeviceServices(&device);
    SetMainConfigReader(sim::ReadSettingsRecord);
}
