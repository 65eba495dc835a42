/*
 * Answers yes-or-no and small-number questions about the recorder by testing bits and fields of
 * the capability record. Nearly all of it reads through sim::CurrentAbility, which gives an
 * all-zero record until zaduv_get_dev_ability has run, so that call has to come first for real
 * answers. The two per-channel wd1 queries also look at the device type and board kind. Queries
 * with an out pointer return a status and put the answer there; the others return the answer
 * itself.
 */
#include <cstring>

#include "sim/device.h"
#include "sim/dev_ability_model.h"

namespace {

// The range test comes before the shift, since shifting a 32-bit word by a negative amount or by
// 32 and more is undefined. Such a bit reads as clear.
bool Bit(uint32_t word, int bit) {
    return bit >= 0 && bit < 32 && ((word >> bit) & 1u) != 0;
}

bool IsWd1Device(const hard_devinfo& info) {
    return info.device_type >= 0x4470 && info.device_type <= 0x447f;
}

int Wd1Flag() {
    // Starts at 0 because sim_get_wd1_flag writes only when the flag is set.
    int flag = 0;
    sim_get_wd1_flag(&flag);
    return flag;
}

// Channels count from 1: with the model's 4 analog channels, 1 to 4 pass while 0 and 5 do not.
bool IsAnalogChannel(int channel) {
    return channel >= 1 && channel <= sim::CurrentAbility().analog_channels;
}

// Pane counts in the order of their bits in preview_splits.
constexpr int kSplitPanes[] = {1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 16, 25, 32, 36, 64};

} // namespace

extern "C" {

int sim_is_record_type_supported(int* out, int type) {
    if (!out) return -1;
    // Type 255 is supported without asking the record. For the rest, the model's mask 0x27f has
    // bits 0 to 6 and 9, so types 7 and 8 answer 0.
    if (type == 255)
        *out = 1;
    else if (type >= 0 && type <= 9)
        *out = Bit(sim::CurrentAbility().record_types, type) ? 1 : 0;
    else
        *out = 0;
    return 0;
}

int sim_is_event_type_supported(int* out, int type) {
    if (!out) return -1;
    // Type 0x1001 is bit 0. The model's mask 0x86 has bits 1, 2 and 7, so 0x1002, 0x1003 and
    // 0x1008 are supported.
    const bool known = type >= 0x1001 && type <= 0x1008;
    *out = known && Bit(sim::CurrentAbility().event_types, type - 0x1001) ? 1 : 0;
    return 0;
}

int sim_is_schedule_type_supported(int* out, int type) {
    if (!out) return -1;
    // Types 5, 7 and 8 fall to the default and answer 0 even if their bit is set in the mask.
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 9:
        case 10:
            *out = Bit(sim::CurrentAbility().schedule_types, type) ? 1 : 0;
            break;
        case 255:
            *out = 1;
            break;
        default:
            *out = 0;
            break;
    }
    return 0;
}

int sim_get_raid_ability(void* out) {
    if (!out) return -1;
    memcpy(out, sim::CurrentAbility().raid, SIM_RAID_ABILITY_SIZE);
    return 0;
}

int sim_is_nic_speed_supported(int speed_type, int nic) {
    if (nic < 0 || nic > 1) return 0;
    // Each class widens the one before: class 1 takes speeds 1, 2 and 6, class 2 adds 3 and 4,
    // class 3 adds 5.
    switch (sim::CurrentAbility().nic_speed_class[nic]) {
        case 1:
            return speed_type == 1 || speed_type == 2 || speed_type == 6;
        case 2:
            return (speed_type >= 1 && speed_type <= 4) || speed_type == 6;
        case 3:
            return speed_type >= 1 && speed_type <= 6;
        default:
            return 0;
    }
}

int sim_get_wd1_flag(int* out) {
    // Writes 1 or nothing, and a null out still answers 0. A caller must set its variable to 0
    // beforehand to read a clear flag.
    if (out && Bit(sim::CurrentAbility().wd1_flags, 8)) *out = 1;
    return 0;
}

int sim_is_wd1_enabled_for_channel(int channel) {
    if (!IsAnalogChannel(channel)) return 0;
    hard_devinfo info{};
    zaduv_get_hard_devinfo(&info);
    // Counterpart of the listed query below. Types 0x4470 to 0x447f are listed but not enabled; on
    // other types board kind 2 takes the flag for listing only, and the other kinds take it for
    // enabling only.
    if (IsWd1Device(info) || info.board_kind == 2) return 0;
    return Wd1Flag();
}

int sim_is_wd1_listed_for_channel(int channel) {
    if (!IsAnalogChannel(channel)) return 0;
    hard_devinfo info{};
    zaduv_get_hard_devinfo(&info);
    if (IsWd1Device(info)) return 1;
    if (info.board_kind != 2) return 0;
    return Wd1Flag();
}

int sim_is_preview_split_supported(int display, int panes) {
    const dev_ability& a = sim::CurrentAbility();
    // The position in kSplitPanes is the bit number. The model's 0x6d has bits 0, 2, 3, 5 and 6,
    // so 1, 4, 6, 8 and 9 panes pass; a count not in the table answers 0.
    for (int bit = 0; bit < static_cast<int>(sizeof kSplitPanes / sizeof kSplitPanes[0]); ++bit) {
        if (kSplitPanes[bit] != panes) continue;
        // More than 16 panes only on a main output that allows them.
        if (panes > 16 && (display == 1 || !(a.display_features & 0x1))) return 0;
        return Bit(a.preview_splits, bit) ? 1 : 0;
    }
    return 0;
}

int sim_get_gui_flag(uint8_t* out) {
    if (!out) return -1;
    *out = sim::CurrentAbility().gui_on;
    return 0;
}

int sim_has_aux_output(void) {
    const dev_ability& a = sim::CurrentAbility();
    // Both outputs must be present; the model record has vga_out 0, so it answers 0.
    return a.hdmi_out != 0 && a.vga_out != 0 ? 1 : 0;
}

int sim_get_ipc_alarm_port_count(int, uint8_t* inputs, uint8_t* outputs) {
    if (!inputs || !outputs) return -1;
    // The simulated cameras are not asked: each is taken to have as many
    // ports as the recorder has IP channels.
    const uint8_t ports = static_cast<uint8_t>(sim::CurrentAbility().ip_channels & 0xFF);
    *inputs = ports;
    *outputs = ports;
    return 0;
}

} // extern "C"
