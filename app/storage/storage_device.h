// The recorder calls of the storage pages, reached through one table so
// that a test can answer them and record what the pages write. The table
// starts as the simulated recorder; the disk list itself comes from
// app/common/disks.h.
#pragma once

#include "base/big_bit.h"
#include "sim/device.h"

struct storage_device {
    // Disks and their operations.
    int (*attr_support)(disk_attr_support_record* out);
    int (*redundancy_support)(redundancy_support_record* out);
    int (*expand_disk)(int number);
    int (*format_device)(int erase);
    int (*format_partition)(int erase);
    int (*format_step)(int32_t* step, int32_t* count);
    int (*remove_network_disk)(int index);
    int (*load_removable_disk)(int disk, int load);
    // The worker of a long operation (sim_create_thread's contract).
    int (*start_worker)(const void* name, int priority, int stack_size, sim_start_routine routine,
                        void* argument);
    // The storage settings.
    int (*storage_mode)(storage_mode_record* out);
    int (*channel_quota)(int channel, int kind, channel_quota_record* out);
    int (*group_mask)(disk_group_mask_record* out);
    int (*group_set)(int group, big_bit* out);
    int (*drawframe_ratio)(drawframe_ratio_record* out);
    int (*estimate)(int record_ratio, int picture_ratio, int rate, record_estimate_record* out);
    int (*esata_usage)(esata_usage_record* out);
    int (*set_storage_mode)(int mode);
    int (*set_channel_quota)(int channel, int kind, const channel_quota_entry* entry);
    int (*set_group_set)(int group, const big_bit* channels);
    int (*set_drawframe_ratio)(int record_ratio, int picture_ratio);
    int (*set_disk_attr)(int disk, int read_only, int redundancy, int group);
    int (*set_esata_usage)(const esata_usage_record* in);
};

// The simulated recorder's table.
extern const storage_device kRecorderStorage;

// The table must outlive its use; null returns to the simulated recorder.
void set_storage_device(const storage_device* device);
const storage_device& storage_calls();
