// A channel's configuration record, its image and OSD capabilities and the
// writes of the camera pages. The simulated device keeps no channel: reads
// answer empty records, the image writes are taken and the OSD write refused.
#include <cstddef>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

// The middleware's byte layout.
static_assert(sizeof(channel_config) == 3440);
static_assert(sizeof(channel_config_reply) == 3456);
// The record ends the reply: 16 + 3440 = 3456, so nothing follows it.
static_assert(offsetof(channel_config_reply, record) == 16);
static_assert(offsetof(channel_config, brightness) == 4);
static_assert(offsetof(channel_config, saturation) == 7);
static_assert(offsetof(channel_config, sharpness) == 36);
static_assert(offsetof(channel_config, defog_level) == 40);
static_assert(offsetof(channel_config, camera_name) == 132);
static_assert(offsetof(channel_config, rotate_mode) == 166);
static_assert(offsetof(channel_config, mirror_mode) == 167);
static_assert(offsetof(channel_config, osd_attribute) == 172);
static_assert(offsetof(channel_config, name_position) == 179);
static_assert(offsetof(channel_config, osd_carried) == 180);
static_assert(offsetof(channel_config, name_x) == 188);
static_assert(offsetof(channel_config, time_y) == 194);
static_assert(offsetof(channel_config, reserved196) == 196);
static_assert(sizeof(image_ability_entry) == 8);
static_assert(sizeof(image_ability) == 72);
static_assert(offsetof(image_ability, mirror) == 56);
static_assert(offsetof(image_ability, rotate) == 64);
// The ability starts at 8 and takes 72 bytes, which leaves 4 more bytes behind it.
static_assert(sizeof(image_ability_reply) == 84);
static_assert(offsetof(image_ability_reply, ability) == 8);
static_assert(sizeof(video_mode_entry) == 36);
static_assert(sizeof(video_mode_list) == 1736);
static_assert(offsetof(video_mode_list, list_all) == 1732);
static_assert(sizeof(osd_ability) == 88);
// The OSD capability must stay exactly as large as the IPC device info size.
static_assert(sizeof(osd_ability) == SIM_IPC_DEVICE_INFO_SIZE);
// Written as word index times four: the field is the 32-bit word with index 8, at byte 32.
static_assert(offsetof(osd_ability, time_supported) == 8 * 4);
static_assert(offsetof(osd_ability, date_format_mask) == 21 * 4);

namespace {

template <typename T> int Zeroed(T* out, int result) {
    // Null wins over result, so even the reads that succeed with zeros fail on a null pointer.
    if (!out) return -1;
    std::memset(out, 0, sizeof *out);
    return result;
}

} // namespace

extern "C" {

int sim_get_channel_config(int channel, channel_config* record) {
    // Tested ahead of the store, as the fallback below writes through the pointer as well.
    if (!record) return -1;
    // Shares its record kind with both writes below, so a kept image or OSD write and this read
    // concern the same row, channel - 1.
    if (const int kept = sim::KeptRead(SIM_KEPT_CHANNEL_CONFIG, channel - 1, record);
        kept != sim::kNotKept)
        return kept;
    // The fallback fails but still overwrites the record, with the zeros of an empty reply; a
    // caller that ignores the -1 sees an empty channel.
    channel_config_reply reply{};
    std::memcpy(record, &reply.record, sizeof *record);
    return -1;
}

int sim_get_image_ability(int, image_ability_reply* reply) {
    return Zeroed(reply, 0);
}

int sim_get_corridor_modes(int, video_mode_list* list) {
    return Zeroed(list, 0);
}

int sim_get_mirror_modes(int, video_mode_list* list) {
    return Zeroed(list, 0);
}

int sim_set_image_settings(int channel, int part, const channel_config* record) {
    if (!record) return -1;
    // The whole record goes to the store whatever part says. When the store answers, part is not
    // examined at all.
    if (const int kept = sim::KeptWrite(SIM_KEPT_CHANNEL_CONFIG, channel - 1, record);
        kept != sim::kNotKept)
        return kept;
    // Reached only when nothing is kept: the two known parts are accepted without storing
    // anything, another part answers -1.
    return part == SIM_IMAGE_PART_ADJUSTMENTS || part == SIM_IMAGE_PART_VIDEO_MODES ? 0 : -1;
}

int sim_restore_image_settings(int) {
    // Does not touch the store, so a kept channel record stays as it was written.
    return 0;
}

int sim_set_osd_settings(int channel, int, const channel_config* record) {
    // A kept store can make this write succeed; without one it ends in the refusal below.
    if (const int kept = sim::KeptWrite(SIM_KEPT_CHANNEL_CONFIG, channel - 1, record);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

} // extern "C"
