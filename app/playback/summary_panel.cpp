/*
 * Lays out the summary screen and starts summary playback from it. The big player takes the left
 * three quarters, the small one the rest, and the channel, time columns and search button are
 * stacked under the small player; each builder answers the row where the next one begins. The bar
 * has to be created before playback_summary_init, which fills its controls by id.
 * playback_play_summary then reads those controls into the search state and play window, starts
 * the request and turns its answer into a box or a reset of both panes.
 */
#include "app/playback/summary_panel.h"

#include <algorithm>
#include <cstdint>

#include "app/common/channel_names.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/time_range.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/selection_state.h"
#include "app/playback/start_play.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// None of these styles names a visible flag, so the controls made with them start hidden, as the
// time range fields do once CreateChoice has hidden them.
constexpr DWORD kBarStyle = WSTYLE_CHILD | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kValueStyle = WSTYLE_CHILD | STATIC_TYPE_LEFT;
constexpr DWORD kPercentStyle = WSTYLE_CHILD | STATIC_TYPE_RIGHT;
constexpr DWORD kValueEx = WEXSTYLE_TRANSPARENT | WEXSTYLE_ALT_FONT;
constexpr DWORD kComboStyle = WSTYLE_CHILD | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kFrameStyle = WSTYLE_CHILD | STATIC_TYPE_GROUP_BOX;
constexpr DWORD kSearchStyle = WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE | BUTTON_TYPE_BITMAP_PUSH;
constexpr int kPercentMax = 100;
// The small player's buttons keep this far from its right edge at least.
constexpr int kSmallEdge = 4;
// The two margins work together: buttons that would end less than 4 from the right edge are moved
// to end 8 from it.
constexpr int kSmallPulledEdge = 8;
// The time range's columns, each created visible by the shared routine.
constexpr intptr_t kTimeRangeIds[] = {kTimeRangeStartLabelId, kTimeRangeStartDateId,
                                      kTimeRangeStartTimeId,  kTimeRangeEndLabelId,
                                      kTimeRangeEndDateId,    kTimeRangeEndTimeId};

// A missing key counts as height 0, so the players then start right at the top of the rectangle.
int Height(const char* key) {
    const ControlResource* r = layout_record(kPlaybackSection, key, playback_layout_from());
    return r ? r->h : 0;
}

int PictureWidth(const char* key) {
    return static_cast<int>(playback_bitmap(key)->width);
}

int PictureHeight(const char* key) {
    return static_cast<int>(playback_bitmap(key)->height);
}

// A null caption becomes an empty string. data goes to the control as its creation data, which is
// how the search button gets its bitmap.
HWND Create(HWND w, const char* cls, const char* caption, DWORD style, DWORD ex, intptr_t id, int x,
            int y, int cx, int cy, uintptr_t data = 0) {
    return CreateWindowEx(cls, caption ? caption : "", style, ex, id, x, y, cx, cy, w, data);
}

// A player's progress bar below it, inset by the key's x on both sides;
// answers the row under the bar (the player's bottom when the key is missing).
int CreatePlayerBar(HWND w, const RECT& player, const char* key, intptr_t id) {
    const ControlResource* k = layout_record(kPlaybackSection, key, playback_layout_from());
    if (!k) return player.bottom;
    // For a player from 0 to 400 with bottom 300 and a key of x 10, y 5 and h 8, the bar starts at
    // 10, 305, is 380 wide, and the row answered is 313.
    const HWND bar =
        Create(w, TRACKBAR_CLASS_NAME, "", kBarStyle, WEXSTYLE_TRANSPARENT, id, player.left + k->x,
               player.bottom + k->y, player.right - player.left - 2 * k->x, k->h);
    SendMessage(bar, TRACKBAR_SET_RANGE, 0, kPercentMax);
    SendMessage(bar, TRACKBAR_SET_POS, 0, 0);
    return player.bottom + k->y + k->h;
}

// A value text of a player's row: at the key's x from the player's left,
// or right-aligned at the key's x from its right.
void CreateValue(HWND w, const RECT& player, int row, const char* key, intptr_t id, bool right) {
    const ControlResource* k = layout_record(kPlaybackSection, key, playback_layout_from());
    if (!k) return;
    // On the right side the key's x is the gap to the edge: with right 800, x 10 and w 60 the text
    // covers 730 to 790. It is also right-aligned, so its end stays put as the number of digits
    // changes.
    const int x = right ? player.right - k->x - k->w : player.left + k->x;
    Create(w, STATIC_CLASS_NAME, "", right ? kPercentStyle : kValueStyle, kValueEx, id, x,
           row + k->y, k->w, k->h);
}

void CreateBigPlayer(HWND w, const RECT& big) {
    const int row = CreatePlayerBar(w, big, "summary_bigplay_trkbar", kIdSummaryBigBar);
    CreateValue(w, big, row, "summary_bigplay_prog", kIdSummaryBigPercent, true);
    const int centre = (big.left + big.right) / 2;
    // Stop ends at the centre line, while play and pause both start there. These two share one
    // place, so only one of them may show at a time.
    playback_picture_button(w, kIdSummaryStop, "playback_stop", "playback_center_stop",
                            "playback_center_stop_disable",
                            centre - PictureWidth("playback_center_stop"), row, false);
    playback_picture_button(w, kIdSummaryPlay, "playback_play", "playback_center_play",
                            "playback_center_play_disable", centre, row, false);
    playback_picture_button(w, kIdSummaryPause, "playback_pause", "playback_center_pause",
                            "playback_center_pause_disable", centre, row, false);
}

// Answers the row under the small player's buttons.
int CreateSmallPlayer(HWND w, const RECT& small) {
    const int row = CreatePlayerBar(w, small, "summary_smallplay_trkbar", kIdSummaryBar);
    const ControlResource* bar =
        layout_record(kPlaybackSection, "summary_smallplay_trkbar", playback_layout_from());
    // The time lines up with the bar's left end, the percent with its right.
    const RECT inset{small.left + (bar ? bar->x : 0), small.top, small.right - (bar ? bar->x : 0),
                     small.bottom};
    CreateValue(w, inset, row, "summary_smallplay_time", kIdSummarySmallTime, false);
    CreateValue(w, inset, row, "summary_smallplay_prog", kIdSummarySmallPercent, true);
    const int W = PictureWidth("playback_left_clip_save");
    // Three button widths are centred on the player. For a player from 600 to 800 and W 40, x is
    // 640 and the group ends at 760. With W 66 it would run from 601 to 799, past 796, so x
    // becomes 594 and the group ends at 792.
    int x = (small.left + small.right) / 2 - 3 * W / 2;
    if (x + 3 * W > small.right - kSmallEdge) x = small.right - 3 * W - kSmallPulledEdge;
    playback_picture_button(w, kIdSummaryClipSave, "playback_clip_save", "playback_left_clip_save",
                            "playback_left_clip_save_disable", x, row, false);
    x += W;
    playback_picture_button(w, kIdSummarySmallStop, "playback_stop", "playback_center_stop",
                            "playback_center_stop_disable", x, row, false);
    // The step past stop uses that picture's own width, while the centring above counted three
    // clip-save widths. The group sits as computed only if the pictures are equally wide.
    x += PictureWidth("playback_center_stop");
    playback_picture_button(w, kIdSummarySmallPlay, "playback_play", "playback_center_play",
                            "playback_center_play_disable", x, row, false);
    playback_picture_button(w, kIdSummarySmallPause, "playback_pause", "playback_center_pause",
                            "playback_center_pause_disable", x, row, false);
    return row + PictureHeight("playback_center_pause");
}

// The channel, the two time columns and the search button, stacked from y
// down; each key's y is its gap to what lies above it.
void CreateChoice(HWND w, int y) {
    // The channel's label frames its combo like the time columns' titles
    // frame their fields: beside it the label would not fit the column.
    const ControlResource* frame =
        layout_record(kPlaybackSection, "playback_summary_chan", playback_layout_from());
    const ControlResource* field =
        layout_record(kPlaybackSection, "summary_chan_combo", playback_layout_from());
    // The frame and its combo are made together or not at all. If either key is missing, y does
    // not move and the time columns take the free place.
    if (frame && field) {
        y += frame->y;
        Create(w, STATIC_CLASS_NAME, frame->caption, kFrameStyle, 0,
               kIdSummaryChannel + kLabelIdOffset, frame->x, y, frame->w, frame->h);
        Create(w, COMBOBOX_CLASS_NAME, "", kComboStyle, 0, kIdSummaryChannel, field->x,
               y + field->y, field->w, field->h);
        y += frame->h;
    }
    // start is 1 for the start column and 0 for the end column, the same values
    // playback_play_summary passes to get_time_range_value.
    const struct {
        const char *title, *date, *time;
        int start;
    } kColumns[] = {
        {"summary_starttime_title", "summary_starttime_date", "summary_starttime_time", 1},
        {"summary_stoptime_title", "summary_stoptime_date", "summary_stoptime_time", 0},
    };
    // y is carried from column to column: the title's gap is added first, then the shared routine
    // answers where its column ends.
    for (const auto& col : kColumns) {
        if (const ControlResource* t =
                layout_record(kPlaybackSection, col.title, playback_layout_from()))
            y += t->y;
        y = create_time_range_column(w, "playback", col.title, col.date, col.time, y, 0, 0, 0,
                                     col.start);
    }
    // A field that was not created may come back as null or as HWND_INVALID, so both are ruled out
    // before hiding.
    for (const intptr_t id : kTimeRangeIds)
        if (const HWND h = GetDlgItem(w, id); h && h != HWND_INVALID) ShowWindow(h, SW_HIDE);
    if (const ControlResource* s =
            layout_record(kPlaybackSection, "playback_summary_search", playback_layout_from())) {
        Bitmap* picture = playback_bitmap("playback_search_bmp");
        Create(w, BUTTON_CLASS_NAME, s->caption, kSearchStyle, 0, kIdSummarySearch, s->x, y + s->y,
               s->w, s->h, reinterpret_cast<uintptr_t>(picture));
    }
}

} // namespace

extern "C" {

void playback_create_summary_bar(int display, HWND window, const RECT& rc) {
    const int W = rc.right - rc.left;
    // A rectangle without width creates nothing and keeps the stored geometry; it also keeps W
    // from being a zero divisor below.
    if (W <= 0) return;
    const int topBand = Height("playback_top_area");
    const int top = rc.top + topBand;
    // For a rectangle 1200 by 700 at 0, 0 with a top band of 40 and a background picture 60 high,
    // big spans 0 to 900 and 40 to 640. The picture's height is left free below it for the bar and
    // buttons.
    RECT big{rc.left, top, rc.left + 3 * W / 4,
             top + (rc.bottom - topBand - PictureHeight("playback_bt_bg_bmp") - rc.top)};
    // The height is scaled by the small player's share of the width, so it keeps the proportions
    // of the area below the top band. In the same example that is 660 * 300 / 1200 = 165, giving a
    // bottom of 205.
    RECT small{big.right, top, rc.right,
               top + (rc.bottom - topBand - rc.top) * (rc.right - big.right) / W};
    playback_geometry& g = playback_geometry_of(display);
    g.summary_big = big;
    g.summary_small = small;
    CreateBigPlayer(window, big);
    // The inner call runs first: the small player's controls are made, and the row under its
    // buttons becomes the top of the channel and time choice.
    CreateChoice(window, CreateSmallPlayer(window, small));
}

void playback_summary_init(int display, HWND window) {
    (void)display;
    // The combo's index is the channel number itself, since playback_play_summary uses it without
    // adding one. An answer of 0 or less selects nothing.
    const int first = fill_channel_combo(window, kIdSummaryChannel, kChannelKindAllChannels);
    if (first > 0)
        SendDlgItemMessage(window, kIdSummaryChannel, COMBO_SET_CUR_INDEX,
                           static_cast<WPARAM>(first), 0);
    init_time_range_fields(window, kTimeRangeStartTimeId);
    init_time_range_fields(window, kTimeRangeEndTimeId);
    // With wParam 0 this disables the big bar, so it shows progress but takes no input from the
    // user.
    SendDlgItemMessage(window, kIdSummaryBigBar, WMSG_ENABLE, 0, 0);
}

void playback_play_summary(int display, HWND window) {
    const int32_t channel = static_cast<int32_t>(
        SendDlgItemMessage(window, kIdSummaryChannel, COMBO_GET_CUR_INDEX, 0, 0));
    const int32_t list[kSearchChannelMax] = {channel};
    // A combo without channels answers no channel: the range check says so.
    search_set_channels(display, channel > 0 ? 1 : 0, list);
    int64_t start = 0, end = 0;
    get_time_range_value(window, 1, &start);
    get_time_range_value(window, 0, &end);
    search_set_time_range(display, start, end);
    if (play_window_entry* w = play_window_of(display)) *w = {start, end};
    // Each way out has to bring the arrow back: the failure path does so before its box opens, the
    // other one at the end.
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    const int code = playback_start_request(display);
    // Done for either outcome, and before the refresh on both paths, so the buttons and times are
    // set from a fresh run state.
    playback_reset_run_state(display);
    if (code != 0) {
        playback_refresh_after_play(display, window);
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
        // The first three codes come from the summary range check, which ends the start before a
        // request is built. Anything else, -1 included, gets the general playback message.
        switch (code) {
            case kSearchErrTime:
                show_msg_box(window, "playback", "summary_search_err_time", MSGBOX_ICON_INFO);
                break;
            case kSearchErrNoChannel:
                show_msg_box(window, "playback", "summary_search_err_chan", MSGBOX_ICON_INFO);
                break;
            case kSummaryErrNoSmart:
                show_msg_box(window, "playback", "summary_search_err_nosmart", MSGBOX_ICON_INFO);
                break;
            default:
                playback_report_play_error(display, window, code);
                break;
        }
        return;
    }
    // Reached only when the start answers 0. Pane 2 is touched here only if more than one pane may
    // play in sync.
    if (playback_sync_limit() > 1) playback_set_pane_state(display, 2, kPaneStopped);
    playback_set_pane_percent(display, 1, 0);
    playback_set_pane_percent(display, 2, 0);
    playback_refresh_after_play(display, window);
    // In summary mode the refresh has already sent this message for pane 2; this one covers pane
    // 1.
    SendNotifyMessage(window, kMsgShowTime, static_cast<WPARAM>(display), 1);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}
}
