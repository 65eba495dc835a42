/*
 * Maps disk states to caption keys and builds the text and sums shown for disks. disk_status_text
 * looks up the caption and hands it to disk_status_compose, which adds the progress; a caller that
 * already has a caption can call the latter directly.
 */
#include "app/common/disk_options.h"

#include <cstdio>
#include <cstring>

// Looked up by value, not by position: the two part at the eighth row, which holds 10, and value 7
// comes after 14.
const option_entry disk_status_options[kDiskStatusRows] = {
    {"disk_status_normal", 0},        {"disk_status_unformatted", 1},
    {"disk_status_abnormal", 2},      {"disk_status_smartfailed", 3},
    {"disk_status_mismatch", 4},      {"disk_status_idle", 5},
    {"disk_status_notOnline", 6},     {"disk_status_repairing", 10},
    {"disk_status_formating", 11},    {"disk_status_waitingformat", 12},
    {"disk_status_unloaded", 13},     {"disk_status_not_exist", 14},
    {"disk_status_expand", 7},        {"disk_status_deleting", 15},
    {"disk_status_waitingclone", 16}, {"disk_status_cloning", 17},
    {"disk_status_cloned", 18},
};

const option_entry disk_attr_options[kDiskAttrRows] = {
    {"disk_attr_redundancy", kDiskAttrRedundancy},
    {"disk_attr_readonly", kDiskAttrReadOnly},
    {"disk_attr_readwrite", kDiskAttrReadWrite},
};

const option_entry disk_type_options[kDiskTypeRows] = {
    {"disk_type_local", kDiskLocal}, {"disk_type_nfs", kDiskNfs},
    {"disk_type_iscsi", kDiskIscsi}, {"disk_type_esata", kDiskEsata},
    {"disk_type_vd", kDiskVirtual},  {"disk_type_minisas", kDiskMiniSas},
};

namespace {

// Bytes of a status caption.
constexpr int kCaptionSize = 64;

} // namespace

// Redundancy wins: a redundant disk that is also read-only is shown as redundant.
int32_t disk_attr_value(const disk_record& disk) {
    if (disk.redundancy) return kDiskAttrRedundancy;
    return disk.read_only ? kDiskAttrReadOnly : kDiskAttrReadWrite;
}

void disk_status_compose(const disk_record& disk, int progress, const char* caption, char* text,
                         int size) {
    if (!text || size < 1) return;
    text[0] = '\0';
    if (disk.type == kDiskNone) return;
    snprintf(text, static_cast<size_t>(size), "%s", caption ? caption : "");
    if (disk.status != kDiskFormatting && disk.status != kDiskCloning) return;
    const size_t used = strlen(text);
    // The caption was cut to size, so used is below size and at least the end mark fits. Progress
    // 5 appends " 05%" and 100 appends " 100%".
    snprintf(text + used, static_cast<size_t>(size) - used, " %02d%%", progress);
}

void disk_status_text(const disk_record& disk, int progress, char* text, int size) {
    if (!text || size < 1) return;
    char caption[kCaptionSize] = {};
    if (disk.type != kDiskNone)
        lookup_option_caption(kDiskCaptionSection, disk_status_options, kDiskStatusRows,
                              disk.status, caption, sizeof caption);
    disk_status_compose(disk, progress, caption, text, size);
}

// Bounded by both count and kDiskMax, so the count of -1 that read_disk_table leaves after a
// failed read gives zero sums.
disk_totals disk_table_totals(const disk_table_record& table) {
    disk_totals totals;
    for (int i = 0; i < table.count && i < kDiskMax; ++i) {
        totals.capacity_mb += table.disks[i].capacity_mb;
        totals.free_mb += table.disks[i].free_mb;
    }
    return totals;
}
