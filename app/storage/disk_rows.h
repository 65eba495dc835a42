// What the disk list of the disk management page shows of each disk: the
// captions of statuses, attributes and types, the cell pictures, which rows
// get a check box, and the filling of the list with its two totals.
#pragma once

#include <cstdint>

#include "app/common/disk_options.h"
#include "app/common/disks.h"
#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "ov/ctrl/listview.h"
#include "ov/types.h"

constexpr const char* kDiskBaseSection = "disk_base";

// The columns: number, capacity, status, attribute, type, free space,
// group, the settings cell and the action cell.
constexpr int kDiskColumns = 9;
constexpr int kDiskSettingsColumn = 7;
constexpr int kDiskActionColumn = 8;
extern const list_column_desc disk_base_list_columns[kDiskColumns];

// Capability bit of features1: the disk list has no check boxes and the page
// no initialise command.
constexpr uint32_t kFeatureNoDiskChecks = 0x8;
bool disk_list_has_checks();

bool disk_is_network(const disk_record& disk);
bool disk_is_removable(const disk_record& disk);
// A local disk's settings may be opened: the recorder allows it and the
// status is normal, S.M.A.R.T. failed, idle or expanding.
bool disk_settings_allowed(const disk_record& disk, bool attributes_allowed);
// Whether the recorder lets local disks' attributes be set.
bool disk_attributes_allowed();
// Rows of a disk being formatted, cloned or waiting for either have no box.
bool disk_row_has_check_box(const disk_record& disk);

// The pictures of the settings and the action cells.
enum class disk_picture : uint8_t { settings, not_offered, remove, load };
disk_picture disk_settings_picture(const disk_record& disk, bool attributes_allowed);
disk_picture disk_action_picture(const disk_record& disk);

// Empties the list and adds one row per disk of the table (row value: the
// table index), frozen while it fills; answers the sums.
disk_totals disk_base_fill_list(HWND list, const disk_table_record* table);
// Rewrites one row (unchecked again) as the fill does, except its type,
// group and action cells, and answers the sums over the whole table; true
// when the page shows them again (a disk being formatted leaves them as
// they are). Nothing (zero sums, false) for a negative index, an index
// beyond the count or a null row.
bool disk_base_refresh_row(HWND list, const disk_table_record* table, int index, HLVROW row,
                           disk_totals* totals);
