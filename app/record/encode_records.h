// The encoding records the record menu's encoding page exchanges with the
// recorder and keeps per channel, byte for byte as the middleware lays them
// out, and the control ids of the page's tabs.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One stream's compression settings.
struct compression_params {
    uint8_t stream_type; // 1 video only, 3 video and audio
    uint8_t resolution;  // an id of the device's resolution list (36 WD1)
    uint8_t rate_type;   // 0 variable, 1 constant
    uint8_t quality;     // 0 best .. 5 worst
    uint32_t bit_rate;   // a bitrate_options value, or a custom word
    uint32_t frame_rate; // an id of the device's frame-rate list (0 full rate)
    uint8_t carried[4];
};

// A channel's compression record: continuous, a stream the page carries,
// event and sub-stream.
struct compression_set {
    compression_params continuous;
    compression_params second;
    compression_params event;
    compression_params sub;
};

// A channel's record parameters; the page edits a few fields near the end
// and carries the rest.
struct record_params {
    uint8_t head[480];
    uint32_t post_record; // a value of the post-record table
    uint32_t pre_record;  // a value of the pre-record table
    uint32_t expiry;      // days kept, 0 none, at most 750
    uint8_t carried_492;
    uint8_t redundancy;
    uint8_t audio;
    uint8_t carried_495[4];
    uint8_t record_stream; // 0 main, 1 sub
    uint8_t tail[4];
};

// Which main-stream columns a channel has.
enum : uint32_t {
    kStreamKindNone = 0,
    kStreamKindContinuous = 1,
    kStreamKindEvent = 2,
    kStreamKindBoth = 3,
};

// One channel of the encoding page's caches.
struct encode_cache_entry {
    uint32_t edited;
    uint32_t stream_kind;
    compression_set set;
    record_params params;
    uint8_t wd1;
    uint8_t smart264;
    uint8_t spare[2];
};

// A channel's event field flags: a flag of 1 lets the event column's field
// be set on its own; 0 makes it follow the continuous column.
enum event_field : int {
    kFieldStreamType = 0,
    kFieldResolution = 1,
    kFieldRateType = 2,
    kFieldQuality = 3,
    kFieldBitRate = 4,
    kFieldFrameRate = 5,
    kEventFieldCount = 7,
};
struct event_field_flags {
    uint32_t flag[kEventFieldCount];
};

// A channel's snapshot settings, timed and event capture, then the page's
// edited word.
struct snapshot_capture {
    uint8_t resolution;
    uint8_t quality; // 80, 60 or 40
    uint8_t carried[2];
    uint32_t interval; // seconds
};
struct snapshot_params {
    snapshot_capture timing;
    snapshot_capture event;
    uint32_t edited;
};

// What the advanced record page reads and writes.
struct overwrite_record {
    uint8_t head[8];
    uint8_t overwrite;
    uint8_t usage[2]; // disk items 0 and 1
    uint8_t tail[649];
};
struct stream_encryption_record {
    uint8_t enable;
    uint8_t key_length;
    uint8_t reserved[13];
    char key[33];
};
struct clone_status_record {
    uint32_t head;
    uint32_t disk; // 1-based eSATA disk being cloned, 0 none
    uint32_t tail[2];
};
struct audio_record_setting {
    uint32_t head;
    uint32_t enable;
    uint32_t channel;
    uint32_t tail;
};

#pragma pack(pop)

static_assert(sizeof(compression_params) == 16);
static_assert(offsetof(compression_params, bit_rate) == 4);
static_assert(offsetof(compression_params, frame_rate) == 8);
static_assert(sizeof(compression_set) == 64);
static_assert(offsetof(compression_set, event) == 32);
static_assert(sizeof(record_params) == 504);
static_assert(offsetof(record_params, post_record) == 480);
static_assert(offsetof(record_params, pre_record) == 484);
static_assert(offsetof(record_params, expiry) == 488);
static_assert(offsetof(record_params, redundancy) == 493);
static_assert(offsetof(record_params, audio) == 494);
static_assert(offsetof(record_params, record_stream) == 499);
static_assert(sizeof(encode_cache_entry) == 580);
static_assert(offsetof(encode_cache_entry, set) == 8);
static_assert(offsetof(encode_cache_entry, params) == 72);
static_assert(offsetof(encode_cache_entry, wd1) == 576);
static_assert(sizeof(event_field_flags) == 28);
static_assert(sizeof(snapshot_params) == 20);
static_assert(offsetof(snapshot_params, event) == 8);
static_assert(sizeof(overwrite_record) == 660);
static_assert(offsetof(overwrite_record, usage) == 9);
static_assert(sizeof(stream_encryption_record) == 48);
static_assert(offsetof(stream_encryption_record, key) == 15);
static_assert(sizeof(clone_status_record) == 16);
static_assert(sizeof(audio_record_setting) == 16);

// The resolution id of WD1, and the channels the page may add it on.
constexpr int kResolutionWd1 = 36;
constexpr int kWd1LastChannel = 16;
// The longest expiry in days.
constexpr int kExpiryMaxDays = 750;
