// Starting playback on a display: the play request built from the display's
// search state, what it decides recorded in the playback state, the
// previous/next stepping, the channel switch and the failure messages. No
// request reaches a recorder in this system: every start ends with -1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/types.h"

constexpr int kPlaySlots = 16;
constexpr int kPlayRequestChannels = 96;

// The request handed to the recorder's play start (680 bytes, zero-filled).
struct play_request {
    int32_t user_handle;
    int32_t display;
    uint16_t device_word;
    uint8_t pad10[6];
    int32_t kind;
    int32_t one;
    int32_t channels[kPlaySlots];
    int32_t limited_resolution; // the answer
    int32_t video[4];
    // Flag per channel 1..96 at 108 + 4 x channel; the device file's
    // descriptor overlays its start.
    uint8_t flags_and_file[572];
};
static_assert(sizeof(play_request) == 680);
static_assert(offsetof(play_request, kind) == 16);
static_assert(offsetof(play_request, channels) == 24);
static_assert(offsetof(play_request, limited_resolution) == 88);
static_assert(offsetof(play_request, video) == 92);
static_assert(offsetof(play_request, flags_and_file) == 108);

// The summary range check's answer when no day of the range has smart hits.
constexpr int kSummaryErrNoSmart = 106;

// An information box with the playback caption key formatted with value.
void playback_show_formatted(HWND window, const char* key, int value);

// The request the last start built (tests).
const play_request& playback_last_request();

// What answers the smart play's and the summary's hit queries: how many
// smart hits the display's condition has between start and end. The
// recorder is asked no such query in this system (no hits); null puts that
// back.
using playback_hit_query = int (*)(int display, int64_t start, int64_t end);
void playback_set_hit_query(playback_hit_query query);

extern "C" {
int playback_start_request(int display);
void playback_play_selection(int display, HWND window);
// Plays a file of an external device: descriptor holds at least 128 bytes;
// answers -1, the recorder's answer in this system.
int playback_start_file_request(int display, const uint8_t* descriptor);
void playback_play_device_file(int display, HWND window);
void playback_on_play(int display, HWND window);
void playback_step(int display, HWND window, int forward);
void playback_switch_channel(int display, HWND window, int channel);
int playback_get_result_count(int display);
// A step to result index of count: 0, or -1 after the first-entry or
// last-entry box of the display's mode.
int playback_check_entry_bounds(int display, HWND window, int index, int count);
// Result index of kind shown on the side bar's list, its page loaded first
// when it lies on another.
void playback_select_result_item(int display, int kind, int index);
// Plays the tag results' selected entry from its pre-event to its
// post-event time.
void playback_play_tag_entry(int display, HWND window);
// The tag result entry the display is playing (-1 when it plays no tag),
// and a deleted tag's index: during tag playback the playing entry and the
// side list's selection above it move down by one.
int playback_playing_tag(int display);
void playback_tag_deleted(int display, int index);
void playback_report_play_error(int display, HWND window, int code);
void playback_stop_clip(int display, HWND window);
void playback_refresh_after_play(int display, HWND window);
// Whether the summary play can start on *first_day: 101 when it is missing or
// the search range is reversed, 102 without channels (or with more than the
// recorder has), 106 when no day of the range has smart hits, else 0 with
// *first_day moved to the first day with hits.
int playback_check_summary_range(int display, int64_t* first_day);
}
