// The storage calls: a recorder without disks. Reads answer empty records,
// operations on disks fail, settings are refused; a backup device formats.
#include <cstddef>
#include <cstring>

#include "sim/device.h"

static_assert(sizeof(disk_attr_support_record) == 12);
static_assert(offsetof(disk_attr_support_record, allowed) == 4);
static_assert(sizeof(redundancy_support_record) == 8);
static_assert(sizeof(idle_bandwidth_record) == 36);
static_assert(offsetof(idle_bandwidth_record, receive_mbps) == 4);
static_assert(sizeof(storage_mode_record) == 12);
static_assert(offsetof(storage_mode_record, mode) == 4);
static_assert(sizeof(channel_quota_entry) == 40);
static_assert(offsetof(channel_quota_entry, quota) == 8);
static_assert(sizeof(channel_quota_record) == 56);
static_assert(sizeof(disk_group_mask_record) == 24);
static_assert(offsetof(disk_group_mask_record, mask) == 8);
static_assert(sizeof(drawframe_ratio_record) == 96);
static_assert(offsetof(drawframe_ratio_record, record_ratio) == 13);
static_assert(offsetof(drawframe_ratio_record, picture_ratio) == 37);
static_assert(sizeof(record_estimate_record) == 120);
static_assert(sizeof(esata_usage_record) == 652);

namespace {

int Zeroed(void* record, size_t size, int result) {
    if (!record) return -1;
    memset(record, 0, size);
    return result;
}

} // namespace

extern "C" {

int sim_get_disk_list(void* table) {
    return Zeroed(table, SIM_DISK_LIST_SIZE, -1);
}

int sim_get_disk_attr_support(disk_attr_support_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_redundancy_support(redundancy_support_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_disk_op_progress(int) {
    return -1;
}

int sim_get_idle_bandwidth(idle_bandwidth_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_storage_mode(storage_mode_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_channel_quota(int, int, channel_quota_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_disk_group_mask(disk_group_mask_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_disk_group_set(int, big_bit* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_drawframe_ratio(drawframe_ratio_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_estimate_record_time(int, int, int, record_estimate_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_esata_usage(esata_usage_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_backup_format_step(int32_t* step, int32_t* count) {
    if (!step || !count) return -1;
    *step = 0;
    *count = 0;
    return 0;
}

int sim_expand_disk(int) {
    return -1;
}

int sim_format_backup_device(int) {
    return 0;
}

int sim_format_backup_partition(int) {
    return -1;
}

int sim_remove_network_disk(int) {
    return -1;
}

int sim_load_removable_disk(int, int) {
    return -1;
}

int sim_set_storage_mode(int) {
    return -1;
}

int sim_set_channel_quota(int, int, const channel_quota_entry*) {
    return -1;
}

int sim_set_disk_group_set(int, const big_bit*) {
    return -1;
}

int sim_set_drawframe_ratio(int, int) {
    return -1;
}

int sim_set_disk_attr(int, int, int, int) {
    return -1;
}

int sim_set_esata_usage(const esata_usage_record*) {
    return -1;
}

} // extern "C"
