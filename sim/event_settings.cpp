// The event settings of the channels, the exceptions, the alarm ports and
// the smart detection. The simulated device keeps none of them: reads answer
// empty records, writes go nowhere.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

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
// The linkage at 200 takes 72 bytes, so the schedule starts at 272; 7 days of 8 four-byte segments
// add 224 and end at 496.
static_assert(offsetof(videoloss_record, carried496) == 496);
static_assert(sizeof(motion_area_rect) == 12);
// The grid sets the union's size: 64 rows of 3 four-byte words. The four 12-byte rectangles use
// only the first 48 bytes.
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
// The head shifts every record offset within a reply: the sensitivity, at 1264 in the record, is
// at 1280 here.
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

// The answer for a record the store does not keep. A null record gives -1 whatever result says;
// otherwise the bytes are cleared and the getter's own result is returned, so a getter can clear
// its answer and still report failure.
int Zeroed(void* record, size_t size, int result) {
    if (!record) return -1;
    std::memset(record, 0, size);
    return result;
}

// A kind's record size: 1 face, 2 plate recognition, 3 line crossing, 4..12
// the region kinds, 13 audio exception, 14 and 15 defocus and scene change,
// 16 passive infrared (its holiday row comes apart).
constexpr int kVcaRecordSizes[SIM_VCA_KIND_COUNT] = {
    SIM_VCA_FACE_RECORD_SIZE,   SIM_VCA_PLATE_RECORD_SIZE,  SIM_VCA_LINE_RECORD_SIZE,
    SIM_VCA_REGION_RECORD_SIZE, SIM_VCA_REGION_RECORD_SIZE, SIM_VCA_REGION_RECORD_SIZE,
    SIM_VCA_REGION_RECORD_SIZE, SIM_VCA_REGION_RECORD_SIZE, SIM_VCA_REGION_RECORD_SIZE,
    SIM_VCA_REGION_RECORD_SIZE, SIM_VCA_REGION_RECORD_SIZE, SIM_VCA_REGION_RECORD_SIZE,
    SIM_VCA_AUDIO_RECORD_SIZE,  SIM_VCA_FACE_RECORD_SIZE,   SIM_VCA_FACE_RECORD_SIZE,
    SIM_VCA_PIR_RECORD_SIZE,
};

// The kept lines of the kinds follow the kinds' order, each of its kind's size.
constexpr size_t kKeptSizes[] = {
#define SIM_KEPT_SIZE(name, size, instances) size,
    SIM_KEPT_RECORD_TABLE(SIM_KEPT_SIZE)
#undef SIM_KEPT_SIZE
};
// KeptVca finds a kind's line by adding kind - 1 to the first, so the 16 lines must run on without
// a gap: last minus first is 15.
static_assert(SIM_KEPT_VCA_PIR - SIM_KEPT_VCA_FACE == SIM_VCA_KIND_COUNT - 1);
// Compares, at compile time, each kind's size in the store's table with the size the calls below
// use. A size changed in one place alone, or a line moved among lines of another size, stops the
// build. Kinds 4 to 12 share one size, so their order among themselves does not show here.
constexpr bool KeptVcaSizesMatch() {
    for (int k = 0; k < SIM_VCA_KIND_COUNT; ++k)
        if (kKeptSizes[SIM_KEPT_VCA_FACE + k] != static_cast<size_t>(kVcaRecordSizes[k]))
            return false;
    return true;
}
static_assert(KeptVcaSizesMatch());

// The kept line of a kind (1..SIM_VCA_KIND_COUNT); valid kinds only.
sim_kept_kind KeptVca(int kind) {
    // Kind 1 gives the face line itself and kind 16 the infrared line, 15 further on. A kind
    // outside that range would miss these lines, so callers ask VcaKind first.
    return static_cast<sim_kept_kind>(SIM_KEPT_VCA_FACE + kind - 1);
}

bool VcaKind(int kind) {
    return kind >= 1 && kind <= SIM_VCA_KIND_COUNT;
}

} // namespace

extern "C" {

int sim_get_videoloss_config(int channel, videoloss_record* out) {
    // Channels count from 1 and the store's instances from 0, hence channel - 1 here and below.
    // Any result but kNotKept is returned as it is; only kNotKept falls through to the zeroed
    // record.
    if (const int kept = sim::KeptRead(SIM_KEPT_VIDEOLOSS, channel - 1, out); kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, -1);
}

int sim_get_videoloss_holiday(int channel, holiday_arming_day* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_VIDEOLOSS_HOLIDAY, channel - 1, out);
        kept != sim::kNotKept)
        return kept;
    // Zeros are a usable row here, hence 0: each segment reads 00:00 to 00:00, which is empty, so
    // nothing is armed.
    return Zeroed(out, sizeof *out, 0);
}

// The writes below answer nothing, kept or not.
void sim_set_videoloss_config(int channel, const videoloss_record* record) {
    sim::KeptWrite(SIM_KEPT_VIDEOLOSS, channel - 1, record);
}

void sim_set_videoloss_holiday(int channel, const holiday_arming_day* row) {
    sim::KeptWrite(SIM_KEPT_VIDEOLOSS_HOLIDAY, channel - 1, row);
}

int sim_get_motion_config(int channel, motion_record_reply* out) {
    // The record sits behind the reply's 16-byte head, so the store gets both the size of the
    // whole reply and the record's offset in it.
    if (const int kept = sim::KeptReadReply(SIM_KEPT_MOTION, channel - 1, out, sizeof *out,
                                            offsetof(motion_record_reply, record));
        kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, -1);
}

int sim_get_motion_ability(int, motion_ability* out) {
    return Zeroed(out, sizeof *out, 0);
}

int sim_get_motion_holiday(int channel, holiday_arming_day* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_MOTION_HOLIDAY, channel - 1, out);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, 0);
}

// The trigger set of the channel's kept motion record.
int sim_get_motion_trigger_channels(int channel, big_bit* out) {
    // Takes only the 32 bytes at 1568 from the line that sim_set_motion_config writes; the trigger
    // set has no line or write of its own.
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_MOTION, channel - 1, out, sizeof *out,
                                            offsetof(motion_record, triggers));
        kept != sim::kNotKept)
        return kept;
    return Zeroed(out, sizeof *out, 0);
}

void sim_set_motion_config(int channel, const motion_record* record) {
    sim::KeptWrite(SIM_KEPT_MOTION, channel - 1, record);
}

void sim_set_motion_holiday(int channel, const holiday_arming_day* row) {
    sim::KeptWrite(SIM_KEPT_MOTION_HOLIDAY, channel - 1, row);
}

// The capture part travels in the whole record as well.
void sim_set_motion_capture(int channel, const motion_record* record) {
    // This is the same line as in sim_set_motion_config, so the caller must pass a complete
    // record, not just the capture fields.
    sim::KeptWrite(SIM_KEPT_MOTION, channel - 1, record);
}

// Kind k is entry k - 1: kind 3 gives 1392, kind 13 gives 1240. The 0 for an unknown kind makes
// sim_get_vca_config clear no bytes and still answer -1.
int sim_vca_record_size(int kind) {
    return kind >= 1 && kind <= SIM_VCA_KIND_COUNT ? kVcaRecordSizes[kind - 1] : 0;
}

int sim_get_vca_config(int channel, int kind, void* record) {
    if (VcaKind(kind)) {
        if (const int kept = sim::KeptReadBytes(KeptVca(kind), channel - 1, record,
                                                static_cast<size_t>(sim_vca_record_size(kind)));
            kept != sim::kNotKept)
            return kept;
    }
    return Zeroed(record, static_cast<size_t>(sim_vca_record_size(kind)), -1);
}

int sc_get_smd_event_abi(int, int, void* ability) {
    const int result = Zeroed(ability, SIM_VCA_EVENT_ABILITY_SIZE, -1);
    // Printed on each call, for a null ability too, since Zeroed has only returned its -1 by then.
    std::printf("sc_get_smd_event_abi error!\n");
    return result;
}

int sim_get_vca_channel_ability(int, void* ability) {
    return Zeroed(ability, SIM_VCA_CHANNEL_ABILITY_SIZE, -1);
}

// Unlike the motion and video-loss writes, this one hands the store's result back, and -1 tells
// the caller that the record was not kept or the kind is unknown.
int sim_set_vca_config(int channel, int kind, const void* record) {
    if (VcaKind(kind)) {
        if (const int kept = sim::KeptWriteBytes(KeptVca(kind), channel - 1, record,
                                                 static_cast<size_t>(sim_vca_record_size(kind)));
            kept != sim::kNotKept)
            return kept;
    }
    return -1;
}

int sim_set_face_recognition(int channel, int enable) {
    // KeptWrite takes an address, so the switch is first copied into a variable of fixed 32-bit
    // width.
    const int32_t kept_switch = enable;
    if (const int kept = sim::KeptWrite(SIM_KEPT_FACE_RECOGNITION, channel - 1, &kept_switch);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_exception_config(void* record) {
    // There is one exception record for the whole recorder, not one per channel, so the instance
    // is fixed at 0. The event hint below works the same way.
    if (const int kept =
            sim::KeptReadBytes(SIM_KEPT_EXCEPTION, 0, record, SIM_EXCEPTION_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(record, SIM_EXCEPTION_CONFIG_SIZE, -1);
}

int sim_set_exception_config(const void* record) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_EXCEPTION, 0, record, SIM_EXCEPTION_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_event_hint(void* record) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_EVENT_HINT, 0, record, SIM_EVENT_HINT_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(record, SIM_EVENT_HINT_SIZE, -1);
}

int sim_set_event_hint(const void* record) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_EVENT_HINT, 0, record, SIM_EVENT_HINT_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_alarm_in_config(int port_code, void* record) {
    // A port code is not a running number like a channel, so sim_kept_alarm_port turns it into the
    // instance and no 1 is subtracted.
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_ALARM_IN, sim_kept_alarm_port(port_code),
                                            record, SIM_ALARM_IN_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(record, SIM_ALARM_IN_CONFIG_SIZE, -1);
}

int sim_get_alarm_out_config(int port_code, void* record) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_ALARM_OUT, sim_kept_alarm_port(port_code),
                                            record, SIM_ALARM_OUT_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(record, SIM_ALARM_OUT_CONFIG_SIZE, -1);
}

// When the row is not kept this answers 0, where the input's configuration answers -1 for equally
// zeroed bytes.
int sim_get_alarm_in_holiday(int port_code, void* record) {
    if (const int kept =
            sim::KeptReadBytes(SIM_KEPT_ALARM_IN_HOLIDAY, sim_kept_alarm_port(port_code), record,
                               SIM_ALARM_HOLIDAY_SIZE);
        kept != sim::kNotKept)
        return kept;
    return Zeroed(record, SIM_ALARM_HOLIDAY_SIZE, 0);
}

// Unlike the input's holiday row, this one is not asked of the store: the port code is ignored and
// each port reads as zeros.
int sim_get_alarm_out_holiday(int, void* record) {
    return Zeroed(record, SIM_ALARM_HOLIDAY_SIZE, 0);
}

int sim_set_alarm_in_config(int port_code, const void* record) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_ALARM_IN, sim_kept_alarm_port(port_code),
                                             record, SIM_ALARM_IN_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

// The holiday row has its own line, so a caller that changes an input's settings and its holiday
// must make both writes.
int sim_set_alarm_in_holiday(int port_code, const void* record) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_ALARM_IN_HOLIDAY, sim_kept_alarm_port(port_code), record,
                                SIM_ALARM_HOLIDAY_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_set_alarm_out_config(int port_code, const void* record) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_ALARM_OUT, sim_kept_alarm_port(port_code),
                                             record, SIM_ALARM_OUT_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

// Neither argument is looked at, so SIM_ALARM_OUTPUT_ALL is refused like a single port.
int sim_set_alarm_output_state(int, int) {
    return -1;
}

int sim_get_diagnosis_channel_set(big_bit* out) {
    return Zeroed(out, sizeof *out, 0);
}

// Refused without reading the set, so an empty or null one gets the same -1.
int sim_start_manual_diagnosis(const big_bit*) {
    return -1;
}

} // extern "C"
