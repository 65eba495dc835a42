// The local disk settings dialog: the attribute (read/write, read-only and,
// where the recorder keeps them, redundancy) and the disk group of one disk
// of the disk management page's list.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kLocalDiskNumberId = 19760;
constexpr intptr_t kLocalDiskAttrHeadingId = 19761;
constexpr intptr_t kLocalDiskReadWriteId = 19762;
constexpr intptr_t kLocalDiskReadOnlyId = 19763;
constexpr intptr_t kLocalDiskRedundantId = 19764;
constexpr intptr_t kLocalDiskGroupHeadingId = 19765;
constexpr intptr_t kLocalDiskCapacityId = 19766;
// Group g (1..16) has radio kLocalDiskGroupBase + g.
constexpr intptr_t kLocalDiskGroupBase = 19775;
constexpr int kDiskGroups = 16;

// The collect's results.
constexpr int kLocalDiskSaved = 0;
constexpr int kLocalDiskNoReadWriteLeft = -1;
constexpr int kLocalDiskGroupDeclined = -2;

// Opens the dialog modally over parent for the disk at index of disk_table.
int disk_localhdset_create(HWND parent, int index);
// Whether the recorder keeps redundancy disks.
int disk_localhdset_redundancy_supported(void);
