// The event and recording settings of the simulated device: empty answers,
// the lists that offer nothing, refused and silent writes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sim/device.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr uint8_t kFill = 0xAB;

// A caller's answer of size bytes filled with a pattern, one guard byte after it.
struct Answer {
    explicit Answer(size_t size) : size(size), bytes(size + 1, kFill) {}
    void* data() { return bytes.data(); }
    bool Zeroed() const {
        for (size_t i = 0; i < size; ++i)
            if (bytes[i] != 0) return false;
        return bytes[size] == kFill;
    }
    size_t size;
    std::vector<uint8_t> bytes;
};

struct ReadCase {
    const char* name;
    std::function<int(void*)> call;
    size_t size;
    int result;
};

const ReadCase kReads[] = {
    {"videoloss", [](void* p) { return sim_get_videoloss_config(1, (videoloss_record*)p); }, 3440,
     -1},
    {"videoloss holiday",
     [](void* p) { return sim_get_videoloss_holiday(2, (holiday_arming_day*)p); }, 32, 0},
    {"motion", [](void* p) { return sim_get_motion_config(1, (motion_record_reply*)p); }, 3456, -1},
    {"motion ability", [](void* p) { return sim_get_motion_ability(1, (motion_ability*)p); }, 28,
     0},
    {"motion holiday", [](void* p) { return sim_get_motion_holiday(3, (holiday_arming_day*)p); },
     32, 0},
    {"motion triggers", [](void* p) { return sim_get_motion_trigger_channels(4, (big_bit*)p); }, 32,
     0},
    {"vca face", [](void* p) { return sim_get_vca_config(1, 1, p); }, 1232, -1},
    {"vca plate", [](void* p) { return sim_get_vca_config(1, 2, p); }, 2936, -1},
    {"vca line", [](void* p) { return sim_get_vca_config(1, 3, p); }, 1392, -1},
    {"vca region", [](void* p) { return sim_get_vca_config(1, 12, p); }, 1616, -1},
    {"vca audio", [](void* p) { return sim_get_vca_config(1, 13, p); }, 1240, -1},
    {"vca scene", [](void* p) { return sim_get_vca_config(1, 15, p); }, 1232, -1},
    {"vca infrared", [](void* p) { return sim_get_vca_config(1, 16, p); }, 1200, -1},
    {"vca channel ability", [](void* p) { return sim_get_vca_channel_ability(1, p); }, 440, -1},
    {"exceptions", sim_get_exception_config, 2312, -1},
    {"event hint", sim_get_event_hint, 72, -1},
    {"alarm in", [](void* p) { return sim_get_alarm_in_config(0x101, p); }, 1256, -1},
    {"alarm out", [](void* p) { return sim_get_alarm_out_config(1, p); }, 284, -1},
    {"alarm in holiday", [](void* p) { return sim_get_alarm_in_holiday(1, p); }, 44, 0},
    {"alarm out holiday", [](void* p) { return sim_get_alarm_out_holiday(1, p); }, 44, 0},
    {"diagnosis channels", [](void* p) { return sim_get_diagnosis_channel_set((big_bit*)p); }, 32,
     0},
    {"stream types", [](void* p) { return sim_get_stream_type_ability(1, 3, p); }, 16, 0},
    {"rate types", [](void* p) { return sim_get_rate_type_ability(1, 0, p); }, 16, 0},
    {"custom range", [](void* p) { return sim_get_custom_bitrate_range(1, 1, p); }, 24, 0},
    {"record params", [](void* p) { return sim_get_record_params(1, p); }, 512, 0},
    {"wd1", [](void* p) { return sim_get_wd1_enable(1, (uint8_t*)p); }, 1, 0},
    {"sub stream", [](void* p) { return sim_get_sub_stream_support(1, (int32_t*)p); }, 4, 0},
    {"sub compression", [](void* p) { return sim_get_sub_compression(1, p); }, 76, 0},
    {"snapshot", [](void* p) { return sim_get_snapshot_params(1, p); }, 24, 0},
    {"redundancy", sim_get_redundancy_ability, 8, 0},
    {"overwrite", sim_get_overwrite_config, 660, 0},
    {"encryption", sim_get_stream_encryption, 56, 0},
    {"clone", sim_get_clone_status, 16, 0},
    {"audio", sim_get_audio_record, 16, 0},
    {"week schedule", [](void* p) { return sim_get_week_schedule(1, p); }, 504, 0},
    {"capture schedule", [](void* p) { return sim_get_capture_schedule(1, p); }, 548, 0},
    {"holiday schedule", [](void* p) { return sim_get_holiday_schedule(1, p); }, 68, 0},
    // The schedule writes zero what they are given.
    {"week write", [](void* p) { return sim_set_week_schedule(1, p); }, 504, 0},
    {"capture write", [](void* p) { return sim_set_capture_schedule(1, p); }, 548, -1},
};

TEST(SettingsStubs, AnswersAreZeroedToTheirSize) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        Answer a(c.size);
        EXPECT_EQ(c.call(a.data()), c.result);
        EXPECT_TRUE(a.Zeroed());
        EXPECT_EQ(c.call(nullptr), -1);
    }
}

TEST(SettingsStubs, VcaRecordSizesByKind) {
    EXPECT_EQ(sim_vca_record_size(0), 0);
    EXPECT_EQ(sim_vca_record_size(4), 1616);
    EXPECT_EQ(sim_vca_record_size(14), 1232);
    EXPECT_EQ(sim_vca_record_size(17), 0);
    // An unknown kind writes nothing and fails.
    Answer a(8);
    EXPECT_EQ(sim_get_vca_config(1, 17, a.data()), -1);
    EXPECT_EQ(a.bytes[0], kFill);
}

TEST(SettingsStubs, KindAbilityReadSaysItFailed) {
    Answer a(SIM_VCA_EVENT_ABILITY_SIZE);
    CaptureStdout();
    EXPECT_EQ(sc_get_smd_event_abi(1, 3, a.data()), -1);
    EXPECT_EQ(GetCapturedStdout(), "sc_get_smd_event_abi error!\n");
    EXPECT_TRUE(a.Zeroed());
}

// Lists mark every entry unused, as the display-mode lists do, so pages offer nothing.
template <typename List> void ExpectEmptyList(const List& list) {
    for (const capability_item& item : list.items) {
        EXPECT_EQ(item.id, SIM_CAPABILITY_NONE);
        EXPECT_EQ(item.name[0], '\0');
    }
    EXPECT_EQ(list.flag, 0u);
}

TEST(SettingsStubs, DeviceListsOfferNothing) {
    capability_list resolutions;
    rate_capability_list rates;
    pic_capability_list pictures;
    memset(&resolutions, kFill, sizeof resolutions);
    EXPECT_EQ(sim_get_resolution_list(1, 0, &resolutions), 0);
    ExpectEmptyList(resolutions);
    for (auto read : {sim_get_framerate_list, sim_get_bitrate_list}) {
        memset(&rates, kFill, sizeof rates);
        EXPECT_EQ(read(2, 1, &rates), 0);
        ExpectEmptyList(rates);
    }
    memset(&pictures, kFill, sizeof pictures);
    EXPECT_EQ(sim_get_pic_resolution_list(1, &pictures), 0);
    ExpectEmptyList(pictures);
    EXPECT_EQ(sim_get_resolution_list(1, 0, nullptr), -1);
    EXPECT_EQ(sim_get_pic_resolution_list(1, nullptr), -1);
}

TEST(SettingsStubs, PairedAnswers) {
    int32_t low = 7, high = 7;
    EXPECT_EQ(sim_get_bitrate_range(1, 0, 3, 2, 25, &low, &high), 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(sim_get_bitrate_range(1, 0, 3, 2, 25, &low, nullptr), -1);
    int32_t continuous = 7, event = 7;
    EXPECT_EQ(sim_get_stream_kind_flags(1, &continuous, &event), 0);
    EXPECT_EQ(continuous, 0);
    EXPECT_EQ(event, 0);
    EXPECT_EQ(sim_get_stream_kind_flags(1, nullptr, &event), -1);
}

TEST(SettingsStubs, RefusedWrites) {
    const uint8_t record[SIM_ALARM_IN_CONFIG_SIZE] = {};
    const big_bit channels{};
    const holiday_entry holidays[SIM_HOLIDAY_COUNT] = {};
    const std::function<int()> writes[] = {
        [&] { return sim_set_vca_config(1, 3, record); },
        [] { return sim_set_face_recognition(1, 1); },
        [&] { return sim_set_exception_config(record); },
        [&] { return sim_set_event_hint(record); },
        [&] { return sim_set_alarm_in_config(1, record); },
        [&] { return sim_set_alarm_in_holiday(1, record); },
        [&] { return sim_set_alarm_out_config(1, record); },
        [&] { return sim_start_manual_diagnosis(&channels); },
        [&] { return sim_set_compression(1, record, record); },
        [&] { return sim_set_snapshot_params(1, record); },
        [&] { return sim_set_overwrite_config(record); },
        [&] { return sim_set_audio_record(record); },
        [&] { return sim_set_stream_encryption(record); },
        [&] { return sim_set_holidays(holidays); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(writes[i](), -1);
    }
}
} // namespace
