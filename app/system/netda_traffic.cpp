/*
 * Turns byte counters into bounded rate histories, and those into graph coordinates. The
 * difference between two readings of an interface becomes a bit rate at the front of its send and
 * receive arrays; the scale is stepped against a largest sample, and samples and scale give the
 * points. After a reset, the first reading only sets the base for the next. Choosing another
 * interface resets all histories.
 */
#include "app/system/netda_traffic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kLastSample = kNetdaSamples - 1;
constexpr double kMicroseconds = 1e6;
constexpr double kBitsPerByte = 8.0;

// A full list drops the entry silently; a null format still adds one, with its name left zeroed.
void Add(netda_nic_list* out, uint8_t type, const char* format, int number) {
    if (out->count >= kNetdaMaxNics) return;
    netda_nic_entry& e = out->entries[out->count++];
    e = netda_nic_entry{};
    if (format) snprintf(e.name, sizeof e.name, format, number);
    e.type = type;
}

int64_t MicrosecondsBetween(const time_of_day& then, const time_of_day& now) {
    return (static_cast<int64_t>(now.seconds) - then.seconds) * 1000000 +
           (static_cast<int64_t>(now.microseconds) - then.microseconds);
}

// microseconds must be above zero. 125000 bytes in 1000000 microseconds give 1000000 bits per
// second. The cap is tested before the cast, since converting a double too large for uint64_t is
// undefined.
uint64_t Rate(uint64_t bytes, int64_t microseconds) {
    const double bits = static_cast<double>(bytes) * kBitsPerByte * kMicroseconds /
                        static_cast<double>(microseconds);
    return bits >= static_cast<double>(kNetdaScaleMax) ? kNetdaScaleMax
                                                       : static_cast<uint64_t>(bits);
}

void Push(uint64_t* samples, uint64_t newest) {
    // The ranges overlap, hence memmove; the oldest sample, at index 60, falls off.
    std::memmove(samples + 1, samples, sizeof(uint64_t) * kLastSample);
    samples[0] = newest;
}

} // namespace

void netda_list_nics(const net_config_record& config, int nic_count, netda_nic_list* out) {
    *out = netda_nic_list{};
    if (config.pppoe_on) Add(out, SIM_NIC_PPP, "ppp%d", 0);
    if (config.work_mode == 0 || config.work_mode == 1) {
        Add(out, SIM_NIC_BOND, "bond%d", 0);
        return;
    }
    for (int i = 0; i < nic_count; ++i)
        Add(out, SIM_NIC_ETHERNET, i < 2 ? "eth%d" : nullptr, i);
}

uint64_t netda_step_scale(uint64_t scale, uint64_t largest) {
    // A scale of 0 would never grow by doubling, so the clamp also lets the loop end.
    scale = std::clamp(scale, kNetdaScaleMin, kNetdaScaleMax);
    while (largest > scale && scale < kNetdaScaleMax)
        scale *= 2;
    // From 8192, a largest sample of 3000 gives 4096 and stops there, as 3000 is not below 2048.
    while (largest < scale / 2 && scale > kNetdaScaleMin)
        scale = std::max(scale / 2, kNetdaScaleMin);
    return scale;
}

uint64_t netda_largest_sample(const netda_history& history) {
    uint64_t m = 0;
    for (int i = 0; i < kNetdaSamples; ++i)
        m = std::max({m, history.receive[i], history.send[i]});
    return m;
}

void netda_reset_samples(netda_traffic& traffic) {
    for (netda_history& h : traffic.history) {
        const bool shown = h.shown;
        h = netda_history{};
        h.shown = shown;
    }
}

void netda_take_counters(netda_history& history, const netda_counters& reading,
                         const time_of_day& then, const time_of_day& now) {
    const int64_t elapsed = MicrosecondsBetween(then, now);
    // Both counters must pass: the subtractions are unsigned and would wrap, and the two curves
    // stay in step.
    if (history.counted && elapsed > 0 && reading.receive_bytes >= history.last.receive_bytes &&
        reading.send_bytes >= history.last.send_bytes) {
        Push(history.receive, Rate(reading.receive_bytes - history.last.receive_bytes, elapsed));
        Push(history.send, Rate(reading.send_bytes - history.last.send_bytes, elapsed));
    }
    history.last = reading;
    history.counted = true;
}

void netda_curve_points(const uint64_t* samples, const RECT& area, uint64_t scale, int* xs,
                        int* ys) {
    const int64_t width = std::max<int64_t>(area.right - area.left, 0);
    const uint64_t height = static_cast<uint64_t>(std::max<int64_t>(area.bottom - area.top, 0));
    scale = std::clamp(scale, kNetdaScaleMin, kNetdaScaleMax);
    for (int i = 0; i < kNetdaSamples; ++i) {
        // With width 600, point 15 lies at left + (36000 - 9000) / 60 = left + 450.
        const int64_t x = area.left + (width * kLastSample - i * width) / kLastSample;
        xs[i] = static_cast<int>(std::clamp<int64_t>(x, area.left, area.left + width));
        // Capping at the scale keeps a taller sample at the top edge.
        const uint64_t sample = std::min(samples[i], scale);
        ys[i] = area.bottom - static_cast<int>(sample * height / scale);
    }
}

bool netda_choose(netda_traffic& traffic, int index) {
    if (index == traffic.current || index < 0 || index >= traffic.nics.count) return false;
    if (traffic.current >= 0 && traffic.current < kNetdaMaxNics)
        traffic.history[traffic.current].shown = false;
    traffic.current = index;
    traffic.history[index].shown = !traffic.history[index].shown;
    // The reset preserves the shown flags, so stop can be derived from the new one afterwards.
    netda_reset_samples(traffic);
    traffic.stop = !traffic.history[index].shown;
    return true;
}

bool netda_current_shown(const netda_traffic& traffic) {
    return traffic.current >= 0 && traffic.current < kNetdaMaxNics &&
           traffic.history[traffic.current].shown;
}
