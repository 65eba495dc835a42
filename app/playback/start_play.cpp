/*
 * Turns a press of play, a day step or a channel switch into a play request. The day and channel
 * paths first write channels and time range into the display's search state, and
 * playback_start_request reads them back, so the choice has to come before the start, and the
 * run-state reset, control updates and error box after it. Smart and summary starts ask g_hitQuery
 * before the request is built, and a summary without hits ends there. A device file goes past the
 * search state through playback_start_file_request. Both builders leave their request in g_last,
 * one copy shared by all displays.
 */
#include "app/playback/start_play.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/common/captions.h"
#include "app/common/dates.h"
#include "app/common/message_box.h"
#include "app/common/result_paging.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/playback/pane_select.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/selection_state.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/sidebar_device.h"
#include "app/playback/smart_area.h"
#include "app/playback/time_bar.h"
#include "app/playback/transport.h"
#include "app/playback/record_band.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/cursor.h"
#include "ov/msgbox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Values of play_request::kind. The first three are compared with what playback_request_kind
// answers for the mode; the device file's kind is written directly by playback_start_file_request.
constexpr int kRequestMulti = 15;
constexpr int kRequestSmart = 13;
constexpr int kRequestSummary = 16;
constexpr int kRequestDeviceFile = 11;
constexpr uint16_t kDeviceFileWord = 256;
// The device file's descriptor: 128 bytes at byte 112 of the request, taken
// from a buffer of the device page's size.
constexpr size_t kFileDescriptorOffset = 112 - offsetof(play_request, flags_and_file);
constexpr size_t kFileDescriptorSize = 128;
constexpr size_t kFileDescriptorBuffer = 1025;
// The offset is 112 - 108 = 4, so the descriptor fills bytes 4..131 of flags_and_file, the place
// of the flags of channels 1..32. A request therefore carries either flags or a descriptor, not
// both.
static_assert(kFileDescriptorOffset + kFileDescriptorSize <= sizeof(play_request::flags_and_file));

play_request g_last{};

// The recorder makes no smart-hit query in this system: no hits.
int NoHits(int, int64_t, int64_t) {
    return 0;
}
// Called without a null test, so it must hold a function at all times; playback_set_hit_query puts
// NoHits in place of null.
playback_hit_query g_hitQuery = NoHits;

// Request kinds that flag every requested channel.
bool FlagsChannels(int kind) {
    return kind == 7 || kind == kRequestSmart || kind == kRequestMulti || kind == kRequestSummary;
}

void SetChannelFlag(play_request& r, int channel) {
    // Channels 1..96 only: a longer list must not write past the request.
    if (channel < 1 || channel > kPlayRequestChannels) return;
    const int32_t one = 1;
    // Channel 1 lands at byte 4 and channel 96 at bytes 384..387 of the 572; bytes 0..3 belong to
    // no channel. The copy writes a whole int32 into a byte array without casting its pointer.
    memcpy(r.flags_and_file + 4 * channel, &one, sizeof one);
}

// The failure table: the text key of a code, whether it is an error box
// and the number a format takes (none: no format).
struct PlayError {
    uint32_t code;
    const char* key;
};

// Previous or next result entry of the display's result mode.
void StepResult(int display, HWND window, int forward) {
    // The index is checked against the result count before it is stored, so a step past either end
    // leaves the selection as it was. The pre and post times are read before
    // playback_play_tag_entry, which plays from the one to the other.
    const int mode = playback_state_of(display).mode;
    const int index = playback_current_entry() + (forward ? 1 : -1);
    if (playback_check_entry_bounds(display, window, index, playback_get_result_count(display)) !=
        0)
        return;
    searchresult_set_selected(playback_result_kind(mode), index);
    if (mode == kModeEventResult)
        sidebar_read_pre_post(display, sidebar_page_of(display), kIdEventPre, kIdEventPost);
    if (mode == kModeTagResult) {
        sidebar_read_pre_post(display, sidebar_page_of(display), kIdTagPre, kIdTagPost);
        playback_play_tag_entry(display, window);
    }
}

// The day after (forward) or before the calendar date, as a date: the
// calendar counts days, whatever length a local day has.
void NeighbourDay(int forward, int* year, int* month, int* day) {
    // mktime carries an out-of-range day into month and year: 31 January plus one goes in as 32
    // January and comes back as 1 February, and day 0 of March becomes the last day of February.
    // Noon keeps a clock change of an hour from moving the date. If mktime fails, the date passed
    // in stays unchanged.
    tm f{};
    f.tm_year = *year - 1900;
    f.tm_mon = *month - 1;
    f.tm_mday = *day + (forward ? 1 : -1);
    f.tm_hour = 12;
    f.tm_isdst = -1;
    if (mktime(&f) == static_cast<time_t>(-1)) return;
    *year = f.tm_year + 1900;
    *month = f.tm_mon + 1;
    *day = f.tm_mday;
}

// The search range and the play window become the local day.
void PlayTheDay(int display, int year, int month, int day) {
    int64_t start = 0, end = 0;
    // Search range and play window take the same pair, so both describe one day. A display without
    // a play window gets the search range alone.
    playback_local_day(year, month, day, &start, &end);
    search_set_time_range(display, start, end);
    if (play_window_entry* w = play_window_of(display)) *w = {start, end};
}

// The side bar's channel choice becomes the display's search channels: the
// selected row on the smart and multi pages (none chosen plays nothing),
// the checked rows of the channel page while stopped.
void TakeSideBarChannels(int display) {
    // List rows count from 0 and channels from 1, so row 4 gives channel 5. With no row selected,
    // value is -1 and the count is 0, which clears an earlier choice instead of keeping it.
    const int mode = playback_state_of(display).mode;
    if (mode == kModeSmart || mode == kModeMulti) {
        const int value = sidebar_selected_channel_row(display);
        const int32_t only[kSearchChannelMax] = {value + 1};
        search_set_channels(display, value >= 0 ? 1 : 0, only);
        return;
    }
    if (!playback_stopped(display)) return;
    int32_t chosen[kSearchChannelMax] = {};
    const int n = sidebar_checked_channels(display, chosen, search_channel_slots());
    search_set_channels(display, n, chosen);
}

// Previous or next day of the calendar (without one, of the search range),
// as the day to play.
void StepDay(int display, int forward) {
    int year = -1, month = -1, day = -1;
    sidebar_calendar_day(display, &year, &month, &day);
    // No calendar day shows, so both ends of the search range move by one day and keep their
    // distance. The channels and the side bar are left alone on this path.
    if (year < 0) {
        const int64_t delta = forward ? kDaySeconds : -kDaySeconds;
        int64_t start = 0, end = 0;
        search_get_time_range(display, &start, &end);
        search_set_time_range(display, start + delta, end + delta);
        return;
    }
    NeighbourDay(forward, &year, &month, &day);
    PlayTheDay(display, year, month, day);
    // A running playback keeps its channels across a day step; only a stopped display takes them
    // from the side bar again.
    if (playback_stopped(display)) {
        if (playback_state_of(display).mode == kModeGeneral) {
            TakeSideBarChannels(display);
        } else {
            // Unlike TakeSideBarChannels, a missing or out-of-range row here leaves the search
            // channels as they were.
            const int value = sidebar_selected_channel_row(display);
            if (value >= 0 && value < search_channel_slots()) {
                const int32_t only[kSearchChannelMax] = {value + 1};
                search_set_channels(display, 1, only);
            }
        }
    }
    sidebar_show_month(display, day, year, month);
    sidebar_follow_month(display, year, month);
}

// The start's common end: the time bar, the run state, the screen and the
// failure named.
void AfterStart(int display, HWND window, int code) {
    // The run state is reset before the refresh, which reads times and sets buttons from the
    // display's state. The error box comes last, over a screen already brought up to date.
    playback_time_bar_channels(display, window);
    playback_reset_run_state(display);
    playback_refresh_after_play(display, window);
    if (code != 0) playback_report_play_error(display, window, code);
}

} // namespace

void playback_set_hit_query(playback_hit_query query) {
    g_hitQuery = query ? query : NoHits;
}

void playback_show_formatted(HWND window, const char* key, int value) {
    // When the key has no caption the text stays empty, and the box is still shown.
    char text[256] = {};
    // The caption is a format: only a single %d may take the value.
    if (const char* format = find_caption("playback", key))
        FormatChecked(text, sizeof text, format, "d", value);
    show_msg_box_text(window, text, MSGBOX_ICON_INFO);
}

// The reference is to the one stored request, so its contents change with the next start on any
// display; copy it to compare two starts.
const play_request& playback_last_request() {
    return g_last;
}

extern "C" {

int playback_start_request(int display) {
    // Must run before the new channels are recorded: it clears smart_hit_count only while the
    // display still counts as playing.
    playback_stop_clip(display, get_playback_window_of(display));
    const int kind = playback_request_kind(playback_state_of(display).mode);
    int64_t start = 0, end = 0;
    search_get_time_range(display, &start, &end);
    int32_t channels[kSearchChannelMax] = {};
    // The clamp keeps the loops over channels inside the array whatever count the search state
    // answers.
    const int count = std::clamp(search_get_channels(display, channels), 0, kSearchChannelMax);
    if (kind == kRequestSmart) {
        SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
        // Another channel's drawn area means nothing on this one.
        if (count == 0 || channels[0] != playback_state_of(display).playing_channels[0])
            playback_smart_reset_condition(display);
        else
            playback_smart_fill_condition(display);
        const int hits = g_hitQuery(display, start, end);
        // Only a positive count is stored, and it then makes playback_step refuse to step. Zero
        // hits leave the field as it is.
        if (hits > 0) playback_state_of(display).smart_hit_count = hits;
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    }
    if (kind == kRequestSummary) {
        // The check moves the start to the first day with smart hits.
        if (const int code = playback_check_summary_range(display, &start); code != 0) return code;
    }
    // Multi mode plays one channel in several panes: with a sync count of 4 and channel 3 the
    // slots read 3, 3, 3, 3 and then zeros. Other kinds copy the channel list slot by slot, and
    // its unused entries are already 0.
    int panes = kPlaySlots;
    if (kind == kRequestMulti) panes = std::clamp(playback_get_sync_count(display), 0, kPlaySlots);
    play_request r{};
    for (int i = 0; i < kPlaySlots; ++i)
        r.channels[i] = kind == kRequestMulti ? (i < panes ? channels[0] : 0) : channels[i];
    if (FlagsChannels(kind))
        for (int i = 0; i < count; ++i)
            SetChannelFlag(r, channels[i]);
    playback_build_segments(display);
    // The request was zero-filled and nothing above writes this field, so the state takes 0 and a
    // no-resource error is worded without the resolution limit.
    playback_state_of(display).limit_resolution = r.limited_resolution;
    g_last = r;
    playback_set_channels(display, count, channels);
    // The 64-bit start goes over as two 32-bit halves, low half first. For a summary this is the
    // day the range check moved it to, while the search range keeps its own start.
    playback_set_start_time(display, static_cast<int>(start & 0xFFFFFFFF),
                            static_cast<int>(start >> 32));
    return -1;
}

int playback_start_file_request(int display, const uint8_t* descriptor) {
    // A missing descriptor or a display that is still playing is refused before anything is
    // stored. That answer is -1 as well, so the caller cannot tell it from the normal end below.
    if (!descriptor || !playback_stopped(display)) return -1;
    play_request r{};
    r.user_handle = display_state_of(display).user_handle;
    r.display = display;
    r.device_word = kDeviceFileWord;
    r.kind = kRequestDeviceFile;
    r.one = 1;
    r.channels[0] = 1;
    const RECT& video = playback_slot_read(display).video;
    // The slot's rectangle has left, top, right and bottom; the request wants left, top, width and
    // height.
    r.video[0] = video.left;
    r.video[1] = video.top;
    r.video[2] = video.right - video.left;
    r.video[3] = video.bottom - video.top;
    memcpy(r.flags_and_file + kFileDescriptorOffset, descriptor, kFileDescriptorSize);
    playback_state_of(display).limit_resolution = r.limited_resolution;
    g_last = r;
    const int32_t list[kSearchChannelMax] = {1}; // a whole channel list
    playback_set_channels(display, 1, list);
    return -1;
}

void playback_play_device_file(int display, HWND window) {
    // The mode is set first because the run-state reset and the button update that follow work on
    // the display in device mode. The progress bar goes back to 0 whatever the start answered.
    playback_set_mode(display, kModeDevice);
    // The recorder's file request starts from an empty descriptor.
    const std::array<uint8_t, kFileDescriptorBuffer> descriptor{};
    const int code = playback_start_file_request(display, descriptor.data());
    playback_reset_run_state(display);
    sidebar_dev_enable(display, sidebar_page_of(display));
    SendDlgItemMessage(window, kIdDevProgress, TRACKBAR_SET_POS, 0, 0);
    playback_update_device_buttons(display, window);
    if (code != 0) playback_report_play_error(display, window, code);
}

void playback_play_selection(int display, HWND window) {
    // Channels and day go into the search state before the start reads them. When the calendar
    // shows no day, the year stays -1 and the search range already set is played.
    TakeSideBarChannels(display);
    int year = -1, month = -1, day = -1;
    sidebar_calendar_day(display, &year, &month, &day);
    if (year >= 0) PlayTheDay(display, year, month, day);
    AfterStart(display, window, playback_start_request(display));
}

void playback_on_play(int display, HWND window) {
    // Play works from a stopped display only. The event result case just reads its pre and post
    // times again, and modes not listed do nothing.
    if (!playback_stopped(display)) return;
    switch (playback_state_of(display).mode) {
        case kModeSmart:
            // The area is searched again from the channel and day chosen.
            playback_smart_reset_condition(display);
            playback_play_selection(display, window);
            break;
        case kModeGeneral:
        case kModeMulti:
            playback_play_selection(display, window);
            break;
        case kModeDevice:
            playback_play_device_file(display, window);
            break;
        case kModeEventResult:
            sidebar_read_pre_post(display, sidebar_page_of(display), kIdEventPre, kIdEventPost);
            break;
        case kModeTagResult:
            sidebar_read_pre_post(display, sidebar_page_of(display), kIdTagPre, kIdTagPost);
            playback_play_tag_entry(display, window);
            break;
        default:
            break;
    }
}

void playback_step(int display, HWND window, int forward) {
    const playback_state& s = playback_state_of(display);
    // General and multi mode step by day even while stopped, and the step then starts playing. The
    // other modes step through results and need a running playback. An active zoom, modes 12 to 15
    // or stored smart hits block both ways.
    const bool dayMode = s.mode == kModeGeneral || s.mode == kModeMulti;
    if ((playback_stopped(display) && !dayMode) || s.zoom_active || (s.mode >= 12 && s.mode <= 15))
        return;
    if (s.smart_hit_count > 0) return;
    if (!dayMode) {
        StepResult(display, window, forward);
        return;
    }
    StepDay(display, forward);
    AfterStart(display, window, playback_start_request(display));
}

void playback_switch_channel(int display, HWND window, int channel) {
    if (!playback_can_seek(display)) return;
    const playback_state& s = playback_state_of(display);
    // Two or more playing channels, or the same single channel, leave nothing to switch. Past this
    // test playing_count is at most 1, so the count handed on with list below never exceeds the
    // one channel it holds.
    if (s.playing_count >= 2 || (s.playing_count == 1 && s.playing_channels[0] == channel)) return;
    if (!is_channel_viewable(channel)) {
        show_msg_box(window, "preview", "chanhint_notexist", MSGBOX_ICON_INFO);
        return;
    }
    if (!check_user_right(static_cast<int>(kRightLocalPlayback), channel)) {
        show_no_permission_box(window);
        return;
    }
    int32_t list[kSearchChannelMax] = {channel};
    search_set_channels(display, s.playing_count, list);
    playback_set_time_window(display, 0, 0);
    // The mode is set before the start because the request's kind is derived from it.
    playback_set_mode(display, kModeGeneral);
    const int code = playback_start_request(display);
    const HWND page = sidebar_page_of(display);
    // The start records the playing channel, so the side bar's selection and calendar follow it
    // here. The error box waits until both are in step.
    sidebar_select_playing_channel(display, GetDlgItem(page, kIdSidebarList));
    playback_time_bar_channels(display, window);
    playback_reset_run_state(display);
    sidebar_sync_calendar(display, page);
    if (code != 0) playback_report_play_error(display, window, code);
}

int playback_get_result_count(int display) {
    // A side bar source that can count has the last word. Without one, search kinds 1, 2 and 5
    // give 0, kinds 6 and 8 to 10 give -1, and the rest, 7 included, give file_count. StepResult
    // hands the -1 on to the bounds check unchanged.
    if (const sidebar_result_source* source = sidebar_results_source(); source && source->count)
        return source->count(display);
    switch (search_kind_of(display)) {
        case 1:
        case 2:
        case 5:
            return 0;
        case 6:
        case 8:
        case 9:
        case 10:
            return -1;
        default:
            return search_state_of(display).file_count;
    }
}

void playback_report_play_error(int display, HWND window, int code) {
    if (window == HWND_INVALID) window = get_playback_window_of(display);
    // The named codes are compared as unsigned words, so the signed code is converted once here;
    // the test for -1 further down uses the signed value.
    const uint32_t word = static_cast<uint32_t>(code);
    const playback_state& s = playback_state_of(display);
    static const PlayError kPlain[] = {
        {kPlayErrHighOneChannel, "playback_err_highonechan"},
        {kPlayErrNoChannel, "playback_err_nochan"},
        {kPlayErrNotTriggered, "playback_err_nottrigchan"},
        {kPlayErrInvalidChannel, "playback_err_invalid_chan"},
        {kPlayErrInvalidTime, "playback_err_invalid_time"},
        {kPlayErrInvalidFile, "playback_err_invalide_file"},
    };
    for (const PlayError& e : kPlain)
        if (e.code == word) {
            show_msg_box(window, "playback", e.key, MSGBOX_ICON_INFO);
            return;
        }
    switch (word) {
        case kPlayErrNoResource:
        case kPlayErrNoResourceToo:
            if (s.limit_resolution)
                playback_show_formatted(window,
                                        g_dev_ability && g_dev_ability->ip_channels
                                            ? "playback_err_limitres_ipc"
                                            : "playback_err_limitres",
                                        -1);
            else
                show_msg_box(window, "playback", "playback_err_nores", MSGBOX_ICON_INFO);
            return;
        case kPlayErrNoRecord:
            show_msg_box(window, "playback",
                         s.mode == kModeMulti ? "playback_err_norec_multi" : "playback_err_norec",
                         MSGBOX_ICON_INFO);
            return;
        case kPlayErrMaxSync:
            playback_show_formatted(window, "playback_err_max_syn", playback_sync_limit());
            return;
        case kPlayErrBackwardExceed:
            playback_show_formatted(window, "playback_err_rewindover", playback_backward_limit());
            return;
        default:
            break;
    }
    if (code == -1) {
        show_msg_box(window, "playback", "playback_err_fail", MSGBOX_ICON_ERROR);
        return;
    }
    // Any other code is named in hexadecimal beside the failure text.
    char text[256] = {};
    if (const char* caption = find_caption("playback", "playback_err_fail")) {
        // The code is placed before the caption for right-to-left text and after it otherwise: 26
        // reads as caption(0x1a) or (0x1a)caption. The caption is passed as an argument, not as
        // the format, so a percent sign in it does no harm.
        if (is_rtl_text_language())
            snprintf(text, sizeof text, "(0x%x)%s", word, caption);
        else
            snprintf(text, sizeof text, "%s(0x%x)", caption, word);
    }
    show_msg_box_text(window, text, MSGBOX_ICON_ERROR);
}

void playback_stop_clip(int display, HWND window) {
    playback_state& s = playback_state_of(display);
    // The hit count is dropped only if something was playing; on a stopped display it survives
    // this call.
    if (!playback_stopped(display)) s.smart_hit_count = 0;
    if (display == MainDisplayIndex && s.clip_active && !s.zoom_active)
        show_msg_box(window, "playback", "stopclip_err_fail", MSGBOX_ICON_ERROR);
}

void playback_refresh_after_play(int display, HWND window) {
    const int mode = playback_state_of(display).mode;
    if (mode == kModeSmart)
        playback_update_smart_buttons(display, window);
    else if (mode == kModeSummary)
        playback_update_summary_buttons(display, window);
    else
        playback_update_buttons(display, window);
    playback_show_speed(display, window, kSpeedNormal);
    // Summary mode takes its time from pane 2, the other modes from pane 1. The pane's time is
    // stored before the notify message goes out, so whoever handles it finds the new value.
    const int slot = mode == kModeSummary ? 2 : 1;
    const int64_t now = playback_get_current_time(display, window, slot);
    if (display >= 0 && display < kDisplaySlots) playback_set_pane_time(display, slot, now);
    SendNotifyMessage(window, kMsgShowTime, static_cast<WPARAM>(display),
                      mode == kModeSummary ? 2 : -1);
    playback_invalidate_pane_mark(display, window);
    if (mode != kModeSummary) {
        playback_reset_segment_query(display);
        playback_refresh_time_bar(display, window);
    }
}
int playback_check_summary_range(int display, int64_t* first_day) {
    const search_state& s = search_state_of(display);
    if (!first_day || s.end_time < s.start_time) return kSearchErrTime;
    if (s.channel_count <= 0 || s.channel_count > search_channel_slots())
        return kSearchErrNoChannel;
    // Day by day from the first day: the first day with hits is the day the
    // summary starts on.
    int64_t cursor = *first_day;
    // Windows are inclusive at both ends. With a day of 86400 seconds, the range 0..172799 is
    // asked as 0..86399 and 86400..172799, after which the cursor is 172800 and the loop ends. The
    // body runs at least once, so a range whose start equals its end is still asked.
    do {
        const int64_t dayStart = std::max(cursor, s.start_time);
        const int64_t dayEnd = std::min(dayStart + kDaySeconds - 1, s.end_time);
        *first_day = dayStart;
        // first_day is written before each query, so after a failure it holds the start of the
        // last window asked. playback_start_request passes its own local copy and drops it on an
        // error.
        if (g_hitQuery(display, dayStart, dayEnd) > 0) return 0;
        cursor = dayEnd + 1;
    } while (cursor < s.end_time);
    return kSummaryErrNoSmart;
}
}
