// The traffic tables of the network detection page, apart from its window:
// the interfaces the network configuration has, each one's last 61 send
// and receive rates, the graph's scale and the points of its curves. Every
// table is bounded: 12 interfaces, 61 samples each.
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "sim/maintenance.h"
#include "sim/network.h"
#include "sim/time_of_day.h"

constexpr int kNetdaMaxNics = 12;
constexpr int kNetdaSamples = 61;
// The scale never goes below 1 Kbps; nor above what keeps a sample times
// a screen's height inside 64 bits.
constexpr uint64_t kNetdaScaleMin = 1024;
constexpr uint64_t kNetdaScaleMax = uint64_t{1} << 52;

struct netda_nic_list {
    int count = 0;
    netda_nic_entry entries[kNetdaMaxNics]{};
};

// What the page keeps of one interface: rates in bits per second, index 0
// the newest, and its byte counters as last read.
struct netda_history {
    bool shown = false; // its curves are drawn
    uint64_t receive[kNetdaSamples]{};
    uint64_t send[kNetdaSamples]{};
    netda_counters last{};
    bool counted = false; // last holds a reading
};

struct netda_traffic {
    netda_nic_list nics;
    netda_history history[kNetdaMaxNics];
    int current = 0;
    bool stop = false;
    uint64_t scale = kNetdaScaleMin;
    RECT area{0, 0, 0, 0}; // the graph: x and width scaled, y and height as designed
    time_of_day last_sample{};
};

// The interfaces of the configuration: "ppp0" first with PPPoE on, then
// "bond0" in the fail-over and load-balance work modes, else one
// Ethernet entry per NIC of the recorder (the first two named "eth0" and
// "eth1", later ones unnamed), at most kNetdaMaxNics in all.
void netda_list_nics(const net_config_record& config, int nic_count, netda_nic_list* out);

// The scale for a largest sample: doubled while the sample is above it,
// halved while the sample is below its half, never below kNetdaScaleMin
// nor above kNetdaScaleMax.
uint64_t netda_step_scale(uint64_t scale, uint64_t largest);
// The largest send or receive sample of the interface.
uint64_t netda_largest_sample(const netda_history& history);

// Every interface's samples and counters cleared.
void netda_reset_samples(netda_traffic& traffic);

// A counter reading taken at now, the one before at then: the rates since
// then become the newest samples and the older ones move one place on. The
// first reading, a clock that did not move on and counters that went back
// (the interface restarted) give no sample; the reading is kept.
void netda_take_counters(netda_history& history, const netda_counters& reading,
                         const time_of_day& then, const time_of_day& now);

// The curve of samples in area: point i has x = left + (width x 60 - i x
// width) / 60 (the newest at the right edge) and y = bottom - sample x
// height / scale, each kept inside the area.
void netda_curve_points(const uint64_t* samples, const RECT& area, uint64_t scale, int* xs,
                        int* ys);

// The interface of index becomes the current one, its history started
// anew and shown: false when it already was current or is no interface.
bool netda_choose(netda_traffic& traffic, int index);
// Whether the current interface's curves are drawn.
bool netda_current_shown(const netda_traffic& traffic);
