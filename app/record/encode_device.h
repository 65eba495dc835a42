// Where the encoding and advanced record pages read and write the recorder:
// the middleware's requests (sim/include/sim/device.h), or a test's double.
// Channels are numbered from 1; the stream of a capability request is the
// column asking (1 continuous, 3 event, 2 sub-stream). Each page refreshes
// its display's context before it calls.
#pragma once

#include <cstdint>

#include "app/record/encode_records.h"
#include "sim/device.h"

struct encode_device {
    // ---- A channel's compression settings and what goes with them.
    int (*read_compression)(int channel, compression_set* out);
    int (*read_record_params)(int channel, record_params* out);
    int (*read_wd1)(int channel, uint8_t* out);
    int (*read_smart264)(int channel, uint8_t* out);
    int (*read_stream_kind_flags)(int channel, int32_t* continuous, int32_t* event);
    int (*read_event_field_flags)(int channel, event_field_flags* out);
    // The save: the channel's compression set with its record parameters.
    int (*write_compression)(int channel, const compression_set* set, const record_params* params);
    // ---- What a channel's stream offers.
    int (*read_stream_type_ability)(int channel, int stream_type, void* answer);
    int (*read_rate_type_ability)(int channel, int rate_type, void* answer);
    int (*read_resolutions)(int channel, int stream, capability_list* out);
    int (*read_frame_rates)(int channel, int stream, rate_capability_list* out);
    int (*read_bit_rates)(int channel, int stream, rate_capability_list* out);
    int (*read_custom_range)(int channel, int stream, void* answer);
    int (*read_bitrate_range)(int channel, int stream, int resolution, int quality, int frame_rate,
                              int32_t* minimum, int32_t* maximum);
    int (*read_bitrate_limits)(int channel, int stream, int resolution, int32_t* lower,
                               int32_t* upper);
    int (*wd1_enabled)(int channel);
    int (*wd1_listed)(int channel);
    // ---- The sub-stream.
    int (*read_sub_support)(int channel, int32_t* supported);
    int (*read_sub_compression)(int channel, compression_set* out);
    int (*read_ip_channels)(big_bit* out);
    // ---- Snapshots.
    int (*read_pic_resolutions)(int channel, pic_capability_list* out);
    int (*read_snapshot)(int channel, snapshot_params* out);
    int (*write_snapshot)(int channel, const snapshot_params* params);
    // ---- The additional record settings.
    int (*read_redundancy)(int32_t* offered);
    // ---- The advanced record page.
    int (*read_overwrite)(overwrite_record* out);
    int (*write_overwrite)(const overwrite_record* record);
    int (*read_encryption)(stream_encryption_record* out);
    int (*write_encryption)(const stream_encryption_record* record);
    int (*read_clone_status)(clone_status_record* out);
    int (*read_audio_record)(audio_record_setting* out);
    int (*write_audio_record)(const audio_record_setting* record);
};

// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_encode_device(const encode_device* device);
// The table in use, every member set.
const encode_device& encode_recorder();
