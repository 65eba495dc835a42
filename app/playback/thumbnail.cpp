#include "app/playback/thumbnail.h"

#include <array>

#include "app/core/display_state.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "base/display_model.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

std::array<playback_thumb_state, kDisplaySlots> g_thumbs{};

bool HasThumbnails() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
}

HWND ThumbWindow(HWND window) {
    if (!IsWindow(window)) return HWND_INVALID;
    const HWND thumb = GetDlgItem(window, kIdThumbnail);
    return IsWindow(thumb) ? thumb : HWND_INVALID;
}

// The picture of a channel at a time. The simulated recorder keeps no
// recording, so after the checks the recorder's answer is always "none".
int FetchPicture(int channel) {
    if (channel < 0 || channel > search_channel_slots() || channel > 64) return -1;
    return -1;
}

} // namespace

playback_thumb_state* playback_thumb_state_of(int display) {
    if (display < 0 || display >= kDisplaySlots) return nullptr;
    return &g_thumbs[static_cast<size_t>(display)];
}

void reset_playback_thumbs() {
    g_thumbs = {};
}

extern "C" {

void playback_thumb_init(int display, HWND window) {
    if (!IsTimerInstalled(window, kTimerThumbnail))
        SetTimer(window, kTimerThumbnail, kThumbnailInterval);
    playback_update_thumb_flag(display, playback_slot_read(display).last_mode);
    if (playback_thumb_state* t = playback_thumb_state_of(display)) *t = {};
}

void playback_thumb_release(int display, HWND window) {
    if (!HasThumbnails()) return;
    if (IsTimerInstalled(window, kTimerThumbnail)) KillTimer(window, kTimerThumbnail);
    if (playback_thumb_state* t = playback_thumb_state_of(display)) *t = {};
    if (playback_slot* s = playback_slot_write(display)) s->thumb_enabled = 0;
}

int playback_update_thumb_flag(int display, int mode) {
    const bool on = mode == kModeGeneral && get_preview_mode(display) == PREVIEW_MODE_PLAYBACK &&
                    playback_state_of(display).full_screen == 0;
    if (playback_slot* s = playback_slot_write(display)) s->thumb_enabled = on ? 1 : 0;
    return playback_seeks_by_time(mode);
}

void playback_thumb_hide(int display) {
    const HWND thumb = ThumbWindow(get_playback_window_of(display));
    if (thumb != HWND_INVALID && IsWindowVisible(thumb)) ShowWindow(thumb, SW_HIDE);
}

int playback_thumb_x(int display, HWND window, int x) {
    const int width = playback_thumb_width();
    int left = 0;
    const HWND bar = GetDlgItem(window, kIdTimeBar);
    RECT rc{};
    if (IsWindow(bar) && GetWindowRect(bar, &rc)) left = rc.left;
    int screen = 1024, height = 768;
    GetScreenExtentEx(display == AuxDisplayIndex ? AuxDisplayIndex : MainDisplayIndex, &screen,
                      &height);
    const int at = x + left;
    if (width / 2 >= at) return 0;
    if (at + width / 2 > screen) return screen - width;
    return at - width / 2;
}

void playback_thumb_show(int display, int channel, int64_t, int) {
    if (channel < 0 || channel > search_channel_slots()) return;
    if (ThumbWindow(get_playback_window_of(display)) == HWND_INVALID) return;
    if (FetchPicture(channel) != 0) playback_thumb_hide(display);
}

void playback_thumb_tick(int display, HWND window) {
    playback_thumb_state* t = playback_thumb_state_of(display);
    if (display != MainDisplayIndex || !t || !playback_slot_read(display).thumb_enabled) return;
    if (t->refresh_now) {
        SendMessage(window, kMsgThumbUpdate, static_cast<WPARAM>(display), 0);
        t->refresh_now = 0;
        t->ticks = 0;
    } else {
        ++t->ticks;
    }
    if (t->ticks >= kThumbHideTicks && playback_pane1(display) == kPanePlaying && !t->hover) {
        t->ticks = 0;
        playback_thumb_hide(display);
    }
}
}
