// The PTZ panel of the live view: a modal dialog that steers a pan-tilt-zoom
// camera (direction pad, zoom, focus, iris, speed, one-touch functions,
// presets), keeps its state in per-channel bit sets and can be dragged by
// the pointer. The live view opens it through the camera area's table
// (app/core/camera_hooks.h).
#pragma once

#include "app/core/camera_hooks.h" // kPtzOpenedFromLiveView, kPtzOpenedFromSettings
#include "ov/types.h"

// Positioning modes; while one is on the panel hides behind the status window.
constexpr int kPtzPositionNone = 0;
constexpr int kPtzPositionZoomIn = 1;
constexpr int kPtzPositionLock = 2;
constexpr int kPtzPositionThird = 3;

// A panel dragged less than this far stays where it was.
constexpr int kPtzPanelMoveThreshold = 32;

// Control ids.
constexpr intptr_t kPtzCameraLabelId = 0x5300;
constexpr intptr_t kPtzChannelComboId = 20992;
constexpr intptr_t kPtzSettingsId = 20993;
constexpr intptr_t kPtzHomeId = 20994;
constexpr intptr_t kPtzZoomInPositionId = 20995;
constexpr intptr_t kPtzLockId = 20996;
constexpr intptr_t kPtzLightId = 20997;
constexpr intptr_t kPtzWiperId = 20998;
constexpr intptr_t kPtzTabControlId = 20999;
constexpr intptr_t kPtzTabOneTouchId = 21000;
constexpr intptr_t kPtzTabNormalId = 21001;
constexpr intptr_t kPtzAutoId = 21015;
constexpr intptr_t kPtzSpeedLabelId = 21282;
constexpr intptr_t kPtzSpeedId = 21026;
constexpr intptr_t kPtzOneTouchPatrolId = 21056; // its stop button is the next id
constexpr intptr_t kPtzPatrolId = 21058;
constexpr intptr_t kPtzPresetId = 21060;
constexpr intptr_t kPtzAreaScanId = 21062;
constexpr intptr_t kPtzRestoreId = 21063;
constexpr intptr_t kPtzPresetCallId = 21072;
constexpr intptr_t kPtzPresetNoId = 21073;
constexpr intptr_t kPtzPatrolCallId = 21074;
constexpr intptr_t kPtzPatrolStopId = 21075;
constexpr intptr_t kPtzPatrolNoId = 21076;
constexpr intptr_t kPtzPatternCallId = 21077;
constexpr intptr_t kPtzPatternStopId = 21078;
constexpr intptr_t kPtzPatternNoId = 21079;

// The per-channel bit sets of the panel.
enum PtzChannelSet {
    kPtzSetAuto,
    kPtzSetLight,
    kPtzSetWiper,
    kPtzSetPatrol,
    kPtzSetPreset,
    kPtzSetOneTouchPatrol,
    kPtzSetAreaScan,
    kPtzSetCount
};

extern "C" {
// Runs the panel over parent (the live view); the dialog's result.
int ptzplay_create(HWND parent);
// 0, or -1 for a channel outside 1 .. analog + IP channels.
int ptzplay_set_channel(int display, int channel);
void ptzplay_on_key(HWND panel, int key);
// The settings page keeps the auto set through this copy.
void ptzplay_copy_state(void);
// Set by the opener before ptzplay_create.
void ptzplay_set_open_mode(int display, int mode);
// The panel while it is open, 0 otherwise.
HWND get_ptz_panel_window(void);
// The PTZ settings' work buffers, one per channel; the live view allocates
// them at creation and frees them when it closes.
int ptzset_alloc_buffers(int channels);
void ptzset_free_buffers(void);

// Seams (seams.cpp): the
// panel's rectangle phase (0 idle, 1 drawing, 2 drawn, 3 finished).
int get_ptz_rect_phase(void);
void set_ptz_rect_phase(int phase);
}

// Read by the pages of the panel and by the tests.
int ptzplay_channel(void);
int ptzplay_speed(void);
int ptzplay_positioning_mode(void);
// Ends a positioning mode that runs: 1 then, else 0 (the PTZ status window's click).
int ptzplay_end_positioning(void);
bool ptzplay_channel_bit(PtzChannelSet set, int channel);
void ptzplay_toggle_channel_bit(PtzChannelSet set, int channel);
void ptzplay_clear_channel_bit(PtzChannelSet set, int channel);
// Back to the start: all sets empty, nothing open (tests).
void ptzplay_reset_state(void);
