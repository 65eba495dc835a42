// The event settings of the channels, the exceptions, the alarm ports and
// the smart detection. The simulated device keeps none of them: reads answer
// empty records, writes go nowhere.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "sim/device.h"

// The middleware's byte layout.
static_assert(sizeof(arming_segment) == 4);
static_assert(sizeof(holiday_arming_day) == 32);
static_assert(sizeof(linkage_record) == 72);
static_assert(offsetof(linkage_record, local_outputs) == 4);
static_assert(offsetof(linkage_record, ip_outputs) == 8);
static_assert(sizeof(videoloss_record) == SIM_EVENT_RECORD_SIZE);
static_assert(offsetof(videoloss_record, enable) == 196);
static_assert(offsetof(videoloss_record, linkage) == 200);
static_assert(offsetof(videoloss_record, schedule) == 272);
static_assert(offsetof(videoloss_record, carried496) == 496);
static_assert(sizeof(motion_area_rect) == 12);
static_assert(sizeof(motion_area) == 768);
static_assert(sizeof(motion_record) == SIM_EVENT_RECORD_SIZE);
static_assert(offsetof(motion_record, area) == 496);
static_assert(offsetof(motion_record, sensitivity) == 1264);
static_assert(offsetof(motion_record, enable) == 1265);
static_assert(offsetof(motion_record, linkage) == 1268);
static_assert(offsetof(motion_record, schedule) == 1340);
static_assert(offsetof(motion_record, carried1564) == 1564);
static_assert(offsetof(motion_record, triggers) == 1568);
static_assert(offsetof(motion_record, carried1600) == 1600);
static_assert(sizeof(motion_record_reply) == 3456);
static_assert(offsetof(motion_record_reply, record) == 16);
static_assert(sizeof(motion_ability) == 28);
static_assert(offsetof(motion_ability, mode) == 4);
static_assert(offsetof(motion_ability, ref_width) == 8);
static_assert(offsetof(motion_ability, rows_or_xmin) == 12);
static_assert(offsetof(motion_ability, xmax) == 16);
static_assert(offsetof(motion_ability, min_width) == 20);
static_assert(offsetof(motion_ability, cell_width) == 24);
static_assert(SIM_EXCEPTION_CONFIG_SIZE == 8 + SIM_EXCEPTION_TYPES * sizeof(linkage_record));

namespace {

int Zeroed(void* record, size_t size, int result) {
    if (!record) return -1;
    std::memset(record, 0, size);
    return result;
}

// A kind's record size: 1 face, 2 plate recognition, 3 line crossing, 4..12
// the region kinds, 13 audio exception, 14 and 15 defocus and scene change,
// 16 passive infrared (its holiday row comes apart).
constexpr int kVcaRecordSizes[SIM_VCA_KIND_COUNT] = {
    1232, 2936, 1392, 1616, 1616, 1616, 1616, 1616, 1616, 1616, 1616, 1616, 1240, 1232, 1232, 1200,
};

} // namespace

extern "C" {

int sim_get_videoloss_config(int, videoloss_record* out) {
    return Zeroed(out, sizeof *out, -1);
}

int sim_get_videoloss_holiday(int, holiday_arming_day* out) {
    return Zeroed(out, sizeof *out, 0);
}

void sim_set_videoloss_config(int, const videoloss_record*) {}

void sim_set_videoloss_holiday(int, const holiday_arming_day*) {}

int sim_get_motion_config(int, motion_record_reply* out) {
    return Zeroed(out, sizeof *out, -1);
}

int sim_get_motion_ability(int, motion_ability* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_motion_holiday(int, holiday_arming_day* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_motion_trigger_channels(int, big_bit* out) {
    return Zeroed(out, sizeof *out, 0);
}

void sim_set_motion_config(int, const motion_record*) {}

void sim_set_motion_holiday(int, const holiday_arming_day*) {}

void sim_set_motion_capture(int, const motion_record*) {}

int sim_vca_record_size(int kind) {
    return kind >= 1 && kind <= SIM_VCA_KIND_COUNT ? kVcaRecordSizes[kind - 1] : 0;
}

int sim_get_vca_config(int, int kind, void* record) {
    return Zeroed(record, static_cast<size_t>(sim_vca_record_size(kind)), -1);
}

int sc_get_smd_event_abi(int, int, void* ability) {
    const int result = Zeroed(ability, SIM_VCA_EVENT_ABILITY_SIZE, -1);
    std::printf("sc_get_smd_event_abi error!\n");
    return result;
}

int sim_get_vca_channel_ability(int, void* ability) {
    return Zeroed(ability, SIM_VCA_CHANNEL_ABILITY_SIZE, -1);
}

int sim_set_vca_config(int, int, const void*) {
    return -1;
}

int sim_set_face_recognition(int, int) {
    return -1;
}

int sim_get_exception_config(void* record) {
    return Zeroed(record, SIM_EXCEPTION_CONFIG_SIZE, -1);
}

int sim_set_exception_config(const void*) {
    return -1;
}

int sim_get_event_hint(void* record) {
    return Zeroed(record, SIM_EVENT_HINT_SIZE, -1);
}

int sim_set_event_hint(const void*) {
    return -1;
}

int sim_get_alarm_in_config(int, void* record) {
    return Zeroed(record, SIM_ALARM_IN_CONFIG_SIZE, -1);
}

int sim_get_alarm_out_config(int, void* record) {
    return Zeroed(record, SIM_ALARM_OUT_CONFIG_SIZE, -1);
}

int sim_get_alarm_in_holiday(int, void* record) {
    return Zeroed(record, SIM_ALARM_HOLIDAY_SIZE, 0);
}

int sim_get_alarm_out_holiday(int, void* record) {
    return Zeroed(record, SIM_ALARM_HOLIDAY_SIZE, 0);
}

int sim_set_alarm_in_config(int, const void*) {
    return -1;
}

int sim_set_alarm_in_holiday(int, const void*) {
    return -1;
}

int sim_set_alarm_out_config(int, const void*) {
    return -1;
}

int sim_set_alarm_output_state(int, int) {
    return -1;
}

int sim_get_diagnosis_channel_set(big_bit* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_start_manual_diagnosis(const big_bit*) {
    return -1;
}

} // extern "C"
