// Where the event pages read and write the recorder's event settings: the
// middleware's requests (sim/include/sim/device.h), or a test's double.
// Channels are numbered from 1; alarm ports go by port code. Each page
// refreshes its display's context before it calls.
#pragma once

#include <cstdint>

#include "sim/device.h"

struct event_settings_source {
    // Video loss of a channel: the record read answers 0 or -1; the writes
    // answer 0 or the recorder's refusal (the middleware's report nothing:
    // 0).
    int (*read_videoloss)(int channel, videoloss_record* out);
    int (*read_videoloss_holiday)(int channel, holiday_arming_day* out);
    int (*write_videoloss)(int channel, const videoloss_record* record);
    int (*write_videoloss_holiday)(int channel, const holiday_arming_day* row);
    // Motion detection of a channel: the record, what the channel offers,
    // the holiday row and the trigger set alone; a write is the record, the
    // holiday row and, on a recorder with SIM_FEATURE_PICTURES, the capture
    // part.
    int (*read_motion)(int channel, motion_record_reply* out);
    int (*read_motion_ability)(int channel, motion_ability* out);
    int (*read_motion_holiday)(int channel, holiday_arming_day* out);
    int (*read_motion_triggers)(int channel, big_bit* out);
    // The motion writes answer as the video loss writes do.
    int (*write_motion)(int channel, const motion_record* record);
    int (*write_motion_holiday)(int channel, const holiday_arming_day* row);
    int (*write_motion_capture)(int channel, const motion_record* record);
    // The middleware's alignment of a motion area (reference units).
    void (*align_rect)(uint16_t* x1, uint16_t* y1, uint16_t* x2, uint16_t* y2);
    // Smart detection (VCA) of a channel by kind.
    int (*read_vca)(int channel, int kind, void* record);
    int (*read_vca_event_ability)(int channel, int kind, void* ability);
    int (*read_vca_channel_ability)(int channel, void* ability);
    int (*write_vca)(int channel, int kind, const void* record);
    int (*write_face_recognition)(int channel, int enable);
    // Exceptions and the event hint list.
    int (*read_exceptions)(void* record);
    int (*write_exceptions)(const void* record);
    int (*read_event_hint)(void* record);
    int (*write_event_hint)(const void* record);
    // Alarm ports by port code.
    int (*read_alarm_in)(int port_code, void* record);
    int (*read_alarm_out)(int port_code, void* record);
    int (*read_alarm_in_holiday)(int port_code, void* record);
    int (*read_alarm_out_holiday)(int port_code, void* record);
    int (*write_alarm_in)(int port_code, const void* record);
    int (*write_alarm_in_holiday)(int port_code, const void* record);
    int (*write_alarm_out)(int port_code, const void* record);
    // The holiday row of the passive infrared kind (kind 16), which the
    // recorder keeps apart.
    int (*read_vca_pir_holiday)(int channel, holiday_arming_day* out);
    // The plate black and white list (up to 512 entries of 40 bytes) with
    // the login of display.
    int (*read_plate_list)(int display, void* list, int32_t* count);
};

// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_event_settings_source(const event_settings_source* source);
// The table in use, every member set.
const event_settings_source& event_settings();
