// The live-view settings and status requests: reads answer zeroed records
// (the live-view record's read fails), writes are refused, the interfaces'
// state carries the bonding state 2, and no answer runs past its record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sim/device.h"
#include "sim/preview.h"
#include "sim/status.h"

namespace {

// The answer of read into a record full of a pattern: its result, and
// whether every byte became zero.
template <class T> std::pair<int, bool> ZeroedBy(const std::function<int(T*)>& read) {
    // The record is handled as raw bytes, padding included, so T must be a plain type that memset
    // may fill.
    T record;
    std::memset(&record, 0xAB, sizeof record);
    const int result = read(&record);
    // Compared with a byte vector and not with T{}, whose padding need not be zero.
    std::vector<uint8_t> zero(sizeof record, 0);
    return {result, std::memcmp(&record, zero.data(), sizeof record) == 0};
}

TEST(PreviewStubsTest, ReadsAreZeroedAndWritesRefused) {
    // This read fails with -1 and still zeroes the whole record, so a caller cannot count on its
    // old contents surviving a failure. The record type is spelled out because it cannot be
    // deduced from a lambda.
    EXPECT_EQ(ZeroedBy<preview_config_answer>(
                  [](preview_config_answer* r) { return sim_get_preview_config(0, 2, r); }),
              std::make_pair(-1, true));
    EXPECT_EQ(ZeroedBy<event_output_config>(
                  [](event_output_config* r) { return sim_get_event_output(0, r); }),
              std::make_pair(0, true));
    EXPECT_EQ(ZeroedBy<merge_config>([](merge_config* r) { return sim_get_merge_config(0, r); }),
              std::make_pair(0, true));
    EXPECT_EQ(ZeroedBy<vga_output_record>(
                  [](vga_output_record* r) { return sim_get_vga_output_kind(r); }),
              std::make_pair(0, true));
    const preview_config_answer config{};
    const event_output_config event{};
    const merge_config merge{};
    // Even all-zero records, the same contents the reads hand out, are refused when written back.
    EXPECT_EQ(sim_set_preview_config(0, 2, &config), -1);
    EXPECT_EQ(sim_sync_preview_outputs(0), -1);
    EXPECT_EQ(sim_set_event_output(0, &event), -1);
    EXPECT_EQ(sim_set_merge_config(0, &merge), -1);
    EXPECT_EQ(sim_restore_merge_output(0, 5), -1);
    for (const int result :
         {sim_get_preview_config(0, 2, nullptr), sim_get_event_output(0, nullptr),
          sim_get_merge_config(0, nullptr), sim_get_vga_output_kind(nullptr)})
        EXPECT_EQ(result, -1);
}

TEST(StatusStubsTest, EveryStateIsZeroedButTheBondingState) {
    const auto zeroed = [](std::pair<int, bool> answer) {
        return answer == std::make_pair(0, true);
    };
    // The whole answer must be zero, the name included, so this relies on the recorder's name
    // being empty when the test runs.
    EXPECT_TRUE(zeroed(ZeroedBy<device_info_answer>(
        [](device_info_answer* r) { return sim_get_device_info(0, r); })));
    EXPECT_TRUE(zeroed(
        ZeroedBy<channel_state>([](channel_state* r) { return sim_get_channel_state(1, r); })));
    EXPECT_TRUE(zeroed(ZeroedBy<record_stream_answer>(
        [](record_stream_answer* r) { return sim_get_record_stream_state(1, r); })));
    EXPECT_TRUE(zeroed(ZeroedBy<channel_resolution>(
        [](channel_resolution* r) { return sim_get_channel_resolution(1, r); })));
    EXPECT_TRUE(zeroed(
        ZeroedBy<alarm_in_state>([](alarm_in_state* r) { return sim_get_alarm_in_state(1, r); })));
    EXPECT_TRUE(zeroed(ZeroedBy<alarm_out_state>(
        [](alarm_out_state* r) { return sim_get_alarm_out_state(1, r); })));
    EXPECT_TRUE(zeroed(
        ZeroedBy<wan_status_answer>([](wan_status_answer* r) { return sim_get_wan_status(r); })));
    EXPECT_TRUE(zeroed(ZeroedBy<wifi_status_answer>(
        [](wifi_status_answer* r) { return sim_get_wifi_status(r); })));
    EXPECT_TRUE(zeroed(
        ZeroedBy<net_dns_answer>([](net_dns_answer* r) { return sim_get_net_dns_state(r); })));
    // ZeroedBy does not fit here, as one field is not zero. That field is checked first, then
    // cleared, and the remaining bytes must all be zero.
    net_nic_answer nic;
    std::memset(&nic, 0xAB, sizeof nic);
    ASSERT_EQ(sim_get_net_nic_state(&nic), 0);
    EXPECT_EQ(nic.state.work_mode, 2);
    nic.state.work_mode = 0;
    const std::vector<uint8_t> zero(sizeof nic, 0);
    EXPECT_EQ(std::memcmp(&nic, zero.data(), sizeof nic), 0);
    EXPECT_EQ(sim_get_net_nic_state(nullptr), -1);
    EXPECT_EQ(sim_get_device_info(0, nullptr), -1);
}

// The recorder has one name: the device information shows the one the
// general settings keep, whole and unterminated too, and nothing else.
TEST(StatusStubsTest, TheDeviceInformationNamesTheDeviceAsItsSettingsKeepIt) {
    output_config kept{};
    ASSERT_EQ(sim_get_output_config(0, &kept), -1); // filled all the same
    const output_config before = kept;
    // The second name fills all 32 bytes and leaves no room for a terminator; the empty one shows
    // that a name can also be cleared again.
    for (const char* name : {"Front door", "A name of thirty-two characters!", ""}) {
        SCOPED_TRACE(name);
        // Starting from the saved settings on each pass means that only the name differs.
        output_config config = before;
        // The name: bytes 8 to 39 of the settings.
        uint8_t* field = reinterpret_cast<uint8_t*>(&config) + 8;
        // Clearing the field first keeps the tail of the saved name from showing behind a shorter
        // one.
        std::memset(field, 0, 32);
        std::memcpy(field, name, std::strlen(name));
        ASSERT_EQ(sim_set_output_config(0, &config), 0);
        device_info_answer answer;
        std::memset(&answer, 0xAB, sizeof answer);
        ASSERT_EQ(sim_get_device_info(0, &answer), 0);
        // Both sides are built with explicit lengths, since reading up to a terminator would run
        // past a full field. This also requires the answer's name field to be 32 bytes, like the
        // one in the settings.
        EXPECT_EQ(std::string(answer.info.name, sizeof answer.info.name),
                  std::string(reinterpret_cast<const char*>(field), 32));
        // With the name checked and blanked, any byte still set is something the answer should not
        // carry.
        std::memset(answer.info.name, 0, sizeof answer.info.name);
        const std::vector<uint8_t> zero(sizeof answer, 0);
        EXPECT_EQ(std::memcmp(&answer, zero.data(), sizeof answer), 0);
    }
    // The settings outlive this test. A name left behind would show in the device information,
    // which the test above expects to be all zero, and would fail it if it ran later.
    ASSERT_EQ(sim_set_output_config(0, &before), 0);
}

} // namespace
