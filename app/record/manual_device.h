// Where the holiday and manual pages, and the one-touch all-day recording,
// ask the recorder: the middleware's requests (sim/include/sim/device.h), or
// a test's double. Channels are numbered from 1. Each caller refreshes its
// display's context before it calls.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "sim/device.h"

struct manual_device {
    // The 32-row holiday list: the read fills rows (the middleware answers -1
    // but fills them anyway); the write answers 0 or the device's code.
    int (*read_holidays)(int32_t login, holiday_entry* rows);
    int (*write_holidays)(const holiday_entry* rows);
    // One of the two per-channel requests of the one-touch all-day
    // recording: kind 0 by time, 1 on motion.
    void (*all_day_record)(int channel, int kind);
    // A channel's motion detection, which the motion one-touch switches on:
    // the write answers 0 or the device's code.
    int (*read_motion)(int channel, motion_record_reply* out);
    int (*write_motion)(int channel, const motion_record* record);
    // Manual video-quality diagnosis: the channels to preselect, and the
    // start (0, or the refusal code).
    int (*read_diagnosis_channels)(big_bit* out);
    int (*start_diagnosis)(const big_bit* channels);
    // Alarm outputs by port code: an output's settings (SIM_ALARM_OUT_CONFIG_SIZE
    // bytes, its name first), the IP channel set and a camera's output count,
    // and the manual trigger or clear of one output or of all
    // (SIM_ALARM_OUTPUT_ALL): 0, or the refusal code.
    int (*read_alarm_output)(int port_code, void* record);
    int (*read_ip_channels)(big_bit* out);
    int (*read_camera_alarm_ports)(int position, uint8_t* inputs, uint8_t* outputs);
    int (*set_alarm_output)(int port_code, int triggered);
};

// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_manual_device(const manual_device* device);
// The table in use, every member set.
const manual_device& manual_recorder();
