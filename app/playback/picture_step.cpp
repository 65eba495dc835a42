/*
 * Steps through picture results by hand and runs a timed slide show in either direction. One
 * running flag serves every display, while the direction is kept in each display's playback state.
 * The list's selected row and playback_current_entry are separate positions: a step counts from
 * the row, and showing uses the entry. The play handlers set pane state and direction before they
 * start the timer; a pause ends the timer but leaves the pane playing, so that steps by hand,
 * refused during the show, work again.
 */
#include "app/playback/picture_step.h"

#include <algorithm>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/playback/playback.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "app/playback/view_tools.h"
#include "ov/control.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/msgbox.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

constexpr intptr_t kIdPicPlayBackward = kIdPicFirst;
constexpr intptr_t kIdPicPlay = kIdPicFirst + 1;
constexpr intptr_t kIdPicPrev = kIdPicFirst + 2;
constexpr intptr_t kIdPicNext = kIdPicFirst + 3;

int g_running = 0;

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// Only a change is made: hiding a hidden button would repaint the bar under
// its twin in the same place.
void Show(HWND window, intptr_t id, bool show) {
    const HWND c = GetDlgItem(window, id);
    if (!Valid(c) || ((GetWindowStyle(c) & WSTYLE_VISIBLE) != 0) == show) return;
    ShowWindow(c, show ? SW_SHOW : SW_HIDE);
}

void Enable(HWND window, intptr_t id, bool enable) {
    const HWND c = GetDlgItem(window, id);
    if (Valid(c)) EnableWindow(c, enable ? TRUE : FALSE);
}

void Focus(HWND window, intptr_t id) {
    const HWND c = GetDlgItem(window, id);
    SetFocusChild(Valid(c) ? c : HWND_INVALID);
}

// The row selected in the list, which differs from playback_current_entry when a row was chosen
// but its picture not shown yet.
int Selected() {
    return searchresult_get_selected(kResultKindSidePictures);
}

void StopTimer(HWND window) {
    if (Valid(window) && IsTimerInstalled(window, kTimerSlideShow))
        KillTimer(window, kTimerSlideShow);
}

// Play state 7 in the given direction, then the show starts.
void PlayFrom(int display, HWND window, int backward, intptr_t pause) {
    playback_set_pane_state(display, 1, kPanePlaying);
    // The direction goes in before the start, which reads it to place the selection and to pick
    // the buttons. The focus moves last, once the pause button has been made visible.
    playback_state_of(display).backward_active = backward;
    picture_autoplay_start(display, window);
    Focus(window, pause);
}

} // namespace

// A write through this reference changes the flag alone; the timer stays as it is.
int& picture_autoplay_running() {
    return g_running;
}

extern "C" {

void playback_set_picture_captions(HWND window) {
    static const struct {
        intptr_t id;
        const char* key;
    } kCaptions[] = {{kIdPicPrev, "playback_prev_pic"}, {kIdPicNext, "playback_next_pic"}};
    for (const auto& c : kCaptions) {
        const char* text = find_caption("playback", c.key);
        const HWND button = GetDlgItem(window, c.id);
        // A caption that is not found leaves the button's present text.
        if (text && Valid(button)) SetWindowText(button, text);
    }
}

// Each direction has a play and a pause button, of which one is visible at a time. A running show
// turns the button of its own direction into pause and leaves the other on play, as the way to
// change direction.
void picture_update_play_buttons(int display, HWND window) {
    const bool backward = playback_state_of(display).backward_active == 1;
    if (playback_stopped(display)) {
        Show(window, kIdPicPauseBackward, false);
        Show(window, kIdPicPause, false);
        Show(window, kIdPicPlayBackward, true);
        Show(window, kIdPicPlay, true);
        Enable(window, kIdPicPlayBackward, false);
        Enable(window, kIdPicPlay, false);
        return;
    }
    // The direction counts only while the show runs. When it is paused both directions offer play,
    // whatever backward_active still holds.
    if (g_running && backward) {
        Show(window, kIdPicPlayBackward, false);
        Show(window, kIdPicPause, false);
        Show(window, kIdPicPauseBackward, true);
        Show(window, kIdPicPlay, true);
        Enable(window, kIdPicPlay, true);
        return;
    }
    Show(window, kIdPicPauseBackward, false);
    Show(window, kIdPicPlay, !g_running);
    Show(window, kIdPicPause, g_running != 0);
    Show(window, kIdPicPlayBackward, true);
    Enable(window, kIdPicPlayBackward, true);
    Enable(window, kIdPicPlay, true);
}

void picture_update_step_buttons(int display, HWND window, int index) {
    if (playback_stopped(display)) {
        Enable(window, kIdPicPrev, false);
        Enable(window, kIdPicNext, false);
        return;
    }
    // The start values fit the first entry. With 5 results index 0 gives next only, index 2 both
    // and index 4 previous only; a running show or fewer than 2 results gives neither.
    bool prev = false, next = true;
    const int count = playback_get_result_count(display);
    if (g_running || count < 2) {
        next = false;
    } else if (index > 0) {
        prev = true;
        next = index < count - 1;
    }
    Enable(window, kIdPicPrev, prev);
    Enable(window, kIdPicNext, next);
}

void picture_update_buttons(int display) {
    const HWND window = get_playback_window_of(display);
    picture_update_play_buttons(display, window);
    picture_update_step_buttons(display, window, playback_current_entry());
}

// The timer is not touched: a tick that still arrives finds the flag at 0 and returns. To end the
// timer as well, use picture_autoplay_stop or picture_play_stop.
void picture_autoplay_reset(int display) {
    g_running = 0;
    playback_state_of(display).backward_active = 0;
}

int picture_show_current(int display) {
    // Having no result source, or one without show_picture, counts as a failure just like a
    // picture that cannot be shown.
    const sidebar_result_source* source = sidebar_results_source();
    if (source && source->show_picture &&
        source->show_picture(display, playback_current_entry()) == 0)
        return 0;
    // The picture search page's own results fail silently; the slide show
    // goes on without a box at every step.
    if (search_kind_of(display) != kSearchKindPictures && !g_running)
        show_msg_box(get_playback_window_of(display), "playback", "playback_err_nores",
                     MSGBOX_ICON_INFO);
    return -1;
}

void picture_step(int display, HWND window, int forward) {
    if (playback_stopped(display) || playback_state_of(display).mode != kModePictureResult ||
        g_running)
        return;
    // This can be -1 before the first picture or equal to the count after the last. The bounds
    // check comes before either position changes, so a refused step leaves both as they were.
    const int n = Selected() + (forward ? 1 : -1);
    if (playback_check_entry_bounds(display, window, n, playback_get_result_count(display)) != 0)
        return;
    // Set before picture_show_current, which shows the entry it finds here. When showing fails the
    // positions stay moved, and the next step counts on from there.
    playback_current_entry() = n;
    searchresult_set_selected(kResultKindSidePictures, std::max(n, 0));
    if (picture_show_current(display) != 0) return;
    picture_update_buttons(display);
    playback_select_result_item(display, kResultKindSidePictures, playback_current_entry());
}

// A pause: pane state and direction are kept, so a later start goes on the same way.
void picture_autoplay_stop(int display, HWND window) {
    StopTimer(window);
    g_running = 0;
    picture_update_buttons(display);
}

void picture_autoplay_start(int display, HWND window) {
    // A timer already installed is left alone, so a start during the show does not set it a second
    // time.
    if (Valid(window) && !IsTimerInstalled(window, kTimerSlideShow))
        SetTimer(window, kTimerSlideShow, kSlideShowInterval);
    // A picture chosen on the list but not shown: the show's first step
    // reaches it.
    const int selected = Selected();
    if (selected != playback_current_entry()) {
        // The row is put one place against the direction, so that the tick's own step lands on the
        // chosen one. With row 6 chosen, forward stores 5 and the tick moves to 6; backward stores
        // 7 and the tick comes down to 6.
        const int back = playback_state_of(display).backward_active == 1 ? 1 : -1;
        searchresult_set_selected(kResultKindSidePictures, std::max(selected + back, 0));
    }
    g_running = 1;
    picture_update_play_buttons(display, window);
    picture_update_step_buttons(display, window, playback_current_entry());
}

void picture_autoplay_reverse(int display, HWND window) {
    if (playback_stopped(display)) return;
    int32_t& backward = playback_state_of(display).backward_active;
    // Flipped before the start, which depends on it. A paused show begins to run as well, because
    // the start does not ask whether it was running.
    backward = backward ? 0 : 1;
    picture_autoplay_start(display, window);
}

void picture_on_play_backward(int display, HWND window) {
    PlayFrom(display, window, 1, kIdPicPauseBackward);
}

void picture_on_pause_backward(int display, HWND window) {
    picture_autoplay_stop(display, window);
    Focus(window, kIdPicPlayBackward);
}

void picture_on_play(int display, HWND window) {
    PlayFrom(display, window, 0, kIdPicPause);
}

void picture_on_pause(int display, HWND window) {
    picture_autoplay_stop(display, window);
    Focus(window, kIdPicPlay);
}

void picture_toggle_full_screen(int display) {
    if (playback_stopped(display)) return;
    if (playback_state_of(display).full_screen)
        playback_restore_view(display);
    else
        playback_enter_full_screen(display);
}

// Ends play altogether: with the pane stopped, stepping, reversing and the full-screen switch do
// nothing. The buttons are not refreshed here, which is left to the caller.
void picture_play_stop(int display, HWND window) {
    StopTimer(window);
    g_running = 0;
    playback_set_pane_state(display, 1, kPaneStopped);
}

void picture_autoplay_tick(int display, HWND window) {
    (void)window;
    // Catches a tick that comes after the flag was cleared with the timer still installed.
    if (!g_running) return;
    int selected = Selected();
    if (playback_state_of(display).backward_active == 1) {
        // At the first picture the show waits; its timer keeps running.
        if (selected < 1) return;
        --selected;
    } else {
        // The last row waits in the same way: with 10 results row 9 returns here, and reversing
        // the direction lets the next tick move to row 8.
        if (selected >= playback_get_result_count(display) - 1) return;
        ++selected;
    }
    searchresult_set_selected(kResultKindSidePictures, std::max(selected, 0));
    if (picture_show_current(display) == 0)
        playback_select_result_item(display, kResultKindSidePictures, playback_current_entry());
}

void picture_on_key(int display, HWND window, int key) {
    // The lock holds back closing, full screen, Enter, the cursor keys and previous and next. The
    // reverse key and the two step keys do not test it, and the playback key releases it.
    const bool locked = playback_get_key_lock(display) != 0;
    switch (key) {
        case SCANCODE_ESCAPE:
            if (!locked) SendMessage(window, WMSG_CLOSE, 0, 0);
            return;
        case SCANCODE_NVR_PLAYBACK:
            if (playback_slot* s = playback_slot_write(display)) s->key_lock = 0;
            return;
        case SCANCODE_NVR_MENU:
            if (!locked) picture_toggle_full_screen(display);
            return;
        case SCANCODE_NVR_REVERSE:
            picture_autoplay_reverse(display, window);
            return;
        case SCANCODE_ENTER:
            if (locked || playback_stopped(display)) return;
            // Enter resumes in the direction already set and, unlike the play and pause buttons'
            // handlers, does not move the focus.
            if (g_running)
                picture_autoplay_stop(display, window);
            else
                picture_autoplay_start(display, window);
            return;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKLEFT:
        case SCANCODE_NVR_PREVIOUS:
            if (!locked) picture_step(display, window, 0);
            return;
        case SCANCODE_NVR_STEP_PREVIOUS:
            picture_step(display, window, 0);
            return;
        case SCANCODE_CURSORBLOCKRIGHT:
        case SCANCODE_CURSORBLOCKDOWN:
        case SCANCODE_NVR_NEXT:
            if (!locked) picture_step(display, window, 1);
            return;
        case SCANCODE_NVR_STEP_NEXT:
            picture_step(display, window, 1);
            return;
        default:
            return;
    }
}
}
