/*
 * Runs the main display's playback window from opening to closing. playback_open blocks in a modal
 * dialog whose messages reach playback_proc; while an area is being drawn the smart-area code sees
 * them first, and what the window does not handle itself goes to playback_shared_message. Commands
 * and keys become calls to the transport, picture, smart and clip code, chosen by control id, scan
 * code and mode. Initialisation must keep its order: state, controls, mode menu, layout. Mode,
 * panes and percentages are read from the display's playback state, while the pending use count is
 * one flag for all displays.
 */
#include "app/playback/playback_window.h"

#include <algorithm>
#include <cstdio>

#include "app/common/app_ids.h"
#include "app/common/dates.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_usage.h"
#include "app/core/playback_hooks.h"
#include "app/playback/clips.h"
#include "app/playback/mode_switch.h"
#include "app/playback/pane_select.h"
#include "app/playback/picture_step.h"
#include "app/playback/playback.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/record_band.h"
#include "app/playback/sidebar.h"
#include "app/playback/smart_area.h"
#include "app/playback/smart_play.h"
#include "app/playback/start_play.h"
#include "app/playback/summary_panel.h"
#include "app/playback/thumbnail.h"
#include "app/playback/time_bar.h"
#include "app/playback/transport.h"
#include "app/playback/view_tools.h"
#include "app/playback/window_messages.h"
#include "app/playback/window_paint.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "ov/preview.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kDialogStyle = WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
// Non-zero while a use of playback is still to be counted. It is set on opening and again at each
// mode change through the menu, and CountFirstUse clears it.
int g_firstUse = 0;

// A reference, because initialisation stores the handle through it and playback_close puts
// HWND_INVALID back.
HWND& WindowOf(int display) {
    return display_state_of(display).playback_window;
}

bool HasFeature(uint32_t bit) {
    // Without a capability record every feature counts as absent.
    return g_dev_ability && (g_dev_ability->features1 & bit);
}

// Counts one use of the playback item of the current mode, once per opening.
void CountFirstUse(int display) {
    if (!g_firstUse) return;
    count_menu_usage(display, kGroupPlayback,
                     playback_tab_of_mode(playback_state_of(display).mode));
    g_firstUse = 0;
}

bool PictureMode(int mode) {
    return mode == kModePicture || mode == kModePictureResult;
}

// Seconds since the local midnight of t's day, where the bar shows it.
int64_t LocalSecondsOfDay(int64_t t) {
    int64_t midnight = 0;
    if (!playback_local_time_of_day(t, 0, &midnight)) return 0;
    // The clamp keeps the result a valid position within one day, even if a clock change made that
    // day longer.
    return std::clamp<int64_t>(t - midnight, 0, kDaySeconds - 1);
}

// The summary players' bars and texts: slot 2 is the small player, any
// other the big one. A stopped player shows no numbers.
void ShowSummaryTime(HWND w, int d, int slot, int64_t t) {
    const int percent = playback_get_pane_percent(d, slot);
    const bool small = slot == 2;
    // The bar is moved for a stopped player too; just the texts are blanked.
    SendDlgItemMessage(w, small ? kIdSummaryBar : kIdSummaryBigBar, TRACKBAR_SET_POS,
                       static_cast<WPARAM>(percent), 0);
    const int limit = playback_sync_limit();
    const playback_state& own = playback_state_of(d);
    const playback_state& main = playback_state_of(MainDisplayIndex);
    // With a limit below 2, playback_set_pane_state refuses pane 2, so the small player's state is
    // taken from pane 1 of the main display. With a limit of 0 the big player's state comes from
    // there as well.
    const int pane = small ? (limit >= 2 ? own.pane_state[2] : main.pane_state[1])
                           : (limit == 0 ? main : own).pane_state[1];
    char text[16] = "";
    if (pane != kPaneStopped) snprintf(text, sizeof text, "%02d%%", percent);
    SetDlgItemText(w, small ? kIdSummarySmallPercent : kIdSummaryBigPercent, text);
    if (!small) return;
    // Hours, minutes and seconds are split from the second of the day: 3723 is shown as 01:02:03.
    const int64_t day = LocalSecondsOfDay(t);
    if (pane == kPaneStopped)
        text[0] = 0;
    else
        snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                 static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
    SetDlgItemText(w, kIdSummarySmallTime, text);
}

} // namespace

extern "C" {

// Sets the state that the later steps of the initialisation read, such as the window handle,
// last_mode and the bar's hours. playback_proc calls it before any control is created.
void playback_on_init(int d, HWND w) {
    reset_inpage_video();
    WindowOf(d) = w;
    if (d == MainDisplayIndex || d == AuxDisplayIndex) set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
    set_idle_close_allowed(d, 0);
    if (playback_slot* s = playback_slot_write(d)) {
        search_set_record_mode(d, kRecordModeNormal);
        if (playback_sync_limit() >= 1) s->selected_pane = 1;
        s->last_mode = kModeGeneral;
    }
    const int mode = playback_state_of(d).mode;
    // General and multi mode open with the whole day on the bar and a new segment query. The other
    // modes keep the hours already in the slot.
    if (mode == kModeGeneral || mode == kModeMulti) {
        if (playback_slot* s = playback_slot_write(d)) {
            s->bar_first_hour = 0;
            s->bar_last_hour = 24;
            s->segments_pending = 1;
        }
        playback_reset_segment_query(d);
    }
    playback_reset_run_state(d);
    playback_state_of(d).full_screen = 0;
    digit_entry_reset(w);
    playback_layout_areas(d, w, mode);
    playback_layout_left_area(d, w);
    if (playback_slot* s = playback_slot_write(d)) s->key_lock = 0;
    // Thumbnails are set up just for a device with the picture feature and not on the auxiliary
    // display; the buffer below is allocated in either case.
    if (HasFeature(SIM_FEATURE_PICTURES) && d != AuxDisplayIndex) playback_thumb_init(d, w);
    // An export from here is one of file management's until a clip or a
    // snapshot says otherwise.
    export_origin() = {1, 0, 0};
    playback_thumb_alloc_buffer();
}

// Needs the controls to exist, as it sends to the volume bar and shows the controls of a mode.
void playback_init_layout(int d, HWND w, WPARAM wParam, LPARAM lParam) {
    playback_compute_bands(d, w);
    if (d == MainDisplayIndex) {
        reset_smart_area();
        playback_smart_reset_condition(d);
    }
    SendDlgItemMessage(w, kIdVolume, TRACKBAR_SET_RANGE, 1, 5);
    SendDlgItemMessage(w, kIdVolume, TRACKBAR_SET_POS, 0, 0);
    playback_summary_init(d, w);
    // The controls of the display's mode: from general mode, which the
    // window shows at first (its last mode), to the mode it was entered in.
    playback_show_bar_of_mode(w, kModeGeneral, 1);
    playback_switch_mode(d, w, playback_state_of(d).mode);
    // Just the shortcut entry starts playing from here, and the init message's parameters travel
    // with the request. After any other entry no start message is sent.
    if (playback_slot_read(d).entry_source == kPlaybackFromShortcut)
        SendNotifyMessage(w, kMsgStartPlayback, wParam, lParam);
}

// Sends the play request, where 0 means success, and brings the time bar in line with it. The
// bar's channels and segments are refreshed after a failure too, and the error is reported last. A
// failed start leaves the day marks, run state and buttons as they were.
void playback_on_start(int d, HWND w) {
    const int code = playback_start_request(d);
    if (code == 0) sidebar_refresh_day_marks(d, sidebar_page_of(d), 0, 0);
    playback_time_bar_channels(d, w);
    if (code == 0) {
        playback_reset_run_state(d);
        playback_update_buttons(d, w);
        playback_reset_segment_query(d);
        playback_refresh_time_bar(d, w);
        return;
    }
    playback_reset_segment_query(d);
    playback_refresh_time_bar(d, w);
    playback_report_play_error(d, w, code);
}

// Shows a pane's progress in the form its mode needs. Modes that seek by time put the second of
// the day on the time bar, summary mode fills its two players, and the rest move a bar by
// percentage. The file and clip players reach the last branch because they have no row in the mode
// table; giving them one that seeks by time would lose their texts.
void playback_show_time(HWND w, int d, int slot) {
    const int64_t t = (d >= 0 && d <= 3) ? playback_get_pane_time(d, slot) : 0;
    const int mode = playback_state_of(d).mode;
    if (playback_seeks_by_time(mode)) {
        SendDlgItemMessage(w, kIdTimeBar, TRACKBAR_SET_TIME, 0,
                           static_cast<LPARAM>(LocalSecondsOfDay(t)));
    } else if (mode == kModeSummary) {
        ShowSummaryTime(w, d, slot, t);
    } else {
        const int percent = playback_get_pane_percent(d, slot);
        const intptr_t bar = mode == kModeDevice ? kIdDevProgress : kIdTimeBar;
        SendDlgItemMessage(w, bar, TRACKBAR_SET_POS, static_cast<WPARAM>(percent), 0);
        if (mode == kModeFilePlayer || mode == kModeClipPlayer) {
            // The result players show the time and the progress in words.
            const int64_t day = LocalSecondsOfDay(t);
            char text[16];
            snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                     static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
            SetDlgItemText(w, kPlayTimeId, text);
            snprintf(text, sizeof text, "%02d%%", percent);
            SetDlgItemText(w, kPlayPercentId, text);
        }
    }
}
}

namespace {

// The picture bar's buttons; false for any other command.
bool OnPictureCommand(int d, HWND w, int id, int code) {
    if (id < kIdPicFirst || id > kIdPicPause) return false;
    // Other notifications of these buttons still count as handled, so they do not fall through to
    // the commands below.
    if (code != 0) return true;
    switch (id) {
        case kIdPicFirst:
            picture_on_play_backward(d, w);
            break;
        case kIdPicFirst + 1:
            picture_on_play(d, w);
            break;
        case kIdPicFirst + 2:
        case kIdPicFirst + 3:
            // One case serves both directions: 17522 passes false for the previous picture, 17523
            // true for the next.
            picture_step(d, w, id == kIdPicFirst + 3);
            break;
        case kIdPicPauseBackward:
            picture_on_pause_backward(d, w);
            break;
        default:
            picture_on_pause(d, w);
            break;
    }
    return true;
}

// The low word of wParam is the control id, the high word its notification code. An id is tried
// against the picture bar, the fixed ids, the tool commands and the tab and menu ranges in turn,
// and what is left goes to the transport. Cases that do not test the code act on every
// notification of their control.
void OnCommand(int d, HWND w, WPARAM wParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const int code = static_cast<int>(HIWORD(wParam));
    if (OnPictureCommand(d, w, id, code)) return;
    switch (id) {
        case kIdExit:
            SendMessage(w, WMSG_CLOSE, 0, 0);
            return;
        case kIdStop:
        case kIdSmartStop:
            playback_on_stop(d, w);
            return;
        case kIdTimeBar:
        case kIdDevProgress:
        case kIdSummaryBar:
            // The whole wParam is passed on, since three bars share this case and it still holds
            // the id and the code.
            playback_skip(d, w, wParam);
            return;
        case kIdPrev:
        case kIdNext:
            playback_step(d, w, id == kIdNext);
            return;
        case kIdSmartSet:
            smartset_open(w);
            return;
        case kIdDrawFrame:
            if (code == 0) playback_on_draw_frame(d, w, GetDlgItem(w, kIdDrawFrame));
            return;
        case kIdSmartToolLine:
        case kIdSmartToolArea:
        case kIdSmartToolRect:
        case kIdSmartToolFull:
            smart_area_select_tool(d, w, wParam);
            // From here on playback_proc offers each message to smart_area_message before its own
            // handling.
            if (code == 0) set_preview_mode(d, PREVIEW_MODE_AREA_DRAWING);
            return;
        case kIdSmartToolClear:
            smart_area_clear(d, w, wParam);
            return;
        case kIdSmartSearch:
            if (code == 0) smart_area_search(d, w);
            return;
        case kIdSummarySearch:
            playback_play_summary(d, w);
            return;
        case kIdSummaryClipSave:
            playback_on_clip_save(d, w);
            return;
        default:
            // Tried before the id ranges, so an id claimed by the tool code does not reach them.
            if (playback_on_tool_command(d, w, id)) return;
            break;
    }
    // Every tab opens the same menu; the mode itself changes when one of the menu's items is
    // picked.
    if (id >= kIdTabFirst && id < kIdTabFirst + kModeTabs) {
        playback_show_mode_menu(d, w);
        return;
    }
    if (id >= kIdModeItemFirst && id < kIdModeItemFirst + kModeTabs) {
        // An item's offset is its tab number: 17507 is item 3 and gives smart mode. Picking the
        // mode already shown does nothing. A real change sets the use flag again before switching.
        const int mode = playback_mode_of_tab(id - static_cast<int>(kIdModeItemFirst));
        if (mode != -1 && mode != playback_slot_read(d).last_mode) {
            g_firstUse = 1;
            playback_switch_mode(d, w, mode);
        }
        return;
    }
    playback_on_transport_command(d, w, id);
}

void HandleKey(int d, HWND w, int key) {
    // A key that is not a digit breaks off a half-typed channel number, even if the key is ignored
    // below.
    if (digit_entry_values().value != kDigitEntryIdle && !is_digit_key(key)) digit_entry_reset(w);
    // A new case with a scan code above SCANCODE_NVR_PAD_DIGIT_FIRST is not reached unless this
    // bound is raised too.
    if (key == 0 || key >= (SCANCODE_NVR_PAD_DIGIT_FIRST + 1)) return;
    switch (key) {
        case SCANCODE_ESCAPE:
            playback_on_escape(d);
            return;
        case SCANCODE_NVR_MENU:
            playback_toggle_full_screen(d);
            return;
        case SCANCODE_NVR_PTZ:
            playback_lock_file(d, w);
            return;
        case SCANCODE_NVR_SNAPSHOT:
            playback_snapshot(d, w);
            return;
        case SCANCODE_ENTER:
            playback_on_enter(d, w);
            return;
        case SCANCODE_CURSORBLOCKLEFT:
        case SCANCODE_CURSORBLOCKRIGHT:
            playback_on_step_key(d, w, key == SCANCODE_CURSORBLOCKRIGHT);
            return;
        case SCANCODE_NVR_PLAYBACK:
            playback_toggle_key_lock(d);
            return;
        case SCANCODE_NVR_RECORD:
            playback_sound_check(d);
            return;
        case SCANCODE_NVR_REVERSE:
            playback_on_backward_key(d, w);
            return;
        case SCANCODE_NVR_EDIT:
            playback_on_clip_key(d, w);
            return;
        case SCANCODE_NVR_SWITCH:
            playback_on_tag_key(d, w);
            return;
        case SCANCODE_NVR_ALARM:
            playback_next_pane(d, w);
            return;
        case SCANCODE_NVR_DIGIT_FIRST:
        case SCANCODE_NVR_PAD_DIGIT_FIRST:
            // Only the first digit key of the panel and of the remote types
            // a channel number here.
            playback_on_digit_key(d, w, key);
            return;
        default:
            return;
    }
}

} // namespace

extern "C" {

// Stops what may be running before the window goes: the slide show in the picture modes, otherwise
// a waiting zoom and the clip. The thumbnails are released while the window still exists, because
// playback_close ends it. The mode is left unchanged, as playback_leave still reads it.
void playback_on_close(int d, HWND w) {
    playback_state& s = playback_state_of(d);
    if (PictureMode(s.mode)) {
        picture_play_stop(d, w);
        picture_autoplay_reset(d);
    } else {
        if (s.zoom_active) {
            SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
            // playback_can_seek refuses while this flag is set, so it must not outlive the window.
            s.zoom_active = 0;
        }
        playback_stop_clip(d, w);
    }
    digit_entry_reset(w);
    playback_thumb_release(d, w);
    playback_close(d, w);
    playback_thumb_free_buffer();
    reset_inpage_video();
}
}

HWND get_playback_window_of(int display) {
    return WindowOf(display);
}

int& playback_first_use() {
    return g_firstUse;
}

// Treats the record's width and height as gaps to the right and bottom edges of the screen: 1920
// wide with x 10 and w 20 gives 1920 - 20 - 10 = 1890. Without a record, position and size stay 0.
// The record follows the current layout scope, so a window for the auxiliary output needs such a
// scope alive during the call.
DialogTemplate playback_window_template(int display, DWORD style, DWORD exStyle) {
    DialogTemplate t{};
    t.dwStyle = style;
    t.dwExStyle = exStyle;
    t.caption = "";
    if (const ControlResource* r =
            layout_record(kPlaybackSection, "playback_rect", playback_layout_from())) {
        int sw = 0, sh = 0;
        GetScreenExtentEx(display, &sw, &sh);
        t.x = r->x;
        t.y = r->y;
        t.w = sw - r->w - r->x;
        t.h = sh - r->h - r->y;
    }
    return t;
}

extern "C" {

// Returns after playback_close has ended the dialog, so the template can live on the stack. The
// use flag is set first, because every click and key is handled inside the dialog call.
int playback_open(HWND owner) {
    DialogTemplate t = playback_window_template(MainDisplayIndex, kDialogStyle, kDialogExStyle);
    g_firstUse = 1;
    return DialogBoxIndirectParam(&t, owner, playback_proc, 0);
}

LRESULT playback_proc(HWND w, int message, WPARAM wParam, LPARAM lParam) {
    const int d = MainDisplayIndex;
    // Held for the whole message, so look-ups in the called code read the main output's layout
    // even when an auxiliary scope is active around this call.
    const playback_layout_scope main(false);
    // A message taken by the drawing reaches neither the switch nor the default procedure.
    if (get_preview_mode(d) == PREVIEW_MODE_AREA_DRAWING &&
        smart_area_message(d, w, message, wParam, lParam))
        return 0;
    switch (message) {
        case WMSG_INIT_DIALOG:
            // The order counts: the layout step sends to controls and shows those of the entered
            // mode, so they must have been created by then.
            playback_on_init(d, w);
            playback_create_controls(d, w);
            playback_mode_menu(d) = playback_build_mode_menu();
            playback_init_layout(d, w, wParam, lParam);
            break;
        case WMSG_LBUTTON_DOWN:
            if (PictureMode(playback_state_of(d).mode)) break;
            // The coordinates are read as signed 16-bit values, so a point left of or above the
            // origin stays negative and counts as outside the tab.
            if (g_firstUse) {
                // A click outside the first tab counts the use.
                const int x = static_cast<int16_t>(LOWORD(lParam)),
                          y = static_cast<int16_t>(HIWORD(lParam));
                // Stays empty when the first tab does not exist, and then every click passes the
                // test below and is counted.
                RECT tab{};
                const HWND first = GetDlgItem(w, kIdTabFirst);
                if (first && first != HWND_INVALID) GetClientRect(first, &tab);
                if (x < tab.left || x >= tab.right || y < tab.top || y >= tab.bottom)
                    CountFirstUse(d);
            }
            playback_on_lbutton_down(d, w, lParam);
            break;
        case WMSG_LBUTTON_DBLCLK:
            if (get_preview_mode(d) != PREVIEW_MODE_AREA_DRAWING &&
                !PictureMode(playback_state_of(d).mode))
                playback_on_dblclick(d, w, lParam);
            break;
        case WMSG_COMMAND:
            OnCommand(d, w, wParam);
            break;
        case kMsgThumbUpdate:
            playback_on_thumb_update(d, w);
            break;
        case kMsgSetDay:
            playback_on_set_day(w, static_cast<int>(wParam), static_cast<int64_t>(lParam));
            break;
        case WMSG_TIMER:
            // Picture modes run only their slide show.
            if (!PictureMode(playback_state_of(d).mode))
                playback_on_timer(d, w, static_cast<int>(wParam));
            else if (static_cast<int>(wParam) == kTimerSlideShow)
                picture_autoplay_tick(d, w);
            break;
        default:
            // True means the message is finished. Otherwise it goes on to the default procedure,
            // as do the cases above, which all leave by break.
            if (playback_shared_message(d, w, message, wParam, lParam)) return 0;
            break;
    }
    return DialogDefaultProc(w, message, wParam, lParam);
}

// The result tells the caller whether the message is finished. Destroy, close, erase and paint end
// here, while the show-time, start and day-end messages are acted on and still return false.
bool playback_shared_message(int d, HWND w, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_KEY_DOWN:
            // Under the key lock playback_on_key can return -1; the key then counts as unfinished
            // and is also given to the caller's default handling.
            return playback_on_key(d, w, static_cast<int>(wParam)) == 0;
        case WMSG_DESTROY:
            DestroyAllControls(w);
            return true;
        case WMSG_CLOSE:
            playback_on_close(d, w);
            return true;
        case WMSG_ERASE_BACKGROUND:
            playback_on_erase_background(d, w, reinterpret_cast<HDC>(wParam),
                                         reinterpret_cast<const RECT*>(lParam));
            return true;
        case WMSG_PAINT:
            playback_on_paint(d, w);
            return true;
        case kMsgShowTime:
            // The display comes from wParam, not from d, while the controls are those of the
            // receiving window.
            playback_show_time(w, static_cast<int>(wParam), static_cast<int>(lParam));
            return false;
        case kMsgStartPlayback:
            playback_on_start(d, w);
            return false;
        case kMsgDayEnd:
            playback_on_day_end(static_cast<int>(wParam));
            return false;
        default:
            return false;
    }
}

int playback_on_key(int display, HWND window, int key) {
    // Counted before the key is handled, so the use goes to the mode in which the key was pressed.
    // The left arrow counts just in the plain playback preview mode, and SCANCODE_NVR_UNCOUNTED
    // does not count.
    if (g_firstUse &&
        ((key == SCANCODE_CURSORBLOCKLEFT && get_preview_mode(display) == PREVIEW_MODE_PLAYBACK) ||
         (key != SCANCODE_CURSORBLOCKLEFT && key != SCANCODE_NVR_UNCOUNTED)))
        CountFirstUse(display);
    if (PictureMode(playback_state_of(display).mode))
        picture_on_key(display, window, key);
    else
        HandleKey(display, window, key);
    // Read after the key was handled, so a lock changed by this very key already applies. The soft
    // keyboard key returns 0 even under the lock.
    if (playback_get_key_lock(display) && key != SCANCODE_NVR_SOFT_KEYBOARD) return -1;
    return 0;
}

// The stored handle is invalidated first, so a look-up during the teardown no longer finds this
// window. playback_leave comes last in both branches, as it hands input back to the window the
// user came from.
void playback_close(int display, HWND window) {
    WindowOf(display) = HWND_INVALID;
    if (display != MainDisplayIndex) {
        // The auxiliary window is modeless: it goes with its record.
        if (DestroyMainWindow(window)) MainWindowThreadCleanup(window);
        playback_leave(display);
        return;
    }
    // Taken by reference so that the stored handle is cleared together with the menu.
    if (HMENU& menu = playback_mode_menu(display)) {
        DestroyMenu(menu);
        menu = 0;
    }
    EndDialog(window, 0);
    playback_leave(display);
}

HWND playback_host_window(int display) {
    const HWND w = WindowOf(display);
    // IsWindow also turns down the HWND_INVALID left by playback_close, so after closing the
    // caller gets the preview window.
    return IsWindow(w) ? w : GetPreviewWindow(display);
}
}
