// The RAID adapter and the disk detection of a recorder that has neither:
// reads answer zeroed records, requests are refused (the virtual-disk create
// is taken).
#include "sim/raid.h"

#include <cstddef>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

static_assert(sizeof(raid_ability) == SIM_RAID_ABILITY_SIZE);
static_assert(offsetof(raid_ability, options) == 2);
static_assert(offsetof(raid_ability, upgrade) == 4);
static_assert(offsetof(raid_ability, max_disks) == 8);
static_assert(offsetof(raid_ability, max_arrays) == 10);
static_assert(offsetof(raid_ability, max_vds) == 12);
static_assert(offsetof(raid_ability, hot_spare) == 20);
static_assert(offsetof(raid_ability, rebuild) == 44);
static_assert(offsetof(raid_ability, migrate) == 48);
static_assert(offsetof(raid_ability, stop) == 52);
static_assert(offsetof(raid_ability, rescan) == 56);
static_assert(offsetof(raid_ability, array_inits) == 60);
static_assert(offsetof(raid_ability, vd_inits) == 62);
static_assert(offsetof(raid_ability, smallest_vd_mb) == 64);

static_assert(sizeof(raid_disk_record) == 120);
static_assert(offsetof(raid_disk_record, index) == 4);
static_assert(offsetof(raid_disk_record, role) == 7);
static_assert(sizeof(raid_array_record) == 80);
static_assert(offsetof(raid_array_record, name) == 16);
static_assert(sizeof(raid_vd_record) == 60);
static_assert(sizeof(raid_member_block) == 44);
static_assert(offsetof(raid_member_block, count) == 4);
static_assert(offsetof(raid_member_block, disks) == 12);
static_assert(sizeof(raid_capacity_answer) == 60);
static_assert(offsetof(raid_capacity_answer, capacity_mb) == 40);
static_assert(sizeof(raid_array_space) == 404);
static_assert(offsetof(raid_array_space, total_mb) == 8);
static_assert(offsetof(raid_array_space, count) == 12);
static_assert(offsetof(raid_array_space, segments) == 16);
static_assert(sizeof(raid_space_segment) == 12);
static_assert(offsetof(raid_space_segment, used) == 4);
static_assert(offsetof(raid_space_segment, size_mb) == 8);
static_assert(sizeof(raid_vd_request) == 28);
static_assert(offsetof(raid_vd_request, name) == 8);
static_assert(offsetof(raid_vd_request, init_type) == 24);
static_assert(sizeof(raid_vd_select_info) == SIM_VD_SELECT_INFO_SIZE);
static_assert(offsetof(raid_vd_select_info, name) == 24);
static_assert(sizeof(raid_spare_status) == 8);
static_assert(sizeof(raid_onetouch_request) == 16);

static_assert(sizeof(badtrack_status) == 848);
static_assert(offsetof(badtrack_status, first) == 8);
static_assert(offsetof(badtrack_status, current) == 24);
static_assert(offsetof(badtrack_status, bad) == 32);
static_assert(offsetof(badtrack_status, bad_count) == 832);
static_assert(offsetof(badtrack_status, status) == 836);
static_assert(sizeof(disk_detect_result) == SIM_DISK_DETECT_RESULT_SIZE);
static_assert(offsetof(disk_detect_result, ranges) == 16);
static_assert(offsetof(disk_detect_result, count) == 16016);
static_assert(sizeof(smart_info) == 1120);
static_assert(offsetof(smart_info, progress) == 16);
static_assert(offsetof(smart_info, status) == 18);
static_assert(sizeof(smart_attribute_slot) == 14);
static_assert(sizeof(smart_threshold_slot) == 12);
static_assert(sizeof(smart_data_block) == 1084);
static_assert(offsetof(smart_data_block, attributes) == 2);
static_assert(offsetof(smart_data_block, threshold_revision) == 572);
static_assert(offsetof(smart_data_block, thresholds) == 574);
static_assert(sizeof(adapter_disk_record) == 112);
static_assert(offsetof(adapter_disk_record, capacity_mb) == 84);

namespace {

template <typename T> int Zeroed(T* out, int result) {
    if (!out) return -1;
    std::memset(out, 0, sizeof *out);
    return result;
}

} // namespace

extern "C" {

int sc_raid_get_pd_info(int, raid_disk_record* out) {
    return Zeroed(out, -1);
}

int sim_get_raid_array_info(int, raid_array_record* out) {
    return Zeroed(out, -1);
}

int sim_get_raid_vd_info(int, raid_vd_record* out) {
    return Zeroed(out, -1);
}

int sim_get_raid_array_space(int, raid_array_space* out) {
    return Zeroed(out, -1);
}

int sim_get_raid_array_capacity(const raid_array_request* request, raid_capacity_answer* out) {
    if (!request) return -1;
    return Zeroed(out, -1);
}

int sim_get_hot_spare_status(raid_spare_status* out) {
    return Zeroed(out, 0);
}

int sim_get_raid_adapter_info(raid_adapter_info* out) {
    sim_kept_raid_adapter settings{};
    if (const int kept = sim::KeptRead(SIM_KEPT_RAID_ADAPTER, 0, &settings);
        kept != sim::kNotKept) {
        if (!out) return -1;
        Zeroed(out, 0);
        out->auto_rebuild = settings.auto_rebuild;
        out->speed = settings.speed;
        return kept;
    }
    return Zeroed(out, -1);
}

int sim_get_onetouch_progress(void) {
    return -1;
}

int sim_get_badtrack_status(badtrack_status* out) {
    return Zeroed(out, 0);
}

int sim_get_smart_info(int, smart_info* out) {
    return Zeroed(out, -1);
}

int sim_get_physical_disk(int, adapter_disk_record* out) {
    return Zeroed(out, -1);
}

int sim_raid_create_array(const raid_array_request*) {
    return -1;
}

int sim_raid_free_disk(int) {
    return -1;
}

int sim_raid_stop_array(int) {
    return -1;
}

int sim_raid_delete_array(int) {
    return -1;
}

int sim_raid_delete_vd(int) {
    return -1;
}

int sim_raid_migrate_array(int, int, const raid_member_block*) {
    return -1;
}

int sim_raid_rebuild_array(int, const raid_member_block*) {
    return -1;
}

int sim_raid_create_vd(const raid_vd_request* request) {
    return request ? 0 : -1;
}

int sim_raid_set_hot_spare(int, int, uint32_t) {
    return -1;
}

int sim_raid_set_auto_rebuild(int on) {
    const uint8_t field = static_cast<uint8_t>(on);
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_RAID_ADAPTER, 0, sim::Fits<uint8_t>(on) ? &field : nullptr,
                                sizeof field, offsetof(sim_kept_raid_adapter, auto_rebuild));
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_raid_set_task_speed(int32_t, int speed) {
    const uint8_t field = static_cast<uint8_t>(speed);
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_RAID_ADAPTER, 0,
                                             sim::Fits<uint8_t>(speed) ? &field : nullptr,
                                             sizeof field, offsetof(sim_kept_raid_adapter, speed));
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_raid_upgrade_adapter(const char*) {
    return -1;
}

int sim_raid_onetouch_config(const raid_onetouch_request*) {
    return -1;
}

} // extern "C"
