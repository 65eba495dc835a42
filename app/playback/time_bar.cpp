/*
 * Turns the time bar's notifications into changes of the playback state, and converts between bar
 * positions, seconds of the day and local times. playback_skip is the entry for the bar: it picks
 * the pane by mode, then stores new bar hours, marks a drag or acts on the release. The thumbnail
 * shares its hover and refresh flags with this code, which sets them for the thumbnail's timer to
 * read. Recorded spans live in two tables per display, rebuilt by playback_build_segments and read
 * for the play window and the thumbnail requests. Changes to the hours, day or channel end in
 * playback_refresh_time_bar, which repaints the bands.
 */
#include "app/playback/time_bar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "app/common/dates.h"
#include "app/core/live_view.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/sidebar.h"
#include "app/playback/start_play.h"
#include "app/playback/thumbnail.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "base/display_model.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// Rows are indexed from 0, so channel 1 is at index 0. In multi mode playback_build_segments fills
// them with the panes' shares instead, and index 0 is then the first pane.
std::array<std::array<playback_span, kSpanChannels>, kDisplaySlots> g_spans{};
std::array<playback_span, kDisplaySlots> g_multiSpans{};

// The modes whose bar shows a day: they take a seek while stopped or
// paused, and their bar has a time under the thumb.
bool ShowsDay(int mode) {
    switch (mode) {
        case kModeGeneral:
        case kModeEvent:
        case kModeEventResult:
        case kModeTag:
        case kModeTagResult:
        case kModeSmart:
        case kModeMulti:
            return true;
        default:
            return false;
    }
}

// The pane a seek acts on: -1 is every pane of general mode.
int SeekPane(int display, int mode) {
    switch (mode) {
        case kModeSummary:
            return 2;
        case kModeInstant:
            // The live view's selected pane is shifted by one, so 0 there means pane 1 here.
            return live_view_state_of(display).selected_pane + 1;
        case kModeMulti:
            return playback_slot_read(display).selected_pane;
        case kModeGeneral:
            return -1;
        default:
            return 1;
    }
}

// The play state of a pane; pane 1's for -1 and for a pane the table has no
// entry for.
int WatchedState(int display, int pane) {
    if (pane < 1 || pane > kPaneMax) pane = 1;
    return playback_state_of(display).pane_state[static_cast<size_t>(pane)];
}

int BarPosition(HWND window, intptr_t id) {
    const HWND bar = GetDlgItem(window, id);
    return IsWindow(bar) ? static_cast<int>(SendMessage(bar, TRACKBAR_GET_POS, 0, 0)) : -1;
}

void StoreBarHours(int display, HWND window, intptr_t id) {
    const HWND bar = GetDlgItem(window, id);
    if (!IsWindow(bar)) return;
    // The bar writes into these two locals through their addresses, which works because
    // SendMessage returns only after the message is handled. The whole day stands if the bar
    // writes nothing.
    int first = 0, last = 24;
    SendMessage(bar, TRACKBAR_GET_TIME_RANGE, reinterpret_cast<WPARAM>(&first),
                reinterpret_cast<LPARAM>(&last));
    playback_set_bar_hours(display, first, last);
}

void SetThumbFlags(int display, int hover, int refresh) {
    if (playback_thumb_state* t = playback_thumb_state_of(display)) {
        t->hover = hover;
        t->refresh_now = refresh;
    }
}

// Where a click or the end of a drag puts the pane. The player takes no
// seek in this system: the request fails and its failure is printed.
void SeekTo(int display, HWND window, intptr_t id, int mode, int pane) {
    // The pane's time goes back to the midnight of its own day in both kinds of seek. A time
    // without a local date leaves it as it was.
    int64_t midnight = 0;
    if (playback_local_time_of_day(playback_get_pane_time(display, pane), 0, &midnight))
        playback_set_pane_time(display, pane, midnight);
    const int position = BarPosition(window, id);
    if (playback_seeks_by_time(mode)) {
        (void)playback_get_bar_time(display, window);
        printf("---PLAY_SKIP_BY_TIME_E sc_play_skip error!!!\n");
    } else {
        printf("---PLAY_SKIP_BY_PERCENT_E sc_play_skip error!!!\n");
        printf("---percent = %d\n", position);
        // Only the modes that seek by percent keep the bar's position for the pane; in the time
        // modes the position is not stored.
        playback_set_pane_percent(display, pane, position);
    }
    fflush(stdout);
}

// The -1 values playback_on_stop starts from fail here, so a calendar that names no day leaves the
// search day alone.
bool ValidDate(int year, int month, int day) {
    return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

bool playback_local_time_of_day(int64_t time, int seconds, int64_t* out) {
    const time_t at = static_cast<time_t>(time);
    tm fields{};
    // The play window is a local day: its UTC date is the day before east
    // of UTC.
    if (!localtime_r(&at, &fields)) return false;
    // Clamping keeps the result on the same calendar date; 3725 seconds, for example, become
    // 01:02:05.
    seconds = std::clamp(seconds, 0, kDaySeconds - 1);
    fields.tm_hour = seconds / 3600;
    fields.tm_min = seconds % 3600 / 60;
    fields.tm_sec = seconds % 60;
    // A negative value makes mktime work out whether daylight saving applies at the new hour.
    // Keeping the flag of the original time could shift the result by an hour on a day when the
    // clocks change.
    fields.tm_isdst = -1;
    const time_t local = mktime(&fields);
    if (local == static_cast<time_t>(-1)) return false;
    *out = static_cast<int64_t>(local);
    return true;
}

playback_span* playback_channel_span(int display, int index) {
    if (display < 0 || display >= kDisplaySlots || index < 0 || index >= kSpanChannels)
        return nullptr;
    return &g_spans[static_cast<size_t>(display)][static_cast<size_t>(index)];
}

void playback_split_span(const playback_span& span, int n, playback_span* slots) {
    // Without a pane count there is nothing to share out (and no divisor).
    n = std::min(n, kSpanChannels);
    if (n < 1) return;
    // The division rounds down and the last share takes the remainder: 100 to 200 among 3 panes
    // gives 100-133, 133-166 and 166-200. The subtraction is done in 64 bits so that distant ends
    // cannot overflow. A span shorter than n seconds has a length of 0, so every share but the
    // last is cleared.
    const int64_t length = (static_cast<int64_t>(span.end) - span.start) / n;
    for (int j = 0; j < n; ++j) {
        playback_span& slot = slots[j];
        slot.start = static_cast<int32_t>(span.start + j * length);
        slot.end = j == n - 1 ? span.end : static_cast<int32_t>(span.start + (j + 1) * length);
        // A reversed span shares out nothing.
        if (slot.start >= slot.end) slot = {};
    }
}

playback_span* playback_multi_span(int display) {
    if (display < 0 || display >= kDisplaySlots) return nullptr;
    return &g_multiSpans[static_cast<size_t>(display)];
}

void reset_playback_spans() {
    g_spans = {};
    g_multiSpans = {};
}

extern "C" {

// The set's bits are pane indexes in multi mode and channel indexes otherwise, which is why the
// loop's limit differs. Outside multi mode the window keeps its start and only the end moves.
void playback_update_play_window(int display, const big_bit* set) {
    play_window_entry* window = play_window_of(display);
    if (!window || !set) return;
    const bool multi = playback_state_of(display).mode == kModeMulti;
    const int n = multi ? playback_get_sync_count(display) : search_channel_slots();
    int64_t start = window->start, end = 0;
    bool first = true;
    for (int i = 0; i < std::min(n, BIG_BIT_BITS); ++i) {
        if (!big_bit_check(set, static_cast<uint32_t>(i))) continue;
        // Channels past the span table have recorded nothing.
        const playback_span* span = playback_channel_span(display, i);
        const playback_span none{0, 0};
        const playback_span& use = span ? *span : none;
        // Only the first index in the set gives the start, even if a later one begins earlier.
        // With spans 500-900 and 300-1200 in multi mode the window becomes 500 to 1200.
        if (multi && first) start = use.start;
        first = false;
        end = std::max(end, static_cast<int64_t>(use.end));
    }
    // A set that recorded nothing leaves the day shown: a window ending at 0
    // would put the bar and the day's end in 1970.
    if (end == 0) return;
    *window = {start, end};
}

void playback_build_segments(int display) {
    if (display < 0 || display >= kDisplaySlots) return;
    auto& spans = g_spans[static_cast<size_t>(display)];
    spans = {};
    if (playback_state_of(display).mode != kModeMulti) return;
    const int row = sidebar_selected_channel_row(display);
    // A row outside the table, such as -1, gives null here, and the function then returns with the
    // spans cleared.
    const playback_span* chosen = playback_channel_span(display, row);
    if (row >= search_channel_slots() || !chosen) return;
    playback_span& shared = g_multiSpans[static_cast<size_t>(display)];
    shared = *chosen;
    playback_split_span(shared, playback_get_sync_count(display), spans.data());
}

int playback_other_channel_has_span(int display, int channel) {
    if (display < 0 || display > 3 || channel < 1 || channel > search_channel_slots()) return 0;
    const playback_state& s = playback_state_of(display);
    // The clamp keeps a wrong count from reading outside the list of playing channels.
    const int count = std::clamp(s.playing_count, 0, kSearchChannelMax);
    for (int i = 0; i < count; ++i) {
        const int other = s.playing_channels[static_cast<size_t>(i)];
        if (other == channel) continue;
        const playback_span* span = playback_channel_span(display, other - 1);
        // A span of 0 to 0 stands for no recording, so one end other than 0 is enough to count.
        if (span && (span->start != 0 || span->end != 0)) return 1;
    }
    return 0;
}

void playback_skip(int display, HWND window, WPARAM wParam) {
    const int code = static_cast<int>(HIWORD(wParam));
    const intptr_t id = static_cast<intptr_t>(LOWORD(wParam));
    playback_state& state = playback_state_of(display);
    const int mode = state.mode;
    // General mode gives -1, for which WatchedState looks at pane 1, while the setters called
    // below still receive -1.
    const int pane = SeekPane(display, mode);
    const bool thumb = playback_slot_read(display).thumb_enabled != 0;
    if (code == TRACKBAR_NOTE_KILL_FOCUS && thumb) playback_thumb_hide(display);
    const int watched = WatchedState(display, pane);
    // This comes before the switch, so in modes without a day every notification on a stopped or
    // paused pane only stores the bar's place, whatever its code.
    if ((watched == kPaneStopped || watched == kPanePaused) && !ShowsDay(mode)) {
        // Nothing to seek in: the bar's place is where play will start.
        playback_set_pane_percent(display, pane, BarPosition(window, id));
        return;
    }
    switch (code) {
        case TRACKBAR_NOTE_MIN:
        case TRACKBAR_NOTE_MAX:
            // The ends of the bar carry hours only in the modes that seek by time; elsewhere there
            // is no range to store.
            if (!playback_seeks_by_time(mode)) return;
            StoreBarHours(display, window, id);
            playback_refresh_time_bar(display, window);
            return;
        case TRACKBAR_NOTE_ZOOMED:
            StoreBarHours(display, window, id);
            playback_refresh_time_bar(display, window);
            return;
        case TRACKBAR_NOTE_PRESSED:
            // Holding the bar sets hover, which stops the timer tick from hiding the thumbnail. No
            // refresh is asked for until the bar is dragged.
            if (thumb) SetThumbFlags(display, 1, 0);
            return;
        case TRACKBAR_NOTE_DRAGGED:
            // Only the release seeks: a drag would otherwise ask for a seek
            // at every step.
            state.drag_active = 1;
            // The tick serves the main display alone, so a refresh asked for on another display
            // would never be picked up.
            if (thumb && display == MainDisplayIndex)
                if (playback_thumb_state* t = playback_thumb_state_of(display)) t->refresh_now = 1;
            return;
        case TRACKBAR_NOTE_RELEASED:
        case TRACKBAR_NOTE_STEPPED:
            // Clearing hover lets the tick hide the thumbnail again, and clearing refresh_now
            // drops an update still waiting from the drag. A step without a drag touches neither
            // these flags nor drag_active.
            if (code == TRACKBAR_NOTE_RELEASED && thumb) SetThumbFlags(display, 0, 0);
            SeekTo(display, window, id, mode, pane);
            if (code == TRACKBAR_NOTE_RELEASED) state.drag_active = 0;
            return;
        default:
            return;
    }
}

void playback_on_stop(int display, HWND window) {
    playback_stop_clip(display, window);
    bool redraw = false;
    const playback_slot& slot = playback_slot_read(display);
    // The hours have to be compared before playback_reset_bar_hours puts them back to 0 and 24, or
    // a zoomed bar would look unchanged and not be repainted.
    if (display > 3 || slot.bar_first_hour != 0 || slot.bar_last_hour != 24) redraw = true;
    playback_reset_bar_hours(display, window);
    const int mode = playback_state_of(display).mode;
    if (mode == kModeGeneral || mode == kModeSmart || mode == kModeMulti) {
        int year = -1, month = -1, day = -1;
        sidebar_calendar_day(display, &year, &month, &day);
        // Without a calendar day there is no day to go back to.
        search_state& search = search_state_of(display);
        const tm shown = playback_local_fields(search.start_time);
        if (ValidDate(year, month, day) && shown.tm_mday != day) {
            redraw = true;
            playback_local_day(year, month, day, &search.start_time, &search.end_time);
        }
    }
    if (mode == kModeSmart || mode == kModeMulti) {
        const int row = sidebar_selected_channel_row(display);
        if (row >= 0 && row < search_channel_slots()) {
            int32_t list[kSearchChannelMax] = {};
            const int count = playback_load_bar_channels(display, list);
            // These modes show the selected channel alone. If the stored list is anything else it
            // is replaced: row 4 makes it the single channel 5. The bar is refreshed on that path
            // already, hence the return.
            if (count != 1 || list[0] != row + 1) {
                const int32_t only[kSearchChannelMax] = {row + 1};
                playback_store_bar_channels(display, 1, only);
                playback_reset_segment_query(display);
                playback_refresh_time_bar(display, window);
                return;
            }
        }
    }
    // With the whole day shown, the same day and the same channel, nothing on the bar has changed
    // and the repaint is skipped.
    if (!redraw) return;
    playback_reset_segment_query(display);
    playback_refresh_time_bar(display, window);
}

void playback_reset_bar_hours(int display, HWND window) {
    playback_set_bar_hours(display, 0, 24);
    // Setting the range takes the two hours as text, unlike reading it in StoreBarHours, which
    // takes pointers to integers.
    SendDlgItemMessage(window, kIdTimeBar, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>("0"),
                       reinterpret_cast<LPARAM>("24"));
}

void playback_refresh_time_bar(int display, HWND window) {
    // The spans are rebuilt before the repaint is asked for. The thumbnail is hidden afterwards,
    // because its place on the bar may no longer match the new range.
    playback_build_smart_spans();
    playback_invalidate_time_band(window);
    if (playback_slot_read(display).thumb_enabled) playback_thumb_hide(display);
}

void playback_invalidate_time_band(HWND window) {
    // The bands are painted by the window's erase, so the window's part
    // under the bar and the bands above it is invalidated.
    const HWND bar = GetDlgItem(window, kIdTimeBar);
    RECT rc{};
    if (IsWindow(bar) && GetWindowRect(bar, &rc)) {
        // GetWindowRect answers in screen coordinates while InvalidateRect takes the window's own,
        // so both corners are converted.
        ScreenToClient(window, &rc.left, &rc.top);
        ScreenToClient(window, &rc.right, &rc.bottom);
        InvalidateRect(window, &rc, TRUE);
    }
    // Only the window is passed in, so the displays are searched for the ones it belongs to. An
    // empty band is skipped.
    for (int d = 0; d < kDisplaySlots; ++d) {
        if (get_playback_window_of(d) != window) continue;
        const RECT band = playback_time_bar_band_of(d);
        if (band.left < band.right && band.top < band.bottom) InvalidateRect(window, &band, TRUE);
    }
}

int64_t playback_get_bar_time(int display, HWND window) {
    if (!ShowsDay(playback_state_of(display).mode)) return 0;
    const HWND bar = GetDlgItem(window, kIdTimeBar);
    // A window without the bar leaves this at 0, and the result is then the midnight of the play
    // window's day.
    int seconds = 0;
    if (IsWindow(bar))
        SendMessage(bar, TRACKBAR_GET_TIME_TEXT, 0, reinterpret_cast<LPARAM>(&seconds));
    const play_window_entry* day = play_window_of(display);
    int64_t time = 0;
    // The bar gives only seconds of the day, and the date comes from the play window's start. With
    // a window starting on some day and the thumb at 3600, the result is 01:00 local time on that
    // day.
    if (!playback_local_time_of_day(day ? day->start : 0, seconds, &time)) return 0;
    return time;
}

int64_t playback_get_current_time(int display, HWND window, int pane) {
    if (pane == -1) pane = 1;
    // An index outside the panes falls back to pane 1 of the main display instead of reading past
    // pane_state. Pane 0 falls back too, as panes count from 1.
    if (pane <= 0 || pane > playback_sync_limit() || pane > kPaneMax) {
        display = MainDisplayIndex;
        pane = 1;
    }
    const int state = playback_state_of(display).pane_state[static_cast<size_t>(pane)];
    if (state == kPaneNoSeek) return 0;
    // A playing or paused pane has no clock of its own here: its time is read from the bar's
    // thumb, and is 0 in modes without a day.
    if (state != kPaneStopped) return playback_get_bar_time(display, window);
    int64_t midnight = 0;
    // A stopped pane answers with the start of the searched day, wherever the thumb stands. If
    // that day has no local time the result stays 0.
    playback_local_time_of_day(search_state_of(display).start_time, 0, &midnight);
    return midnight;
}
}
