// The search area (app/search): what the live view's start-up asks, and
// the windows the playback screen's smart and tag buttons open.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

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
    // The recorded time span of a channel set as the text of the window's
    // child id (the earliest start to the latest end), and the spans
    // cleared to be read again.
    void (*reset_time_spans)(const big_bit* set);
    void (*show_time_span)(HWND window, intptr_t id, const big_bit* set);
    // The export dialog importing or exporting the plate black and white
    // list, modal over owner.
    void (*export_plate_list)(HWND owner);
};
extern const search_hooks kSearchStandIn;
const search_hooks& area_search();
void set_search_hooks(const search_hooks* hooks);

// The new-folder dialog of the search area's file browsers, modal over host
// for the directory browsed (null: none); other areas' browsers open it
// through here. Until the area registers it the stand-in opens nothing.
using new_folder_dialog = int (*)(HWND host, const char* directory);
int open_new_folder_dialog(HWND host, const char* directory);
void set_new_folder_dialog(new_folder_dialog dialog);
