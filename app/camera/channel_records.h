// The recorder's channel settings as the camera pages read and write them:
// the middleware's requests, or a test's double. Each page refreshes the
// display's context before it calls.
#pragma once

#include "sim/device.h"

struct channel_record_device {
    int (*read_config)(int channel, channel_config* record);
    int (*read_image_ability)(int channel, image_ability_reply* reply);
    int (*read_corridor_modes)(int channel, video_mode_list* list);
    int (*read_mirror_modes)(int channel, video_mode_list* list);
    int (*read_osd_ability)(int channel, osd_ability* ability);
    int (*write_image)(int channel, int part, const channel_config* record);
    int (*restore_image)(int channel);
    int (*write_osd)(int channel, int parts, const channel_config* record);
};

// The table must outlive its use; null returns to the middleware.
void set_channel_record_device(const channel_record_device* device);
const channel_record_device& channel_records();
