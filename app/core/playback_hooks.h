// The playback area (app/playback): the screen the live view hands over
// to, its instant playback over one pane, and what the live view's mouse,
// keys and shortcuts ask of it.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/types.h"

struct menu_entry;

// What the live view's mouse asks of the display's playback.
struct playback_view_state {
    int32_t mode; // 1 instant playback, 20 multi-channel
    int32_t busy;
    int32_t zoom_stage;  // 7 or 8 while a zoom pane may be chosen, 9 after a failure
    int32_t zoom_choice; // a pane is to be picked for digital zoom
    int32_t zooming;
    int32_t full_screen;
    int32_t split;
    int32_t channel_count; // the sync-play count in mode 20, else the playing count
    int32_t instant_restore_disabled;
};

// Where a display's playback was entered from.
constexpr int kPlaybackFromShortcut = 0;
constexpr int kPlaybackFromMainMenu = 1;
constexpr int kPlaybackFromPopUpMenu = 2;

struct playback_hooks {
    // The instant playback's close marker, set before it is closed by Esc.
    void (*set_instant_close)(int display);
    // The display's key handler (mode 9, outside instant playback).
    void (*on_key)(int display, HWND window, int key);
    // The instant playback bar over a pane (HWND_INVALID: none), and its keys:
    // -1 hands the key on to the live view's default procedure.
    HWND (*instant_window)(int display);
    int (*instant_on_key)(int display, HWND instant, int key);
    // The live view's start-up: the pictures of both playback screens and
    // the smart-play settings' defaults.
    void (*load_bitmaps)(void);
    void (*aux_load_bitmaps)(void);
    void (*reset_smart_play)(void);
    // The mouse over the playback screen.
    void (*get_view_state)(int display, playback_view_state* out);
    void (*clear_zoom_choice)(int display);
    void (*start_zoom)(int display, int pane);
    void (*set_split)(int display, int split);
    void (*set_zoom_pane)(int display, int pane);
    void (*show_window)(int display, int show);
    void (*set_video_area)(int display, int area);
    void (*restore_view)(int display);
    void (*on_dblclick)(int display, HWND window, LPARAM point);
    void (*instant_on_dblclick)(int display);
    // A channel chosen from the right-click menu while playback runs.
    int (*can_seek)(int display);
    void (*switch_channel)(int display, HWND owner, int channel);
    HWND (*host_window)(int display);
    // The live view's playback shortcuts: the item allowed (-1 after a box),
    // the playback mode of a tab (-1: none) and what is set before playback
    // opens; start and end 0, 0 is the search's default time range.
    int (*permission)(int display, HWND owner, int item);
    int (*mode_of_tab)(int item);
    void (*set_mode)(int display, int mode);
    void (*init_state)(int display, int channel);
    void (*set_time_window)(int display, int start, int end);
    void (*clear_selection)(int display);
    // Where playback was entered from (kPlaybackFrom...); its close path
    // gives that screen back.
    void (*set_entry_source)(int display, int source);
    // Enters playback of channel (-1: none chosen) on the display.
    void (*enter)(int display, int channel);
    // The main display's playback screen, modal; its close path gives the
    // live view back.
    int (*open)(HWND owner);
    // The playback group's entries of the right-click menu, one per mode
    // tab (null and 0 when there are none).
    const menu_entry* (*entries)(int* count);
    // The quick menu's instant playback of channel over its pane: reports
    // over quick what stops it.
    void (*instant_open)(int display, int channel, HWND quick);
    // The searching window's result step for the side bar's own searches
    // (search kind 1 events, 3 pictures): their result page on the display.
    void (*show_side_results)(int display, int search_kind);
    // What the searching window hands its worker for a smart search: the
    // smart condition (kSmartConditionSize bytes), made a request first (a
    // rule figure takes the smart-play prev and delay values and the limit
    // 99); the side bar's picture criteria (kPictureCriteriaSize bytes); and
    // where the hits the search counted go.
    void (*smart_request)(void* out, size_t size);
    void (*picture_criteria)(void* out, size_t size);
    void (*set_smart_hits)(int display, int count);
    // The result windows' players: a notification of their progress bar
    // (wParam as the bar sent it) seeks, and kMsgShowTime shows the play
    // time on window.
    void (*skip)(int display, HWND window, WPARAM wParam);
    void (*show_time)(HWND window, int display, int slot);
    // The play progress that show_time reads for pane (1-based) of the
    // display; the log's small player starts pane 1 at 0.
    void (*set_progress)(int display, int pane, int percent);
    // The tag playback: the index of the tag the display is playing (-1
    // none), and the note that the tag of index was deleted (the playing
    // index and the side list's selection above it move down by one).
    int (*playing_tag)(int display);
    void (*tag_deleted)(int display, int index);
    // The picture result window: the screen's current result entry goes
    // back to 0 before the window opens, and its graph tab's set-up sets
    // the display's play state (kPaneStopped and friends, pane 1).
    void (*clear_current_entry)(void);
    void (*set_play_state)(int display, int state);
};
// The records the search area copies for its worker.
constexpr size_t kSmartConditionSize = 2144;
constexpr size_t kPictureCriteriaSize = 312;
extern const playback_hooks kPlaybackStandIn;
const playback_hooks& area_playback();
// The table must outlive the program; null returns to the stand-ins.
void set_playback_hooks(const playback_hooks* hooks);
