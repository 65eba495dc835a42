// The camera menu's video tampering page: whether covering a channel's
// camera raises the tamper event, its sensitivity, the area of the picture
// it watches (drawn over the small live view with the area editor), and the
// event's linkage actions and arming schedule. A settings page
// (app/core/settings_page.h) with the channel edit cache; Copy carries the
// tamper settings and the schedule's eighth row.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "sim/device.h"

constexpr const char* kTampersetSection = "videotamperset";

enum : intptr_t {
    kTamperChannelId = 19264,
    kTamperEnableId = 19265,
    kTamperLinkageId = 19266,
    kTamperSensitivityId = 19267,
    kTamperFillId = 19268,
    kTamperClearId = 19269,
    kTamperAreaId = 19270,
};

// The channel record's tamper fields.
constexpr size_t kTamperEnableOffset = 1600;      // u16
constexpr size_t kTamperSensitivityOffset = 1602; // u16, 1..3
constexpr size_t kTamperAreaOffset = 1604;        // the 768-byte area union
constexpr size_t kTamperLinkageOffset = 2372;     // linkage_record
constexpr size_t kTamperScheduleOffset = 2444;    // seven arming rows
constexpr size_t kTamperFieldsEnd = 2668;

// What the page edits: the channel record and the schedule's eighth row.
#pragma pack(push, 1)
struct tamper_page_record {
    channel_config config;
    holiday_arming_day eighth;
};
#pragma pack(pop)
static_assert(sizeof(tamper_page_record) + 2 * sizeof(int32_t) == 3480);

extern const page_descriptor videotamperset_page;
