// The disk management page of the storage frame: the disk list with its two
// totals and the per-disk commands (settings, remove, load or unload,
// initialise, expand).
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "ov/types.h"

constexpr intptr_t kDiskListId = 19728;
constexpr intptr_t kDiskTotalId = 19729;
constexpr intptr_t kDiskFreeId = 19730;
constexpr intptr_t kDiskExpandId = 19731;
constexpr intptr_t kDiskInitId = 19732;

extern const page_descriptor disk_base_page;

// The disk menu frame's entries, the disk management page's own rows first.
constexpr int kDiskBaseEntry = 0;
constexpr int kDiskAdvanceEntry = 1;

// Reads the disk list into disk_table and shows it with its totals on the
// page's tab (the tab that lists the disks).
void disk_base_load(HWND tab);

// The tab of the open disk management page, HWND_INVALID when none is open.
HWND disk_base_tab();
