// The storage calls: a recorder without disks. Reads answer empty records,
// operations on disks fail, settings are refused; a backup device formats.
#include <cstddef>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

// Answers storage requests from the kept store where it has a say, and with fixed results
// elsewhere. The getters and setters of kept settings ask the store first and return its result as
// it is, unless that is kNotKept; only then do getters clear the caller's record and return 0, and
// setters return -1. A getter and its setter must work out the same store instance, or a written
// value would not be read back. Operations on disks take no notice of their arguments.
static_assert(sizeof(disk_attr_support_record) == 12);
static_assert(offsetof(disk_attr_support_record, allowed) == 4);
static_assert(sizeof(redundancy_support_record) == 8);
static_assert(sizeof(idle_bandwidth_record) == 36);
static_assert(offsetof(idle_bandwidth_record, receive_mbps) == 4);
static_assert(sizeof(storage_mode_record) == 12);
static_assert(offsetof(storage_mode_record, mode) == 4);
static_assert(sizeof(channel_quota_entry) == 40);
static_assert(offsetof(channel_quota_entry, quota) == 8);
static_assert(sizeof(channel_quota_record) == 56);
static_assert(sizeof(disk_group_mask_record) == 24);
static_assert(offsetof(disk_group_mask_record, mask) == 8);
static_assert(sizeof(drawframe_ratio_record) == 96);
static_assert(offsetof(drawframe_ratio_record, record_ratio) == 13);
static_assert(offsetof(drawframe_ratio_record, picture_ratio) == 37);
static_assert(sizeof(record_estimate_record) == 120);
static_assert(sizeof(esata_usage_record) == 652);

namespace {

// The result is a parameter so that a request can clear the record and still report failure. A
// null record gives -1 whatever result was asked for.
int Zeroed(void* record, size_t size, int result) {
    if (!record) return -1;
    memset(record, 0, size);
    return result;
}

// The kept record of a channel's quota kind; -1 for another kind.
int QuotaInstance(int channel, int kind) {
    // Checked before the arithmetic, since an unknown kind could otherwise land on the instance of
    // another channel.
    if (kind != SIM_QUOTA_KIND_RECORD && kind != SIM_QUOTA_KIND_PICTURE) return -1;
    // Channels count from 1 and instances from 0: channel 1 uses the instance equal to its kind,
    // and channel 2 the one SIM_KEPT_QUOTA_KINDS further on.
    return (channel - 1) * SIM_KEPT_QUOTA_KINDS + kind;
}

} // namespace

extern "C" {

// Fails even with a valid table, but clears it first, so a caller that ignores the result finds no
// disks. The table must have room for SIM_DISK_LIST_SIZE bytes.
int sim_get_disk_list(void* table) {
    return Zeroed(table, SIM_DISK_LIST_SIZE, -1);
}

int sim_get_disk_attr_support(disk_attr_support_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_redundancy_support(redundancy_support_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_disk_op_progress(int) {
    return -1;
}

int sim_get_idle_bandwidth(idle_bandwidth_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_storage_mode(storage_mode_record* out) {
    // The store keeps a smaller record than the answer, so it is read into a local one and only
    // the mode is carried over.
    sim_kept_storage_mode kept_mode{};
    if (const int kept = sim::KeptRead(SIM_KEPT_STORAGE_MODE, 0, &kept_mode);
        kept != sim::kNotKept) {
        // The store was given the local record, so a null out has to be caught here before the
        // mode is written.
        if (!out) return -1;
        Zeroed(out, sizeof *out, 0);
        out->mode = kept_mode.mode;
        return kept;
    }
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_channel_quota(int channel, int kind, channel_quota_record* out) {
    // The kept part is the entry alone, not the whole answer; the offset tells the store where in
    // the answer it belongs.
    if (const int kept =
            sim::KeptReadReply(SIM_KEPT_CHANNEL_QUOTA, QuotaInstance(channel, kind), out,
                               sizeof *out, offsetof(channel_quota_record, entry));
        kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_disk_group_mask(disk_group_mask_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_disk_group_set(int group, big_bit* out) {
    // Groups count from 1, so group 1 is instance 0, the same shift as in sim_set_disk_group_set.
    if (const int kept = sim::KeptRead(SIM_KEPT_DISK_GROUP_SET, group - 1, out);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_drawframe_ratio(drawframe_ratio_record* out) {
    sim_kept_drawframe_ratio ratio{};
    if (const int kept = sim::KeptRead(SIM_KEPT_DRAWFRAME_RATIO, 0, &ratio);
        kept != sim::kNotKept) {
        if (!out) return -1;
        // Clears the rest of the answer before the two kept ratios are filled in.
        Zeroed(out, sizeof *out, 0);
        out->record_ratio = ratio.record_ratio;
        out->picture_ratio = ratio.picture_ratio;
        return kept;
    }
    return Zeroed(out, sizeof *out, 0);
}

int sim_estimate_record_time(int, int, int, record_estimate_record* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_esata_usage(esata_usage_record* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_ESATA_USAGE, 0, out); kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_backup_format_step(int32_t* step, int32_t* count) {
    // Both pointers are checked before either is written, so a refused call leaves both values
    // untouched.
    if (!step || !count) return -1;
    *step = 0;
    *count = 0;
    return 0;
}

int sim_expand_disk(int) {
    return -1;
}

int sim_format_backup_device(int) {
    return 0;
}

int sim_format_backup_partition(int) {
    return -1;
}

int sim_remove_network_disk(int) {
    return -1;
}

int sim_load_removable_disk(int, int) {
    return -1;
}

int sim_set_storage_mode(int mode) {
    // The cast alone would turn 256 into 0, a different mode. The cast record is therefore handed
    // over only when the mode fits a byte; otherwise the store gets null and its answer still
    // decides the result.
    const sim_kept_storage_mode kept_mode{static_cast<uint8_t>(mode)};
    if (const int kept = sim::KeptWrite(SIM_KEPT_STORAGE_MODE, 0,
                                        sim::Fits<uint8_t>(mode) ? &kept_mode : nullptr);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_channel_quota(int channel, int kind, const channel_quota_entry* entry) {
    if (const int kept =
            sim::KeptWrite(SIM_KEPT_CHANNEL_QUOTA, QuotaInstance(channel, kind), entry);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_disk_group_set(int group, const big_bit* channels) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_DISK_GROUP_SET, group - 1, channels);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_drawframe_ratio(int record_ratio, int picture_ratio) {
    const sim_kept_drawframe_ratio ratio{static_cast<uint8_t>(record_ratio),
                                         static_cast<uint8_t>(picture_ratio)};
    // The two ratios are written as one record, so one value that does not fit holds back both.
    const bool fits = sim::Fits<uint8_t>(record_ratio) && sim::Fits<uint8_t>(picture_ratio);
    if (const int kept = sim::KeptWrite(SIM_KEPT_DRAWFRAME_RATIO, 0, fits ? &ratio : nullptr);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_disk_attr(int disk, int read_only, int redundancy, int group) {
    const sim_kept_disk_attr attr{static_cast<uint16_t>(read_only),
                                  static_cast<uint16_t>(redundancy), static_cast<uint16_t>(group)};
    // The values are kept as 16-bit numbers, not reduced to flags; 65536 would be cut to 0, hence
    // the test on each of the three.
    const bool fits = sim::Fits<uint16_t>(read_only) && sim::Fits<uint16_t>(redundancy) &&
                      sim::Fits<uint16_t>(group);
    // The disk number is the instance as it stands, without the shift by one that groups and
    // channels get.
    if (const int kept = sim::KeptWrite(SIM_KEPT_DISK_ATTR, disk, fits ? &attr : nullptr);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_esata_usage(const esata_usage_record* in) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_ESATA_USAGE, 0, in); kept != sim::kNotKept)
        return kept;
    return -1;
}

} // extern "C"
