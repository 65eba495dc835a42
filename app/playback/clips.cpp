/*
 * Starts clips through a replaceable source and tells the user when one is refused. A button press
 * is checked against the display, zoom and pane state; the request then clears the start records
 * of all channels and asks the source. Only an answer of 0 marks the clip active and updates the
 * buttons.
 */
#include "app/playback/clips.h"

#include <algorithm>

#include "app/common/message_box.h"
#include "app/common/selection_state.h"
#include "app/core/search_hooks.h"
#include "app/playback/playback_state.h"
#include "app/playback/start_play.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/msgbox.h"

namespace {

// This system has no recording to cut.
int RefuseClip(int, const int32_t*, int) {
    return static_cast<int>(kClipErrNoPermission);
}
constexpr playback_clip_source kNoClips{RefuseClip};
// Never null, so the request can call through it without a test.
const playback_clip_source* g_clips = &kNoClips;

} // namespace

std::array<playback_clip_start, kSearchChannelMax>& playback_clip_starts() {
    static std::array<playback_clip_start, kSearchChannelMax> starts{};
    return starts;
}

// The pointer itself is kept, so a source must outlive its use here.
void set_playback_clip_source(const playback_clip_source* source) {
    g_clips = source ? source : &kNoClips;
}

extern "C" {

int playback_clip_request(int display) {
    playback_clip_starts().fill(playback_clip_start{});
    int32_t channels[kSearchChannelMax] = {};
    int count = 0;
    // The clamp keeps the count within the array: an answer of -1 becomes 0. In multi mode the
    // count stays 0.
    if (playback_state_of(display).mode != kModeMulti)
        count = std::clamp(playback_get_channels(display, channels), 0, kSearchChannelMax);
    return g_clips->start(display, channels, count);
}

void playback_toggle_clip(int display, HWND window, int start) {
    playback_state& s = playback_state_of(display);
    if (display != MainDisplayIndex || s.zoom_active) return;
    if (!start) {
        show_msg_box(window, "playback", "stopclip_err_fail", MSGBOX_ICON_ERROR);
        return;
    }
    const int pane = playback_pane1(display);
    if (pane == kPaneStopped || pane == kPaneNoSeek) return;
    // Cleared before the request, so it stays cleared even when the start is refused.
    export_origin().clip = 0;
    const int code = playback_clip_request(display);
    if (code != 0) {
        playback_report_clip_error(window, code);
        return;
    }
    s.clip_active = 1;
    playback_update_clip_buttons(display, window);
}

void playback_report_clip_error(HWND window, int code) {
    switch (static_cast<uint32_t>(code)) {
        case kClipErrLimit:
            playback_show_formatted(window, "startclip_err_exceed", kClipLimit);
            return;
        case kClipErrNoPermission:
            show_no_permission_box(window);
            return;
        default:
            show_msg_box(window, "playback", "startclip_err_fail", MSGBOX_ICON_ERROR);
            return;
    }
}

void playback_on_clip_save(int, HWND window) {
    // The busy cursor flashes as the button is taken, as on the others.
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    area_search().export_clip(window);
}

// Tags are named "TAG" for the playing channels; this system stores none.
void playback_add_default_tag(int, HWND) {}
}
