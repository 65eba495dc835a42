// The camera area (app/camera): the IP-camera dialogs and the PTZ panel
// over the live view.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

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
    // For the custom stream-protocol dialog: 1 when a protocol of the list
    // other than the custom one it edits (custom_index) has this name (the
    // first 16 characters compared, the lengths equal), else 0. May be null:
    // no name is in use.
    int (*is_protocol_name_used)(const char* name, int length, int custom_index);
};
extern const camera_hooks kCameraStandIn;
const camera_hooks& area_camera();
void set_camera_hooks(const camera_hooks* hooks);
