/*
 * Holds the one table of recorder requests that the pages call through manual_recorder(). It
 * starts out as the middleware's functions, and set_manual_device replaces it member by member, so
 * no member is ever null.
 */
#include "app/record/manual_device.h"

namespace {

// The middleware's motion write reports nothing: taken.
int WriteMotion(int channel, const motion_record* record) {
    sim_set_motion_config(channel, record);
    return 0;
}

// The functions are listed by position and must follow the member order of manual_device.
constexpr manual_device kMiddleware{
    sim_get_default_holidays,
    sim_set_holidays,
    sim_set_all_day_record,
    sim_get_motion_config,
    WriteMotion,
    sim_get_diagnosis_channel_set,
    sim_start_manual_diagnosis,
    sim_get_alarm_out_config,
    sim_get_ip_channel_set,
    sim_get_ipc_alarm_port_count,
    sim_set_alarm_output_state,
};

manual_device g_device = kMiddleware;

template <typename F> void Take(F& to, F given, F fallback) {
    to = given ? given : fallback;
}

} // namespace

void set_manual_device(const manual_device* device) {
    // A null table means the middleware itself, which undoes an earlier replacement completely.
    // Members missing from a given table also go back to the middleware, not to the table used
    // before.
    const manual_device& d = device ? *device : kMiddleware;
    const manual_device& m = kMiddleware;
    manual_device& g = g_device;
    Take(g.read_holidays, d.read_holidays, m.read_holidays);
    Take(g.write_holidays, d.write_holidays, m.write_holidays);
    Take(g.all_day_record, d.all_day_record, m.all_day_record);
    Take(g.read_motion, d.read_motion, m.read_motion);
    Take(g.write_motion, d.write_motion, m.write_motion);
    Take(g.read_diagnosis_channels, d.read_diagnosis_channels, m.read_diagnosis_channels);
    Take(g.start_diagnosis, d.start_diagnosis, m.start_diagnosis);
    Take(g.read_alarm_output, d.read_alarm_output, m.read_alarm_output);
    Take(g.read_ip_channels, d.read_ip_channels, m.read_ip_channels);
    Take(g.read_camera_alarm_ports, d.read_camera_alarm_ports, m.read_camera_alarm_ports);
    Take(g.set_alarm_output, d.set_alarm_output, m.set_alarm_output);
}

const manual_device& manual_recorder() {
    // A reference to the live table: a later set_manual_device shows through it.
    return g_device;
}
