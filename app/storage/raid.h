// The RAID page of the storage frame and its dialogs: the adapter's
// physical disks, arrays, virtual disks and the adapter itself on four
// tabs; the array create, one-touch, migrate and rebuild dialogs, the
// virtual-disk create dialog, the hot-spare dialog and the adapter's
// firmware upgrade. What they ask of the adapter goes through
// app/storage/raid_device.h.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "app/core/menu_page.h"
#include "ov/types.h"
#include "sim/raid.h"

constexpr const char* kRaidSection = "disk_raidset";

// The disk menu frame's entry of the page: it has no button and opens only
// as the frame's first page.
constexpr int kDiskRaidEntry = 2;

extern const page_descriptor disk_raidset_page;

// ---- The tabs' controls.
constexpr intptr_t kRaidDiskListId = 19824;
constexpr intptr_t kRaidRescanId = 19825;
constexpr intptr_t kRaidOneTouchId = 19826;
constexpr intptr_t kRaidCreateId = 19827;
constexpr intptr_t kRaidArrayListId = 19840;
constexpr intptr_t kRaidCreateVdId = 19841;
constexpr intptr_t kRaidVdListId = 19856;
constexpr intptr_t kAdapterVersionId = 19872;
constexpr intptr_t kAdapterAutoRebuildId = 19880;
constexpr intptr_t kAdapterSpeedId = 19881;
constexpr intptr_t kAdapterUpdateId = 19882;
// Every tab's close button closes the whole disk menu.
constexpr intptr_t kRaidCloseId = 2;

// The tabs, in the order of the sheet (the virtual-disk tab only where the
// adapter offers virtual disks).
enum class raid_tab : uint8_t { disks, arrays, vds, adapter };

// ---- What the page hands its dialogs.
// The row an action works on: the disk of the hot-spare dialog, the array
// of the rebuild, migrate and virtual-disk dialogs.
extern int raid_selected_row;
// A free disk is listed: the create buttons are offered.
extern int raid_free_disk_flag;

// ---- Texts of the lists.
constexpr int kRaidLevelRows = 9;
extern const option_entry raid_level_names[kRaidLevelRows];
constexpr int kRaidStatusRows = 12;
extern const option_entry raid_status_keys[kRaidStatusRows];
constexpr int kRaidDiskTypeRows = 5;
extern const option_entry pd_type_keys[kRaidDiskTypeRows];
constexpr int kRaidSpeedRows = 3;
extern const option_entry raid_speed_keys[kRaidSpeedRows];
constexpr int kRaidSpareTypeRows = 4;
extern const option_entry raid_spare_type_keys[kRaidSpareTypeRows];

constexpr int kRaidDiskColumns = 8;
constexpr int kRaidArrayColumns = 12;
constexpr int kRaidVdColumns = 9;
extern const list_column_desc raid_disk_columns[kRaidDiskColumns];
extern const list_column_desc raid_array_columns[kRaidArrayColumns];
extern const list_column_desc raid_vd_columns[kRaidVdColumns];

// The action cells: the disk list's hot-spare cell, the virtual-disk list's
// repair and delete cells; the array list's actions follow the adapter.
constexpr int kRaidDiskSpareColumn = 6;
constexpr int kRaidVdRepairColumn = 6;
constexpr int kRaidVdDeleteColumn = 7;

enum class raid_array_action : uint8_t { none, rebuild, migrate, stop, remove };
// The array list's columns on an adapter: the optional rebuild, migrate and
// stop columns are left out where it lacks them and the later ones move left.
// Fills columns (kRaidArrayColumns entries) and answers how many.
int raid_array_columns_of(const raid_ability& a, list_column_desc* columns);
// The action of a click on the cell that reports code (the list's code
// 20 + column): 27 to 30 are the action columns the adapter has, in the
// order rebuild, migrate, stop, delete.
raid_array_action raid_array_cell_action(int code, const raid_ability& a);

// The cells of a row, kListCellTextSize bytes each, as the lists show them
// (the action cells empty: they show pictures).
void raid_disk_cells(const raid_disk_record& d, char (*cells)[kListCellTextSize]);
void raid_array_cells(const raid_array_record& a, char (*cells)[kListCellTextSize]);
void raid_vd_cells(const raid_vd_record& v, char (*cells)[kListCellTextSize]);

// The lists refilled from the adapter (a row per record read; the page
// shows them on a tab's activation and after each action and dialog). The
// disk list's fill also decides raid_free_disk_flag.
void raid_fill_disk_list(HWND list);
void raid_fill_array_list(HWND list);
void raid_fill_vd_list(HWND list);

// Empties the combo box and adds the RAID levels (item value the level).
void fill_raid_level_combo(HWND parent, intptr_t id);

// ---- The dialogs, each modal over parent; they return when closed.
extern "C" {
int array_create_create(HWND parent);
int array_onetouch_create(HWND parent);
int array_migrate_create(HWND parent);
int array_rebuild_create(HWND parent);
int vd_create_create(HWND parent);
int hotspareset_create(HWND parent);
int adapter_upgrade_create(HWND parent);
// The one-touch progress window over host: runs the set-up on its worker
// and closes when it is done; the set-up's answer is then in
// raid_onetouch_result. 0, or -1 when the window could not be made.
int array_onetouching_create(HWND host);
}

// The one-touch set-up's request (the array's name, written before the
// worker starts) and its answer (-1 until the worker stores one).
constexpr int kOneTouchNameSize = 17;
constexpr int kOneTouchNameMax = 12;
extern char raid_onetouch_name[kOneTouchNameSize];
extern std::atomic<int> raid_onetouch_result;
