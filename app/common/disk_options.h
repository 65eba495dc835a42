// What the pages that list disks show of each one: the captions of its
// status, attribute and type (section "disk_base"), its status text with the
// progress of a running operation, and the sums of a disk table.
#pragma once

#include <cstdint>

#include "app/common/disks.h"
#include "app/common/option_tables.h"

constexpr const char* kDiskCaptionSection = "disk_base";

constexpr int kDiskStatusRows = 17;
extern const option_entry disk_status_options[kDiskStatusRows];
constexpr int kDiskAttrRows = 3;
extern const option_entry disk_attr_options[kDiskAttrRows];
constexpr int kDiskTypeRows = 6;
extern const option_entry disk_type_options[kDiskTypeRows];

// Attribute values of disk_attr_options.
constexpr int32_t kDiskAttrRedundancy = 0;
constexpr int32_t kDiskAttrReadOnly = 1;
constexpr int32_t kDiskAttrReadWrite = 2;
int32_t disk_attr_value(const disk_record& disk);

// The status cell: caption, with " NN%" of progress for a disk being
// formatted or cloned; empty for a slot without a disk. disk_status_text
// looks the caption up itself.
void disk_status_compose(const disk_record& disk, int progress, const char* caption, char* text,
                         int size);
void disk_status_text(const disk_record& disk, int progress, char* text, int size);

// The sums of a table's capacities and free spaces, in megabytes.
struct disk_totals {
    uint64_t capacity_mb = 0;
    uint64_t free_mb = 0;
};
disk_totals disk_table_totals(const disk_table_record& table);
