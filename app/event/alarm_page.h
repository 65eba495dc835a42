// The system menu's alarm settings page: a status tab listing every alarm
// input and output, and an input and an output tab that edit one port at a
// time (its name, the input's type and linkage switch, the output's hold
// time, the linkage dialog). Ports the user leaves keep their edits in a
// cache, slots claimed at first use by port code; Apply writes the current
// port and every changed slot. Copy carries the current port's settings
// onto the ports chosen in the copy dialogs (app/event/copy_alarm_ports.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/linkage_parts.h"
#include "app/core/menu_page.h"
#include "sim/device.h"

constexpr const char* kAlarmsetSection = "alarmset";

constexpr intptr_t kAlarmOutputListId = 20227;
constexpr intptr_t kAlarmInputListId = 20225;
constexpr intptr_t kAlarmInputPortId = 20248;
constexpr intptr_t kAlarmInputNameId = 20249;
constexpr intptr_t kAlarmInputTypeId = 20250;
constexpr intptr_t kAlarmInputLinkageOnId = 20251;
constexpr intptr_t kAlarmInputLinkageId = 20252;
constexpr intptr_t kAlarmOutputPortId = 20269;
constexpr intptr_t kAlarmOutputNameId = 20270;
constexpr intptr_t kAlarmOutputDelayId = 20271;
constexpr intptr_t kAlarmOutputLinkageId = 20272;

// Answers of a port write the page reports its own way.
constexpr int kAlarmNameTaken = 0x200005;
constexpr int kAlarmInputRestart = 0x2000FA;
constexpr int kAlarmOutputRestart = 0x2000FE;

constexpr int kAlarmInputSlots = 224;
constexpr int kAlarmOutputSlots = 96;

#pragma pack(push, 1)

struct alarm_in_record {
    char name[32];
    uint8_t type; // 0 normally open, 1 normally closed
    uint8_t carried33[7];
    uint8_t linkage_on;
    uint8_t carried41[7];
    linkage_record linkage;
    big_bit triggers;
    uint8_t ptz[kLinkagePtzTables][kLinkagePtzTableSize];
    arming_segment schedule[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS];
};
struct alarm_in_config {
    uint8_t head[16];
    alarm_in_record record;
};
struct alarm_out_record {
    char name[32];
    int32_t delay; // the hold-time option, 7 manual
    uint8_t carried36[12];
    arming_segment schedule[SIM_ARMING_WEEK_DAYS][SIM_ARMING_DAY_SEGMENTS];
};
struct alarm_out_config {
    uint8_t head[12];
    alarm_out_record record;
};
struct alarm_holiday_config {
    uint8_t head[12];
    holiday_arming_day row;
};

#pragma pack(pop)

static_assert(sizeof(alarm_in_record) == 1240);
static_assert(sizeof(alarm_in_config) == SIM_ALARM_IN_CONFIG_SIZE);
static_assert(sizeof(alarm_out_record) == 272);
static_assert(sizeof(alarm_out_config) == SIM_ALARM_OUT_CONFIG_SIZE);
static_assert(offsetof(alarm_out_config, record) + offsetof(alarm_out_record, name) ==
              SIM_ALARM_OUT_NAME_OFFSET);
static_assert(sizeof(alarm_holiday_config) == SIM_ALARM_HOLIDAY_SIZE);
static_assert(offsetof(alarm_in_record, linkage) == 48);
static_assert(offsetof(alarm_in_record, ptz) == 152);

// A cache slot: in use, port code, the record, the holiday row.
constexpr size_t kAlarmInputSlotSize = 8 + sizeof(alarm_in_record) + sizeof(holiday_arming_day);
constexpr size_t kAlarmOutputSlotSize = 8 + sizeof(alarm_out_record) + sizeof(holiday_arming_day);
static_assert(kAlarmInputSlotSize == 1280);
static_assert(kAlarmOutputSlotSize == 312);

extern const page_descriptor alarmset_page;
