// The summary mode's panel: a big player for the summary of a channel's
// smart events, a small player beside it, and under the small one the
// channel, the start and end of the range to summarise and the search
// button that plays it.
#pragma once

#include "ov/types.h"

extern "C" {
// Creates the panel's controls hidden (the mode switch shows them) and
// leaves the two players' rectangles in the display's geometry.
void playback_create_summary_bar(int display, HWND window, const RECT& rc);
// The channel combo filled with its first channel chosen, the time fields'
// ranges, the big player's bar disabled until something plays.
void playback_summary_init(int display, HWND window);
// The search button: plays the panel's channel over the panel's range.
void playback_play_summary(int display, HWND window);
}
