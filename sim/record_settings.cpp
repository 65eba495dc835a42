// Encoding, schedules and the one-touch all-day recording. The simulated
// device has no encoder and records nothing: it offers no choice, reads
// answer empty records with success, and writes are refused.
#include <cstddef>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

// The middleware's byte layout.
static_assert(sizeof(capability_item) == 36);
static_assert(sizeof(capability_list) == 1740);
static_assert(offsetof(capability_list, flag) == 1736);
static_assert(sizeof(rate_capability_list) == 1744);
static_assert(offsetof(rate_capability_list, items) == 12);
static_assert(sizeof(pic_capability_list) == 588);
static_assert(offsetof(pic_capability_list, flag) == 584);

namespace {

int Zeroed(void* record, size_t size, int result) {
    if (!record) return -1;
    std::memset(record, 0, size);
    return result;
}

// A list that offers nothing: every entry unused, flag 0.
template <typename List> int EmptyList(List* list) {
    if (!list) return -1;
    std::memset(list, 0, sizeof *list);
    for (capability_item& item : list->items)
        item.id = SIM_CAPABILITY_NONE;
    return 0;
}

} // namespace

extern "C" {

void sim_set_all_day_record(int, int) {}

int sim_get_resolution_list(int, int, capability_list* list) {
    return EmptyList(list);
}

int sim_get_framerate_list(int, int, rate_capability_list* list) {
    return EmptyList(list);
}

int sim_get_bitrate_list(int, int, rate_capability_list* list) {
    return EmptyList(list);
}

int sim_get_pic_resolution_list(int, pic_capability_list* list) {
    return EmptyList(list);
}

int sim_get_stream_type_ability(int, int, void* answer) {
    return Zeroed(answer, SIM_TYPE_ABILITY_SIZE, 0);
}

int sim_get_rate_type_ability(int, int, void* answer) {
    return Zeroed(answer, SIM_TYPE_ABILITY_SIZE, 0);
}

int sim_get_custom_bitrate_range(int, int, void* answer) {
    return Zeroed(answer, SIM_CUSTOM_BITRATE_RANGE_SIZE, 0);
}

int sim_get_bitrate_range(int, int, int, int, int, int32_t* minimum, int32_t* maximum) {
    if (!minimum || !maximum) return -1;
    *minimum = 0;
    *maximum = 0;
    return 0;
}

int sim_get_record_params(int channel, void* answer) {
    if (const int kept = sim::KeptReadReply(SIM_KEPT_RECORD_PARAMS, channel - 1, answer,
                                            SIM_RECORD_PARAMS_SIZE, SIM_RECORD_PARAMS_AT);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(answer, SIM_RECORD_PARAMS_SIZE, 0);
}

int sim_get_wd1_enable(int, uint8_t* enable) {
    return Zeroed(enable, sizeof *enable, 0);
}

int sim_get_stream_kind_flags(int, int32_t* continuous, int32_t* event) {
    if (!continuous || !event) return -1;
    *continuous = 0;
    *event = 0;
    return 0;
}

int sim_get_sub_stream_support(int, int32_t* supported) {
    return Zeroed(supported, sizeof *supported, 0);
}

// The sub-stream's view of the channel's one compression set.
int sim_get_sub_compression(int channel, void* answer) {
    if (const int kept = sim::KeptReadReply(SIM_KEPT_COMPRESSION, channel - 1, answer,
                                            SIM_SUB_COMPRESSION_SIZE, SIM_SUB_COMPRESSION_AT);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(answer, SIM_SUB_COMPRESSION_SIZE, 0);
}

int sim_get_snapshot_params(int channel, void* answer) {
    if (const int kept = sim::KeptReadReply(SIM_KEPT_SNAPSHOT, channel - 1, answer,
                                            SIM_SNAPSHOT_PARAMS_SIZE, SIM_SNAPSHOT_SETTINGS_AT);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(answer, SIM_SNAPSHOT_PARAMS_SIZE, 0);
}

int sim_get_redundancy_ability(void* answer) {
    return Zeroed(answer, SIM_REDUNDANCY_ABILITY_SIZE, 0);
}

int sim_get_overwrite_config(void* answer) {
    if (const int kept =
            sim::KeptReadBytes(SIM_KEPT_OVERWRITE, 0, answer, SIM_OVERWRITE_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(answer, SIM_OVERWRITE_CONFIG_SIZE, 0);
}

int sim_get_stream_encryption(void* answer) {
    if (const int kept = sim::KeptReadReply(SIM_KEPT_STREAM_ENCRYPTION, 0, answer,
                                            SIM_STREAM_ENCRYPTION_SIZE, SIM_STREAM_ENCRYPTION_AT);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(answer, SIM_STREAM_ENCRYPTION_SIZE, 0);
}

int sim_get_clone_status(void* answer) {
    return Zeroed(answer, SIM_CLONE_STATUS_SIZE, 0);
}

int sim_get_audio_record(void* answer) {
    if (const int kept =
            sim::KeptReadBytes(SIM_KEPT_AUDIO_RECORD, 0, answer, SIM_AUDIO_RECORD_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(answer, SIM_AUDIO_RECORD_SIZE, 0);
}

int sim_get_compression(int channel, void* compression) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_COMPRESSION, channel - 1, compression,
                                            SIM_COMPRESSION_SET_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(compression, SIM_COMPRESSION_SET_SIZE, 0);
}

// Both records or neither: without the parameters the set is not kept.
int sim_set_compression(int channel, const void* compression, const void* record_params) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_COMPRESSION, channel - 1,
                                record_params ? compression : nullptr, SIM_COMPRESSION_SET_SIZE);
        kept != sim::kNotKept) {
        if (kept != 0) return kept;
        return sim::KeptWriteBytes(SIM_KEPT_RECORD_PARAMS, channel - 1, record_params,
                                   SIM_RECORD_PARAMS_SIZE - SIM_RECORD_PARAMS_AT);
    }
    return -1;
}

int sim_set_snapshot_params(int channel, const void* params) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_SNAPSHOT, channel - 1, params, SIM_SNAPSHOT_SETTINGS_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_overwrite_config(const void* record) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_OVERWRITE, 0, record, SIM_OVERWRITE_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_audio_record(const void* record) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_AUDIO_RECORD, 0, record, SIM_AUDIO_RECORD_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_stream_encryption(const void* record) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_STREAM_ENCRYPTION, 0, record,
                                             SIM_STREAM_ENCRYPTION_RECORD_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_week_schedule(int channel, void* schedule) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_WEEK_SCHEDULE, channel - 1, schedule,
                                            SIM_WEEK_SCHEDULE_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(schedule, SIM_WEEK_SCHEDULE_SIZE, 0);
}

int sim_get_capture_schedule(int channel, void* schedule) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_CAPTURE_SCHEDULE, channel - 1, schedule,
                                            SIM_CAPTURE_SCHEDULE_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(schedule, SIM_CAPTURE_SCHEDULE_SIZE, 0);
}

int sim_get_holiday_schedule(int channel, void* schedule) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_HOLIDAY_SCHEDULE, channel - 1, schedule,
                                            SIM_SCHEDULE_PARAM_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(schedule, SIM_SCHEDULE_PARAM_SIZE, 0);
}

// A kept schedule stays as the caller gave it; the simulated device zeroes it.
int sim_set_week_schedule(int channel, void* schedule) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_WEEK_SCHEDULE, channel - 1, schedule,
                                             SIM_WEEK_SCHEDULE_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(schedule, SIM_WEEK_SCHEDULE_SIZE, 0);
}

int sim_set_capture_schedule(int channel, void* schedule) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_CAPTURE_SCHEDULE, channel - 1, schedule,
                                             SIM_CAPTURE_SCHEDULE_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(schedule, SIM_CAPTURE_SCHEDULE_SIZE, -1);
}

int sim_set_holiday_schedule(int channel, void* schedule) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_HOLIDAY_SCHEDULE, channel - 1, schedule,
                                             SIM_SCHEDULE_PARAM_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(schedule, SIM_SCHEDULE_PARAM_SIZE, -1);
}

} // extern "C"
