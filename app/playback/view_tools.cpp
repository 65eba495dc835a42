/*
 * Carries out the tools of the playback screen and switches between its window, full screen and
 * digital zoom. A tool command is dispatched to its handler; view changes go through
 * playback_show_window, which swaps the screen window with the live view, and
 * playback_set_video_area, which moves the video to match. They share the flags zoom_active,
 * zoom_running and full_screen in the display's state. playback_show_window refuses to act
 * depending on the first and last of these, so the flags have to be set or cleared in the right
 * order around its calls.
 */
#include "app/playback/view_tools.h"

#include <algorithm>

#include "app/common/message_box.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/live_view_mouse.h"
#include "app/core/live_view_panes.h"
#include "app/core/playback_hooks.h"
#include "app/core/search_hooks.h"
#include "app/playback/clips.h"
#include "app/playback/pane_select.h"
#include "app/playback/picture_step.h"
#include "app/playback/playback.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "app/playback/thumbnail.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// The recorder's video planes start on 8-pixel columns and even rows.
constexpr int kColumnAlign = 8;
constexpr int kRowAlign = 2;
// The value the lock's message is formatted with: no file was locked.
constexpr int kNoLockedFile = -1;

// Pane 1 counts as halted when stopped or in kPaneNoSeek. A paused pane is not halted, so it can
// still be zoomed or enlarged.
bool Halted(int display) {
    const int pane = playback_pane1(display);
    return pane == kPaneStopped || pane == kPaneNoSeek;
}

// A control missing from the window is skipped, which lets callers name a button without checking
// for its bar.
void Focus(HWND window, intptr_t id) {
    const HWND control = GetDlgItem(window, id);
    if (IsWindow(control)) SetFocusChild(control);
}

bool Smart(int display) {
    return playback_state_of(display).mode == kModeSmart;
}

} // namespace

extern "C" {

// Returns 1 when the id belongs to a tool, even if the handler then declines to act, and 0 so that
// the caller can try other handlers. The clip ids of the general and the smart bar share a
// handler, which tells them apart by mode.
int playback_on_tool_command(int display, HWND window, int id) {
    switch (id) {
        case kIdClipStart:
        case kIdSmartFirst:
            playback_on_clip_start(display, window);
            return 1;
        case kIdClipStop:
        case kIdSmartClipStop:
            playback_on_clip_stop(display, window);
            return 1;
        case kIdSnapshot:
            playback_snapshot(display, window);
            return 1;
        case kIdLock:
            playback_lock_file(display, window);
            return 1;
        case kIdTagDefault:
            playback_add_default_tag(display, window);
            return 1;
        case kIdTagCustom:
            playback_on_custom_tag(display, window);
            return 1;
        case kIdTagManage:
        case kIdSmartTagManage:
            playback_on_tag_manage(display, window);
            return 1;
        case kIdSmartFilter:
            playback_on_filter(display, window);
            return 1;
        case kIdZoom:
            playback_digital_zoom(display);
            return 1;
        case kIdHide:
            playback_on_hide(display);
            return 1;
        default:
            return 0;
    }
}

void playback_on_clip_start(int display, HWND window) {
    if (display == MainDisplayIndex && !playback_state_of(display).zoom_active)
        playback_toggle_clip(display, window, 1);
    // The focus moves to the stop button even when the clip was not toggled, on an auxiliary
    // display or during a zoom.
    Focus(window, Smart(display) ? kIdSmartClipStop : kIdClipStop);
}

void playback_on_clip_stop(int display, HWND window) {
    if (display == MainDisplayIndex && !playback_state_of(display).zoom_active)
        playback_toggle_clip(display, window, 0);
    Focus(window, Smart(display) ? kIdSmartFirst : kIdClipStart);
}

// Needs a device that supports pictures and a display that is playing; a missing ability record
// counts as no support.
void playback_snapshot(int display, HWND window) {
    if (!g_dev_ability || !(g_dev_ability->features1 & SIM_FEATURE_PICTURES)) return;
    if (playback_stopped(display)) return;
    export_origin().snapshot = 0;
    // The panes of multi mode are one recording: nothing to refuse there.
    if (playback_state_of(display).mode != kModeMulti) show_no_permission_box(window);
}

void playback_lock_file(int display, HWND window) {
    if (playback_stopped(display)) return;
    playback_show_formatted(window, "lockfile_err_exceed", kNoLockedFile);
}

void playback_on_custom_tag(int display, HWND window) {
    // Checked before the flag is set, so this early return cannot leave dialog_open behind.
    if (playback_stopped(display)) return;
    // While a tag dialog runs, Enter belongs to it, not to the screen.
    playback_state_of(display).dialog_open = 1;
    area_search().open_custom_tag(window);
    playback_state_of(display).dialog_open = 0;
}

void playback_on_tag_manage(int display, HWND window) {
    // The flag stays set until the list has been refreshed, and playback_get_view_state reports it
    // as busy for all that time. An early return added in between would leave the screen busy for
    // good.
    playback_state_of(display).dialog_open = 1;
    area_search().open_tag_manage(window, playback_state_of(display).mode);
    if (playback_state_of(display).mode == kModeTagResult) {
        // The tags may have changed: the page of the selected one again.
        const int selected = std::max(searchresult_get_selected(kResultKindSideTags), 0);
        searchresult_set_page(kResultKindSideTags, selected / kListPageRows + 1);
        const HWND page = sidebar_page_of(display);
        sidebar_tagres_refresh(display, page);
        SendDlgItemMessage(page, kIdSidebarList, LISTVIEW_SELECT_ITEM,
                           static_cast<WPARAM>(selected % kListPageRows), 0);
        searchresult_set_selected(kResultKindSideTags, selected);
    }
    playback_state_of(display).dialog_open = 0;
}

void playback_on_filter(int display, HWND window) {
    // The filter's face search must not change what the screen searches.
    const int kind = search_kind_of(display);
    const int foundNothing = area_search().open_face_filter(window);
    search_kind_of(display) = kind;
    playback_load_smart_hits(display);
    // The spans are rebuilt when there are hits, or when the search ran and found nothing, so that
    // old marks disappear. Otherwise the time bar is left as it is.
    if (playback_state_of(display).smart_hit_count > 0 || foundNothing) {
        playback_build_smart_spans();
        if (IsWindow(window)) InvalidateRect(window, nullptr, TRUE);
    }
}

// Leaves the screen window for the live view at full size. A single pane goes straight to the zoom
// hint; with several, zoom_active is set and the choice of pane is awaited.
void playback_digital_zoom(int display) {
    if (Halted(display)) return;
    SetCursorEx(GetSystemCursor(kSystemCursorZoom), FALSE);
    playback_show_window(display, 0);
    playback_set_video_area(display, 1);
    const playback_state& s = playback_state_of(display);
    const int count = s.mode == kModeMulti ? playback_get_sync_count(display) : s.playing_count;
    if (count <= 1) {
        show_zoom_order_hint(display, GetPreviewWindow(display), 1);
        return;
    }
    // The live view's next click picks the pane.
    playback_state_of(display).zoom_active = 1;
}

// Copies the state into a plain record for the live view. The record is cleared first, so fields
// not filled below are zero; a null out is ignored.
void playback_get_view_state(int display, playback_view_state* out) {
    if (!out) return;
    const playback_state& s = playback_state_of(display);
    *out = {};
    out->mode = s.mode;
    // A dialog of the screen is running over it.
    out->busy = s.dialog_open;
    // The live view's clicks follow pane 1's play state.
    out->zoom_stage = s.pane_state[1];
    out->zoom_choice = s.zoom_active;
    out->zooming = s.zoom_running;
    out->full_screen = s.full_screen;
    out->split = playback_slot_read(display).selected_pane;
    out->channel_count = s.mode == kModeMulti ? playback_get_sync_count(display) : s.playing_count;
    out->instant_restore_disabled = GetMsgBoxState();
}

// Resets only the flags. The cursor, the window and the video area are restored by
// playback_on_escape.
void playback_clear_zoom_choice(int display) {
    playback_state& s = playback_state_of(display);
    s.zoom_active = 0;
    s.zoom_running = 0;
}

void playback_start_zoom(int display, int pane) {
    // The chosen pane is zoomed as the one pane of a single-pane playback
    // is; the choice stays open so that Esc or a right click leaves it.
    playback_state_of(display).zoom_running = 1;
    show_zoom_order_hint(display, GetPreviewWindow(display), pane);
}

void playback_set_zoom_pane(int display, int pane) {
    playback_state_of(display).zoom_pane = pane;
}

void playback_on_dblclick(int display, HWND window, LPARAM point) {
    const playback_state& s = playback_state_of(display);
    if (Halted(display) || s.zoom_active || s.mode == kModeSummary) return;
    // The cast through int16_t keeps the sign: a low word of 0xFFF8 is -8, not 65528, so a point
    // left of the window is not mistaken for one far to the right.
    int x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
    // The video rectangle is kept in screen coordinates, so the point is converted before the
    // comparison. The right and bottom edges lie outside the video.
    ClientToScreen(window, &x, &y);
    const RECT& video = playback_slot_read(display).video;
    if (x < video.left || x >= video.right || y < video.top || y >= video.bottom) return;
    const int count = s.mode == kModeMulti ? playback_get_sync_count(display) : s.playing_count;
    // No pane is ever enlarged alone: with several, a double click only
    // finds its pane, as the live view does.
    if (count <= 1) {
        if (s.full_screen)
            playback_restore_view(display);
        else
            playback_enter_full_screen(display);
    }
    playback_invalidate_pane_mark(display, window);
    if (playback_slot_read(display).thumb_enabled) playback_thumb_hide(display);
}

// The first Esc only ends a zoom or the choice of a pane, even under the key lock; closing the
// screen takes another one and an unlocked keyboard.
void playback_on_escape(int display) {
    playback_state& s = playback_state_of(display);
    if (s.zoom_active) {
        // Cleared before playback_show_window, which would otherwise refuse to bring the screen
        // back.
        s.zoom_active = 0;
        s.zoom_running = 0;
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
        playback_show_window(display, 1);
        playback_set_video_area(display, 0);
        return;
    }
    if (!playback_get_key_lock(display)) playback_close_window(display);
}

void playback_toggle_full_screen(int display) {
    const playback_state& s = playback_state_of(display);
    // The key is ignored while locked, when stopped, in instant mode or during a zoom, where the
    // view is already managed otherwise.
    if (playback_get_key_lock(display) || playback_stopped(display) || s.mode == kModeInstant ||
        s.zoom_active)
        return;
    if (s.full_screen)
        playback_restore_view(display);
    else
        playback_enter_full_screen(display);
}

void playback_on_hide(int display) {
    if (playback_slot_read(display).thumb_enabled) playback_thumb_hide(display);
    playback_enter_full_screen(display);
}

void playback_enter_full_screen(int display) {
    // The mark's next repaint covers the whole video the screen leaves.
    playback_set_pane_mark_rect(display, playback_slot_read(display).video);
    playback_state_of(display).full_screen = 1;
    playback_show_window(display, 0);
    // This overwrites the slot's video rectangle, so the pane mark had to take the old one at the
    // top of the function.
    playback_set_video_area(display, 1);
    const HWND live = GetPreviewWindow(display);
    playback_invalidate_pane_mark(display, live);
    playback_update_thumb_flag(display, playback_slot_read(display).last_mode);
    if (Smart(display)) PrevInvalidateRect(live, nullptr, TRUE);
}

void playback_restore_view(int display) {
    // Has to be cleared first: playback_show_window does not show the screen while full_screen is
    // set.
    playback_state_of(display).full_screen = 0;
    playback_show_window(display, 1);
    playback_set_video_area(display, 0);
    const HWND screen = get_playback_window_of(display);
    playback_invalidate_pane_mark(display, screen);
    playback_update_thumb_flag(display, playback_slot_read(display).last_mode);
    if (Smart(display) && IsWindow(screen)) InvalidateRect(screen, nullptr, TRUE);
}

// Brings either the screen window or the live view to the front. During a zoom choice both
// directions are refused, so callers set zoom_active after hiding and clear it before showing.
void playback_show_window(int display, int show) {
    const playback_state& s = playback_state_of(display);
    if (s.zoom_active) return;
    const HWND screen = get_playback_window_of(display);
    if (show) {
        if (s.full_screen || !IsWindow(screen)) return;
        if (!IsWindowVisible(screen)) {
            ShowWindow(screen, SW_SHOWNORMAL);
            EnableWindow(screen, TRUE);
        }
        SetActiveWindow(screen);
        return;
    }
    if (IsWindow(screen) && IsWindowVisible(screen)) {
        // Hiding also disables the window, and the showing branch enables it again when it makes
        // it visible. The two belong together.
        EnableWindow(screen, FALSE);
        ShowWindow(screen, SW_HIDE);
    }
    // Runs even if the screen was already hidden, so the live view receives input in either case.
    const HWND live = GetPreviewWindow(display);
    if (IsWindow(live)) {
        EnableWindow(live, TRUE);
        SetActiveWindow(live);
    }
}

void playback_set_video_area(int display, int full) {
    playback_slot* slot = playback_slot_write(display);
    if (!slot) return;
    if (full) {
        int w = 0, h = 0;
        GetScreenExtentEx(display, &w, &h);
        slot->video = {0, 0, w, h};
    } else {
        const HWND screen = get_playback_window_of(display);
        // Without a window there is nothing to convert the area against; the old rectangle stays
        // and the picture is not redrawn.
        if (!IsWindow(screen)) return;
        const RECT& a = slot->area;
        playback_align_video_rect(&slot->video, screen, a.left, a.top, a.right, a.bottom);
    }
    // A picture is drawn to the video's size: it is drawn again.
    if (playback_state_of(display).mode == kModePictureResult) picture_show_current(display);
}

// Converts a client rectangle to screen coordinates and rounds it inward to the grid. Example in
// screen coordinates: left 101, top 51, right 495, bottom 300 give x 104 and y 52. The width 394
// becomes 392, but 104 + 392 passes 495, so it drops to 384; the height 249 becomes 247 because 52
// + 249 passes 300.
void playback_align_video_rect(RECT* out, HWND window, int left, int top, int right, int bottom) {
    if (!out) return;
    ClientToScreen(window, &left, &top);
    ClientToScreen(window, &right, &bottom);
    const int x = (left + kColumnAlign - 1) / kColumnAlign * kColumnAlign;
    const int y = (top + kRowAlign - 1) / kRowAlign * kRowAlign;
    int width = (right - left) / kColumnAlign * kColumnAlign;
    if (x + width > right) width -= kColumnAlign;
    int height = bottom - top;
    if (y + height > bottom) height -= kRowAlign;
    // A very narrow area can go below zero: left 101 and right 103 give width 0, then -8. It must
    // be clamped before the unsigned cast, which would turn it into 65528.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // sim_align_rect takes pointers to 16-bit values, so the result is built from these copies
    // after the call and includes its adjustments. Coordinates have to fit 0 to 65535.
    auto ax = static_cast<uint16_t>(x), ay = static_cast<uint16_t>(y);
    auto aw = static_cast<uint16_t>(width), ah = static_cast<uint16_t>(height);
    sim_align_rect(&ax, &ay, &aw, &ah);
    *out = {ax, ay, ax + aw, ay + ah};
}

void playback_close_window(int display) {
    const HWND screen = get_playback_window_of(display);
    // SendMessage returns only after the window has handled the close request, so callers should
    // not assume that the screen still exists afterwards.
    if (IsWindow(screen)) SendMessage(screen, WMSG_CLOSE, 0, 0);
}
}
