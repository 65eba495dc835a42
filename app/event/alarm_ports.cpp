/*
 * Answers which alarm ports exist and how they are captioned, joining the local counts in
 * g_dev_ability with what g_source reports for each connected IP channel. The existence checks and
 * the listing both walk the cameras through ForEachCamera, so they agree on which ones count.
 * Without g_dev_ability no port exists.
 */
#include "app/event/alarm_ports.h"

#include <cstdio>

#include "app/common/captions.h"
#include "sim/device.h"

namespace {

alarm_port_source g_source{sim_get_ip_channel_set, sim_get_ipc_alarm_port_count};

int LocalCount(bool inputs) {
    if (!g_dev_ability) return 0;
    return inputs ? g_dev_ability->alarm_inputs : g_dev_ability->alarm_outputs;
}

// A camera whose counts cannot be read counts as having no ports, so it drops out of the list
// without failing it.
int CameraCount(int position, bool inputs) {
    uint8_t in = 0, out = 0;
    if (g_source.port_count(position, &in, &out) != 0) return 0;
    return inputs ? in : out;
}

// Calls each(position) for every connected IP channel position; stops when
// it answers false.
template <typename F> void ForEachCamera(F each) {
    if (!g_dev_ability) return;
    big_bit set{};
    g_source.ip_channel_set(&set);
    for (int k = 0; k < g_dev_ability->ip_channels; ++k)
        if (big_bit_get(&set, static_cast<uint32_t>(k)) && !each(k)) return;
}

int HasPorts(bool inputs) {
    // A local port settles the answer without asking a camera.
    if (LocalCount(inputs) != 0) return 1;
    bool found = false;
    ForEachCamera([&](int k) {
        found = CameraCount(k, inputs) > 0;
        return !found;
    });
    return found ? 1 : 0;
}

} // namespace

void set_alarm_port_source(const alarm_port_source* source) {
    // Starting again from the middleware's functions keeps a null member from leaving an earlier
    // override in place.
    g_source = alarm_port_source{sim_get_ip_channel_set, sim_get_ipc_alarm_port_count};
    if (source && source->ip_channel_set) g_source.ip_channel_set = source->ip_channel_set;
    if (source && source->port_count) g_source.port_count = source->port_count;
}

int has_alarm_inputs(void) {
    return HasPorts(true);
}

int has_alarm_outputs(void) {
    return HasPorts(false);
}

int list_alarm_ports(bool inputs, alarm_port* out, int max) {
    int n = 0;
    for (int i = 0; i < LocalCount(inputs) && n < max; ++i)
        out[n++] = alarm_port{i, -1, i};
    ForEachCamera([&](int k) {
        const int count = CameraCount(k, inputs);
        for (int j = 0; j < count && n < max; ++j)
            out[n++] = alarm_port{alarm_port_code(k, j), k, j};
        // A full buffer ends the walk, so no further camera is queried.
        return n < max;
    });
    return n;
}

void alarm_port_label(int code, bool input, char* text, int size) {
    if (!text || size < 1) return;
    const char* arrow = input ? "<-" : "->";
    const int device = code / kAlarmPortsPerDevice;
    const int port = code % kAlarmPortsPerDevice;
    if (device == 0) {
        const char* local = find_caption("commons", "local");
        if (local)
            snprintf(text, static_cast<size_t>(size), "%s%s%d", local, arrow, port + 1);
        else
            text[0] = '\0';
        return;
    }
    // With 16 analog channels, output code 513 gives device 2 and port 1, hence "D18->2".
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    snprintf(text, static_cast<size_t>(size), "D%d%s%d", analog + device, arrow, port + 1);
}
