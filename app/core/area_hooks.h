// What the application core asks of the folders above it. app/core never
// names a function of another area: each area registers its table here at
// start-up (its Wire... function, listed once in main/wiring.cpp), filling
// every entry. Until then, and in a program without that area, the table's
// stand-ins answer: nothing runs, and what the user would see opens as its
// stand-in window (app/core/stand_in.h). The stand-in tables are public so
// that an area's seams answer as they do.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

struct menu_entry;

// ---- The playback area (app/playback): the screen the live view hands over
// to, its instant playback over one pane, and what the live view's mouse,
// keys and shortcuts ask of it.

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
};
extern const playback_hooks kPlaybackStandIn;
const playback_hooks& area_playback();
// The table must outlive the program; null returns to the stand-ins.
void set_playback_hooks(const playback_hooks* hooks);

// ---- The search area (app/search): what the live view's start-up asks, and
// the windows the playback screen's smart and tag buttons open.
struct search_hooks {
    void (*load_result_bitmaps)(void);
    // Marks both displays' file-management windows absent.
    void (*forget_file_windows)(void);
    // The smart search of the display's smart condition through the modal
    // searching window over owner, its outcome reported; 1 when it found
    // nothing (the time bar's smart results are then redrawn).
    int (*smart_search)(int display, HWND owner);
    // The custom tag dialog for a new tag at the play time, modal.
    void (*open_custom_tag)(HWND owner);
    // Tag management (the file management window) opened from a playback
    // screen in playback_mode, modal.
    void (*open_tag_manage)(HWND owner, int playback_mode);
    // The face-attribute filter, modal; 1 when the last search found nothing.
    int (*open_face_filter)(HWND owner);
    // The export dialog saving the playing clip, modal over owner.
    void (*export_clip)(HWND owner);
    // The playback side bar's search of the display's search kind through
    // the modal searching window over owner, its outcome reported.
    void (*side_search)(int display, HWND owner);
    // The result windows' page bar in the band below the box (x, y, w, h),
    // that band's background, and its height.
    void (*create_page_bar)(HWND page, int x, int y, int w, int h);
    void (*paint_page_band)(HDC dc, const RECT* box);
    int (*page_bar_height)(void);
    // The event search's combos of the window's child id: event types, rule
    // types, pre-event and post-event times (item value = code or seconds).
    void (*fill_event_types)(HWND window, intptr_t id);
    void (*fill_rule_types)(HWND window, intptr_t id);
    void (*fill_ahead)(HWND window, intptr_t id);
    void (*fill_delay)(HWND window, intptr_t id);
};
extern const search_hooks kSearchStandIn;
const search_hooks& area_search();
void set_search_hooks(const search_hooks* hooks);

// ---- The camera area (app/camera): the IP-camera dialogs and the PTZ panel
// over the live view.

// How the PTZ panel was opened.
constexpr int kPtzOpenedFromLiveView = 1;
constexpr int kPtzOpenedFromSettings = 2;

struct camera_hooks {
    // The IP-camera management window and the adding dialog.
    int (*open_ipc_manage)(HWND owner);
    int (*open_ipc_adding)(HWND owner);
    // The first free IP channel from start on, -1 when none is free.
    int (*next_free_channel)(int start);
    // Runs the PTZ panel modally over owner, opened in mode on display; the
    // dialog's result.
    int (*open_ptz_panel)(int display, int mode, HWND owner);
    // The panel while it is open, 0 otherwise.
    HWND (*ptz_panel_window)(void);
    // A key the live view passes on in PTZ mode.
    void (*ptz_panel_key)(HWND panel, int key);
    // 0, or -1 for a channel the panel cannot take.
    int (*set_ptz_channel)(int display, int channel);
    // The panel's rectangle phase: 0 idle, 1 drawing, 2 drawn, 3 finished.
    int (*ptz_rect_phase)(void);
    void (*set_ptz_rect_phase)(int phase);
    // The PTZ settings' work buffers, one per channel: the number made.
    int (*alloc_ptz_buffers)(int channels);
    void (*free_ptz_buffers)(void);
    // Non-zero while the PTZ panel takes the digit keys for itself; they then
    // do not choose a channel. May be null: no claim.
    int (*ptz_panel_claims_digits)(void);
    // Ends the panel's positioning mode (zoom-in, lock, third) when one runs:
    // 1 then, else 0. May be null: none runs.
    int (*end_ptz_positioning)(void);
    // The colour panel's copy dialog over the panel for channel: the chosen
    // channels into *chosen (bit channel - 1, empty when cancelled) and the
    // dialog's window rectangle when it closed into *last (screen
    // coordinates; left alone when it never opened). May be null: the
    // stand-in window, nothing chosen.
    void (*copy_image_settings)(HWND panel, int channel, big_bit* chosen, RECT* last);
};
extern const camera_hooks kCameraStandIn;
const camera_hooks& area_camera();
void set_camera_hooks(const camera_hooks* hooks);

// ---- The event area (app/event): whether the recorder has alarm inputs and
// outputs to configure or trigger (the system and manual frames ask). The
// stand-in counts the capability record's local ones: the simulated recorder
// has no IP camera whose alarm ports could add to them.
struct event_hooks {
    int (*has_alarm_inputs)(void);
    int (*has_alarm_outputs)(void);
    // The name of an alarm port into text (size bytes): code's low byte is
    // the port, its higher bits the IP device (0: the recorder's own);
    // direction 0 an input, 1 an output. The stand-in names the recorder's
    // own ports "Local<-n" / "Local->n" and another device's by its empty
    // address and port, as a device without a record would be.
    void (*format_alarm_port_name)(char* text, int size, int code, int direction);
    // The exception settings over owner (the alarm window's Set), their list
    // filled afresh for the display; the stand-in opens its stand-in window.
    void (*open_exception_settings)(HWND owner, int display);
    // The copy-to-channels dialog over owner for the settings of channel
    // (copychan_create; mode 1 offers the analog channels only): the chosen
    // channels into *chosen (bit channel - 1), empty when cancelled. The
    // stand-in answers as Cancel.
    void (*copy_to_channels)(HWND owner, int channel, int mode, big_bit* chosen);
    // The linkage actions of one event source (handleset_create; kind 0
    // tamper, 7 video diagnosis) over owner, modal; the stand-in answers as
    // Cancel: nothing changes.
    int (*open_linkage)(HWND owner, int event_kind);
};
extern const event_hooks kEventStandIn;
const event_hooks& area_event();
void set_event_hooks(const event_hooks* hooks);

// ---- The record area (app/record): the right-click menu's one-touch
// all-day recording of every channel.
struct record_hooks {
    void (*start_all_day_timing)(int display, HWND owner);
    void (*start_all_day_motion)(int display, HWND owner);
};
extern const record_hooks kRecordStandIn;
const record_hooks& area_record();
void set_record_hooks(const record_hooks* hooks);

// ---- The storage area (app/storage): whether the disk-detection page has a
// tab to show (the maintenance frame asks); the stand-in offers none.
struct storage_hooks {
    int (*is_smart_supported)(void);
    int (*is_badtrack_detect_supported)(void);
    // The format dialog over owner for the disk operation the caller set
    // (app/common/disks.h), modal; returns when it and what it started are
    // over.
    int (*format_create)(HWND owner);
};
extern const storage_hooks kStorageStandIn;
const storage_hooks& area_storage();
void set_storage_hooks(const storage_hooks* hooks);

// ---- The network area (app/network): the quick network set-up.
struct network_hooks {
    int (*open_quick_setup)(HWND owner);
};
extern const network_hooks kNetworkStandIn;
const network_hooks& area_network();
void set_network_hooks(const network_hooks* hooks);

// ---- The developer tools over the live view (app/tools).
struct tools_hooks {
    // The live view is ready: a tool asked for at start-up may begin.
    void (*on_live_view_ready)(HWND live_view);
    // The string-check tool over the live view; the dialog's end value.
    int (*open_string_check)(HWND live_view);
};
extern const tools_hooks kToolsStandIn;
const tools_hooks& area_tools();
void set_tools_hooks(const tools_hooks* hooks);
