// The live view's mouse handling per preview mode: pane presses and the
// right-click menu in normal mode, the zoom region in digital zoom, the PTZ
// rectangle and drag in PTZ mode, and pane picking while a playback is up.
#include "app/core/alarm_window.h"
#include "app/core/camera_hooks.h"
#include "app/core/live_view_mouse.h"
#include "app/core/playback_hooks.h"

#include <algorithm>
#include <cstdlib>

#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/quick_menu.h"
#include "app/core/right_menu.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Zoom stages of a playback in which a pane may be chosen, and after a failure.
constexpr int kZoomStageChoose = 7;
constexpr int kZoomStageChooseToo = 8;
constexpr int kZoomStageFailed = 9;
constexpr int kPlaybackInstant = 1;

// The x is in the low word and the y in the high word, the layout MAKELONG builds where the move
// handlers call the release handler themselves.
POINT PointOf(LPARAM lParam) {
    return POINT{LOWORD(lParam), HIWORD(lParam)};
}

// The right and bottom edges are outside, so an empty rectangle holds no point. The callers count
// on this: a hint rectangle left at zero is not hit, even by a press at 0,0.
bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The zoom box without its frame: 8 pixels on the left, 2 on the top.
RECT ShrunkZoomBox(int display) {
    // This is a copy, so the stored box stays as it is. A box from 100,50 to 500,350 accepts
    // presses from 108,52 on, and one at x 105 falls on the frame.
    RECT r = live_view_state_of(display).zoom_box;
    r.left += 8;
    r.top += 2;
    return r;
}

// Without an ability record no flag is set, so a zoom drag moves the region instead of drawing a
// new one.
uint32_t MouseFlags() {
    return g_dev_ability ? g_dev_ability->preview_mouse_flags : 0;
}

void SetSystemCursor(int index) {
    SetCursorEx(GetSystemCursor(index), FALSE);
}

void DisplayExtent(int display, int* width, int* height) {
    *width = *height = 0;
    GetScreenExtentEx(display, width, height);
}

void RepaintZoomBox(HWND window, int display) {
    const RECT box = live_view_state_of(display).zoom_box;
    PrevInvalidateRect(window, &box, TRUE);
}

playback_view_state PlaybackOf(int display) {
    // The state starts zeroed, so a field the playback does not fill in reads as 0.
    playback_view_state s{};
    area_playback().get_view_state(display, &s);
    return s;
}

// The playback shown again with its normal video area.
void RestorePlaybackArea(int display) {
    area_playback().show_window(display, 1);
    area_playback().set_video_area(display, 0);
}

// One press means one of four things, depending on the zoom stage and whether a zoom choice is
// open: a reminder that a zoom is running, the pane to zoom, the end of a failed zoom, or a new
// split pane.
void PlaybackPress(HWND window, int display, POINT p) {
    const playback_view_state s = PlaybackOf(display);
    if (s.busy) return;
    const bool choosing = s.zoom_stage == kZoomStageChoose || s.zoom_stage == kZoomStageChooseToo;
    if (choosing && s.zoom_choice) {
        if (s.zooming) {
            show_zoom_order_hint(display, window, 1);
            return;
        }
        const int count = s.channel_count;
        const int pane = playback_pane_at_point(display, count, p.x, p.y);
        // Panes count from 1. With 4 channels, 1 to 4 start a zoom, while -1 or 5 brings the
        // message and leaves the choice open.
        if (pane >= 1 && pane <= count) {
            area_playback().start_zoom(display, pane);
        } else {
            // The message is shown with system cursor 0, and the zoom cursor comes back afterwards
            // because a pane must still be picked.
            SetSystemCursor(0);
            show_msg_box(window, "playback", "zoomin_err_order", MSGBOX_ICON_INFO);
            SetSystemCursor(kSystemCursorZoom);
        }
    } else if (s.zoom_stage == kZoomStageFailed && s.zoom_choice) {
        // The choice is cleared before the message, so the failed zoom is already over in the
        // playback's state while the box is shown.
        area_playback().clear_zoom_choice(display);
        show_msg_box(window, "playback", "zoomin_err_fail", MSGBOX_ICON_ERROR);
        RestorePlaybackArea(display);
    } else if ((choosing || s.zoom_stage == kZoomStageFailed) && !s.zooming) {
        const int count = s.channel_count;
        const int pane = playback_pane_at_point(display, count, p.x, p.y);
        // A press on the pane that is already split is skipped, so the playback is not asked to
        // set the same split again.
        if (pane != -1 && pane <= count && pane != s.split)
            area_playback().set_split(display, pane);
    }
}

// The PTZ rectangle: the repaint of the old and new rectangles, grown by 8.
void RepaintPtzRect(HWND window, const RECT& before, const RECT& after) {
    auto norm = [](RECT r) {
        if (r.left > r.right) std::swap(r.left, r.right);
        if (r.top > r.bottom) std::swap(r.top, r.bottom);
        return r;
    };
    // Both are ordered first, since a drag may run up or left and the minimum and maximum below
    // need ordered edges. From 100,100,200,180 to 100,100,220,170 the repaint covers
    // 92,92,228,188, which takes in the old outline and the new one.
    const RECT a = norm(before), b = norm(after);
    const RECT all{std::min(a.left, b.left) - 8, std::min(a.top, b.top) - 8,
                   std::max(a.right, b.right) + 8, std::max(a.bottom, b.bottom) + 8};
    PrevInvalidateRect(window, &all, TRUE);
}

void ZoomMove(HWND window, int display, POINT p) {
    live_view_drag_state& d = live_view_drag();
    if (!d.zoom_dragging) return;
    if (!d.lbutton_pending) preview_on_lbutton_up(window, 0, MAKELONG(p.x, p.y));
    // This is set before the tests below, so a move that returns early still gets its repaint from
    // preview_on_idle while the drag lasts.
    d.redraw_pending = 1;
    // A point outside the box leaves zoom_last_point alone. In the moving style, the next point
    // inside then shifts the region by the whole gap.
    if (!Inside(ShrunkZoomBox(display), p)) return;
    int width = 0, height = 0;
    DisplayExtent(display, &width, &height);
    if (!(MouseFlags() & kMouseFlagDrawZoom)) {
        // The region moves by the step since the last point: from 200,150 to 206,147 is 6 right
        // and 3 up. The last point must then follow, or the same step would be counted again on
        // the next move.
        d.zoom_region = move_zoom_region(d.zoom_region, p.x - d.zoom_last_point.x,
                                         p.y - d.zoom_last_point.y, width, height);
        d.zoom_last_point = p;
        return;
    }
    // The left and top stay where the press put them and the opposite corner follows the pointer,
    // so the region may be inverted until the release fits it.
    d.zoom_region.right = p.x;
    d.zoom_region.bottom = p.y;
    // Odd points wait for the idle handler's repaint.
    if ((p.x & 1) || (p.y & 1) || p.y < 0) return;
    RepaintZoomBox(window, display);
}

// Phase 1 stretches the rectangle, and phases 0 and 3 read the drag as a direction. Other phases
// ignore the move.
void PtzMove(HWND window, POINT p) {
    live_view_drag_state& d = live_view_drag();
    const int phase = area_camera().ptz_rect_phase();
    if (phase == 1) {
        // The button flag is already down while the rectangle is still active, so the drag is
        // ended here through the release handler. That handler tests ptz_rect_active, which is why
        // the flag is cleared after the call.
        if (!d.lbutton_pending && d.ptz_rect_active) {
            SetSystemCursor(0);
            preview_on_lbutton_up(window, 0, MAKELONG(p.x, p.y));
            d.ptz_rect_active = 0;
            return;
        }
        if (!d.ptz_rect_active) return;
        // The point is kept even when it is odd and skipped below, so the idle repaint can bring
        // the corner up to it.
        d.ptz_last_point = p;
        if ((p.x & 1) || (p.y & 1)) return;
        // The old rectangle is saved before the corner moves, because its outline has to be
        // repainted too.
        const RECT before = d.ptz_rect;
        d.ptz_rect.right = p.x;
        d.ptz_rect.bottom = p.y;
        RepaintPtzRect(window, before, d.ptz_rect);
    } else if (phase == 0 || phase == 3) {
        const int dx = p.x - d.ptz_rect.left, dy = p.y - d.ptz_rect.top;
        // The move is dropped when both distances are short. A long sideways drag with no vertical
        // movement still counts, measured from the press point held in left and top.
        if (std::abs(dx) < kPtzDragThreshold && std::abs(dy) < kPtzDragThreshold) return;
        if (d.ptz_rect_active)
            classify_ptz_drag_direction(d.ptz_rect.left, p.x, d.ptz_rect.top, p.y);
    }
}

// A release on a pane in normal mode: a double click's latch hides the quick
// menu, a pane with a channel takes it. The press chose the pane; the video
// layer swaps no panes by dragging.
void PaneRelease(HWND window, int display) {
    // A release counts if its press was recorded for this display. A press on the event hint
    // records none, so letting go there does not open the quick menu.
    if (display < 0 || display >= 4 || !live_view_drag().button_down[display]) return;
    live_view_shared& v = live_view_values();
    live_view_state& s = live_view_state_of(display);
    // The double click set this latch, and the release that follows uses it up. Without it, that
    // release would go on to show the quick menu.
    if (v.dblclick_latch) {
        v.dblclick_latch = 0;
        if (s.quick_menu_shown) {
            hide_quick_menu(window);
            revalidate_display_login(display, display_state_of(display).user_handle);
        }
        return;
    }
    // The channel is the one stored at the press, so moving the pointer before letting go does not
    // change the choice. The value -2 closes the menu, and preview_on_double_click refuses the
    // same value.
    const int channel = live_view_drag().press_channel[display];
    if (channel == -2) {
        hide_quick_menu(window);
        return;
    }
    set_selected_channel(channel, display);
    // Since s is a reference, selected_pane is read as it stands after set_selected_channel. Both
    // calls come before the menu is shown, so it opens on the chosen pane.
    set_quick_menu_pane(s.selected_pane, display);
    show_quick_menu(window, 1);
}

} // namespace

bool preview_event_hint_on(int display) {
    refresh_display_context(display);
    output_config settings{};
    // The setting is read from output 0 whichever display is asked about. The zeroed struct makes
    // the answer false if the call fills nothing in.
    sim_get_output_config(0, &settings);
    return settings.event_hint != 0;
}

extern "C" {

void preview_on_lbutton_down(HWND window, WPARAM, LPARAM lParam) {
    const int display = CurrentDisplayIndex;
    const POINT p = PointOf(lParam);
    live_view_drag_state& d = live_view_drag();
    // This is set in each mode, before the mode is looked at. The move handlers take a cleared
    // flag during a drag to mean that the button is up.
    d.lbutton_pending = 1;
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_LIVE: {
            // A press on the shown event hint opens the alarm window when
            // nothing covers the live view, and does nothing else either way.
            if (preview_event_hint_on(display)) {
                RECT hint{0, 0, 0, 0};
                GetEventHintRect(display, &hint);
                if (Inside(hint, p)) {
                    if (IsNoWinsOnPreview(display) && !is_add_ipc_button_visible())
                        alarmexception_create(window, static_cast<WPARAM>(-1));
                    break;
                }
            }
            // The focus has to move first, because the channel stored below is that of the focused
            // pane.
            preview_focus_pane_at(window, display, p.x, p.y);
            if (display >= 0 && display < 4) {
                d.press_channel[display] = get_focus_pane_channel(display);
                d.button_down[display] = 1;
                d.press_state[display] = -1;
            }
            d.press_point = p;
            break;
        }
        case PREVIEW_MODE_ZOOM:
            // A press on the frame or outside the box starts no drag, so the moves that follow are
            // ignored.
            if (!Inside(ShrunkZoomBox(display), p)) break;
            d.zoom_dragging = 1;
            d.zoom_last_point = p;
            if (MouseFlags() & kMouseFlagDrawZoom) {
                // Drawing starts from an empty region with both corners on the press point. In the
                // moving style the existing region is kept and shifted.
                d.zoom_region = RECT{p.x, p.y, p.x, p.y};
                RepaintZoomBox(window, display);
            }
            break;
        case PREVIEW_MODE_SELECTING: {
            const int phase = area_camera().ptz_rect_phase();
            if (phase == 1) SetSystemCursor(0);
            // The old rectangle is cleared before the new corners are written. The other way
            // round, the clearing would work on the new press point.
            if (phase == 0 || phase == 3) clear_ptz_rect();
            if (phase >= 0 && phase <= 3) {
                d.ptz_rect.left = p.x;
                d.ptz_rect.top = p.y;
                d.ptz_rect.right = p.x;
                d.ptz_rect.bottom = p.y;
            }
            d.ptz_rect_active = 1;
            break;
        }
        case PREVIEW_MODE_PLAYBACK:
            PlaybackPress(window, display, p);
            break;
        default:
            break;
    }
}

void preview_on_lbutton_up(HWND window, WPARAM, LPARAM lParam) {
    const int display = CurrentDisplayIndex;
    const POINT p = PointOf(lParam);
    live_view_drag_state& d = live_view_drag();
    // The toolkit's routing does not know the live view's flag; the release
    // ends it here.
    d.lbutton_pending = 0;
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_ZOOM:
            if (!d.zoom_dragging) break;
            d.zoom_dragging = 0;
            // A drawn region is fitted to the display when the button comes up, and the box is
            // repainted with the result. A moved region already had the extent applied at each
            // step.
            if (MouseFlags() & kMouseFlagDrawZoom) {
                int width = 0, height = 0;
                DisplayExtent(display, &width, &height);
                d.zoom_region = fit_zoom_region(d.zoom_region, width, height);
                RepaintZoomBox(window, display);
            }
            break;
        case PREVIEW_MODE_SELECTING: {
            const int phase = area_camera().ptz_rect_phase();
            // The active flag keeps a release without a press from touching the rectangle or the
            // cursor.
            if (phase == 1 && d.ptz_rect_active) {
                d.ptz_rect = RECT{-1, -1, -1, -1};
                PrevInvalidateRect(window, nullptr, TRUE);
                SetSystemCursor(kSystemCursorZoom);
            } else if (phase == 0 || phase == 3) {
                clear_ptz_rect();
            }
            d.ptz_rect_active = 0;
            break;
        }
        case PREVIEW_MODE_LIVE:
            if (g_dev_ability && g_dev_ability->ui_variant) {
                RECT hint{0, 0, 0, 0};
                orvl_get_menu_hint_rect(display, &hint);
                if (Inside(hint, p) && IsNoWinsOnPreview(display) && !is_add_ipc_button_visible()) {
                    // The menu opens for no particular pane, so the selection is set to -1 first.
                    // Leaving the switch here skips PaneRelease, and the quick menu does not open
                    // as well.
                    set_selected_pane(-1, display);
                    rightmenu_show(display, window, hint.left, hint.top);
                    break;
                }
            }
            PaneRelease(window, display);
            break;
        default:
            break;
    }
    // This comes after the switch, so a press recorded in live mode is dropped even if the mode
    // changed before the release.
    if (display >= 0 && display < 4) d.button_down[display] = 0;
}

void preview_on_double_click(int display, HWND window, LPARAM lParam) {
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_PLAYBACK: {
            const playback_view_state s = PlaybackOf(display);
            if (s.mode != kPlaybackInstant)
                area_playback().on_dblclick(display, window, lParam);
            else if (!s.instant_restore_disabled)
                area_playback().instant_on_dblclick(display);
            break;
        }
        case PREVIEW_MODE_LIVE:
            // A pane whose channel is -2 sets no latch, so the release after the double click is
            // handled like a single one.
            if (get_focus_pane_channel(display) != -2) {
                live_view_values().dblclick_latch = 1;
                if (live_view_state_of(display).quick_menu_shown)
                    set_preview_mode(display, PREVIEW_MODE_LIVE);
            }
            break;
        default:
            break;
    }
}

void preview_on_rbutton_up(HWND window, WPARAM, LPARAM lParam) {
    const int display = CurrentDisplayIndex;
    const POINT p = PointOf(lParam);
    live_view_shared& v = live_view_values();
    // The reload happens before the mode is looked at, so it is done by the time rightmenu_show
    // can run. Clearing the flag makes it happen once per change.
    if (v.language_changing_flag[kLanguageMenuReload]) {
        rightmenu_load_resources();
        v.language_changing_flag[kLanguageMenuReload] = 0;
    }
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_LIVE: {
            live_view_state& s = live_view_state_of(display);
            // The quick menu is closed and its capture given up before the right-click menu opens,
            // so the two are not up together.
            if (s.quick_menu_shown) {
                hide_quick_menu(window);
                SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, 0, 0);
                leftmenu_clear_capture(get_left_menu_window(display));
                revalidate_display_login(display, display_state_of(display).user_handle);
            }
            hide_pane_buttons(window);
            preview_focus_pane_at(window, display, p.x, p.y);
            // The pane under the pointer is focused first and then stored as the selection, so it
            // is set before the right-click menu is shown.
            s.selected_pane = get_focus_pane_channel(display);
            rightmenu_show(display, window, p.x, p.y);
            break;
        }
        case PREVIEW_MODE_ZOOM:
            end_preview_zoom(display, window);
            break;
        case PREVIEW_MODE_PLAYBACK: {
            const playback_view_state s = PlaybackOf(display);
            // On the main display an open zoom choice is ended first. If the view is also full
            // screen, it takes another right click to restore it.
            if (display == MainDisplayIndex && s.zoom_choice) {
                SetSystemCursor(0);
                area_playback().clear_zoom_choice(display);
                RestorePlaybackArea(display);
            } else if (s.full_screen) {
                area_playback().restore_view(display);
            }
            break;
        }
        case PREVIEW_MODE_SELECTING: {
            const int phase = area_camera().ptz_rect_phase();
            const HWND panel = area_camera().ptz_panel_window();
            // Outside phases 0 and 3 the click cancels the rectangle: the live view is repainted,
            // the phase goes back to 0 and the panel and arrow return. In phases 0 and 3 it just
            // brings back a hidden panel.
            if (phase != 0 && phase != 3) {
                PrevInvalidateRect(window, nullptr, TRUE);
                area_camera().set_ptz_rect_phase(0);
                if (IsWindow(panel)) SendMessage(panel, kMsgPtzShowPanel, 0, 0);
                SetWindowCursor(window, GetSystemCursor(IDC_ARROW));
            } else if (IsWindow(panel) && !IsWindowVisible(panel)) {
                SendMessage(panel, kMsgPtzShowPanel, 0, 0);
            }
            break;
        }
        default:
            break;
    }
}

void preview_on_mouse_move(HWND window, WPARAM, LPARAM lParam) {
    const int display = CurrentDisplayIndex;
    const POINT p = PointOf(lParam);
    switch (get_preview_mode(display)) {
        case PREVIEW_MODE_PLAYBACK:
            // The cursor is set again on each move, so it returns to the zoom shape while a choice
            // is open even if something else changed it.
            if (PlaybackOf(display).zoom_choice) SetSystemCursor(kSystemCursorZoom);
            break;
        case PREVIEW_MODE_ZOOM:
            ZoomMove(window, display, p);
            break;
        case PREVIEW_MODE_SELECTING:
            PtzMove(window, p);
            break;
        default:
            break;
    }
}

void preview_on_wheel(HWND window, int, WPARAM, LPARAM) {
    const int display = CurrentDisplayIndex;
    // With the quick menu up, the wheel leaves the pane buttons as they are.
    if (get_preview_mode(display) == PREVIEW_MODE_LIVE &&
        !live_view_state_of(display).quick_menu_shown)
        hide_pane_buttons(window);
}

} // extern "C"
