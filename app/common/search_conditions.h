// The conditions the search pages and the playback side bar hand to the
// search side (the searching window, the result windows): one record of
// each kind for the whole program, whose bytes are the recorder's. A page
// fills a zeroed local record and copies it whole over the global one; the
// results read them after the page has gone. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/big_bit.h"

// Channel flags a condition holds: index = channel - 1, analog channels
// first, then IP channels.
constexpr int kConditionChannels = 64;

// The event condition: alarm inputs, motion, smart events, behaviour, plates
// and faces, told apart by its type.
constexpr size_t kSmartVariantBytes = 1856;
struct smart_search_condition {
    int32_t channels[kConditionChannels]; // 1: the channel is searched
    int64_t reserved0;
    int64_t start_time;
    int64_t end_time;
    uint16_t kind;     // the search type
    uint16_t sub_kind; // the rule of a smart or behaviour search
    int32_t reserved1;
    uint8_t variant[kSmartVariantBytes]; // the type's own part
};
static_assert(sizeof(smart_search_condition) == 2144);
static_assert(offsetof(smart_search_condition, start_time) == 264);
static_assert(offsetof(smart_search_condition, end_time) == 272);
static_assert(offsetof(smart_search_condition, kind) == 280);
static_assert(offsetof(smart_search_condition, sub_kind) == 282);
static_assert(offsetof(smart_search_condition, variant) == 288);

// Search types of the event condition.
constexpr uint16_t kEventSearchAlarmIn = 4098;
constexpr uint16_t kEventSearchMotion = 4099;
constexpr uint16_t kEventSearchAtm = 4100;
constexpr uint16_t kEventSearchPos = 4101;
constexpr uint16_t kEventSearchSmart = 4104;
constexpr uint16_t kEventSearchFace = 4107;
constexpr uint16_t kEventSearchPlate = 4108;
constexpr uint16_t kEventSearchBehaviour = 4109;
// A value read from a control that is missing.
constexpr uint16_t kEventSearchMissing = 0xFFFF;

// The type's part of an alarm-input search: the local inputs (two words),
// then one input mask per IP channel.
constexpr size_t kEventLocalMask = 0;
constexpr size_t kEventDeviceMasks = 8;
constexpr int kEventDeviceMaskMax = 256;

// The type's part of a plate search.
constexpr int kPlateTextChars = 31;
struct plate_search_part {
    int32_t filtered; // 1: a plate text or a country narrows the search
    int32_t reserved;
    char text[kPlateTextChars + 1];
    big_bit countries; // bit n: country code n
};
static_assert(offsetof(smart_search_condition, variant) + offsetof(plate_search_part, text) == 296);
static_assert(offsetof(smart_search_condition, variant) + offsetof(plate_search_part, countries) ==
              328);

// The picture condition.
constexpr uint8_t kPictureTypeAll = 255;
struct picture_search_criteria {
    int32_t channels[kConditionChannels];
    uint8_t picture_type; // a record type; 255 all
    uint8_t reserved0[7];
    int64_t start_time;
    int64_t end_time;
    uint8_t reserved1[32];
};
static_assert(sizeof(picture_search_criteria) == 312);
static_assert(offsetof(picture_search_criteria, picture_type) == 256);
static_assert(offsetof(picture_search_criteria, start_time) == 264);
static_assert(offsetof(picture_search_criteria, end_time) == 272);

// What a face search adds to its event condition.
constexpr size_t kFaceSlotKeyBytes = 16;
struct face_search_record {
    big_bit channels;
    int32_t picture_length;              // of the chosen face picture; 0 without one
    uint8_t slot_key[kFaceSlotKeyBytes]; // names the chosen picture
    uint8_t similarity;                  // 0..100
    uint8_t reserved0[3];
    int32_t model; // 1
    int32_t reserved1;
};
static_assert(sizeof(face_search_record) == 64);
static_assert(offsetof(face_search_record, picture_length) == 32);
static_assert(offsetof(face_search_record, slot_key) == 36);
static_assert(offsetof(face_search_record, similarity) == 52);
static_assert(offsetof(face_search_record, model) == 56);

// The program's records.
smart_search_condition& event_search_condition();
picture_search_criteria& picture_search_condition();
face_search_record& face_search_condition();

// Channel flags of the chosen channels below count (at most 64): bit i of
// set -> flags[i] = 1.
void set_condition_channels(int32_t* flags, const big_bit& set, int count);

extern "C" {
// Copies of the records; nothing for a null destination.
void event_search_get_condition(void* dst);
void face_search_get_condition(void* dst);
}
