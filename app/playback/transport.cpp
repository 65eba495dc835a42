/*
 * Keeps the playback screen's control bars in step with the play state of a display. The refresh
 * functions read that state anew on every call and push it to the controls through Enable, Show
 * and Swap; nothing is cached here, so a refresh can be repeated freely. A bar is first shown for
 * the mode, and a refresh then settles which button of each play/pause, voice or clip pair is
 * visible. Button commands pass through one dispatcher, which runs the handler and moves the
 * keyboard focus to the button that shares the pressed one's place.
 */
#include "app/playback/transport.h"

#include <cstdio>
#include <iterator>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/time_range.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/selection_state.h"
#include "app/playback/smart_area.h"
#include "app/playback/start_play.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Modes that keep the general bar's buttons in place while stopped.
bool TimeMode(int mode) {
    return playback_seeks_by_time(mode) != 0;
}

// Folds both "no window" values, 0 and HWND_INVALID, into 0, for the parent as well as for the
// result. The helpers below therefore need only one test, and an id the window does not have is
// skipped silently. The refresh functions rely on that when they name controls without checking
// which bar is present.
HWND Child(HWND window, intptr_t id) {
    if (window == 0 || window == HWND_INVALID) return 0;
    const HWND h = GetDlgItem(window, id);
    return h == HWND_INVALID ? 0 : h;
}

void Enable(HWND window, intptr_t id, bool on) {
    if (const HWND h = Child(window, id)) EnableWindow(h, on ? TRUE : FALSE);
}

// Hiding a hidden control would still repaint the screen under it, over
// the control shown in its place: only a change is made.
void Show(HWND window, intptr_t id, bool on) {
    const HWND h = Child(window, id);
    // Compares the control's own style bit with the wanted state, so a request that changes
    // nothing returns before ShowWindow.
    if (!h || ((GetWindowStyle(h) & WSTYLE_VISIBLE) != 0) == on) return;
    ShowWindow(h, on ? SW_SHOW : SW_HIDE);
}

// Shows one of two buttons sharing a place. Hiding the twin uncovers the
// place, so the shown one is drawn again over it.
void Swap(HWND window, intptr_t shown, intptr_t hidden) {
    const HWND twin = Child(window, hidden);
    // This has to be read before the Show calls below: once the twin is hidden, nothing tells
    // whether it was covering the place. On a repeated call with the same arguments the twin is
    // already hidden, so there is no extra redraw and no flicker.
    const bool uncovered = twin && (GetWindowStyle(twin) & WSTYLE_VISIBLE);
    Show(window, hidden, false);
    Show(window, shown, true);
    if (const HWND h = Child(window, shown); h && uncovered) InvalidateRect(h, nullptr, TRUE);
}

void Focus(HWND control) {
    if (control) SetFocusChild(control);
}

void SetText(HWND window, intptr_t id, const char* text) {
    if (const HWND h = Child(window, id)) SetWindowText(h, text);
}

// The enable-unless-stopped family: the control follows pane 1.
void EnableUnlessStopped(int display, HWND window, intptr_t id) {
    Enable(window, id, !playback_stopped(display));
}

const playback_state& State(int display) {
    return playback_state_of(display);
}

// In multi mode the number of panes comes from the synchronous play count, in other modes from the
// state's own counter. UpdatePlay compares the result with the backward limit.
int PlayingCount(int display) {
    const playback_state& s = State(display);
    return s.mode == kModeMulti ? playback_get_sync_count(display) : s.playing_count;
}

void UpdateVoice(int display, HWND window) {
    const playback_state& s = State(display);
    if (playback_stopped(display)) {
        // Outside the modes that seek by time, a stopped display leaves the voice buttons exactly
        // as they were. This return also skips the volume control at the end.
        if (!TimeMode(s.mode)) return;
        Swap(window, kIdVoiceOn, kIdVoiceOff);
        Enable(window, kIdVoiceOn, false);
    } else {
        Swap(window, kIdVoiceOn, kIdVoiceOff);
        // Sound can only be switched during forward play; the button stays in place but greyed
        // while playing backward.
        Enable(window, kIdVoiceOn, s.backward_active == 0);
    }
    Enable(window, kIdVolume, false);
}

// Settles one clip pair, whose ids the caller picks because the general and the smart bar each
// have their own. Stopped shows a disabled start button, playing without a clip an enabled start
// button, and playing with a clip the stop button. The start button's enabled state is not touched
// while it is hidden, so the middle case has to enable it again after a stop.
void UpdateClip(int display, HWND window, intptr_t start, intptr_t stop) {
    const playback_state& s = State(display);
    if (playback_stopped(display)) {
        if (!TimeMode(s.mode)) return;
        Swap(window, start, stop);
        Enable(window, start, false);
    } else if (s.clip_active == 0) {
        Swap(window, start, stop);
        Enable(window, start, true);
    } else {
        Swap(window, stop, start);
    }
}

void UpdateTags(int display, HWND window) {
    // In the tag result mode the tag buttons stay disabled even while a recording plays.
    const bool on = !playback_stopped(display) && State(display).mode != kModeTagResult;
    Enable(window, kIdTagDefault, on);
    Enable(window, kIdTagCustom, on);
}

// Settles the two play/pause pairs, backward and forward. Of the two pause buttons at most one is
// visible while playing, the one for the running direction; when paused, both pairs show their
// play button.
void UpdatePlay(int display, HWND window) {
    const playback_state& s = State(display);
    const int mode = s.mode;
    if (playback_stopped(display)) {
        if (TimeMode(mode)) {
            Swap(window, kIdPlayBackward, kIdPauseBackward);
            Enable(window, kIdPlayBackward, false);
            Swap(window, kIdPlay, kIdPause);
        }
        // A stopped display can start only in these modes; in any other the play button is
        // disabled.
        const bool playable = mode == kModeGeneral || mode == kModeEventResult ||
                              mode == kModeTagResult || mode == kModePictureResult ||
                              mode == kModeMulti;
        Enable(window, kIdPlay, playable);
        return;
    }
    const int count = PlayingCount(display);
    // Backward play is offered only while the number of playing panes fits the limit. With a limit
    // of 1, one pane gives 1 <= 1 and the button is enabled, while four panes disable it. A limit
    // of 0 disables it as soon as one pane plays.
    const bool withinLimit = count <= playback_backward_limit();
    if (withinLimit && s.pane_state[1] != kPanePaused && s.backward_active) {
        Swap(window, kIdPauseBackward, kIdPlayBackward);
    } else {
        Swap(window, kIdPlayBackward, kIdPauseBackward);
        Enable(window, kIdPlayBackward, withinLimit);
    }
    // During backward play the forward button shows "play", since pressing it asks for the other
    // direction. Example: running backward within the limit gives pause-backward and play; running
    // forward gives play-backward and pause.
    if (s.pane_state[1] == kPanePaused || s.backward_active)
        Swap(window, kIdPlay, kIdPause);
    else
        Swap(window, kIdPause, kIdPlay);
}

// Shows or hides the controls of one bar.
void ShowIds(HWND window, const intptr_t* ids, int count, bool on) {
    for (int i = 0; i < count; ++i)
        Show(window, ids[i], on);
}

// Both ends are included, so the ids between first and last must be consecutive and belong to the
// same bar. An id inserted into such a range is shown and hidden with it.
void ShowRange(HWND window, intptr_t first, intptr_t last, bool on) {
    for (intptr_t id = first; id <= last; ++id)
        Show(window, id, on);
}

// A button of a pair is shown by the updates, not by the bar: the bar
// shows the first of each pair.
void ShowGeneralBar(HWND window, bool on) {
    static const intptr_t kIds[] = {kIdDurationText, kIdTimeBar, kIdLegendNormal, kIdLegendEvent,
                                    kIdVolume};
    // The count is written by hand: an id added to kIds is neither shown nor hidden until this
    // number is raised too.
    ShowIds(window, kIds, 5, on);
    ShowRange(window, kIdVoiceOff, kIdZoom, on);
    ShowRange(window, kIdPlayBackward, kIdNext, on);
    // The second buttons of the pairs are touched only when hiding. When showing, they keep their
    // state, so a refresh has to follow to make each pair show the right half.
    if (!on) {
        ShowRange(window, kIdVoiceOn, kIdClipStop, false);
        ShowRange(window, kIdPauseBackward, kIdPause, false);
    }
}

void ShowPictureBar(HWND window, bool on) {
    ShowRange(window, kIdPicFirst, kIdPicFirst + 3, on);
    // As in the general bar, the pause buttons are only ever hidden here, because whether they are
    // shown depends on the play state.
    if (!on) ShowRange(window, kIdPicPauseBackward, kIdPicPause, false);
}

void ShowDeviceBar(HWND window, bool on) {
    ShowRange(window, kIdDevProgress, kIdDevFaster, on);
    Show(window, kIdDevSpeed, on);
}

void ShowSmartBar(HWND window, bool on) {
    // The duration text and the time bar are shared with the general bar. When changing between
    // the two, the old bar must be hidden before the new one is shown, or the shared controls end
    // up hidden.
    static const intptr_t kIds[] = {kIdDurationText, kIdTimeBar, kIdSmartLegendNormal,
                                    kIdSmartLegendEvent};
    ShowIds(window, kIds, 4, on);
    ShowRange(window, kIdSmartFirst, kIdSmartFilter, on);
    if (!on) ShowRange(window, kIdSmartClipStop, kIdSmartPause, false);
    ShowRange(window, kIdSmartToolFirst, kIdSmartToolLast, on);
}

// The summary panel; the time range's columns and the channel's label
// go with it.
void ShowSummaryBar(HWND window, bool on) {
    static const intptr_t kIds[] = {kIdSummaryStop,   kIdSummaryPlay,         kIdSummarySearch,
                                    kIdSummaryBar,    kIdSummarySmallPercent, kIdSummarySmallTime,
                                    kIdSummaryBigBar, kIdSummaryBigPercent};
    ShowIds(window, kIds, static_cast<int>(std::size(kIds)), on);
    ShowRange(window, kIdSummaryClipSave, kIdSummarySmallPlay, on);
    ShowRange(window, kTimeRangeStartLabelId, kTimeRangeEndTimeId, on);
    // The channel's label has an id of its own, a fixed offset from the channel control, so both
    // must be shown and hidden together.
    Show(window, kIdSummaryChannel + kLabelIdOffset, on);
    Show(window, kIdSummaryChannel, on);
    if (!on) {
        Show(window, kIdSummaryPause, false);
        Show(window, kIdSummarySmallPause, false);
    }
}

// A summary player's play and pause buttons, following a pane's state.
void UpdateSummaryPlay(HWND window, int pane, intptr_t play, intptr_t pause) {
    if (pane == kPaneStopped || pane == kPanePaused)
        Swap(window, play, pause);
    else
        Swap(window, pause, play);
    // The play button is greyed only when the pane is stopped. It is also enabled while hidden
    // behind the pause button, so it is ready for use when the pair swaps back.
    Enable(window, play, pane != kPaneStopped);
}

// Previous and next captions by mode.
const option_entry kPrevCaptions[kPlaybackOptionRows] = {
    {"playback_prev", 0},     {"playback_prev_allday", 2}, {"playback_prev_event", 6},
    {"playback_prev_tag", 9}, {"playback_prev_pic", 11},   {"playback_prev_allday", 20},
};
// The rows run parallel to kPrevCaptions with the same numbers, which are looked up by mode. A row
// added to one table belongs in the other as well, or the two step buttons would disagree.
const option_entry kNextCaptions[kPlaybackOptionRows] = {
    {"playback_next", 0},     {"playback_next_allday", 2}, {"playback_next_event", 6},
    {"playback_next_tag", 9}, {"playback_next_pic", 11},   {"playback_next_allday", 20},
};

void ShowBackwardFail(HWND window) {
    show_msg_box(window, "playback", "playback_err_backward_fail", MSGBOX_ICON_ERROR);
}

// A speed button's plain caption: the auxiliary output's own layout on the
// auxiliary display.
const char* SpeedCaption(int display, const char* key) {
    // The second test covers a setup where both display indexes are equal: the main layout then
    // wins. Either path may yield null, which playback_show_speed turns into an empty text.
    if (display != AuxDisplayIndex || display == MainDisplayIndex)
        return find_caption(kPlaybackSection, key);
    const ControlResource* r = layout_record(kPlaybackSection, key, layout_source::aux);
    return r ? r->caption : nullptr;
}

} // namespace

extern "C" {

// Writes the text of a speed code into out, which must have room for kSpeedTextSize bytes. Codes 0
// to 12 index the table, so 6 gives "X8" and 10 gives "X1/2"; 13 takes a translated caption. Any
// other value, such as kSpeedNormal or 14, falls back to "X1". A null out is ignored.
void playback_speed_text(int speed, char* out) {
    static const char* const kTexts[] = {"XMAX", "XMAX", "X128", "X64",  "X32",  "X16", "X8",
                                         "X4",   "X2",   "X1",   "X1/2", "X1/4", "X1/8"};
    if (!out) return;
    const char* text = "X1";
    if (speed >= 0 && speed <= 12) text = kTexts[speed];
    if (speed == 13) {
        const char* single = find_caption("playback", "speed_osd_single");
        // A missing caption becomes an empty string, because passing null to "%s" below would be
        // undefined.
        text = single ? single : "";
    }
    snprintf(out, kSpeedTextSize, "%s", text);
}

// Puts the speed into the captions of the slower and faster buttons and into a separate text
// field. Device mode has its own text field; the other modes share one.
void playback_show_speed(int display, HWND window, int speed) {
    const int mode = State(display).mode;
    const intptr_t textId = mode == kModeDevice ? kIdDevSpeed : kIdSpeedText;
    // Code 9 is "X1" in the table of playback_speed_text, so these two modes show normal speed
    // whatever the caller passes.
    if (mode == kModeSmart || mode == kModeSummary) speed = 9;
    const char* down = SpeedCaption(display, "playback_speeddown");
    const char* up = SpeedCaption(display, "playback_speedup");
    if (playback_stopped(display)) {
        // When stopped, the bare captions are written back, since the last refresh may have left a
        // speed in brackets.
        SetText(window, kIdSpeedDown, down ? down : "");
        SetText(window, kIdSpeedUp, up ? up : "");
        SetText(window, textId, "");
        return;
    }
    char text[kSpeedTextSize];
    playback_speed_text(speed, text);
    char caption[64];
    snprintf(caption, sizeof caption, "%s(%s)", down ? down : "", text);
    SetText(window, kIdSpeedDown, caption);
    snprintf(caption, sizeof caption, "%s(%s)", up ? up : "", text);
    SetText(window, kIdSpeedUp, caption);
    // Normal speed is left out of the text field but still stands in the buttons. Code 6 gives a
    // caption ending in "(X8)" and the text "X8"; code 9 gives a caption ending in "(X1)" and an
    // empty text.
    SetText(window, textId, strcmp(text, "X1") == 0 ? "" : text);
}

void playback_show_mode_tab(HWND window, int mode) {
    for (int tab = 0; tab < kModeTabs; ++tab)
        Show(window, kIdTabFirst + tab, false);
    const int tab = playback_tab_of_mode(mode);
    // All tabs were hidden above, so one at most remains visible. A mode without a tab gives a
    // negative index and falls back to the first one.
    Show(window, kIdTabFirst + (tab < 0 ? 0 : tab), true);
}

// Any nonzero how shows the bar and 0 hides it. A mode without a case of its own uses the general
// bar, so a new mode with its own controls needs a case here.
void playback_show_bar_of_mode(HWND window, int mode, int how) {
    const bool on = how != 0;
    switch (mode) {
        case kModePicture:
        case kModePictureResult:
            ShowPictureBar(window, on);
            break;
        case kModeDevice:
            ShowDeviceBar(window, on);
            break;
        case kModeSmart:
            ShowSmartBar(window, on);
            break;
        case kModeSummary:
            ShowSummaryBar(window, on);
            break;
        default:
            ShowGeneralBar(window, on);
            break;
    }
}

void playback_update_hide_button(int display, HWND window) {
    EnableUnlessStopped(display, window, kIdHide);
}

void playback_update_buttons(int display, HWND window) {
    playback_update_hide_button(display, window);
    UpdateVoice(display, window);
    // The clip, tag, lock, snapshot and zoom buttons are refreshed for the main display only.
    if (display == MainDisplayIndex) {
        UpdateClip(display, window, kIdClipStart, kIdClipStop);
        UpdateTags(display, window);
        EnableUnlessStopped(display, window, kIdLock);
        EnableUnlessStopped(display, window, kIdSnapshot);
        EnableUnlessStopped(display, window, kIdZoom);
    }
    UpdatePlay(display, window);
    for (const intptr_t id : {kIdStop, kIdJumpBackward, kIdJumpForward, kIdSpeedDown, kIdSpeedUp})
        EnableUnlessStopped(display, window, id);
    playback_update_step_buttons(display, window, playback_current_entry());
}

void playback_update_clip_buttons(int display, HWND window) {
    if (State(display).mode == kModeSmart)
        UpdateClip(display, window, kIdSmartFirst, kIdSmartClipStop);
    else
        UpdateClip(display, window, kIdClipStart, kIdClipStop);
}

void playback_update_device_buttons(int display, HWND window) {
    playback_update_hide_button(display, window);
    EnableUnlessStopped(display, window, kIdDevStop);
    const int pane = playback_pane1(display);
    if (pane == kPaneStopped || pane == kPanePaused)
        Swap(window, kIdDevPlay, kIdDevPause);
    else
        Swap(window, kIdDevPause, kIdDevPlay);
    EnableUnlessStopped(display, window, kIdDevSlower);
    EnableUnlessStopped(display, window, kIdDevFaster);
    // Each refresh puts the speed display back to normal: "(X1)" in the captions and an empty
    // speed text, or bare captions when stopped. A caller that wants another speed shown has to
    // set it after this refresh.
    playback_show_speed(display, window, kSpeedNormal);
}

void playback_update_smart_buttons(int display, HWND window) {
    playback_update_hide_button(display, window);
    UpdateClip(display, window, kIdSmartFirst, kIdSmartClipStop);
    EnableUnlessStopped(display, window, kIdSmartStop);
    const int pane = playback_pane1(display);
    if (pane == kPaneStopped || pane == kPanePaused)
        Swap(window, kIdSmartPlay, kIdSmartPause);
    else
        Swap(window, kIdSmartPause, kIdSmartPlay);
    Enable(window, kIdSmartSet, false);
    playback_update_smart_filter_button(display, window);
    playback_update_smart_tool_buttons(display, window);
}

void playback_update_smart_tool_buttons(int display, HWND window) {
    // An area is drawn over the video of a channel that plays, and only
    // where the video has a place on the screen.
    const RECT area = smart_area_rect(display, window);
    // An empty rectangle means that the video has no place: with left equal to right the tools
    // stay disabled even while playing.
    const bool usable =
        !playback_stopped(display) && area.right > area.left && area.bottom > area.top;
    for (intptr_t id = kIdSmartToolFirst; id <= kIdSmartToolLast; ++id)
        Enable(window, id, usable);
}

// Refreshes the large player from pane 1 and the small one from pane 2. With a limit of 0, both
// the stop button and the small player follow the main display; with 1, only the small player
// does; from 2 on, everything follows the given display.
void playback_update_summary_buttons(int display, HWND window) {
    const int limit = playback_sync_limit();
    const int big = State(display).pane_state[1];
    // Without synchronous play the stop follows the main display, and
    // without a second pane the small player does too.
    const int stop = (limit == 0 ? State(MainDisplayIndex) : State(display)).pane_state[1];
    const int small =
        limit >= 2 ? State(display).pane_state[2] : State(MainDisplayIndex).pane_state[1];
    UpdateSummaryPlay(window, big, kIdSummaryPlay, kIdSummaryPause);
    UpdateSummaryPlay(window, small, kIdSummarySmallPlay, kIdSummarySmallPause);
    Enable(window, kIdSummaryStop, stop != kPaneStopped);
    Enable(window, kIdSummaryClipSave, small != kPaneStopped);
    Enable(window, kIdSummarySmallStop, small != kPaneStopped);
}

void playback_update_smart_filter_button(int display, HWND window) {
    // The face filter narrows a search over a drawn line or area.
    const int32_t figure = smart_condition_figure_kind();
    Enable(window, kIdSmartFilter,
           !playback_stopped(display) &&
               (figure == kSmartFigureLine || figure == kSmartFigureArea));
}

// Enables previous and next for the position entry among the results. General and multi mode keep
// both enabled, even when stopped. With five results, entry 0 disables previous, entry 4 disables
// next and entry 2 leaves both enabled; with one result or none, both are disabled.
void playback_update_step_buttons(int display, HWND window, int entry) {
    const playback_state& s = State(display);
    bool prev = true, next = true;
    if (s.mode != kModeGeneral && s.mode != kModeMulti) {
        if (playback_stopped(display)) {
            prev = next = false;
        } else if (s.smart_hit_count <= 0) {
            const int count = playback_get_result_count(display);
            if (count <= 1)
                prev = next = false;
            else if (entry <= 0)
                prev = false;
            else if (entry >= count - 1)
                next = false;
        }
    }
    Enable(window, kIdPrev, prev);
    Enable(window, kIdNext, next);
    playback_set_step_captions(display, window, s.mode);
}

void playback_set_step_captions(int display, HWND window, int mode) {
    // The buffers start out empty, so a lookup that writes nothing leaves a blank caption rather
    // than stray memory.
    char prev[kPlaybackOptionTextSize] = {};
    char next[kPlaybackOptionTextSize] = {};
    // Smart search hits take precedence over the mode's own captions, on the main display only.
    if (display == MainDisplayIndex && State(display).smart_hit_count > 0) {
        const char* p = find_caption("playback", "playback_prev_smartsearch");
        const char* n = find_caption("playback", "playback_next_smartsearch");
        snprintf(prev, sizeof prev, "%s", p ? p : "");
        snprintf(next, sizeof next, "%s", n ? n : "");
    } else if (display == MainDisplayIndex) {
        lookup_option_caption("playback", kPrevCaptions, kPlaybackOptionRows, mode, prev,
                              sizeof prev);
        lookup_option_caption("playback", kNextCaptions, kPlaybackOptionRows, mode, next,
                              sizeof next);
    } else {
        // This lookup takes no size, so both buffers must keep the length kPlaybackOptionTextSize.
        lookup_playback_option_caption(display, kPrevCaptions, mode, prev);
        lookup_playback_option_caption(display, kNextCaptions, mode, next);
    }
    SetText(window, kIdPrev, prev);
    SetText(window, kIdNext, next);
}

// Returns 0 where sound does not apply: on an auxiliary display whose device lacks the ability
// bit, when stopped, in backward play or during zoom. Otherwise it returns -1.
int playback_sound_check(int display) {
    constexpr uint32_t kAuxSound = 0x8;
    const playback_state& s = State(display);
    if (display == AuxDisplayIndex &&
        !(g_dev_ability && (g_dev_ability->preview_mouse_flags & kAuxSound)))
        return 0;
    if (playback_stopped(display) || s.backward_active == 1 || s.zoom_active) return 0;
    return -1;
}

// Only forward play with a nonzero limit leads to the failure message. A stopped or paused pane,
// backward play already running, or a limit of 0 returns silently.
void playback_play_backward(int display, HWND window) {
    const playback_state& s = State(display);
    const int pane = playback_pane1(display);
    if (pane == kPaneStopped || pane == kPanePaused || s.backward_active) return;
    if (playback_backward_limit() != 0) ShowBackwardFail(window);
}

// A stopped pane is handed to playback_on_play, and a paused one is left alone. Running backward
// with a nonzero limit gives the failure message; running forward does nothing.
void playback_play_forward(int display, HWND window) {
    const int pane = playback_pane1(display);
    if (pane == kPaneStopped) {
        playback_on_play(display, window);
        return;
    }
    if (pane == kPanePaused) return;
    if (State(display).backward_active == 1 && playback_backward_limit() != 0)
        ShowBackwardFail(window);
}

// The key works without a visible button, so it must itself rule out the modes and the zoom state
// that have no backward play. Unlike playback_play_backward it does not look at backward_active.
void playback_on_backward_key(int display, HWND window) {
    const playback_state& s = State(display);
    const int pane = playback_pane1(display);
    if (playback_backward_limit() == 0 || s.mode == kModeInstant || s.mode == kModeDevice ||
        s.mode == kModeSmart || s.mode == kModeSummary || s.zoom_active || pane == kPaneStopped ||
        pane == kPanePaused)
        return;
    ShowBackwardFail(window);
}

void playback_report_backward_error(HWND window, int code) {
    // The code arrives signed and is compared as unsigned, so error values with the top bit set
    // still match the constants.
    const uint32_t word = static_cast<uint32_t>(code);
    if (word == kPlayErrNoResource) {
        show_msg_box(window, "playback", "playback_err_backward_nosource", MSGBOX_ICON_INFO);
    } else if (word == kPlayErrBackwardExceed) {
        // If the caption is missing, the text stays empty and the box is still shown.
        char text[256] = {};
        if (const char* format = find_caption("playback", "playback_err_backward_exceed"))
            FormatChecked(text, sizeof text, format, "d", playback_backward_limit());
        show_msg_box_text(window, text, MSGBOX_ICON_INFO);
    } else {
        ShowBackwardFail(window);
    }
}

// Handles a press and then moves the focus to the other button of the pair, which takes over the
// same place, so that keyboard users stay where they were. Ids it does not know are ignored.
void playback_on_transport_command(int display, HWND window, int id) {
    // The mode is read before the handler runs, so the focus goes to the bar in which the button
    // was pressed, even if starting play changes the state.
    const int mode = State(display).mode;
    switch (id) {
        case kIdVoiceOff:
            playback_sound_check(display);
            Focus(Child(window, kIdVoiceOn));
            break;
        case kIdVoiceOn:
            playback_sound_check(display);
            Focus(Child(window, kIdVoiceOff));
            break;
        case kIdPlayBackward:
            playback_play_backward(display, window);
            Focus(Child(window, kIdPauseBackward));
            break;
        case kIdPauseBackward:
            Focus(Child(window, kIdPlayBackward));
            break;
        case kIdPlay:
        case kIdDevPlay:
        case kIdSmartPlay:
            playback_play_forward(display, window);
            // One case serves three bars, so the mode picks the twin: pressing play in device mode
            // puts the focus on kIdDevPause.
            Focus(Child(window, mode == kModeSmart    ? kIdSmartPause
                                : mode == kModeDevice ? kIdDevPause
                                                      : kIdPause));
            break;
        case kIdPause:
        case kIdDevPause:
        case kIdSmartPause:
            Focus(Child(window, mode == kModeSmart    ? kIdSmartPlay
                                : mode == kModeDevice ? kIdDevPlay
                                                      : kIdPlay));
            break;
        default:
            break;
    }
}
}
