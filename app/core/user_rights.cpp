// Rights of the user logged in on the current display, per right bit and,
// for eight of the bits, per channel.
#include <cstring>

#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "sim/device.h"

namespace {

struct ChannelRight {
    uint32_t bit;
    int set; // index of the record's channel-right set
};

// The rights limited to a channel set, and the set each one reads.
constexpr ChannelRight kChannelRights[] = {
    {kRightLocalPtz, 5},       {kRightLocalRecord, 1},   {kRightLocalPlayback, 3},
    {kRightLocalBackup, 7},    {kRightRemotePtz, 6},     {kRightRemoteRecord, 2},
    {kRightRemotePlayback, 4}, {kRightRemotePreview, 0},
};

// The user table as the recorder handed it out (wiped storage: a user
// record is a record with a password).
wiped<user_record[SIM_USER_COUNT]> g_user_table;
user_record* const g_user_table_copy = g_user_table.value;

int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}

int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// Refills the copy from the middleware (the refresh the original does first).
void RefreshUserTable() {
    refresh_display_context(CurrentDisplayIndex);
    const auto* context =
        static_cast<const display_context*>(get_display_context(CurrentDisplayIndex));
    sim_get_user_table(context->user_handle, g_user_table_copy);
    // Passwords are checked by the recorder, never here: none is kept.
    for (int slot = 0; slot < SIM_USER_COUNT; ++slot)
        explicit_bzero(g_user_table_copy[slot].password, sizeof g_user_table_copy[slot].password);
}

int ChannelSetIndex(uint32_t right) {
    for (const ChannelRight& r : kChannelRights)
        if (r.bit == right) return r.set;
    return -1;
}

} // namespace

void refresh_user_table_copy() {
    RefreshUserTable();
}

user_record* app_user_table() {
    return g_user_table_copy;
}

extern "C" {

int is_channel_right_kind(int right) {
    return ChannelSetIndex(static_cast<uint32_t>(right)) >= 0 ? 1 : 0;
}

big_bit* get_user_channel_rights(int slot, int right, big_bit* out) {
    if (!out) return out;
    big_bit_zero(out);
    if (slot < 0 || slot >= SIM_USER_COUNT) return out;
    RefreshUserTable();
    if (right == -1) {
        big_bit_izero(out);
        return out;
    }
    const int set = ChannelSetIndex(static_cast<uint32_t>(right));
    if (set >= 0) *out = g_user_table_copy[slot].channel_rights[set];
    return out;
}

int check_user_right(int right, int channel) {
    const int slot = display_state_of(CurrentDisplayIndex).user_slot;
    if (slot == 0) return 1;
    if (slot < 0 || slot >= SIM_USER_COUNT) return 0;
    RefreshUserTable();
    if (!(g_user_table_copy[slot].rights & static_cast<uint32_t>(right))) return 0;
    if (channel == -1) return 1;
    big_bit set;
    get_user_channel_rights(slot, right, &set);
    if (!is_channel_right_kind(right)) return 1;
    if (channel <= 0 || channel > IpChannels() + 64) return 0;
    return big_bit_check(&set, static_cast<uint32_t>(channel - 1));
}

int has_available_channel(int kind) {
    if (AnalogChannels() > 0) return 1;
    big_bit active;
    big_bit_zero(&active);
    sim_get_ip_channel_set(&active);
    const int ip = IpChannels();
    for (int i = 0; i < ip; ++i) {
        if (kind != kChannelInstalled && !big_bit_check(&active, static_cast<uint32_t>(i)))
            continue;
        const int channel = i + 1;
        if (channel <= ip + 64 &&
            (channel <= 16 || kind == kChannelAny || kind == kChannelInstalled))
            return 1;
    }
    return 0;
}

int has_record_right_on_any_channel(void) {
    const int analog = AnalogChannels();
    for (int channel = 1; channel <= analog; ++channel)
        if (check_user_right(kRightLocalRecord, channel)) return 1;
    big_bit active;
    big_bit_zero(&active);
    sim_get_ip_channel_set(&active);
    const int ip = IpChannels();
    for (int j = 0; j < ip; ++j)
        if (big_bit_check(&active, static_cast<uint32_t>(j)) &&
            check_user_right(kRightLocalRecord, analog + j + 1))
            return 1;
    return 0;
}

int is_channel_viewable(int channel) {
    const int analog = AnalogChannels();
    if (channel < 1 || channel > IpChannels() + 64) return 0;
    const display_state& s = display_state_of(CurrentDisplayIndex);
    if (s.user_slot == 0 && s.preview_mode == PREVIEW_MODE_PLAYBACK) return 1;
    if (channel <= analog) return 1;
    big_bit active;
    big_bit_zero(&active);
    sim_get_ip_channel_set(&active);
    return big_bit_check(&active, static_cast<uint32_t>(channel - analog - 1));
}

} // extern "C"
