/*
 * Describes the maintenance menu as data: its entries, the rights they need, the page to open
 * first and the check made inside the frame. The two exported functions only pass kMaintenanceArea
 * to the common menu code, which does the work. An entry is known by its place in kEntries, so
 * kFirst and kDiskDetectionEntry must be changed whenever rows are added or moved.
 */
#include <iterator>

#include "app/common/rights.h"
#include "app/core/menu_usage.h"
#include "app/core/storage_hooks.h"
#include "app/system/maint_pages.h"
#include "app/system/system.h"
#include "app/system/systeminfo.h"
#include "base/display_model.h"

// The area points to this state, and maint_frame_of reads the open frame's window from it.
menu_frame_state maintenancemenu_state;

namespace {

constexpr menu_rule kLog{.any_right = kRightLocalLog};
constexpr menu_rule kParameters{.any_right = kRightLocalParameters};
constexpr menu_rule kAdvanced{.any_right = kRightLocalAdvanced};

// Either kind of detection is enough to offer the entry.
bool DiskDetectionOffered() {
    return area_storage().is_smart_supported() || area_storage().is_badtrack_detect_supported();
}

// Restoring the defaults is the administrator's alone, whatever the rights.
constexpr menu_entry_row kEntries[] = {
    {"sysinfo", "sysinfo_bmp", "sysinfo_sel_bmp", "systeminfo", &systeminfo_page, kLog},
    {"log", "log_bmp", "log_sel_bmp", "logsearch", nullptr, kLog},
    {"config", "config_bmp", "config_sel_bmp", "configuration", &configuration_page, kParameters},
    {"upgrade", "upgrade_bmp", "upgrade_sel_bmp", "upgrade", &upgrade_page, kAdvanced},
    {"default", "default_bmp", "default_sel_bmp", "defaultset", &defaultset_page,
     menu_rule{.admin_only = true}},
    {"netda", "netda_bmp", "netda_sel_bmp", "netda", &netda_page, kLog},
    {"disk_smart", "disk_smart_bmp", "disk_smart_sel_bmp", "disk_smartinfo", nullptr,
     menu_rule{.any_right = kRightLocalAdvanced,
               .available = DiskDetectionOffered,
               .refusal_section = "diskmenu",
               .refusal_key = "noavaliabledisk"}},
};

// The first page the user's rights reach: information, configuration, upgrade.
constexpr menu_first_choice kFirst[] = {{0, kLog}, {2, kParameters}, {3, kAdvanced}};

// The disk detection entry: the disks its pages choose from are read afresh
// before it is checked, so no disk of an earlier look is left behind.
constexpr int kDiskDetectionEntry = 6;

// Only the check inside the frame resets the disks; maintenancemenu_permission goes straight to
// menu_area_permission and leaves them alone.
int InFrameCheck(const menu_area& area, int display, HWND parent, int entry) {
    if (entry == kDiskDetectionEntry) area_storage().reset_disk_detection();
    return menu_area_permission(area, display, parent, entry);
}

} // namespace

// The gate joins the three rights that kFirst tests one by one. A user with only
// kRightLocalAdvanced passes it, is turned down for entries 0 and 2, and starts on entry 3, the
// upgrade.
const menu_area kMaintenanceArea{
    .section = "maintenancemenu",
    .rect_key = "maintenance_rect",
    .id_base = kMaintenanceMenuIdBase,
    .usage_group = kGroupMaintenance,
    .entries = kEntries,
    .entry_count = static_cast<int>(std::size(kEntries)),
    .fallback_section = "systeminfo",
    .fallback_key = "win_systeminfo",
    .gate = menu_rule{.any_right = kRightLocalLog | kRightLocalParameters | kRightLocalAdvanced},
    .first_choices = kFirst,
    .first_choice_count = static_cast<int>(std::size(kFirst)),
    .in_frame_check = InFrameCheck,
    .state = &maintenancemenu_state,
};

extern "C" {

int maintenancemenu_permission(HWND owner, int item) {
    return menu_area_permission(kMaintenanceArea, MainDisplayIndex, owner, item);
}

int maintenancemenu_open(HWND owner, int start) {
    return menu_area_open(kMaintenanceArea, owner, start);
}

} // extern "C"
