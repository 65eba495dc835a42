// The network detection page's traffic tables apart from its window: which
// interfaces a configuration lists, how the scale follows the largest
// sample, where the curves' points lie, and how counter readings become
// samples.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/system/netda_traffic.h"

namespace {

struct Listed {
    std::string name;
    int type;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> Names(const netda_nic_list& list) {
    std::vector<Listed> out;
    for (int i = 0; i < list.count; ++i)
        out.push_back({list.entries[i].name, list.entries[i].type});
    return out;
}

TEST(NetdaTrafficTest, TheInterfacesFollowPppoeTheWorkModeAndTheNicCount) {
    struct Case {
        const char* what;
        int pppoe;
        uint8_t work_mode;
        int nics;
        std::vector<Listed> listed;
    } const cases[] = {
        {"the model", 0, 2, 2, {{"eth0", SIM_NIC_ETHERNET}, {"eth1", SIM_NIC_ETHERNET}}},
        {"PPPoE on",
         1,
         2,
         2,
         {{"ppp0", SIM_NIC_PPP}, {"eth0", SIM_NIC_ETHERNET}, {"eth1", SIM_NIC_ETHERNET}}},
        {"fail-over", 0, 0, 2, {{"bond0", SIM_NIC_BOND}}},
        {"load balance with PPPoE", 1, 1, 2, {{"ppp0", SIM_NIC_PPP}, {"bond0", SIM_NIC_BOND}}},
        {"no NIC", 0, 2, 0, {}},
        {"a third NIC is unnamed",
         0,
         2,
         3,
         {{"eth0", SIM_NIC_ETHERNET}, {"eth1", SIM_NIC_ETHERNET}, {"", SIM_NIC_ETHERNET}}},
        // More NICs than the table holds stop at its end.
        {"twenty NICs", 1, 2, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net_config_record config{};
        config.pppoe_on = c.pppoe;
        config.work_mode = c.work_mode;
        netda_nic_list list;
        netda_list_nics(config, c.nics, &list);
        if (c.nics == 20) {
            EXPECT_EQ(list.count, kNetdaMaxNics);
            EXPECT_STREQ(list.entries[0].name, "ppp0");
            continue;
        }
        EXPECT_EQ(Names(list), c.listed);
    }
}

TEST(NetdaTrafficTest, TheScaleDoublesAboveAndHalvesBelowHalfNeverUnder1Kbps) {
    struct Case {
        uint64_t scale;
        uint64_t largest;
        uint64_t after;
    } const cases[] = {
        {1024, 1500, 2048}, // above: doubled
        {2048, 600, 1024},  // below half: halved, not below 1024
        {1024, 0, 1024},    // nothing: stays at the floor
        {1024, 1024, 1024}, // equal: kept
        {2048, 1024, 2048}, // exactly half: kept (halving needs less)
        {2048, 1023, 1024}, // just below half
        {4096, 100, 1024},  // several halvings in one tick
        {1024, 100000, 131072}, {kNetdaScaleMax, UINT64_MAX, kNetdaScaleMax}, // bounded above
        {0, 0, 1024}, // a scale below the floor is raised to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " / " + std::to_string(c.largest));
        EXPECT_EQ(netda_step_scale(c.scale, c.largest), c.after);
    }
}

TEST(NetdaTrafficTest, TheLargestSampleIsTakenOverBothCurves) {
    netda_history h;
    h.send[60] = 700;
    h.receive[3] = 900;
    EXPECT_EQ(netda_largest_sample(h), 900u);
    h.send[0] = 901;
    EXPECT_EQ(netda_largest_sample(h), 901u);
}

TEST(NetdaTrafficTest, TheNewestPointIsAtTheRightEdgeAndHeightsFollowTheScale) {
    const RECT area{100, 200, 700, 520}; // 600 wide, 320 high
    uint64_t samples[kNetdaSamples] = {};
    samples[0] = 2048;   // the newest, full height
    samples[30] = 1024;  // half
    samples[60] = 512;   // the oldest, a quarter
    samples[10] = 99999; // above the scale: kept inside the graph
    int xs[kNetdaSamples], ys[kNetdaSamples];
    netda_curve_points(samples, area, 2048, xs, ys);
    EXPECT_EQ(xs[0], 700);
    EXPECT_EQ(xs[30], 400);
    EXPECT_EQ(xs[60], 100);
    EXPECT_EQ(xs[1], 100 + (600 * 60 - 600) / 60);
    EXPECT_EQ(ys[0], 200);
    EXPECT_EQ(ys[30], 360);
    EXPECT_EQ(ys[60], 440);
    EXPECT_EQ(ys[1], 520);
    EXPECT_EQ(ys[10], 200);
    // A rate of many gigabits on the largest scale: the product of sample
    // and height does not wrap.
    samples[0] = kNetdaScaleMax;
    netda_curve_points(samples, area, kNetdaScaleMax, xs, ys);
    EXPECT_EQ(ys[0], 200);
}

TEST(NetdaTrafficTest, CounterReadingsBecomeRatesAndMoveTheOlderSamplesOn) {
    netda_history h;
    const time_of_day t0{100, 0}, t1{101, 0}, t2{103, 0}, t3{103, 500000};
    netda_take_counters(h, {1000, 2000}, t0, t0);
    EXPECT_EQ(h.receive[0], 0u) << "a first reading gives no rate";
    netda_take_counters(h, {1000 + 128, 2000 + 256}, t0, t1);
    EXPECT_EQ(h.receive[0], 1024u); // 128 bytes in a second
    EXPECT_EQ(h.send[0], 2048u);
    netda_take_counters(h, {1000 + 128 + 512, 2000 + 256}, t1, t2);
    EXPECT_EQ(h.receive[0], 2048u); // 512 bytes in two seconds
    EXPECT_EQ(h.receive[1], 1024u);
    EXPECT_EQ(h.send[0], 0u);
    EXPECT_EQ(h.send[1], 2048u);
    // Counters that went back (the interface restarted) and a clock that
    // did not move give no sample; the reading is kept for the next.
    netda_take_counters(h, {10, 10}, t2, t3);
    netda_take_counters(h, {20, 20}, t3, t3);
    EXPECT_EQ(h.receive[0], 2048u);
    EXPECT_EQ(h.last.receive_bytes, 20u);
    // Sixty-one readings later the first rate has gone past the oldest place.
    for (int i = 0; i < kNetdaSamples; ++i)
        netda_take_counters(h, {20u + 8u * static_cast<uint64_t>(i + 1), 20}, {200 + i, 0},
                            {201 + i, 0});
    for (int i = 0; i < kNetdaSamples; ++i)
        EXPECT_EQ(h.receive[i], 64u) << i;
}

TEST(NetdaTrafficTest, ChoosingAnInterfaceShowsItAndStartsAllHistoriesAnew) {
    netda_traffic t;
    net_config_record config{};
    config.work_mode = 2;
    netda_list_nics(config, 2, &t.nics);
    t.history[0].shown = true;
    t.history[0].send[0] = 5;
    t.history[1].receive[0] = 7;
    EXPECT_FALSE(netda_choose(t, 0)) << "already current";
    EXPECT_FALSE(netda_choose(t, 5)) << "no such interface";
    EXPECT_EQ(t.history[0].send[0], 5u);
    ASSERT_TRUE(netda_choose(t, 1));
    EXPECT_EQ(t.current, 1);
    EXPECT_FALSE(t.history[0].shown);
    EXPECT_TRUE(netda_current_shown(t));
    EXPECT_FALSE(t.stop);
    EXPECT_EQ(t.history[0].send[0], 0u);
    EXPECT_EQ(t.history[1].receive[0], 0u);
}

} // namespace
