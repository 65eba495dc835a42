// The recorder's side of the disk detection page, and the disks it offers.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "app/storage/disk_detect.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "sim/device.h"

disk_table_record maint_disk_table = [] {
    disk_table_record t{};
    t.count = -1;
    return t;
}();

namespace {

constexpr uint32_t kFeatureBadtrack = 0x1;
constexpr int kNumberTextSize = 16;

int Ability(raid_ability* out) {
    return sim_get_raid_ability(out);
}

// The recorder's RAID block offers neither tab: the block is read and no
// value of it says yes.
int SmartSupported() {
    raid_ability a{};
    detect_calls().ability(&a);
    return 0;
}

int BadtrackSupported() {
    if (!g_dev_ability || !(g_dev_ability->features1 & kFeatureBadtrack)) return 0;
    raid_ability a{};
    detect_calls().ability(&a);
    return 0;
}

// The disk pages' one disk list.
int Disks(disk_table_record* out) {
    return disk_reads().list(out);
}

int Shielded(int group, int position, disk_detect_result* out) {
    return sim_get_disk_detect_result(group, position, out);
}

std::atomic<const disk_detect_device*> g_device{&kRecorderDetection};

} // namespace

const disk_detect_device kRecorderDetection{
    SmartSupported, BadtrackSupported,       Disks,    sim_get_physical_disk,
    Ability,        sim_get_badtrack_status, Shielded, sim_get_smart_info,
};

void set_disk_detect_device(const disk_detect_device* device) {
    g_device.store(device ? device : &kRecorderDetection);
}

const disk_detect_device& detect_calls() {
    return *g_device.load();
}

namespace {

// The disk table read afresh from the recorder: none (count -1) when it
// refuses, a count it cannot hold cut to the table.
int ReadDiskTable() {
    maint_disk_table = disk_table_record{};
    if (detect_calls().disks(&maint_disk_table) != 0) {
        maint_disk_table = disk_table_record{};
        maint_disk_table.count = -1;
        return -1;
    }
    maint_disk_table.count = std::clamp(maint_disk_table.count, 0, kDiskMax);
    return 0;
}

} // namespace

void reset_disk_detect_state() {
    ReadDiskTable();
}

int fill_detect_disk_combo(HWND parent, intptr_t id) {
    SendDlgItemMessage(parent, id, COMBO_RESET_ITEMS, 0, 0);
    raid_ability a{};
    detect_calls().ability(&a);
    if (ReadDiskTable() != 0) return -1;
    int first = -1;
    for (int i = 0; i < maint_disk_table.count; ++i) {
        const int number = disk_id_of(maint_disk_table.disks[i]) + 1;
        char text[kNumberTextSize];
        snprintf(text, sizeof text, "%d", number);
        SendDlgItemMessage(parent, id, COMBO_ADD_STRING, static_cast<WPARAM>(number),
                           reinterpret_cast<LPARAM>(text));
        if (first < 0) first = number;
    }
    return first;
}
