// What the application core asks of the folders above it. app/core never
// names a function of another area: each area registers its table here at
// start-up (its Wire... function, listed once in main/wiring.cpp), filling
// every entry. Until then, and in a program without that area, the table's
// stand-ins answer as if the area had nothing to show.
#pragma once

#include "ov/types.h"

// How the PTZ panel was opened.
constexpr int kPtzOpenedFromLiveView = 1;
constexpr int kPtzOpenedFromSettings = 2;

// The camera area (app/camera): its PTZ panel over the live view.
struct camera_hooks {
    // Runs the panel modally over owner, opened in mode on display; the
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
};
const camera_hooks& area_camera();
void set_camera_hooks(const camera_hooks* hooks);

// The developer tools over the live view (app/tools).
struct tools_hooks {
    // The live view is ready: a tool asked for at start-up may begin.
    void (*on_live_view_ready)(HWND live_view);
    // The string-check tool over the live view; the dialog's end value.
    int (*open_string_check)(HWND live_view);
};
const tools_hooks& area_tools();
// The table must outlive the program; null returns to the stand-ins.
void set_tools_hooks(const tools_hooks* hooks);
