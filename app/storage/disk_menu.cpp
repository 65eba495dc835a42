#include <iterator>

#include "app/common/rights.h"
#include "app/core/login.h"
#include "app/core/menu_usage.h"
#include "app/storage/disk_advance.h"
#include "app/storage/disk_base.h"
#include "app/storage/disk_detect.h"
#include "app/storage/raid.h"
#include "app/storage/storage.h"
#include "base/display_model.h"
#include "sim/device.h"

menu_frame_state diskmenu_state;

namespace {

constexpr menu_rule kAdvanced{.any_right = kRightLocalAdvanced};

bool AdvancedNeedsChannel(int) {
    return !(g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_DISK_MODE));
}

bool Never() {
    return false;
}

// The RAID page has no button: it opens only as a first page.
constexpr menu_entry_row kEntries[] = {
    {"disk_base", "disk_base_bmp", "disk_base_sel_bmp", "disk_base", &disk_base_page, kAdvanced},
    {"disk_advance", "disk_advance_bmp", "disk_advance_sel_bmp", "disk_advance", &disk_advance_page,
     menu_rule{.any_right = kRightLocalAdvanced,
               .channel_kind = kChannelInstalled,
               .channel_applies = AdvancedNeedsChannel}},
    {"disk_raid", "disk_raid_bmp", "disk_raid_sel_bmp", "disk_raidset", &disk_raidset_page,
     kAdvanced, menu_hide::with_gap, Never},
};

// Only the advanced page is checked again when chosen in the frame.
int InFrameCheck(const menu_area& area, int display, HWND parent, int entry) {
    if (entry != 1) return entry;
    return menu_rule_holds(area.entries[entry].rule, display, parent) ? entry : -1;
}

} // namespace

const menu_area kDiskArea{
    .section = "diskmenu",
    .rect_key = "diskmenu_rect",
    .id_base = kDiskMenuIdBase,
    .usage_group = kGroupDisk,
    .entries = kEntries,
    .entry_count = static_cast<int>(std::size(kEntries)),
    .fallback_section = "disk_base",
    .fallback_key = "win_disk_base",
    .gate = kAdvanced,
    .in_frame_check = InFrameCheck,
    .close_page_before_exit = true,
    .state = &diskmenu_state,
};

extern "C" {

int diskmenu_permission(HWND owner, int item) {
    return menu_area_permission(kDiskArea, MainDisplayIndex, owner, item);
}

int diskmenu_open(HWND owner, int start) {
    return menu_area_open(kDiskArea, owner, start);
}

// The recorder's RAID block offers neither tab (app/storage/detect_device.cpp),
// so the detection page is not reached through the maintenance frame.
int is_smart_supported(void) {
    return detect_calls().smart_supported();
}

int is_badtrack_detect_supported(void) {
    return detect_calls().badtrack_supported();
}

} // extern "C"
