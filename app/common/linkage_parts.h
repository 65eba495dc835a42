// What an event source hands the linkage dialog (the event area's
// handleset_create): the kind of the source, which decides the dialog's
// tabs, and pointers to the parts of the source's current record that the
// dialog edits in place. A null part is one the source does not have: the
// dialog shows it as zeros and stores nothing of it. Each tab's OK and Apply
// store only that tab's parts; the source saves its record with its own
// Apply.
//
//   videoloss_record& r = ...;
//   linkage_parts parts;
//   parts.linkage = &r.linkage;
//   parts.week = r.schedule;
//   parts.holiday = &holiday_row;
//   area_event().open_linkage(page, kLinkageVideoLoss, parts);
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/device.h"

// The event kinds and the tabs each gets: camera (trigger channels),
// schedule, actions and PTZ.
constexpr int kLinkageTamper = 0;    // schedule, actions
constexpr int kLinkageMotion = 1;    // camera, schedule, actions
constexpr int kLinkageVideoLoss = 2; // schedule, actions
constexpr int kLinkageAlarmIn = 3;   // camera, schedule, actions, PTZ
constexpr int kLinkageAlarmOut = 5;  // schedule
constexpr int kLinkageVca = 6;       // camera and schedule as the VCA kind allows, actions
constexpr int kLinkageDiagnosis = 7; // schedule, actions

// The per-channel PTZ tables of an alarm input or a VCA kind: one byte per
// channel 1..96 each.
constexpr int kLinkagePtzTables = 9;
constexpr int kLinkagePtzTableSize = 96;
// The rows of an arming schedule: Monday to Sunday, then the holiday.
constexpr int kArmingHolidayRow = SIM_ARMING_WEEK_DAYS;
constexpr int kArmingRows = SIM_ARMING_WEEK_DAYS + 1;

#pragma pack(push, 1)

// A segment of a schedule whose times also choose a scene (the VCA kinds).
struct arming_scene_segment {
    arming_segment time;
    uint8_t scene;
};

// How the VCA detection page passes one kind's schedule, linkage, trigger
// channels and PTZ tables.
struct vca_linkage_exchange {
    arming_scene_segment schedule[kArmingRows][SIM_ARMING_DAY_SEGMENTS];
    linkage_record linkage;
    big_bit triggers;
    uint8_t ptz[kLinkagePtzTables][kLinkagePtzTableSize];
};

#pragma pack(pop)

static_assert(sizeof(arming_scene_segment) == 5);
static_assert(sizeof(vca_linkage_exchange) == 1288);
static_assert(offsetof(vca_linkage_exchange, linkage) == 320);
static_assert(offsetof(vca_linkage_exchange, triggers) == 392);
static_assert(offsetof(vca_linkage_exchange, ptz) == 424);

struct linkage_parts {
    linkage_record* linkage = nullptr;
    // The channels the event triggers (camera tab).
    big_bit* triggers = nullptr;
    // Rows 0..6 of the schedule and its holiday row, or (the VCA kinds) all
    // kArmingRows rows with their scenes.
    arming_segment (*week)[SIM_ARMING_DAY_SEGMENTS] = nullptr;
    holiday_arming_day* holiday = nullptr;
    arming_scene_segment (*scene_rows)[SIM_ARMING_DAY_SEGMENTS] = nullptr;
    // kLinkagePtzTables tables.
    uint8_t (*ptz_tables)[kLinkagePtzTableSize] = nullptr;
    // The VCA kind's allowances (kLinkageVca only): its camera and schedule
    // tabs, and whether its schedule chooses scenes.
    bool camera_tab = true;
    bool schedule_tab = true;
    bool scene_mode = false;
    // The scenes a segment may choose in scene mode.
    int scene_count = 0;
};

// The parts of a VCA kind's exchange block.
inline linkage_parts linkage_parts_of(vca_linkage_exchange& block) {
    linkage_parts parts;
    parts.linkage = &block.linkage;
    parts.triggers = &block.triggers;
    parts.scene_rows = block.schedule;
    parts.ptz_tables = block.ptz;
    return parts;
}
