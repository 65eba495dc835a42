// The playback screen's time bar: what a click or drag on it does (a seek
// by time or by percent), the Stop button that puts it back to the whole
// day, the time under its thumb and the play time of a pane.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

// The summary mode's progress bar.
constexpr intptr_t kIdSummaryBar = 17613;

// The local midnight of the UTC calendar date of time, plus seconds of the
// day; false (out untouched) when the time has no calendar date or the date
// no local time.
bool playback_local_time_of_day(int64_t time, int seconds, int64_t* out);

// The recorded span of a channel, in seconds.
struct playback_span {
    int32_t start;
    int32_t end;
};
constexpr int kSpanChannels = 64;
// The span of channel index 0..63 of a display 0..3, null for any other.
playback_span* playback_channel_span(int display, int index);
// Back to no spans, every display (tests).
void reset_playback_spans();

extern "C" {
// The display's play window from the spans of the channel indexes in set:
// the latest end among them, and in multi mode the start of the first.
void playback_update_play_window(int display, const big_bit* set);
// Notification of the time bars 4608, 17536 and 17613: wParam is the
// notification code << 16 | the bar's id.
void playback_skip(int display, HWND window, WPARAM wParam);
void playback_on_stop(int display, HWND window);
void playback_refresh_time_bar(int display, HWND window);
// Repaints the band under the bar, where the record spans are drawn.
void playback_invalidate_time_band(HWND window);
// The time under the bar's thumb on the day of the display's play window,
// 0 in the modes that do not seek by time.
int64_t playback_get_bar_time(int display, HWND window);
// The play time of a pane (-1: pane 1).
int64_t playback_get_current_time(int display, HWND window, int pane);
}
