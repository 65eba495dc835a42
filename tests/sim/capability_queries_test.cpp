// Capability tests over the model record and the hardware description.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/device.h"
#include "sim/stub_counters.h"

namespace {

// Compares the sim_* capability queries with fixed answers for one simulated model. SetUp has
// zaduv_get_dev_ability fill the global record g_dev_ability, which must exist before a test body
// runs. Tables of input and expected answer drive the loops, and outputs are preset to values the
// queries do not give, so a missing write shows. One test points g_dev_ability at a local copy and
// has to put it back. The hardware-description test needs no fixture: it checks a struct byte by
// byte along with its stub's call counters.
class Capability : public testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no query runs against a null
    // record.
    void SetUp() override { ASSERT_EQ(zaduv_get_dev_ability(), 0); }
};

struct TypeCase {
    int type;
    int expected;
};

// An event type's bit is its distance from 0x1001: 0x1002 asks for bit 1 and 0x1008 for bit 7,
// both set in 0x86, while 0x1001 asks for bit 0, which is clear. Types below that base, such as
// 0x1000 and 7, answer 0.
TEST_F(Capability, RecordEventAndScheduleTypes) {
    // Record types 0x27f: 0..6 and 9.
    const TypeCase record[] = {{0, 1}, {6, 1}, {7, 0}, {8, 0}, {9, 1}, {10, 0}, {255, 1}, {-1, 0}};
    // Event types 0x86: bits 1, 2 and 7.
    const TypeCase event[] = {{0x1001, 0}, {0x1002, 1}, {0x1003, 1}, {0x1008, 1},
                              {0x1009, 0}, {0x1000, 0}, {7, 0}};
    // No schedule type but 255 in the model.
    const TypeCase schedule[] = {{0, 0}, {1, 0}, {10, 0}, {5, 0}, {255, 1}};
    struct Query {
        const char* name;
        int (*ask)(int*, int);
        const TypeCase* cases;
        size_t count;
    };
    const Query queries[] = {
        {"record", sim_is_record_type_supported, record, std::size(record)},
        {"event", sim_is_event_type_supported, event, std::size(event)},
        {"schedule", sim_is_schedule_type_supported, schedule, std::size(schedule)},
    };
    for (const Query& q : queries) {
        for (size_t i = 0; i < q.count; ++i) {
            SCOPED_TRACE(testing::Message() << q.name << " " << q.cases[i].type);
            // Neither 0 nor 1, so a query that returns success without writing its answer fails
            // the second check.
            int out = 77;
            EXPECT_EQ(q.ask(&out, q.cases[i].type), 0);
            EXPECT_EQ(out, q.cases[i].expected);
        }
        // The record and schedule queries support 255, so their -1 is due to the null pointer and
        // not to the type.
        EXPECT_EQ(q.ask(nullptr, 255), -1) << q.name;
    }
}

TEST_F(Capability, NicSpeedOfClassThree) {
    for (int speed = 0; speed <= 7; ++speed) {
        SCOPED_TRACE(speed);
        const int allowed = speed >= 1 && speed <= 6;
        EXPECT_EQ(sim_is_nic_speed_supported(speed, 0), allowed);
        EXPECT_EQ(sim_is_nic_speed_supported(speed, 1), allowed);
        EXPECT_EQ(sim_is_nic_speed_supported(speed, 2), 0);
        EXPECT_EQ(sim_is_nic_speed_supported(speed, -1), 0);
    }
}

TEST_F(Capability, PreviewSplits) {
    struct Case {
        int display, panes, expected;
    };
    const Case cases[] = {
        {2, 1, 1}, {2, 4, 1},  {2, 6, 1},  {2, 8, 1}, {2, 9, 1},  {2, 2, 0}, {2, 16, 0},
        {2, 3, 0}, {2, 25, 0}, {1, 25, 0}, {1, 9, 1}, {2, 64, 0}, {2, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim_is_preview_split_supported(c.display, c.panes), c.expected)
            << c.display << "/" << c.panes;
}

TEST_F(Capability, Wd1GuiFlagAuxOutputAndRaid) {
    int flag = 42;
    EXPECT_EQ(sim_get_wd1_flag(&flag), 0);
    EXPECT_EQ(flag, 42); // bit 8 clear: untouched
    EXPECT_EQ(sim_get_wd1_flag(nullptr), 0);
    for (int channel : {0, 1, 4, 5, -1}) {
        EXPECT_EQ(sim_is_wd1_enabled_for_channel(channel), 0) << channel;
        EXPECT_EQ(sim_is_wd1_listed_for_channel(channel), 0) << channel;
    }

    uint8_t gui = 9;
    EXPECT_EQ(sim_get_gui_flag(&gui), 0);
    EXPECT_EQ(gui, 1);
    EXPECT_EQ(sim_get_gui_flag(nullptr), -1);
    EXPECT_EQ(sim_has_aux_output(), 0);

    uint8_t raid[SIM_RAID_ABILITY_SIZE + 1];
    // The fill shows that the zeros come from the call, and the extra last byte must survive to
    // prove that nothing is written past SIM_RAID_ABILITY_SIZE.
    memset(raid, 0xAB, sizeof raid);
    EXPECT_EQ(sim_get_raid_ability(raid), 0);
    for (int i = 0; i < SIM_RAID_ABILITY_SIZE; ++i)
        EXPECT_EQ(raid[i], 0);
    EXPECT_EQ(raid[SIM_RAID_ABILITY_SIZE], 0xAB);
    EXPECT_EQ(sim_get_raid_ability(nullptr), -1);
}

TEST_F(Capability, IpCameraAlarmPortsFollowTheIpChannelCount) {
    const dev_ability* saved = g_dev_ability;
    dev_ability custom = *saved;
    for (uint16_t ip : {0, 16, 300}) {
        SCOPED_TRACE(ip);
        // The value 300 is 0x12c, so its low byte gives 44 ports.
        custom.ip_channels = ip;
        g_dev_ability = &custom;
        uint8_t in = 9, out = 9;
        EXPECT_EQ(sim_get_ipc_alarm_port_count(3, &in, &out), 0);
        EXPECT_EQ(in, ip & 0xFF); // only the low byte
        EXPECT_EQ(out, ip & 0xFF);
    }
    // Later tests share this global and custom dies with the function, so the pointer must go
    // back. The loop uses EXPECT throughout, because a failing ASSERT would return before this
    // line.
    g_dev_ability = saved;
    uint8_t in = 9;
    EXPECT_EQ(sim_get_ipc_alarm_port_count(0, &in, nullptr), -1);
    EXPECT_EQ(sim_get_ipc_alarm_port_count(0, nullptr, &in), -1);
    EXPECT_EQ(in, 9);
}

TEST(HardDevinfo, FillsTheTrailingBlockOnly) {
    hard_devinfo info;
    memset(&info, 0xAB, sizeof info);
    const stub_counter* c = sim_find_stub_counter("zaduv_get_hard_devinfo");
    // A copy, since c points at live counters that add up over the process; the checks below
    // compare differences.
    const stub_counter before = *c;
    EXPECT_EQ(zaduv_get_hard_devinfo(&info), 0);
    EXPECT_EQ(zaduv_get_hard_devinfo(nullptr), -1);
    EXPECT_EQ(c->calls, before.calls + 2);
    EXPECT_EQ(c->returns, before.returns + 2);
    EXPECT_EQ(c->errors, before.errors + 1);

    const uint8_t* b = reinterpret_cast<const uint8_t*>(&info);
    // Bytes the middleware never writes keep the caller's value.
    bool untouched[sizeof info] = {};
    for (size_t i = 0; i < 264; ++i)
        untouched[i] = true;
    for (size_t i : {269, 311, 340, 341})
        untouched[i] = true;
    for (size_t i = 344; i < 352; ++i)
        untouched[i] = true;
    struct Word {
        size_t offset;
        int width;
        uint32_t value;
    };
    const Word words[] = {{270, 2, 17927}, {272, 4, 4},       {312, 4, 5},      {320, 2, 63536},
                          {352, 4, 5},     {360, 4, 0x807d8}, {364, 4, 0x80000}};
    bool fixed[sizeof info] = {};
    for (const Word& w : words) {
        uint32_t v = 0;
        memcpy(&v, b + w.offset, w.width);
        EXPECT_EQ(v, w.value) << w.offset;
        for (int i = 0; i < w.width; ++i)
            fixed[w.offset + i] = true;
    }
    // Bytes covered by words were already compared by value. The others must hold 0xAB if the call
    // never writes them and 0 if it clears them.
    for (size_t i = 0; i < sizeof info; ++i) {
        const int expected = untouched[i] ? 0xAB : 0;
        if (!fixed[i]) {
            EXPECT_EQ(b[i], expected) << "byte " << i;
        }
    }
    EXPECT_EQ(info.output_count, 0); // byte 267: no extra pass of the toolkit's query
}

} // namespace
