// Middleware stubs: answers, failure codes and the call counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

#include "sim/board_ability.h"
#include "sim/device.h"
#include "sim/netport_names.h"
#include "sim/stub_counters.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr uint8_t kFill = 0xAB;
constexpr size_t kGuard = 16;

// A caller's record filled with a pattern, with guard bytes after the answer.
struct Record {
    explicit Record(size_t size) : size(size), bytes(size + kGuard, kFill) {}
    void* data() { return bytes.data(); }
    bool AnswerIs(uint8_t value, size_t from = 0) const {
        for (size_t i = from; i < size; ++i)
            if (bytes[i] != value) return false;
        return true;
    }
    bool GuardKept() const {
        for (size_t i = size; i < bytes.size(); ++i)
            if (bytes[i] != kFill) return false;
        return true;
    }
    size_t size;
    std::vector<uint8_t> bytes;
};

struct ZeroedCase {
    const char* name;
    std::function<int(void*)> call;
    size_t size;
    int result;
};

const ZeroedCase kZeroed[] = {
    {"sim_get_event_result_info", [](void* p) { return sim_get_event_result_info(p, 3); }, 96, -1},
    {"sim_get_file_lock_info", sim_get_file_lock_info, 96, -1},
    {"sim_get_ipc_config", [](void* p) { return sim_get_ipc_config(p, nullptr); }, 568, -1},
    {"sim_get_stream_info", sim_get_stream_info, 96, -1},
    {"sim_get_ipc_state", [](void* p) { return sim_get_ipc_state(static_cast<int32_t*>(p)); }, 4,
     -1},
    {"sim_get_ipc_manage_port", sim_get_ipc_manage_port, 72, -1},
    {"sim_get_event_cfg_kind1", sim_get_event_cfg_kind1, 1232, -1},
    {"sim_get_event_cfg_kind16", sim_get_event_cfg_kind16, 32, -1},
    {"sim_get_vca_resource_usage", sim_get_vca_resource_usage, 256, -1},
    {"sim_get_result_item", sim_get_result_item, 176, -1},
    {"sim_get_disk_detect_result", [](void* p) { return sim_get_disk_detect_result(1, 0, p); },
     16024, -1},
    {"sim_get_vd_select_info", sim_get_vd_select_info, 52, -1},
    {"sim_get_sub_picture", sim_get_sub_picture, 52, -1},
    {"sim_get_log_record_file", [](void* p) { return sim_get_log_record_file(p, nullptr); }, 4468,
     -1},
    {"sim_get_record_flag", [](void* p) { return sim_get_record_flag(static_cast<uint8_t*>(p)); },
     1, -1},
    {"sim_get_schedule_param", sim_get_schedule_param, 68, -1},
    {"sim_get_preview_pane_info", sim_get_preview_pane_info, 518, -1},
    {"sim_get_hot_spare_mode", sim_get_hot_spare_mode, 84, -1},
    {"sim_get_channel_status", sim_get_channel_status, 36, -1},
    {"sim_get_ipc_device_info", sim_get_ipc_device_info, 88, -1},
    // Zeroed answers with success.
    {"sim_get_ip_channel_set",
     [](void* p) { return sim_get_ip_channel_set(static_cast<big_bit*>(p)); }, 32, 0},
    {"sim_get_record_status", sim_get_record_status, 64, 0},
    {"sim_get_channel_record_time", sim_get_channel_record_time, 28, 0},
    {"sim_get_device_time", sim_get_device_time, 28, 0},
    {"sim_get_manual_channel_set",
     [](void* p) { return sim_get_manual_channel_set(1, static_cast<big_bit*>(p)); }, 32, 0},
    {"sim_get_manual_status", [](void* p) { return sim_get_manual_status(0, 5, p); }, 16, 0},
    {"sim_get_ipc_activation_info", sim_get_ipc_activation_info, 64, 0},
    {"sim_get_ipc_bandwidth", sim_get_ipc_bandwidth, 72, 0},
    {"sim_get_ipc_protocol_list", sim_get_ipc_protocol_list, 960, 0},
    {"sim_get_protocol_defaults", [](void* p) { return sim_get_protocol_defaults(3, p); }, 64, 0},
    {"sim_get_area_ability", [](void* p) { return sim_get_area_ability(2, p); }, 28, 0},
    {"sim_get_tamper_schedule_row", [](void* p) { return sim_get_tamper_schedule_row(2, p); }, 32,
     0},
    {"sim_get_channel_config",
     [](void* p) { return sim_get_channel_config(1, static_cast<channel_config*>(p)); }, 3440, -1},
    {"sim_get_image_ability",
     [](void* p) { return sim_get_image_ability(1, static_cast<image_ability_reply*>(p)); }, 84, 0},
    {"sim_get_corridor_modes",
     [](void* p) { return sim_get_corridor_modes(1, static_cast<video_mode_list*>(p)); }, 1736, 0},
    {"sim_get_mirror_modes",
     [](void* p) { return sim_get_mirror_modes(1, static_cast<video_mode_list*>(p)); }, 1736, 0},
};

TEST(Stubs, ZeroedAnswersAndResults) {
    for (const ZeroedCase& c : kZeroed) {
        SCOPED_TRACE(c.name);
        Record r(c.size);
        EXPECT_EQ(c.call(r.data()), c.result);
        EXPECT_TRUE(r.AnswerIs(0));
        EXPECT_TRUE(r.GuardKept());
        EXPECT_EQ(c.call(nullptr), -1); // a null answer: -1 at once
    }
}

TEST(Stubs, BoardCapabilityAnswersZeroWithOrWithoutARecord) {
    Record r(SIM_BSP_ABILITY_SIZE);
    EXPECT_EQ(zaduv_get_bsp_ability(r.data()), 0);
    EXPECT_TRUE(r.AnswerIs(0));
    EXPECT_TRUE(r.GuardKept());
    EXPECT_EQ(zaduv_get_bsp_ability(nullptr), 0);
}

// A board a test gives: the record copied out, its word at byte 52 answered.
TEST(Stubs, AnotherBoardAnswersItsWord52) {
    uint8_t board[SIM_BSP_ABILITY_SIZE] = {};
    board[0] = 7;
    const int32_t word = 0x10001;
    memcpy(board + sim::kBoardAnswerOffset, &word, sizeof word);
    sim::SetBoardAbility(board);
    Record r(SIM_BSP_ABILITY_SIZE);
    EXPECT_EQ(zaduv_get_bsp_ability(r.data()), word);
    EXPECT_EQ(memcmp(r.data(), board, sizeof board), 0);
    EXPECT_TRUE(r.GuardKept());
    EXPECT_EQ(zaduv_get_bsp_ability(nullptr), word);
    sim::SetBoardAbility(nullptr);
    EXPECT_EQ(zaduv_get_bsp_ability(nullptr), 0);
}

TEST(Stubs, AnswersWithSeveralOutputs) {
    int32_t code = 7;
    Record ipc(SIM_IPC_CONFIG_SIZE);
    EXPECT_EQ(sim_get_ipc_config(ipc.data(), &code), -1);
    EXPECT_EQ(code, 0);
    code = 7;
    EXPECT_EQ(sim_get_ipc_config(nullptr, &code), -1);
    EXPECT_EQ(code, 7);

    // The segment block is only tested, never written.
    Record block(64);
    int32_t more = 5;
    EXPECT_EQ(sim_play_get_segments(block.data(), &more), -1);
    EXPECT_EQ(more, 0);
    EXPECT_TRUE(block.AnswerIs(kFill));
    EXPECT_EQ(sim_play_get_segments(block.data(), nullptr), -1);
    more = 5;
    EXPECT_EQ(sim_play_get_segments(nullptr, &more), -1);
    EXPECT_EQ(more, 5);

    Record map(SIM_QRCODE_MAP_SIZE);
    int32_t side = 21;
    EXPECT_EQ(sim_get_qrcode(0, static_cast<uint8_t*>(map.data()), &side), -1);
    EXPECT_EQ(side, 0);
    EXPECT_TRUE(map.AnswerIs(0));
    EXPECT_TRUE(map.GuardKept());
    EXPECT_EQ(sim_get_qrcode(0, static_cast<uint8_t*>(map.data()), nullptr), -1);

    const int32_t login = 0;
    Record plates(SIM_PLATE_TYPE_LIST_SIZE);
    int32_t count = 3;
    EXPECT_EQ(sim_get_plate_type_list(&login, plates.data(), &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(plates.AnswerIs(0));
    EXPECT_TRUE(plates.GuardKept());
    count = 3;
    EXPECT_EQ(sim_get_plate_type_list(nullptr, plates.data(), &count), -1);
    EXPECT_EQ(count, 3);

    int32_t channels = 4;
    uint64_t added = ~0ull;
    EXPECT_EQ(sim_get_ipc_channel_count("192.168.1.64", &channels, &added, 0, 0), -1);
    EXPECT_EQ(channels, 0);
    EXPECT_EQ(added, 0u);

    int32_t lower = 9, upper = 9;
    EXPECT_EQ(sim_get_bitrate_limits(&lower, &upper), 0);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(sim_get_bitrate_limits(&lower, nullptr), -1);

    Record play(SIM_PLAY_TIME_INFO_SIZE);
    EXPECT_EQ(sim_get_play_time_info(play.data()), 0);
    int32_t words[24];
    memcpy(words, play.data(), sizeof words);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(words[i], i == 8 ? -1 : 0) << "word " << i;
    EXPECT_EQ(sim_get_play_time_info(nullptr), -1);
}

TEST(Stubs, PlaybackRequestClearsItsResults) {
    std::vector<uint8_t> picture(SIM_PLAYBACK_PICTURE_SIZE, kFill);
    int32_t kind = -1, status = 3;
    playback_request request{};
    request.answer_kind = &kind;
    request.answer_status = &status;
    request.picture = picture.data();
    EXPECT_EQ(sim_playback_request(0, &request), -1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 0), SIM_PLAYBACK_PICTURE_SIZE);
    EXPECT_EQ(sim_playback_request(0, nullptr), -1);
}

TEST(Stubs, StorageReadsRefuse) {
    const uint8_t criteria[28] = {};
    struct Case {
        int32_t length;
        size_t zeroed;
    };
    for (const Case& c : {Case{100, 100}, Case{1000, 496}, Case{-5, 0}}) {
        SCOPED_TRACE(c.length);
        Record buffer(1000);
        int32_t bytes = 77;
        CaptureStdout();
        EXPECT_EQ(stor_read_pfs_info(criteria, buffer.data(), c.length, &bytes), -1);
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_EQ(bytes, 0);
        EXPECT_EQ(std::count(buffer.bytes.begin(), buffer.bytes.end(), 0), c.zeroed);
    }
    Record buffer(64);
    int32_t length = 77;
    EXPECT_EQ(stor_read_has_info(criteria, buffer.data(), 64, &length), -1);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(buffer.AnswerIs(kFill));

    CaptureStdout();
    EXPECT_EQ(stor_read_pfs_info(nullptr, buffer.data(), 8, &length), -1);
    EXPECT_EQ(stor_read_has_info(criteria, buffer.data(), 8, nullptr), -1);
    EXPECT_EQ(GetCapturedStdout(), "exist null pointer!\nexist null pointer!\n");
}

TEST(Stubs, RefusedRequestsAndFixedAnswers) {
    const uint8_t table[SIM_CUSTOM_PROTOCOL_COUNT * SIM_CUSTOM_PROTOCOL_SIZE] = {};
    const uint8_t list[SIM_PLATE_LIST_SIZE] = {};
    const int32_t context = 0;
    EXPECT_EQ(sim_import_plate_list(&context, "plates.csv", const_cast<uint8_t*>(list)), -1);
    EXPECT_EQ(sim_export_plate_list(&context, list), -1);
    EXPECT_EQ(sim_set_custom_protocols(table), -1);
    EXPECT_EQ(sim_set_custom_protocols(nullptr), -1);
    EXPECT_EQ(sim_check_user_name("operator"), -1);
    EXPECT_EQ(sim_check_user_name(nullptr), -1);
    EXPECT_EQ(sim_get_ddns_field_flag(), 1);

    uint16_t x = 10, y = 20, w = 300, h = 400;
    sim_align_rect(&x, &y, &w, &h);
    sim_align_rect(nullptr, &y, nullptr, nullptr);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);
}

// The clock is taken and forgotten: it reads all zero again. The wizard
// runs at start; homologous output is off and a write keeps nothing.
TEST(Stubs, DisplaySettingsOfTheGeneralPage) {
    uint8_t time[SIM_DEVICE_TIME_SIZE];
    memset(time, 0x5A, sizeof time);
    EXPECT_EQ(sim_set_device_time(time), 0);
    EXPECT_EQ(sim_set_device_time(nullptr), -1);
    EXPECT_EQ(sim_get_device_time(time), 0);
    for (uint8_t b : time)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(sim_get_wizard_switch(), 1);
    int32_t on = 7;
    EXPECT_EQ(sim_set_homologous_output(1), 0);
    EXPECT_EQ(sim_get_homologous_output(&on), 0);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(sim_get_homologous_output(nullptr), -1);
}

TEST(Stubs, CameraWrites) {
    const uint8_t camera[SIM_IPC_CONFIG_SIZE] = {};
    EXPECT_EQ(sim_add_ipc(camera), -1);
    EXPECT_EQ(sim_set_ipc_config(1, camera), -1);
    const uint8_t areas[768] = {};
    EXPECT_EQ(sim_set_tamper_settings(1, areas), 0);
    EXPECT_EQ(sim_set_privacy_settings(1, areas), 0);
    EXPECT_EQ(sim_set_tamper_settings(1, nullptr), -1);
    EXPECT_EQ(sim_set_privacy_settings(1, nullptr), -1);

    // The image writes are taken, part by part; the OSD write is refused.
    const channel_config record{};
    struct Case {
        int part;
        const channel_config* record;
        int result;
    };
    for (const Case& c : {Case{SIM_IMAGE_PART_ADJUSTMENTS, &record, 0},
                          Case{SIM_IMAGE_PART_VIDEO_MODES, &record, 0}, Case{2, &record, -1},
                          Case{SIM_IMAGE_PART_ADJUSTMENTS, nullptr, -1}}) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(sim_set_image_settings(3, c.part, c.record), c.result);
    }
    EXPECT_EQ(sim_restore_image_settings(3), 0);
    EXPECT_EQ(sim_set_osd_settings(3, SIM_OSD_PART_NAME | SIM_OSD_PART_DISPLAY, &record), -1);
}

TEST(Stubs, PictureSearchStart) {
    uint8_t criteria[312] = {};
    struct Case {
        const void* criteria;
        int display;
        int result;
    };
    const Case cases[] = {{criteria, 1, 102},
                          {criteria, 4, 102},
                          {criteria, 5, -1},
                          {criteria, 0, -1},
                          {nullptr, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        searching_found_count = 12;
        EXPECT_EQ(sim_search_pictures(c.criteria, 0, c.display), c.result);
        EXPECT_EQ(searching_found_count, c.result == -1 ? 12 : 0);
    }
}

// The counted entries and what each call adds to {calls, returns, errors, failures}.
struct CountCase {
    const char* name;
    std::function<int()> call;
    int result;
    int errors;
    int failures;
};

TEST(StubCounters, TableOrderAndNames) {
    int named = 0;
    while (stub_call_counters[named].name)
        ++named;
    EXPECT_EQ(named, STUB_COUNTER_NAMES);
    EXPECT_STREQ(stub_call_counters[0].name, "zaduv_get_dev_ability");
    EXPECT_STREQ(stub_call_counters[2].name, "zaduv_get_bsp_ability");
    EXPECT_STREQ(stub_call_counters[33].name, "zaduv_get_dir_path");
    EXPECT_STREQ(stub_call_counters[39].name, "zaduv_get_netport_path");
    EXPECT_STREQ(stub_call_counters[56].name, "zaduv_module_init");
    EXPECT_EQ(sim_find_stub_counter("zaduv_beep"), &stub_call_counters[3]);
    EXPECT_EQ(sim_find_stub_counter("sim_noop"), nullptr);
    EXPECT_EQ(sim_find_stub_counter(nullptr), nullptr);
}

TEST(StubCounters, EachCountedCallRaisesOnlyItsEntry) {
    char buffer[SIM_DIR_PATH_MAX];
    uint8_t bsp[SIM_BSP_ABILITY_SIZE];
    hard_devinfo info;
    const CountCase cases[] = {
        {"zaduv_get_dev_ability", [] { return zaduv_get_dev_ability(); }, 0, 0, 0},
        {"zaduv_get_hard_devinfo", [&] { return zaduv_get_hard_devinfo(&info); }, 0, 0, 0},
        {"zaduv_get_hard_devinfo", [] { return zaduv_get_hard_devinfo(nullptr); }, -1, 1, 0},
        {"zaduv_get_bsp_ability", [&] { return zaduv_get_bsp_ability(bsp); }, 0, 0, 0},
        {"zaduv_get_bsp_ability", [] { return zaduv_get_bsp_ability(nullptr); }, 0, 0, 0},
        {"zaduv_get_dir_path", [&] { return zaduv_get_dir_path(buffer); }, 0, 0, 0},
        {"zaduv_get_netport_path", [&] { return zaduv_get_netport_path(2, 1, buffer); }, 0, 0, 0},
        {"zaduv_get_netport_path", [&] { return zaduv_get_netport_path(0, 3, buffer); }, -1, 1, 0},
        {"zaduv_get_netport_path", [] { return zaduv_get_netport_path(0, 1, nullptr); }, -1, 1, 0},
        {"zaduv_get_netport_path", [&] { return zaduv_get_netport_path(4, 2, buffer); }, -1, 0, 1},
        // Uncounted: the dropped middleware calls leave every entry alone.
        {"sim_noop", [] { return sim_noop(), 0; }, 0, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        stub_counter before[STUB_COUNTER_NAMES + 1];
        memcpy(before, stub_call_counters, sizeof before);
        EXPECT_EQ(c.call(), c.result);
        for (int i = 0; i <= STUB_COUNTER_NAMES; ++i) {
            const stub_counter& now = stub_call_counters[i];
            const bool mine = now.name && strcmp(now.name, c.name) == 0;
            EXPECT_EQ(now.calls, before[i].calls + (mine ? 1 : 0)) << i;
            EXPECT_EQ(now.returns, before[i].returns + (mine ? 1 : 0)) << i;
            EXPECT_EQ(now.errors, before[i].errors + (mine ? c.errors : 0)) << i;
            EXPECT_EQ(now.failures, before[i].failures + (mine ? c.failures : 0)) << i;
        }
    }
    EXPECT_STREQ(buffer, "bond0"); // kind 2, port 1 wrote its name before the refusals
}

TEST(StubCounters, ResetClearsEveryEntry) {
    zaduv_get_bsp_ability(nullptr);
    sim_reset_stub_counters();
    for (const stub_counter& c : stub_call_counters) {
        EXPECT_EQ(c.calls, 0);
        EXPECT_EQ(c.returns, 0);
        EXPECT_EQ(c.errors, 0);
        EXPECT_EQ(c.failures, 0);
    }
}

TEST(DevicePaths, DirectoryDefaultAndOverride) {
    char buffer[SIM_DIR_PATH_MAX];
    EXPECT_EQ(zaduv_get_dir_path(buffer), 0);
    EXPECT_STREQ(buffer, "/home/app/conf/");
    EXPECT_EQ(sim_set_dir_path("/tmp/sim_conf/"), 0);
    EXPECT_EQ(zaduv_get_dir_path(buffer), 0);
    EXPECT_STREQ(buffer, "/tmp/sim_conf/");
    const std::string tooLong(SIM_DIR_PATH_MAX, 'a');
    EXPECT_EQ(sim_set_dir_path(tooLong.c_str()), -1);
    EXPECT_EQ(sim_set_dir_path(nullptr), 0);
    EXPECT_EQ(zaduv_get_dir_path(buffer), 0);
    EXPECT_STREQ(buffer, "/home/app/conf/");
    EXPECT_EQ(zaduv_get_dir_path(nullptr), -1);
}

} // namespace
