// The playback screen's time bar: what a click or drag on it does (a seek
// by time or by percent), the Stop button that puts it back to the whole
// day, the time under its thumb and the play time of a pane.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

// The local midnight of the local calendar date of time (the day the bar
// shows), plus seconds of the day; false (out untouched) when the time has
// no calendar date or the date no local time.
bool playback_local_time_of_day(int64_t time, int seconds, int64_t* out);

// The recorded span of a channel, in seconds.
struct playback_span {
    int32_t start;
    int32_t end;
};
constexpr int kSpanChannels = 64;
// The span of channel index 0..63 of a display 0..3, null for any other.
playback_span* playback_channel_span(int display, int index);
// Shares span out among n panes of equal length, the last ending at the
// span's end, into slots[0..n); an empty or reversed share is cleared.
// n is capped at the span table's size.
void playback_split_span(const playback_span& span, int n, playback_span* slots);
// The span of the channel chosen in multi mode, which its panes share.
playback_span* playback_multi_span(int display);
// Back to no spans, every display (tests).
void reset_playback_spans();

extern "C" {
// The display's play window from the spans of the channel indexes in set:
// the latest end among them, and in multi mode the start of the first.
void playback_update_play_window(int display, const big_bit* set);
// Rebuilds the channels' spans: the recorder reports none, so all are
// cleared; in multi mode the chosen channel's span is shared out among the
// panes.
void playback_build_segments(int display);
// 1 when a playing channel of the display other than channel (1-based) has
// a span.
int playback_other_channel_has_span(int display, int channel);
// Notification of the time bars 4608, 17536 and 17613: wParam is the
// notification code << 16 | the bar's id.
void playback_skip(int display, HWND window, WPARAM wParam);
void playback_on_stop(int display, HWND window);
// The whole day again: the display's bar hours 0 to 24 and the bar's labels.
void playback_reset_bar_hours(int display, HWND window);
void playback_refresh_time_bar(int display, HWND window);
// Repaints the band under the bar, where the record spans are drawn.
void playback_invalidate_time_band(HWND window);
// The time under the bar's thumb on the day of the display's play window,
// 0 in the modes that do not seek by time.
int64_t playback_get_bar_time(int display, HWND window);
// The play time of a pane (-1: pane 1).
int64_t playback_get_current_time(int display, HWND window, int pane);
}
