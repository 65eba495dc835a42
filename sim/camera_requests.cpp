// Video-quality diagnosis, PTZ serial lines and PTZ capabilities of the
// simulated device: reads answer empty records (the diagnosis read fails),
// writes are taken and go nowhere. Each request is counted, so tests can see
// what a page asked for.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

// The middleware's byte layout.
static_assert(sizeof(area_ability) == 28);
// Pages and middleware share these records as raw bytes, so a moved field must fail the build
// rather than shift values.
static_assert(offsetof(area_ability, ref_width) == 8);
static_assert(offsetof(area_ability, cell_height) == 26);
static_assert(sizeof(video_diagnosis_record) == 392);
static_assert(offsetof(video_diagnosis_record, enabled) == 4);
static_assert(offsetof(video_diagnosis_record, thresholds) == 16);
static_assert(offsetof(video_diagnosis_record, schedule) == 64);
static_assert(offsetof(video_diagnosis_record, holiday) == 288);
static_assert(offsetof(video_diagnosis_record, linkage) == 320);
static_assert(sizeof(ptz_serial_config) == 112);
static_assert(offsetof(ptz_serial_config, baud_index) == 4);
static_assert(offsetof(ptz_serial_config, protocol) == 12);
static_assert(offsetof(ptz_serial_config, address) == 14);
static_assert(sizeof(ptz_protocol_entry) == 20);

namespace {

// Atomic, so requests from several threads are counted without a lock.
std::array<std::atomic<int>, SIM_REQUEST_KINDS> g_counts{};

void Count(sim_camera_request kind) {
    ++g_counts[kind];
}

// Null answers -1 whatever result says. Otherwise the record is cleared first, so even a failing
// result leaves zeros and not the caller's old bytes.
template <typename T> int Zeroed(T* out, int result) {
    if (!out) return -1;
    std::memset(out, 0, sizeof *out);
    return result;
}

} // namespace

extern "C" {

int sim_get_video_diagnosis(int channel, video_diagnosis_record* out) {
    // Counted before anything can fail, so a refused or null request shows up in the tests'
    // numbers too.
    Count(SIM_REQUEST_DIAGNOSIS_READ);
    // The store is asked first, with channel 1 as row 0. Only kNotKept lets the empty default
    // below through; a kept answer, failure included, is returned unchanged.
    if (const int kept = sim::KeptRead(SIM_KEPT_VIDEO_DIAGNOSIS, channel - 1, out);
        kept != sim::kNotKept)
        return kept;
    // The failing read still clears the record, unlike a plain early return.
    return Zeroed(out, -1);
}

int sim_set_video_diagnosis(int channel, const video_diagnosis_record* record) {
    Count(SIM_REQUEST_DIAGNOSIS_WRITE);
    if (const int kept = sim::KeptWrite(SIM_KEPT_VIDEO_DIAGNOSIS, channel - 1, record);
        kept != sim::kNotKept)
        return kept;
    // Without a kept store the record is only tested for null; its contents are not looked at.
    return record ? 0 : -1;
}

int sim_get_ptz_serial_config(int channel, ptz_serial_config* out) {
    Count(SIM_REQUEST_SERIAL_READ);
    if (const int kept = sim::KeptRead(SIM_KEPT_PTZ_SERIAL, channel - 1, out);
        kept != sim::kNotKept)
        return kept;
    // Success with an all-zero record, where the diagnosis read above fails with one.
    return Zeroed(out, 0);
}

int sim_set_ptz_serial_config(int channel, const ptz_serial_config* record) {
    Count(SIM_REQUEST_SERIAL_WRITE);
    if (const int kept = sim::KeptWrite(SIM_KEPT_PTZ_SERIAL, channel - 1, record);
        kept != sim::kNotKept)
        return kept;
    return record ? 0 : -1;
}

int sim_get_ptz_protocols(ptz_protocol_list* out) {
    Count(SIM_REQUEST_PTZ_PROTOCOLS);
    return Zeroed(out, 0);
}

int sim_get_ptz_address_range(int, uint8_t* lowest, uint8_t* highest) {
    // Both pointers are tested before either is written, so a failing call changes nothing. This
    // request and the IP channel set below are not counted.
    if (!lowest || !highest) return -1;
    *lowest = 0;
    *highest = 0;
    return 0;
}

int sim_get_ptz_ip_channel_set(big_bit* out) {
    return Zeroed(out, 0);
}

int sim_get_ptz_capability(int, ptz_capability* out) {
    Count(SIM_REQUEST_PTZ_CAPABILITY);
    return Zeroed(out, 0);
}

int sim_camera_request_count(sim_camera_request kind) {
    // An unknown kind answers 0 here, so a test cannot tell it from a kind that was not requested.
    return kind >= 0 && kind < SIM_REQUEST_KINDS ? g_counts[kind].load() : 0;
}

// Counters are cleared one after another, not in one step, so a request running at the same time
// may be counted before or after its own reset.
void sim_reset_camera_requests(void) {
    for (std::atomic<int>& c : g_counts)
        c = 0;
}

} // extern "C"
