// The PTZ panel's state that outlives the panel: the per-channel bit sets,
// the saved auto set, the speed and how the panel was opened.
#include <array>
#include <bitset>

#include "app/camera/ptz_panel_internal.h"
#include "base/display_model.h"

namespace {

constexpr int kChannelBits = 96;

struct PtzState {
    std::array<int, 2> openMode{kPtzOpenedFromLiveView, kPtzOpenedFromLiveView};
    std::array<std::bitset<kChannelBits>, kPtzSetCount> sets{};
    std::bitset<kChannelBits> savedAuto{};
    int speed = kPtzDefaultSpeed;
};

PtzState g_state;

int PanelSlot(int display) {
    return IsAuxOutput(display) ? 1 : 0;
}

bool InRange(int channel) {
    return channel >= 1 && channel <= kChannelBits;
}

} // namespace

extern "C" {

void ptzplay_copy_state(void) {
    g_state.savedAuto = g_state.sets[kPtzSetAuto];
}

void ptzplay_set_open_mode(int display, int mode) {
    g_state.openMode[PanelSlot(display)] = mode;
}

} // extern "C"

int ptz_open_mode(void) {
    return g_state.openMode[PanelSlot(CurrentDisplayIndex)];
}

// Opening from the settings page takes the saved speed and auto set back.
void ptz_restore_saved_state(void) {
    g_state.sets[kPtzSetAuto] = g_state.savedAuto;
}

int ptzplay_speed(void) {
    return g_state.speed;
}

void ptz_set_speed(int speed) {
    g_state.speed = speed;
}

bool ptzplay_channel_bit(PtzChannelSet set, int channel) {
    return InRange(channel) && g_state.sets[set].test(channel - 1);
}

void ptzplay_toggle_channel_bit(PtzChannelSet set, int channel) {
    if (InRange(channel)) g_state.sets[set].flip(channel - 1);
}

void ptzplay_clear_channel_bit(PtzChannelSet set, int channel) {
    if (InRange(channel)) g_state.sets[set].reset(channel - 1);
}

void ptzplay_reset_state(void) {
    g_state = PtzState{};
}
