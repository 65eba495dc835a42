/*
 * Handles two timers and three kinds of queued work for a playback window, one display at a time.
 * A finished digit entry becomes a channel switch, and the thumbnail timer and update message
 * refresh the preview at the time bar's position. The end of a day takes one of two paths: modes
 * that seek by time jump to another recorded day of the same month, the others move on to the next
 * day boundary. g_months remembers which month's day marks were loaded last for a display, so
 * marks are reloaded only when the month changes.
 */
#include "app/playback/window_messages.h"

#include <array>
#include <ctime>

#include "app/common/dates.h"
#include "app/core/live_view.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/sidebar.h"
#include "app/playback/start_play.h"
#include "app/playback/thumbnail.h"
#include "app/playback/time_bar.h"
#include "app/playback/playback_window.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

// The month the side bar's calendar shows per display index 0..3.
struct shown_month {
    int year = 0;
    int month = 0;
};
std::array<shown_month, kDisplaySlots> g_months{};

void SetStartTime(int display, int64_t time) {
    // The 64-bit time is passed as two halves, low word first: 0x100000005 goes out as 5 and 1.
    // Going through unsigned keeps the shift free of sign bits.
    const uint64_t bits = static_cast<uint64_t>(time);
    playback_set_start_time(display, static_cast<int>(static_cast<uint32_t>(bits)),
                            static_cast<int>(static_cast<uint32_t>(bits >> 32)));
}

// The next day of the month with records in the playing direction, 0 when
// the month has none.
int NextDayWithRecords(int display, int year, int month, int day, const uint8_t* flags) {
    // flags[0] is day 1, and the given day itself is never returned. With records on days 8 and
    // 12, day 10 gives 8 backward and 12 forward.
    if (playback_state_of(display).backward_active) {
        for (int d = day - 1; d >= 1; --d)
            if (flags[d - 1]) return d;
        return 0;
    }
    const int last = get_days_in_month(year, month);
    for (int d = day + 1; d <= last && d <= 31; ++d)
        if (flags[d - 1]) return d;
    return 0;
}

// A day's playback reached its end: the next day with records of the
// calendar's month becomes the day played.
void NextRecordedDay(int display, int64_t now) {
    const tm at = playback_local_fields(now);
    const int year = at.tm_year + 1900, month = at.tm_mon + 1;
    shown_month scratch;
    // A display outside the table uses the scratch entry, whose year 0 matches no real date, so
    // its marks are loaded on each call.
    shown_month& shown =
        display >= 0 && display < kDisplaySlots ? g_months[static_cast<size_t>(display)] : scratch;
    const bool monthChanged = shown.year != year || shown.month != month;
    // The marks must be loaded before sidebar_day_flags reads them below, or the search would run
    // on the previous month's days.
    if (monthChanged) {
        sidebar_load_day_marks(display, year, month);
        shown = {year, month};
    }
    uint8_t flags[31] = {};
    sidebar_day_flags(display, flags);
    const int day = NextDayWithRecords(display, year, month, at.tm_mday, flags);
    // With no further day in the month, the time range, play window and start time all stay as
    // they are.
    if (day != 0) {
        int64_t start = 0, end = 0;
        playback_local_day(year, month, day, &start, &end);
        search_set_time_range(display, start, end);
        if (play_window_entry* w = play_window_of(display)) *w = {start, end};
        SetStartTime(display, start);
        playback_build_segments(display);
    }
    if (monthChanged && day == 0) sidebar_show_month(display, at.tm_mday, year, month);
    if (monthChanged) sidebar_apply_day_marks(display, flags);
}

} // namespace

extern "C" {

void playback_on_timer(int display, HWND window, int timer) {
    if (timer == kDigitEntryTimer) {
        // Returning here leaves the typed number and its timer in place, so a later tick tries
        // again.
        if (!playback_can_seek(display)) return;
        const int channel = digit_entry_values().value;
        digit_entry_reset(window); // kills the timer too
        playback_switch_channel(display, window, channel);
    } else if (timer == kTimerThumbnail) {
        playback_thumb_tick(display, window);
    }
}

void playback_on_day_end(int display) {
    int64_t now = playback_get_current_time(display, get_playback_window_of(display), 1);
    if (playback_seeks_by_time(playback_state_of(display).mode)) {
        NextRecordedDay(display, now);
        return;
    }
    // Rounds up to the next day boundary. With 86400 seconds a day, 100000 becomes 172800, and a
    // time exactly on a boundary still moves a full day.
    now = (now / kDaySeconds + 1) * kDaySeconds;
    if (playback_check_summary_range(display, &now) == 0) SetStartTime(display, now);
}

void playback_on_thumb_update(int display, HWND window) {
    const HWND bar = GetDlgItem(window, kIdTimeBar);
    // Without a time bar the position is -1, and the thumbnail is still shown.
    const int pos = IsWindow(bar) ? static_cast<int>(SendMessage(bar, TRACKBAR_GET_POS, 0, 0)) : -1;
    playback_thumb_show(display, playback_selected_channel(display),
                        playback_get_bar_time(display, window),
                        playback_thumb_x(display, window, pos));
}

void playback_on_set_day(HWND window, int display, int64_t time) {
    const tm at = playback_local_fields(time);
    if (play_window_entry* w = play_window_of(display))
        playback_local_day(at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, &w->start, &w->end);
    playback_refresh_time_bar(display, window);
}
}
