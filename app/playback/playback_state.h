// What a display's playback screen knows about the running playback: its
// mode (the screen's tab), each pane's play state, the channels shown, the
// selected pane and a set of flags. Two selection rules: the paired fields
// (playback_state) have a main copy for the main display index and an
// auxiliary copy for every other index; the indexed tables
// (playback_slot) have one slot per display index 0..3, a read above 3
// reads the current display's slot and a write above 3 is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

#include "app/playback/selection_state.h"
#include "ov/types.h"

// Playback modes.
constexpr int kModeInstant = 1;
constexpr int kModeGeneral = 2;
constexpr int kModeEvent = 5;
constexpr int kModeEventResult = 6;
constexpr int kModeTag = 8;
constexpr int kModeTagResult = 9;
constexpr int kModePicture = 10;
constexpr int kModePictureResult = 11;
constexpr int kModeDevice = 15;
constexpr int kModeSmart = 19;
constexpr int kModeMulti = 20;
constexpr int kModeSummary = 21;
constexpr int kModeTabs = 8;
// The players of result files, which show their time in words.
constexpr int kModeFilePlayer = 12;
constexpr int kModeClipPlayer = 23;

// Play states of a pane.
constexpr int kPaneStopped = 6;
constexpr int kPanePlaying = 7;
constexpr int kPanePaused = 8;
constexpr int kPaneNoSeek = 9;
constexpr int kPaneMax = 16;

struct playback_state {
    int32_t mode = 0;
    std::array<int32_t, kPaneMax + 1> pane_state{}; // 1-based
    std::array<int32_t, kSearchChannelMax> playing_channels{};
    int32_t playing_count = 0;
    int64_t play_start_time = 0;
    int32_t zoom_active = 0;  // the next click on the live view picks the zoom's pane
    int32_t zoom_running = 0; // a pane was picked: its zoom runs
    int32_t zoom_pane = 0;
    int32_t full_screen = 0;
    int32_t clip_active = 0;
    int32_t backward_active = 0;
    int32_t drag_active = 0;
    int32_t limit_resolution = 0;
    int32_t smart_hit_count = 0;
    int32_t dialog_open = 0;
    int32_t pane_move = 0;
    int32_t pane_move_source = 0;
};

struct playback_slot {
    int32_t entry_source = 0;
    int32_t selected_pane = 1;
    int32_t key_lock = 0;
    int32_t thumb_enabled = 0;
    int32_t last_mode = 0;
    int32_t bar_first_hour = 0;
    int32_t bar_last_hour = 24;
    std::array<int64_t, kSearchChannelMax> pane_times{};
    std::array<int32_t, kSearchChannelMax> pane_percent{};
    std::array<int32_t, kSearchChannelMax> bar_channels{};
    int32_t bar_count = 0;
    int64_t day_start = 0;
    int32_t segments_pending = 0;
    RECT area{};
    RECT video{};
    RECT left_area{};
};

playback_state& playback_state_of(int display);
// The slot a read uses (the current display's above 3), and the one a write
// uses (null above 3 or below 0).
playback_slot& playback_slot_read(int display);
playback_slot* playback_slot_write(int display);
// Back to the start values, every display (tests).
void reset_playback_states();

// The capability's synchronous-play and backward-play limits.
int playback_sync_limit();
int playback_backward_limit();
// Pane 1's play state, the display's play state.
int playback_pane1(int display);
bool playback_stopped(int display);
// The calendar day year-month-day from 00:00:00 to 23:59:59 local time.
void playback_local_day(int year, int month, int day, int64_t* start, int64_t* end);
// The calendar fields of a time in local time: the one rule for the day a
// time falls on, as the searches' day ranges are local days.
tm playback_local_fields(int64_t time);
// The screen's current result entry, shared by both displays.
int& playback_current_entry();

extern "C" {
int playback_mode_of_tab(int tab);
int playback_tab_of_mode(int mode);
int playback_sidebar_page_of_mode(int mode);
int playback_result_kind(int mode);
int playback_request_kind(int mode);
int playback_seeks_by_time(int mode);

int playback_permission(int display, HWND owner, int item);
void playback_set_mode(int display, int mode);
int playback_get_split(int display);
void playback_store_split(int display, int pane);
int playback_selected_channel(int display);
int playback_get_channels(int display, int32_t* list);
void playback_set_channels(int display, int count, const int32_t* list);
void playback_set_time_window(int display, int low, int high);
void playback_set_pane_state(int display, int pane, int state);
int playback_can_seek(int display);
int playback_get_key_lock(int display);
void playback_store_bar_channels(int display, int count, const int32_t* list);
int playback_load_bar_channels(int display, int32_t* list);
int playback_segments_pending(int display);
void playback_set_start_time(int display, int low, int high);
void playback_set_pane_time(int display, int pane, int64_t time);
int64_t playback_get_pane_time(int display, int pane);
void playback_set_pane_percent(int display, int pane, int value);
int playback_get_pane_percent(int display, int pane);
void playback_set_bar_hours(int display, int first, int last);
void playback_set_entry_source(int display, int source);
// Multi mode's pane count: the side bar's choice (sidebar.cpp).
int playback_get_sync_count(int display);

void playback_reset_run_state(int display);
void playback_init_state(int display, int channel);
void playback_enter(int display, int channel);
void playback_leave(int display);
void playback_clear_selection(int display);
}
