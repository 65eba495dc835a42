// The recorder's exception settings and event-hint records, and the
// event-hint list dialog's table of event types, as the exception settings
// page and the list dialog share them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/device.h"

constexpr int kEventHintTypes = 64;

#pragma pack(push, 1)

// What each exception type (1..32, record t - 1) sets off, as the
// middleware passes it.
struct exception_config {
    uint8_t head[8];
    linkage_record types[SIM_EXCEPTION_TYPES];
};

// Which events raise the event hint: entry t for event type t, 0 meaning
// chosen; the middleware passes it with a head.
struct event_hint_record {
    uint8_t head[8];
    uint8_t table[kEventHintTypes];
};

#pragma pack(pop)

static_assert(sizeof(exception_config) == SIM_EXCEPTION_CONFIG_SIZE);
static_assert(sizeof(exception_config) == 2312);
static_assert(sizeof(event_hint_record) == SIM_EVENT_HINT_SIZE);
static_assert(sizeof(event_hint_record) == 72);

// The capability bits the two windows read.
constexpr uint32_t kEventHintModeFlag = 0x2u;    // preview_mouse_flags: the event-hint mode
constexpr uint32_t kTemperatureEventFlag = 0x1u; // power_flags: a temperature sensor
constexpr uint32_t kCrosslineEventFlag = 0x20u;  // zero_hdd_mode: line crossing
constexpr uint32_t kIntrusionEventFlag = 0x40u;  // zero_hdd_mode: intrusion

// Whether the recorder runs its exceptions in event-hint mode.
bool event_hint_mode();
