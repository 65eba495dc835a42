/*
 * Binds the table of recorder functions that the record pages call to the middleware's sim_
 * requests. Wrappers adapt requests whose arguments differ from the table's or whose answer
 * carries more than the record wanted: they read into a local buffer and copy out the part the
 * caller needs. set_encode_device changes the table in use member by member, and encode_recorder
 * hands it out. Both work on one global without a lock; it is complete from the start, so no
 * set-up call has to come first.
 */
#include "app/record/encode_device.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "app/common/wiped.h"

// ReadEncryption copies the record as raw bytes, so a key that moved or changed size would still
// compile but be read from the wrong place. These checks stop the build instead.
static_assert(offsetof(stream_encryption_record, key) == SIM_STREAM_ENCRYPTION_KEY_OFFSET);
static_assert(sizeof(stream_encryption_record::key) == SIM_STREAM_ENCRYPTION_KEY_SIZE);

namespace {

// The middleware answers some requests in a record with a head of its own;
// the answer (the encryption key's) is wiped once its tail is taken.
template <size_t Size, size_t Offset, typename T> int ReadTail(int (*read)(void*), T* out) {
    // Keeps the copy below inside the answer buffer for each record type the template is used
    // with.
    static_assert(Offset + sizeof(T) <= Size);
    if (!out) return -1;
    wiped<std::array<uint8_t, Size>> answer;
    const int code = read(answer.value.data());
    // The copy happens whatever the code, so out is overwritten on failure too, and only the
    // return value tells the caller that the request failed.
    std::memcpy(out, answer.value.data() + Offset, sizeof *out);
    return code;
}

int ReadCompression(int channel, compression_set* out) {
    return sim_get_compression(channel, out);
}

// The exact size check makes the record the whole rest of the answer after its head. The buffer
// starts zeroed, so bytes the request leaves unwritten reach the caller as zeros.
int ReadRecordParams(int channel, record_params* out) {
    if (!out) return -1;
    static_assert(sizeof *out == SIM_RECORD_PARAMS_SIZE - SIM_RECORD_PARAMS_AT);
    uint8_t answer[SIM_RECORD_PARAMS_SIZE] = {};
    const int code = sim_get_record_params(channel, answer);
    std::memcpy(out, answer + SIM_RECORD_PARAMS_AT, sizeof *out);
    return code;
}

// The request takes no channel; the unnamed parameter is there only to fit the table's signature.
int ReadSmart264(int, uint8_t* out) {
    return sim_get_record_flag(out);
}

int ReadEventFieldFlags(int, event_field_flags* out) {
    return sim_get_channel_record_time(out);
}

int WriteCompression(int channel, const compression_set* set, const record_params* params) {
    return sim_set_compression(channel, set, params);
}

// Channel, stream and resolution are not passed on, so through this entry they cannot change the
// limits that come back.
int ReadBitrateLimits(int, int, int, int32_t* lower, int32_t* upper) {
    return sim_get_bitrate_limits(lower, upper);
}

int ReadSubCompression(int channel, compression_set* out) {
    if (!out) return -1;
    // The answer may run on past the record, so this is an upper bound where ReadRecordParams
    // needs an exact match.
    static_assert(SIM_SUB_COMPRESSION_AT + sizeof *out <= SIM_SUB_COMPRESSION_SIZE);
    uint8_t answer[SIM_SUB_COMPRESSION_SIZE] = {};
    const int code = sim_get_sub_compression(channel, answer);
    std::memcpy(out, answer + SIM_SUB_COMPRESSION_AT, sizeof *out);
    return code;
}

int ReadSnapshot(int channel, snapshot_params* out) {
    if (!out) return -1;
    uint8_t answer[SIM_SNAPSHOT_PARAMS_SIZE] = {};
    const int code = sim_get_snapshot_params(channel, answer);
    // This constant, not the struct, sets the copied length, so snapshot_params must stay at least
    // that large.
    std::memcpy(out, answer + SIM_SNAPSHOT_SETTINGS_AT, SIM_SNAPSHOT_SETTINGS_SIZE);
    return code;
}

int WriteSnapshot(int channel, const snapshot_params* params) {
    return sim_set_snapshot_params(channel, params);
}

int ReadRedundancy(int32_t* offered) {
    if (!offered) return -1;
    uint8_t answer[SIM_REDUNDANCY_ABILITY_SIZE] = {};
    const int code = sim_get_redundancy_ability(answer);
    // Takes the second 32-bit word of the answer; memcpy avoids reading an int through a byte
    // buffer that may not be aligned for it.
    std::memcpy(offered, answer + 4, sizeof *offered);
    return code;
}

int ReadOverwrite(overwrite_record* out) {
    return sim_get_overwrite_config(out);
}
int WriteOverwrite(const overwrite_record* record) {
    return sim_set_overwrite_config(record);
}
int ReadEncryption(stream_encryption_record* out) {
    // The record is filled as one block, so its size has to equal the middleware's as well as the
    // key's place.
    static_assert(sizeof *out == SIM_STREAM_ENCRYPTION_RECORD_SIZE);
    return ReadTail<SIM_STREAM_ENCRYPTION_SIZE, SIM_STREAM_ENCRYPTION_AT>(sim_get_stream_encryption,
                                                                          out);
}
int WriteEncryption(const stream_encryption_record* record) {
    return sim_set_stream_encryption(record);
}
int ReadCloneStatus(clone_status_record* out) {
    return sim_get_clone_status(out);
}
int ReadAudioRecord(audio_record_setting* out) {
    return sim_get_audio_record(out);
}
int WriteAudioRecord(const audio_record_setting* record) {
    return sim_set_audio_record(record);
}

// The entries are positional and must follow the member order of encode_device. The compiler
// catches a swap only when the signatures differ: read_frame_rates and read_bit_rates share one,
// so exchanging them would build and fill the wrong combos.
constexpr encode_device kMiddleware{
    ReadCompression,
    ReadRecordParams,
    sim_get_wd1_enable,
    ReadSmart264,
    sim_get_stream_kind_flags,
    ReadEventFieldFlags,
    WriteCompression,
    sim_get_stream_type_ability,
    sim_get_rate_type_ability,
    sim_get_resolution_list,
    sim_get_framerate_list,
    sim_get_bitrate_list,
    sim_get_custom_bitrate_range,
    sim_get_bitrate_range,
    ReadBitrateLimits,
    sim_is_wd1_enabled_for_channel,
    sim_is_wd1_listed_for_channel,
    sim_get_sub_stream_support,
    ReadSubCompression,
    sim_get_ip_channel_set,
    sim_get_pic_resolution_list,
    ReadSnapshot,
    WriteSnapshot,
    ReadRedundancy,
    ReadOverwrite,
    WriteOverwrite,
    ReadEncryption,
    WriteEncryption,
    ReadCloneStatus,
    ReadAudioRecord,
    WriteAudioRecord,
};

// Starts as a full copy of the middleware table, so that no member is null even before
// set_encode_device is called.
encode_device g_device = kMiddleware;

// Each null member of the given table falls back to the middleware's.
template <typename F> void Take(F& into, F given, F fallback) {
    into = given ? given : fallback;
}

} // namespace

// Every call starts again from the middleware, not from the table set before: if one call replaces
// read_wd1 and the next leaves it null, read_wd1 is the middleware's again. A member added to
// encode_device needs its own Take line here, or a caller's value for it is ignored.
void set_encode_device(const encode_device* device) {
    if (!device) {
        g_device = kMiddleware;
        return;
    }
    const encode_device& d = *device;
    const encode_device& m = kMiddleware;
    encode_device& g = g_device;
    Take(g.read_compression, d.read_compression, m.read_compression);
    Take(g.read_record_params, d.read_record_params, m.read_record_params);
    Take(g.read_wd1, d.read_wd1, m.read_wd1);
    Take(g.read_smart264, d.read_smart264, m.read_smart264);
    Take(g.read_stream_kind_flags, d.read_stream_kind_flags, m.read_stream_kind_flags);
    Take(g.read_event_field_flags, d.read_event_field_flags, m.read_event_field_flags);
    Take(g.write_compression, d.write_compression, m.write_compression);
    Take(g.read_stream_type_ability, d.read_stream_type_ability, m.read_stream_type_ability);
    Take(g.read_rate_type_ability, d.read_rate_type_ability, m.read_rate_type_ability);
    Take(g.read_resolutions, d.read_resolutions, m.read_resolutions);
    Take(g.read_frame_rates, d.read_frame_rates, m.read_frame_rates);
    Take(g.read_bit_rates, d.read_bit_rates, m.read_bit_rates);
    Take(g.read_custom_range, d.read_custom_range, m.read_custom_range);
    Take(g.read_bitrate_range, d.read_bitrate_range, m.read_bitrate_range);
    Take(g.read_bitrate_limits, d.read_bitrate_limits, m.read_bitrate_limits);
    Take(g.wd1_enabled, d.wd1_enabled, m.wd1_enabled);
    Take(g.wd1_listed, d.wd1_listed, m.wd1_listed);
    Take(g.read_sub_support, d.read_sub_support, m.read_sub_support);
    Take(g.read_sub_compression, d.read_sub_compression, m.read_sub_compression);
    Take(g.read_ip_channels, d.read_ip_channels, m.read_ip_channels);
    Take(g.read_pic_resolutions, d.read_pic_resolutions, m.read_pic_resolutions);
    Take(g.read_snapshot, d.read_snapshot, m.read_snapshot);
    Take(g.write_snapshot, d.write_snapshot, m.write_snapshot);
    Take(g.read_redundancy, d.read_redundancy, m.read_redundancy);
    Take(g.read_overwrite, d.read_overwrite, m.read_overwrite);
    Take(g.write_overwrite, d.write_overwrite, m.write_overwrite);
    Take(g.read_encryption, d.read_encryption, m.read_encryption);
    Take(g.write_encryption, d.write_encryption, m.write_encryption);
    Take(g.read_clone_status, d.read_clone_status, m.read_clone_status);
    Take(g.read_audio_record, d.read_audio_record, m.read_audio_record);
    Take(g.write_audio_record, d.write_audio_record, m.write_audio_record);
}

// The reference is to the live table, so a caller that keeps it sees later changes by
// set_encode_device.
const encode_device& encode_recorder() {
    return g_device;
}
