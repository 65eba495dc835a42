/*
 * Routes the RAID pages' adapter calls through a replaceable table of functions. Callers fetch the
 * current table with raid_calls for each request, and read_raid_ability builds on it to deliver a
 * bounded ability block.
 */
#include "app/storage/raid_device.h"

#include <algorithm>
#include <atomic>

namespace {

int Ability(raid_ability* out) {
    return sim_get_raid_ability(out);
}

// The simulator's reader takes no virtual disk, so the index the table's signature carries is
// dropped.
int VdSelect(int, raid_vd_select_info* out) {
    return sim_get_vd_select_info(out);
}

// The one-touch worker reads it on its own thread.
std::atomic<const raid_device*> g_device{&kRecorderRaid};

} // namespace

// The entries are matched by position and must follow the field order of raid_device. Neighbours
// of the same type, such as stop and delete array, could be swapped without a compile error.
const raid_device kRecorderRaid{
    Ability,
    sc_raid_get_pd_info,
    sim_get_raid_array_info,
    sim_get_raid_vd_info,
    sim_get_raid_array_space,
    sim_get_raid_array_capacity,
    sim_get_hot_spare_status,
    sim_get_raid_adapter_info,
    VdSelect,
    sim_raid_create_array,
    sim_raid_free_disk,
    sim_raid_stop_array,
    sim_raid_delete_array,
    sim_raid_delete_vd,
    sim_raid_migrate_array,
    sim_raid_rebuild_array,
    sim_raid_create_vd,
    sim_raid_set_hot_spare,
    sim_raid_set_auto_rebuild,
    sim_raid_set_task_speed,
    sim_raid_upgrade_adapter,
    sim_raid_onetouch_config,
    sim_get_onetouch_progress,
    sim_create_thread,
};

void set_raid_device(const raid_device* device) {
    g_device.store(device ? device : &kRecorderRaid);
}

const raid_device& raid_calls() {
    return *g_device.load();
}

raid_ability read_raid_ability() {
    raid_ability a{};
    // A failed call may have left the block partly written, so it is cleared again.
    if (raid_calls().ability(&a) != 0) a = raid_ability{};
    a.max_disks = static_cast<uint16_t>(std::min<int>(a.max_disks, kRaidDiskMax));
    a.max_arrays = static_cast<uint16_t>(std::min<int>(a.max_arrays, kRaidArrayMax));
    a.max_vds = static_cast<uint16_t>(std::min<int>(a.max_vds, kRaidVdMax));
    return a;
}
