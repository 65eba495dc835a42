// The recorder calls of the RAID page, its dialogs and the one-touch worker,
// reached through one table so that a test can give an adapter of its own
// and record what the pages ask; the table starts as the simulated recorder.
#pragma once

#include <cstdint>

#include "sim/device.h"
#include "sim/raid.h"

struct raid_device {
    // The RAID block of the capability record.
    int (*ability)(raid_ability* out);
    // Reads.
    int (*disk)(int index, raid_disk_record* out);
    int (*array)(int index, raid_array_record* out);
    int (*vd)(int index, raid_vd_record* out);
    int (*space)(int array, raid_array_space* out);
    int (*capacity)(const raid_array_request* request, raid_capacity_answer* out);
    int (*spare_status)(raid_spare_status* out);
    int (*adapter)(raid_adapter_info* out);
    int (*vd_select)(int vd, raid_vd_select_info* out);
    // Requests: 0 done, else the RAID engine's code.
    int (*create_array)(const raid_array_request* request);
    int (*free_disk)(int disk);
    int (*stop_array)(int array);
    int (*delete_array)(int array);
    int (*delete_vd)(int vd);
    int (*migrate)(int array, int level, const raid_member_block* members);
    int (*rebuild)(int array, const raid_member_block* members);
    int (*create_vd)(const raid_vd_request* request);
    int (*set_hot_spare)(int disk, int global, uint32_t arrays);
    int (*set_auto_rebuild)(int on);
    int (*set_task_speed)(int32_t login, int speed);
    int (*upgrade)(const char* path);
    // The one-touch set-up (on its worker) and its progress.
    int (*onetouch)(const raid_onetouch_request* request);
    int (*onetouch_progress)(void);
    // The worker of the one-touch set-up (sim_create_thread's contract).
    int (*start_worker)(const void* name, int priority, int stack_size, sim_start_routine routine,
                        void* argument);
};

// The simulated recorder's table.
extern const raid_device kRecorderRaid;

// The table must outlive its use; null returns to the simulated recorder.
void set_raid_device(const raid_device* device);
const raid_device& raid_calls();

// The most disks, arrays and virtual disks the pages take from an adapter:
// the block's counts are cut to these (the disk boxes' ids and the lists'
// rows stay within them).
constexpr int kRaidDiskMax = 32;
constexpr int kRaidArrayMax = 16;
constexpr int kRaidVdMax = 64;

// The RAID block read afresh (all zero when the read fails), its counts cut
// to the limits above.
raid_ability read_raid_ability();
