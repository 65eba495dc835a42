// Stubs that answer zeroed or fixed data with success, and the empty body.
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

namespace {

// A null record is the only failure; otherwise size bytes are cleared and 0 returned. The void
// pointer carries no length, so the caller's buffer must hold at least size bytes.
int ZeroedSuccess(void* record, size_t size) {
    if (!record) return -1;
    memset(record, 0, size);
    return 0;
}

} // namespace

extern "C" {

int sim_get_ip_channel_set(big_bit* out) {
    return ZeroedSuccess(out, sizeof *out);
}

int sim_get_play_time_info(void* record) {
    // The null case returns here, because the write below does its pointer arithmetic on record.
    if (ZeroedSuccess(record, SIM_PLAY_TIME_INFO_SIZE) != 0) return -1;
    // Word 8 is the channel: -1 matches no channel.
    const int32_t none = -1;
    // Word 8 starts at byte 8 * 4 = 32, so the record must be at least 36 bytes long. It is
    // written after the clearing, which would otherwise turn the -1 back into 0.
    memcpy(static_cast<unsigned char*>(record) + 8 * sizeof none, &none, sizeof none);
    return 0;
}

int sim_get_record_status(void* record) {
    return ZeroedSuccess(record, SIM_RECORD_STATUS_SIZE);
}

int sim_get_bitrate_limits(int32_t* lower, int32_t* upper) {
    // Both pointers are tested before either is written, so a failed call leaves the other limit
    // as it was.
    if (!lower || !upper) return -1;
    *lower = 0;
    *upper = 0;
    return 0;
}

int sim_get_channel_record_time(void* record) {
    return ZeroedSuccess(record, SIM_CHANNEL_RECORD_TIME_SIZE);
}

int sim_get_device_time(void* record) {
    // Any result but kNotKept is final, failures included; the zeroed answer below is used only
    // when the store does not keep this record.
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_DEVICE_TIME, 0, record, SIM_DEVICE_TIME_SIZE);
        kept != sim::kNotKept)
        return kept;
    return ZeroedSuccess(record, SIM_DEVICE_TIME_SIZE);
}

// When the store does not keep the time, a non-null record is accepted and dropped, so a later
// read still gives zeros.
int sim_set_device_time(const void* record) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_DEVICE_TIME, 0, record, SIM_DEVICE_TIME_SIZE);
        kept != sim::kNotKept)
        return kept;
    return record ? 0 : -1;
}

int sim_get_wizard_switch(void) {
    return 1;
}

int sim_get_homologous_output(int32_t* on) {
    if (const int kept = sim::KeptRead(SIM_KEPT_HOMOLOGOUS_OUTPUT, 0, on); kept != sim::kNotKept)
        return kept;
    return ZeroedSuccess(on, sizeof *on);
}

// The value arrives by copy, so its address is valid only during the call to the store.
int sim_set_homologous_output(int32_t on) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_HOMOLOGOUS_OUTPUT, 0, &on); kept != sim::kNotKept)
        return kept;
    return 0;
}

int sim_get_manual_channel_set(int, big_bit* out) {
    return ZeroedSuccess(out, sizeof *out);
}

int sim_get_manual_status(int, int, void* record) {
    return ZeroedSuccess(record, SIM_MANUAL_STATUS_SIZE);
}

int sim_get_ddns_field_flag(void) {
    // The device record it tests is all zero, so its word 1 is never 2.
    return 1;
}

int sim_get_ipc_activation_info(void* record) {
    return ZeroedSuccess(record, SIM_IPC_ACTIVATION_INFO_SIZE);
}

int sim_get_ipc_bandwidth(void* record) {
    return ZeroedSuccess(record, SIM_IPC_BANDWIDTH_SIZE);
}

int sim_get_ipc_protocol_list(void* list) {
    return ZeroedSuccess(list, SIM_IPC_PROTOCOL_LIST_SIZE);
}

int sim_get_protocol_defaults(int, void* record) {
    return ZeroedSuccess(record, SIM_PROTOCOL_DEFAULTS_SIZE);
}

int sim_get_area_ability(int, void* record) {
    return ZeroedSuccess(record, SIM_AREA_ABILITY_SIZE);
}

int sim_get_tamper_schedule_row(int channel, void* row) {
    // Channels count from 1 and kept rows from 0: channel 1 reads row 0. The key is the one
    // sim_set_tamper_holiday writes, so a kept row written there is read back here.
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_TAMPER_HOLIDAY, channel - 1, row,
                                            sizeof(holiday_arming_day));
        kept != sim::kNotKept)
        return kept;
    return ZeroedSuccess(row, SIM_TAMPER_SCHEDULE_ROW_SIZE);
}

// The simulated device has no video analysis to hand the areas to.
int sim_set_tamper_settings(int channel, const void* data) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_CHANNEL_CONFIG, channel - 1, data, sizeof(channel_config));
        kept != sim::kNotKept)
        return kept;
    return data ? 0 : -1;
}

// This writes the same key, row and size as sim_set_tamper_settings. Data must therefore be a
// whole channel_config, and the later of the two calls replaces what the earlier one stored.
int sim_set_privacy_settings(int channel, const void* data) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_CHANNEL_CONFIG, channel - 1, data, sizeof(channel_config));
        kept != sim::kNotKept)
        return kept;
    return data ? 0 : -1;
}

int sim_set_tamper_holiday(int channel, const holiday_arming_day* row) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_TAMPER_HOLIDAY, channel - 1, row);
        kept != sim::kNotKept)
        return kept;
    return row ? 0 : -1;
}

// None of the pointers is read, so the four values stay exactly as the caller set them.
void sim_align_rect(uint16_t* x, uint16_t* y, uint16_t* width, uint16_t* height) {
    // The simulated video grid is one unit: every value is already aligned.
}

void sim_noop(void) {}

} // extern "C"
