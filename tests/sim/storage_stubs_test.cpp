// The storage calls of a recorder without disks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sim/device.h"

namespace {

constexpr uint8_t kFill = 0xAB;
constexpr size_t kGuard = 8;

struct ReadCase {
    const char* name;
    std::function<int(void*)> call;
    size_t size;
    int result;
};

const ReadCase kReads[] = {
    {"sim_get_disk_list", sim_get_disk_list, SIM_DISK_LIST_SIZE, -1},
    {"sim_get_disk_attr_support",
     [](void* p) { return sim_get_disk_attr_support(static_cast<disk_attr_support_record*>(p)); },
     12, 0},
    {"sim_get_redundancy_support",
     [](void* p) { return sim_get_redundancy_support(static_cast<redundancy_support_record*>(p)); },
     8, 0},
    {"sim_get_idle_bandwidth",
     [](void* p) { return sim_get_idle_bandwidth(static_cast<idle_bandwidth_record*>(p)); }, 36, 0},
    {"sim_get_storage_mode",
     [](void* p) { return sim_get_storage_mode(static_cast<storage_mode_record*>(p)); }, 12, 0},
    {"sim_get_channel_quota",
     [](void* p) {
         return sim_get_channel_quota(3, SIM_QUOTA_KIND_PICTURE,
                                      static_cast<channel_quota_record*>(p));
     },
     56, 0},
    {"sim_get_disk_group_mask",
     [](void* p) { return sim_get_disk_group_mask(static_cast<disk_group_mask_record*>(p)); }, 24,
     0},
    {"sim_get_disk_group_set",
     [](void* p) { return sim_get_disk_group_set(16, static_cast<big_bit*>(p)); }, 32, 0},
    {"sim_get_drawframe_ratio",
     [](void* p) { return sim_get_drawframe_ratio(static_cast<drawframe_ratio_record*>(p)); }, 96,
     0},
    {"sim_estimate_record_time",
     [](void* p) {
         return sim_estimate_record_time(20, 80, 1792, static_cast<record_estimate_record*>(p));
     },
     120, 0},
    {"sim_get_esata_usage",
     [](void* p) { return sim_get_esata_usage(static_cast<esata_usage_record*>(p)); }, 652, 0},
};

TEST(StorageStubs, ReadsAnswerEmptyRecords) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(c.size + kGuard, kFill);
        EXPECT_EQ(c.call(bytes.data()), c.result);
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], i < c.size ? 0 : kFill) << "byte " << i;
        EXPECT_EQ(c.call(nullptr), -1);
    }
}

TEST(StorageStubs, OperationsFailButTheBackupDeviceFormats) {
    EXPECT_EQ(sim_get_disk_op_progress(7), -1);
    EXPECT_EQ(sim_expand_disk(1), -1);
    EXPECT_EQ(sim_format_backup_device(0), 0);
    EXPECT_EQ(sim_format_backup_device(1), 0);
    EXPECT_EQ(sim_format_backup_partition(0), -1);
    EXPECT_EQ(sim_remove_network_disk(0), -1);
    EXPECT_EQ(sim_load_removable_disk(3, 1), -1);

    int32_t step = 5, count = 5;
    EXPECT_EQ(sim_get_backup_format_step(&step, &count), 0);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sim_get_backup_format_step(&step, nullptr), -1);
}

TEST(StorageStubs, SettingsWritesAreRefused) {
    const channel_quota_entry entry{};
    const big_bit channels{};
    const esata_usage_record usage{};
    EXPECT_EQ(sim_set_storage_mode(1), -1);
    EXPECT_EQ(sim_set_channel_quota(1, SIM_QUOTA_KIND_RECORD, &entry), -1);
    EXPECT_EQ(sim_set_disk_group_set(2, &channels), -1);
    EXPECT_EQ(sim_set_drawframe_ratio(20, 80), -1);
    EXPECT_EQ(sim_set_disk_attr(0, 1, 0, 3), -1);
    EXPECT_EQ(sim_set_esata_usage(&usage), -1);
}

} // namespace
