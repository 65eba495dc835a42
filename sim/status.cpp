// The status requests: every answer is zeroed, but for the bonding state of
// the interfaces, which the recorder reports as 2, and the device's name,
// which is the one its general settings keep.
#include "sim/status.h"

#include <cstddef>
#include <cstring>

#include "sim/device.h"

// Fixes the byte layout of the answer records at compile time, then answers status requests from
// constants. Every request first passes the caller's record through Zeroed, which also settles the
// result: -1 for a null record, 0 otherwise. Two requests then write over the cleared record, so
// their writes must come after that call. Nothing is stored between calls; the one value from
// elsewhere is the name, fetched from the general settings on each request.
static_assert(sizeof(device_info) == 192);
static_assert(offsetof(device_info, model) == 36);
static_assert(offsetof(device_info, serial) == 100);
static_assert(offsetof(device_info, version_build) == 148);
static_assert(offsetof(device_info, version) == 150);
static_assert(offsetof(device_info, build_day) == 156);
static_assert(offsetof(device_info, build_year) == 158);
static_assert(offsetof(device_info, max_ip_cameras) == 186);
static_assert(sizeof(device_info_answer) == 200);
static_assert(sizeof(channel_state) == 48);
static_assert(offsetof(channel_state, name) == 4);
static_assert(offsetof(channel_state, enabled) == 36);
static_assert(offsetof(channel_state, exception) == 43);
static_assert(sizeof(record_stream_state) == 40);
static_assert(offsetof(record_stream_state, stream_type) == 2);
static_assert(offsetof(record_stream_state, bit_rate) == 4);
static_assert(offsetof(record_stream_state, frame_rate) == 12);
static_assert(offsetof(record_stream_state, compression) == 16);
static_assert(offsetof(record_stream_state, byte_counter) == 24);
static_assert(sizeof(record_stream_answer) == 56);
static_assert(offsetof(record_stream_answer, state) == 8);
static_assert(sizeof(channel_resolution) == 52);
static_assert(offsetof(channel_resolution, text) == 8);
static_assert(offsetof(channel_resolution, unknown) == 48);
static_assert(sizeof(alarm_in_state) == 88);
static_assert(offsetof(alarm_in_state, type) == 40);
static_assert(offsetof(alarm_in_state, channels) == 48);
static_assert(sizeof(alarm_out_state) == 44);
static_assert(offsetof(alarm_out_state, active) == 36);
static_assert(sizeof(wan_status) == 196);
static_assert(offsetof(wan_status, mac) == 8);
static_assert(offsetof(wan_status, ipv4) == 136);
static_assert(offsetof(wan_status, preferred_dns) == 172);
static_assert(offsetof(wan_status, alternate_dns) == 184);
static_assert(sizeof(wan_status_answer) == 208);
static_assert(sizeof(wifi_status) == 144);
static_assert(offsetof(wifi_status, ssid) == 16);
static_assert(offsetof(wifi_status, version) == 49);
static_assert(offsetof(wifi_status, gateway) == 132);
static_assert(sizeof(wifi_status_answer) == 156);
static_assert(offsetof(wifi_status_answer, status) == 8);
static_assert(sizeof(net_dns_state) == 776);
static_assert(offsetof(net_dns_state, preferred) == 52);
static_assert(offsetof(net_dns_state, alternate) == 116);
static_assert(sizeof(net_dns_answer) == 784);
static_assert(offsetof(net_dns_answer, state) == 4);
static_assert(sizeof(net_nic_answer) == 600);
// The two offsets are added because work_mode sits inside the nested state record; the sum fixes
// its place from the start of the whole answer.
static_assert(offsetof(net_nic_answer, state) + offsetof(net_config_record, work_mode) == 392);

namespace {

// The bonding state the recorder reports.
constexpr uint8_t kBondingState = 2;
// Where the general settings keep the device name (32 bytes).
constexpr size_t kDeviceNameAt = 8;

// The size comes from the pointer's own type, so a whole answer is cleared, including any header
// before the nested record. T has to be a plain record that may be overwritten bytewise.
template <class T> int Zeroed(T* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

} // namespace

extern "C" {

int sim_get_device_info(int32_t login, device_info_answer* out) {
    if (Zeroed(out) != 0) return -1;
    // The recorder has one name: the one the general settings keep.
    output_config config{};
    // The result is not looked at: config starts as zeros, so if the call writes nothing the name
    // comes out empty.
    sim_get_output_config(login, &config);
    // Copies the raw bytes at offset 8 of the settings, as many as the answer's name field holds.
    // No terminator is added, so the text ends only where the settings' own bytes do.
    memcpy(out->info.name, reinterpret_cast<const uint8_t*>(&config) + kDeviceNameAt,
           sizeof out->info.name);
    return 0;
}

// The channel number is ignored, so any number, even one out of range, gets the same zeroed answer
// and 0.
int sim_get_channel_state(int, channel_state* out) {
    return Zeroed(out);
}

int sim_get_record_stream_state(int, record_stream_answer* out) {
    return Zeroed(out);
}

int sim_get_channel_resolution(int, channel_resolution* out) {
    return Zeroed(out);
}

int sim_get_alarm_in_state(int, alarm_in_state* out) {
    return Zeroed(out);
}

int sim_get_alarm_out_state(int, alarm_out_state* out) {
    return Zeroed(out);
}

int sim_get_wan_status(wan_status_answer* out) {
    return Zeroed(out);
}

int sim_get_wifi_status(wifi_status_answer* out) {
    return Zeroed(out);
}

int sim_get_net_dns_state(net_dns_answer* out) {
    return Zeroed(out);
}

int sim_get_net_nic_state(net_nic_answer* out) {
    if (Zeroed(out) != 0) return -1;
    // Set after the clearing, which would otherwise wipe it; all other bytes of the answer stay 0.
    out->state.work_mode = kBondingState;
    return 0;
}

} // extern "C"
