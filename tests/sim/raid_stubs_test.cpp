// The RAID and disk detection calls of a recorder without adapter or disk:
// reads answer zeroed records, requests are refused but the virtual-disk
// create, and the RAID block reads as zero.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sim/device.h"
#include "sim/raid.h"

namespace {

constexpr uint8_t kFill = 0xAB;
constexpr size_t kGuard = 8;

struct ReadCase {
    const char* name;
    std::function<int(void*)> call;
    size_t size;
    int result;
};

template <typename T> std::function<int(void*)> Read(int (*call)(int, T*), int index) {
    return [call, index](void* p) { return call(index, static_cast<T*>(p)); };
}

template <typename T> std::function<int(void*)> Read(int (*call)(T*)) {
    return [call](void* p) { return call(static_cast<T*>(p)); };
}

TEST(RaidStubs, ReadsAnswerZeroedRecords) {
    const raid_array_request request{};
    const ReadCase cases[] = {
        {"sc_raid_get_pd_info", Read(sc_raid_get_pd_info, 0), 120, -1},
        {"sim_get_raid_array_info", Read(sim_get_raid_array_info, 1), 80, -1},
        {"sim_get_raid_vd_info", Read(sim_get_raid_vd_info, 2), 60, -1},
        {"sim_get_raid_array_space", Read(sim_get_raid_array_space, 0), 404, -1},
        {"sim_get_raid_array_capacity",
         [&request](void* p) {
             return sim_get_raid_array_capacity(&request, static_cast<raid_capacity_answer*>(p));
         },
         60, -1},
        {"sim_get_hot_spare_status", Read(sim_get_hot_spare_status), 8, 0},
        {"sim_get_raid_adapter_info", Read(sim_get_raid_adapter_info), sizeof(raid_adapter_info),
         -1},
        {"sim_get_badtrack_status", Read(sim_get_badtrack_status), 848, 0},
        {"sim_get_smart_info", Read(sim_get_smart_info, 1), 1120, -1},
        {"sim_get_physical_disk", Read(sim_get_physical_disk, 0), 112, -1},
        {"sim_get_raid_ability", [](void* p) { return sim_get_raid_ability(p); },
         SIM_RAID_ABILITY_SIZE, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(c.size + kGuard, kFill);
        EXPECT_EQ(c.call(bytes.data()), c.result);
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], i < c.size ? 0 : kFill) << "byte " << i;
        EXPECT_EQ(c.call(nullptr), -1);
    }
    EXPECT_EQ(sim_get_onetouch_progress(), -1);
}

TEST(RaidStubs, RequestsAreRefusedButTheVirtualDiskCreate) {
    const raid_array_request array{};
    const raid_member_block members{};
    const raid_vd_request vd{};
    const raid_onetouch_request onetouch{};
    EXPECT_EQ(sim_raid_create_array(&array), -1);
    EXPECT_EQ(sim_raid_free_disk(2), -1);
    EXPECT_EQ(sim_raid_stop_array(0), -1);
    EXPECT_EQ(sim_raid_delete_array(0), -1);
    EXPECT_EQ(sim_raid_delete_vd(0), -1);
    EXPECT_EQ(sim_raid_migrate_array(0, 5, &members), -1);
    EXPECT_EQ(sim_raid_rebuild_array(0, &members), -1);
    EXPECT_EQ(sim_raid_set_hot_spare(1, 1, 0), -1);
    EXPECT_EQ(sim_raid_set_auto_rebuild(1), -1);
    EXPECT_EQ(sim_raid_set_task_speed(0, 2), -1);
    EXPECT_EQ(sim_raid_upgrade_adapter("/mnt/usb1/adapter.bin"), -1);
    EXPECT_EQ(sim_raid_onetouch_config(&onetouch), -1);
    EXPECT_EQ(sim_raid_create_vd(&vd), 0);
    EXPECT_EQ(sim_raid_create_vd(nullptr), -1);
}

} // namespace
