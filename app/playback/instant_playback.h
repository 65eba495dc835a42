// Instant playback: the last five minutes of the focus pane's channel played
// over the pane from the quick menu, with a small bar (progress, play and
// pause, exit) hosted by the hidden quick menu. Main display only.
#pragma once

#include "app/playback/start_play.h"
#include "ov/types.h"

// How far back instant playback starts (seconds).
constexpr int kInstantSpan = 300;
constexpr int kIdInstantPlay = 16641;
constexpr int kIdInstantPause = 16642;
// While pane 1 cannot be sought the bar watches for the end of the play.
constexpr int kTimerInstantEnd = 8206;
constexpr int kInstantEndInterval = 200;
constexpr const char* kInstantSection = "playback_instant";

// The record-file search the preparation runs (tests give their own answers).
using instant_search_runner = int (*)(int display);
int playback_instant_prepare(int display, int channel, instant_search_runner run);
// The request the last start built (tests).
const play_request& playback_instant_last_request();
// Back to no bar and no request, every display (tests).
void reset_instant_playback();

extern "C" {
// The search of the last five minutes of channel: 0 or 105 lets the play
// start follow; any other answer is the search's error.
int playback_instant_init_state(int display, int channel);
// Builds the play request: 0 started, -1 failed (no recorder here plays).
int playback_instant_start(int display);
// Runs the bar over host (the quick menu), modally.
int playback_instant_create(HWND host);
LRESULT playback_instant_proc(HWND bar, int message, WPARAM wParam, LPARAM lParam);
// The entries the live view reaches through the playback table.
void playback_set_instant_close(int display);
HWND playback_instant_window(int display);
int playback_instant_on_key(int display, HWND instant, int key);
void playback_instant_on_dblclick(int display);
void playback_instant_open(int display, int channel, HWND quick);
}
