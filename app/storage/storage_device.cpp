/*
 * Keeps the table of recorder calls behind the storage pages and lets it be replaced while the
 * program runs. Callers fetch the current table through an atomic pointer, so a swap on one thread
 * is seen whole on another.
 */
#include "app/storage/storage_device.h"

#include <atomic>

// Filled by position: the order must follow the fields of storage_device.
const storage_device kRecorderStorage{
    sim_get_disk_attr_support, sim_get_redundancy_support,  sim_expand_disk,
    sim_format_backup_device,  sim_format_backup_partition, sim_get_backup_format_step,
    sim_remove_network_disk,   sim_load_removable_disk,     sim_create_thread,
    sim_get_storage_mode,      sim_get_channel_quota,       sim_get_disk_group_mask,
    sim_get_disk_group_set,    sim_get_drawframe_ratio,     sim_estimate_record_time,
    sim_get_esata_usage,       sim_set_storage_mode,        sim_set_channel_quota,
    sim_set_disk_group_set,    sim_set_drawframe_ratio,     sim_set_disk_attr,
    sim_set_esata_usage,
};

namespace {

// The formatting worker reads it on its own thread.
std::atomic<const storage_device*> g_device{&kRecorderStorage};

} // namespace

void set_storage_device(const storage_device* device) {
    g_device.store(device ? device : &kRecorderStorage);
}

const storage_device& storage_calls() {
    return *g_device.load();
}
