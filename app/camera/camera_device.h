// What the area, diagnosis and PTZ pages of the camera menu ask of the
// recorder beyond the channel record (app/camera/channel_records.h): the
// middleware's requests, or a test's double. Each page refreshes the
// display's context before it calls.
#pragma once

#include <cstdint>

#include "sim/device.h"

// The tamper page's three writes of the channel shown; another modified
// channel takes the first alone.
enum tamper_write_part : int {
    kTamperWriteSettings = 0, // enable, sensitivity and area
    kTamperWriteLinkage = 1,  // linkage actions and the seven week rows
    kTamperWriteHoliday = 2,  // the eighth schedule row
};

struct camera_page_device {
    int (*read_area_ability)(int channel, area_ability* out);
    int (*read_tamper_row)(int channel, holiday_arming_day* out);
    // part: tamper_write_part; record: the channel record, row the eighth row.
    int (*write_tamper)(int channel, int part, const channel_config* record,
                        const holiday_arming_day* row);
    int (*write_privacy)(int channel, const channel_config* record);
    int (*read_diagnosis)(int channel, video_diagnosis_record* out);
    int (*write_diagnosis)(int channel, const video_diagnosis_record* record);
    int (*read_serial)(int channel, ptz_serial_config* out);
    int (*write_serial)(int channel, const ptz_serial_config* record);
    int (*read_protocols)(ptz_protocol_list* out);
    int (*read_address_range)(int protocol, uint8_t* lowest, uint8_t* highest);
    int (*read_ptz_ip_channels)(big_bit* out);
    int (*read_ptz_capability)(int channel, ptz_capability* out);
    // The PTZ line's rates (kind 2): SIM_MODE_LIST_ENTRIES rows.
    int (*read_baud_rates)(mode_list_entry* list, int kind);
};

// The table must outlive its use; null returns to the middleware.
void set_camera_page_device(const camera_page_device* device);
const camera_page_device& camera_pages_device();
