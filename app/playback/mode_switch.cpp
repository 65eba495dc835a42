/*
 * Moves the playback screen from one mode to another and answers the front-panel keys and the
 * draw-frame button. playback_switch_mode is the centre: it stops what the old mode was playing,
 * stores the new mode, recomputes the video area from the layout records, swaps bars and sidebar
 * page, then resets the state the new mode starts from. The old mode comes from the slot's
 * last_mode, which is written only near the end, so the steps before can compare both. The mode
 * menu is built by one call and kept in a handle per display, from which another call shows it.
 */
#include "app/common/selection_state.h"
#include "app/playback/mode_switch.h"

#include <algorithm>

#include "app/core/live_view.h"
#include "app/playback/clips.h"
#include "app/playback/picture_step.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/thumbnail.h"
#include "app/playback/time_bar.h"
#include "app/playback/selection_state.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_device.h"
#include "app/playback/smart_area.h"
#include "app/playback/view_tools.h"
#include "app/playback/start_play.h"
#include "app/playback/transport.h"
#include "app/playback/record_band.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/trackbar.h"
#include "ov/paint.h"
#include "ov/popupmenu.h"
#include "ov/timer.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr uint32_t kSummaryBit = 0x8;
constexpr uint32_t kSummaryBoard = 2;
constexpr uint32_t kStepKeysBit = 0x1;

HMENU g_modeMenu[4]{};

bool HasFeature(uint32_t bit) {
    return g_dev_ability && (g_dev_ability->features1 & bit);
}

// A key without a layout record counts as 0 wide, so a part missing from the layout takes no room.
int Width(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->w : 0;
}

int Height(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->h : 0;
}

// Touches the button only on devices with the draw-frame feature and ignores a lookup that yields
// 0 or HWND_INVALID, so callers need no check of their own.
void EnableDrawFrame(HWND window, bool on) {
    if (!HasFeature(SIM_FEATURE_DRAW_FRAME)) return;
    const HWND b = GetDlgItem(window, kIdDrawFrame);
    if (b && b != HWND_INVALID) EnableWindow(b, on ? TRUE : FALSE);
}

// Defined by exclusion: a mode not named here, a newly added one too, counts as using the general
// bar, and the switch then leaves the bar alone between two such modes.
bool GeneralBarMode(int mode) {
    return mode != kModePicture && mode != kModePictureResult && mode != kModeDevice &&
           mode != kModeSmart && mode != kModeSummary;
}

// Needs readable hardware information, the matching board word and the setup bit together. A
// failed query or a missing ability record means not offered.
bool SummaryOffered() {
    hard_devinfo info{};
    if (zaduv_get_hard_devinfo(&info) != 0) return false;
    return info.version_words[2] == kSummaryBoard && g_dev_ability &&
           (g_dev_ability->setup860 & kSummaryBit);
}

// Modes whose screen has no clips, tags or file steps: instant playback,
// device files, smart and summary play.
bool WithoutFileTools(int mode) {
    return mode == kModeInstant || mode == kModeDevice || mode == kModeSmart ||
           mode == kModeSummary;
}

} // namespace

HMENU& playback_mode_menu(int display) {
    return g_modeMenu[display >= 0 && display < 4 ? display : 0];
}

extern "C" {

void playback_layout_areas(int display, HWND window, int mode) {
    RECT client{};
    GetClientRect(window, &client);
    const int left = client.left + (mode == kModeSmart ? Width("playback_left_area") : 0);
    const int top = client.top + Height("playback_top_area");
    const bool pictureBar =
        mode == kModePicture || mode == kModePictureResult || mode == kModeDevice;
    const ControlResource* bottom = layout_record(
        kPlaybackSection, pictureBar ? "playback_pic_bottom_area" : "playback_bottom_area",
        playback_layout_from());
    // The bottom record's y + h is the room kept free above the client's lower edge. With a client
    // bottom of 1080, a top of 60, y 10 and h 110 the height is 1080 - 120 - 60 = 900, so the area
    // ends at 960.
    const int height =
        bottom ? client.bottom - (bottom->y + bottom->h) - top : client.bottom - client.top;
    const int width = client.right - sidebar_width() - left;
    if (playback_slot* s = playback_slot_write(display)) {
        s->area = {left, top, left + width, top + height};
        // area stays in client coordinates, while video is used in screen coordinates, so code
        // that mixes the two has to convert first.
        playback_align_video_rect(&s->video, window, s->area.left, s->area.top, s->area.right,
                                  s->area.bottom);
    }
}

void playback_layout_left_area(int display, HWND window) {
    playback_slot* s = playback_slot_write(display);
    if (!s) return;
    RECT client{};
    GetClientRect(window, &client);
    const int top = client.top + Height("playback_top_area");
    const ControlResource* bottom =
        layout_record(kPlaybackSection, "playback_bottom_area", playback_layout_from());
    // The lower edge computed from this reduces to client.bottom - bottomEdge, for example 1080 -
    // 120 = 960, level with a video area that uses the same bottom record.
    const int bottomEdge = bottom ? bottom->y + bottom->h : 0;
    s->left_area = {client.left, top, client.left + Width("playback_left_area"),
                    top + (client.bottom - bottomEdge - top)};
}

// A slot that cannot be written is tolerated: the steps that need it are skipped and the rest of
// the switch still runs.
void playback_switch_mode(int display, HWND window, int mode) {
    playback_slot* slot = playback_slot_write(display);
    const int old = playback_slot_read(display).last_mode;
    if (playback_slot_read(display).thumb_enabled) playback_thumb_hide(display);
    // The thumbnail timer belongs to general mode on devices with pictures. It is set again near
    // the end if general mode is entered, so a switch from general to general restarts it.
    if (HasFeature(SIM_FEATURE_PICTURES) && old == kModeGeneral &&
        IsTimerInstalled(window, kTimerThumbnail))
        KillTimer(window, kTimerThumbnail);
    // Leave the old mode.
    if (old == kModePicture) {
        picture_play_stop(display, window);
        picture_autoplay_reset(display);
        // The button is off in picture and device mode. Between these two it must not be enabled
        // here, because nothing further down in this branch would disable it again.
        if (mode != kModeDevice) EnableDrawFrame(window, true);
    } else if (old == kModeDevice) {
        playback_stop_clip(display, window);
        if (mode != kModePicture) EnableDrawFrame(window, true);
    } else {
        playback_stop_clip(display, window);
        if (mode == kModePicture || mode == kModeDevice) EnableDrawFrame(window, false);
    }
    playback_set_mode(display, mode);
    playback_layout_areas(display, window, mode);
    playback_update_smart_tool_buttons(display, window);
    if (slot && (mode == kModeSmart || old == kModeSmart)) {
        if (mode == kModeSmart) {
            // The strip is closed up to the video's actual left edge, which need not equal the
            // layout width and has to be converted from screen to client coordinates.
            int x = slot->video.left, y = slot->video.top;
            ScreenToClient(window, &x, &y);
            slot->left_area.right = x;
        }
        InvalidateRect(window, &slot->left_area, TRUE);
    }
    playback_sidebar_show_page(display, window, mode);
    playback_show_mode_tab(window, mode);
    // The bars: between two modes of the general bar nothing changes.
    if (!(GeneralBarMode(old) && GeneralBarMode(mode))) {
        // Hide first, then show: with the same mode on both sides the other order would end with
        // its bar hidden. General to event skips both calls, general to smart makes both.
        playback_show_bar_of_mode(window, old, 0);
        playback_show_bar_of_mode(window, mode, 1);
    }
    playback_build_segments(display);
    // The selection starts over at pane 1, since a pane chosen among several in the old mode may
    // not exist in the new one.
    if (slot && playback_sync_limit() != 0) slot->selected_pane = 1;
    sidebar_enter_mode(display, window, mode);
    if (mode == kModePicture) {
        picture_autoplay_reset(display);
        picture_update_buttons(display);
    } else if (mode == kModeDevice) {
        playback_set_pane_percent(display, 1, 0);
        sidebar_dev_enable(display, sidebar_page_of(display));
        SendDlgItemMessage(window, kIdDevProgress, TRACKBAR_SET_POS, 0, 0);
        playback_update_device_buttons(display, window);
    } else if (mode == kModeSmart) {
        playback_reset_bar_hours(display, window);
        playback_update_smart_buttons(display, window);
        playback_reset_segment_query(display);
    } else if (mode == kModeGeneral || mode == kModeEvent || mode == kModeTag ||
               mode == kModeMulti) {
        if (mode == kModeEvent || mode == kModeTag) SetDlgItemText(window, kIdDurationText, "");
        playback_reset_bar_hours(display, window);
        playback_reset_run_state(display);
        playback_refresh_after_play(display, window);
        if (mode == kModeGeneral || mode == kModeMulti) playback_reset_segment_query(display);
    } else if (mode == kModeSummary) {
        // Both players start stopped at the beginning.
        for (const int pane : {1, 2}) {
            playback_set_pane_state(display, pane, kPaneStopped);
            playback_set_pane_percent(display, pane, 0);
        }
        SendNotifyMessage(window, kMsgShowTime, static_cast<WPARAM>(display), 1);
        playback_refresh_after_play(display, window);
    }
    RECT client{};
    GetClientRect(window, &client);
    // A strip as high as the bottom background bitmap: with a client bottom of 1080 and a bitmap
    // of 120 it runs from 960 to 1080. A switch such as general to event leaves it unpainted.
    const RECT bottomBand{
        0, client.bottom - static_cast<int>(playback_bitmap("playback_bt_bg_bmp")->height),
        client.right, client.bottom};
    if (mode == kModeSmart || mode == kModeDevice || mode == kModePicture || mode == kModeMulti ||
        old == kModePicture || old == kModeDevice || old == kModeSmart || old == kModeMulti)
        InvalidateRect(window, &bottomBand, TRUE);
    if (old == kModeSummary || mode == kModeSummary) InvalidateRect(window, nullptr, TRUE);
    if (slot) {
        // This becomes the old mode of the next switch. The key lock is dropped as well, because
        // it can be set in general mode only and would otherwise go on blocking keys in the new
        // mode.
        slot->last_mode = mode;
        slot->key_lock = 0;
    }
    if (mode == kModeGeneral && HasFeature(SIM_FEATURE_PICTURES) &&
        !IsTimerInstalled(window, kTimerThumbnail))
        SetTimer(window, kTimerThumbnail, kThumbnailInterval);
    playback_update_thumb_flag(display, mode);
    // Only general and smart mode set the search kind here; after a switch to another mode this
    // function leaves the kind as it was.
    if (mode == kModeGeneral) search_kind_of(display) = 0;
    if (mode == kModeSmart) search_kind_of(display) = kSearchKindSmart;
}

HMENU playback_build_mode_menu(void) {
    MenuItemInfo head{};
    head.mask = MENU_INFO_TYPE | MENU_INFO_STATE | MENU_INFO_ID;
    head.type = MENU_TYPE_TEXT;
    // The popup is created around a blank, disabled head item, which StripPopupHead deals with at
    // the end. It is not counted in rows, so a menu holding nothing else is destroyed and 0
    // returned.
    head.state = MENU_STATE_DISABLED;
    head.typeData = const_cast<char*>("");
    const HMENU popup = CreatePopupMenu(&head);
    if (!popup) return 0;
    int rows = 0;
    for (int i = 0; i < kModeTabs; ++i) {
        if (i == 7 && !HasFeature(SIM_FEATURE_PICTURES)) continue;
        if (i == 4 && !SummaryOffered()) continue;
        const ControlResource* r =
            layout_record(kPlaybackSection, kPlaybackTabKeys[i][0], playback_layout_from());
        Bitmap* picture = playback_bitmap(kPlaybackTabKeys[i][1]);
        MenuItemInfo info{};
        info.mask = MENU_INFO_TYPE | MENU_INFO_STATE | MENU_INFO_ID | MENU_INFO_PICTURES;
        // A bitmap of zero width counts as no picture, and the row then carries text alone.
        info.type = picture->width > 0 ? MENU_TYPE_PICTURE_TEXT : MENU_TYPE_TEXT;
        // The id keeps the tab index even when earlier tabs are left out: without tab 4, tab 5
        // still gets kIdModeItemFirst + 5, so an id leads straight back to its tab.
        info.id = static_cast<int>(kIdModeItemFirst + i);
        info.picture = info.secondPicture = picture->width > 0 ? picture : nullptr;
        info.typeData = const_cast<char*>(r && r->caption ? r->caption : "");
        if (InsertMenuItem(popup, GetMenuItemCount(popup), 1, &info) == MENU_OK) ++rows;
    }
    if (rows == 0) {
        DestroyMenu(popup);
        return 0;
    }
    return StripPopupHead(popup);
}

void playback_show_mode_menu(int display, HWND window) {
    if (display != MainDisplayIndex) return;
    const HMENU menu = playback_mode_menu(display);
    if (!menu) return;
    const ControlResource* tab =
        layout_record(kPlaybackSection, "playback_top_gen", playback_layout_from());
    int x = tab ? tab->x : 0;
    // Without the draw-frame button the menu opens further left by that button's width: a record x
    // of 400 and a width of 40 give 360.
    if (!HasFeature(SIM_FEATURE_DRAW_FRAME)) x -= Width("top_btn_enable_drawframe");
    int y = static_cast<int>(playback_bitmap("playback_top_bg_bmp")->height);
    ClientToScreen(window, &x, &y);
    TrackPopupMenu(menu, 0, x, y, window);
}

void playback_on_draw_frame(int display, HWND window, HWND control) {
    const bool checked = SendMessage(control, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
    search_set_record_mode(display, checked ? kRecordModeDrawFrame : kRecordModeNormal);
    // The days holding records differ between the two record modes.
    const int mode = playback_state_of(display).mode;
    if (mode == kModeGeneral || mode == kModeSmart || mode == kModeMulti)
        sidebar_refresh_day_marks(display, sidebar_page_of(display), 0, 0);
    // A stopped screen needs only a new segment query and time bar. A running clip was started
    // under the previous record mode, so it is stopped and played again.
    if (playback_stopped(display)) {
        playback_reset_segment_query(display);
        playback_refresh_time_bar(display, window);
    } else {
        playback_stop_clip(display, window);
        playback_on_play(display, window);
    }
}

// Enter only starts play and does nothing while something is playing. The key lock, instant mode
// and an open dialog hold it back.
void playback_on_enter(int display, HWND window) {
    const playback_state& s = playback_state_of(display);
    if (playback_get_key_lock(display) || s.mode == kModeInstant || s.dialog_open) return;
    if (playback_stopped(display)) playback_on_play(display, window);
}

void playback_toggle_key_lock(int display) {
    playback_slot* s = playback_slot_write(display);
    if (!s) return;
    // Releasing is tested first and works in any mode, while setting needs general mode.
    if (s->key_lock)
        s->key_lock = 0;
    else if (playback_state_of(display).mode == kModeGeneral)
        s->key_lock = 1;
}

void playback_on_step_key(int display, HWND window, int forward) {
    const int mode = playback_state_of(display).mode;
    if (playback_get_key_lock(display)) return;
    // Without an ability record the step keys count as not supported.
    if (!(g_dev_ability && (g_dev_ability->preview_key_flags & kStepKeysBit))) return;
    if (WithoutFileTools(mode)) return;
    playback_step(display, window, forward);
}

void playback_on_digit_key(int display, HWND window, int key) {
    if (playback_stopped(display) || playback_state_of(display).zoom_active ||
        !playback_can_seek(display))
        return;
    // An unfinished number ends on the window's digit-entry timer.
    digit_entry_on_key(window, key, kPlaybackDigits);
    if (!digit_entry_values().done) return;
    // With two digits to a number, the first press normally returns above with done unset. The
    // value is copied before the reset, which readies the entry for the next number.
    const int channel = digit_entry_values().value;
    digit_entry_reset(window);
    playback_switch_channel(display, window, channel);
}

void playback_on_clip_key(int display, HWND window) {
    const playback_state& s = playback_state_of(display);
    if (display != MainDisplayIndex || WithoutFileTools(s.mode)) return;
    // The last argument is the wanted state, so one key both starts a clip and ends the running
    // one.
    playback_toggle_clip(display, window, s.clip_active ? 0 : 1);
}

void playback_on_tag_key(int display, HWND window) {
    if (display != MainDisplayIndex || WithoutFileTools(playback_state_of(display).mode)) return;
    playback_add_default_tag(display, window);
}
}
