// The video layer's screen layout of each display's live view: which panes
// it shows, from which channel on, and which pane has the focus. The live
// view reads it to draw the panes and place what belongs to the focused one.
#include <array>
#include <mutex>

#include "sim/dev_ability_model.h"
#include "sim/device.h"

namespace {

constexpr int kDisplays = 4;
constexpr preview_layout kNewRecorder{1, 1, 1};

std::mutex g_lock;
std::array<preview_layout, kDisplays> g_layouts{kNewRecorder, kNewRecorder, kNewRecorder,
                                                kNewRecorder};

bool Known(int display) {
    return display >= 0 && display < kDisplays;
}

int Channels() {
    const dev_ability& a = sim::CurrentAbility();
    return a.analog_channels + a.ip_channels;
}

} // namespace

extern "C" {

int sim_get_preview_layout(int display, preview_layout* out) {
    if (!Known(display) || !out) return -1;
    std::lock_guard guard(g_lock);
    *out = g_layouts[static_cast<size_t>(display)];
    return 0;
}

int sim_set_preview_layout(int display, int panes, int first_channel) {
    if (!Known(display)) return -1;
    if (panes != 1 && !sim_is_preview_split_supported(display, panes)) return -1;
    if (first_channel < 1 || first_channel > Channels()) return -1;
    std::lock_guard guard(g_lock);
    g_layouts[static_cast<size_t>(display)] = preview_layout{panes, first_channel, 1};
    return 0;
}

int sim_set_preview_focus(int display, int pane) {
    if (!Known(display)) return -1;
    std::lock_guard guard(g_lock);
    preview_layout& layout = g_layouts[static_cast<size_t>(display)];
    if (pane < 1 || pane > layout.panes) return -1;
    layout.focus_pane = pane;
    return 0;
}

void sim_reset_preview_layouts(void) {
    std::lock_guard guard(g_lock);
    g_layouts.fill(kNewRecorder);
}

} // extern "C"
