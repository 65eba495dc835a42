// The camera menu's PTZ page: a channel's pan-tilt-zoom head driven with a
// direction pad, zoom, focus and iris and a speed bar, with its presets,
// patrols, patterns and linear scan (disabled: the simulated recorder keeps
// none), the PTZ serial settings (ptzset_serial.h) and the live-view PTZ
// panel. One procedure serves two forms: the page in the camera frame, and a
// modal dialog over the live view opened from the PTZ panel; the per-display
// flag ptzset_opened_from_menu says which runs.
//
// The page also owns the per-channel PTZ work buffers (32 patrol slots of
// 1536 bytes, allocated by the live view) and the per-channel auto set, which
// the serial dialog clears when a channel's protocol changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/core/menu_page.h"

constexpr const char* kPtzsetSection = "ptzset";

constexpr int kPtzPatrols = 32;
constexpr size_t kPtzPatrolSlotSize = 1536;
constexpr size_t kPtzBufferSize = kPtzPatrols * kPtzPatrolSlotSize;
constexpr int kPtzChannelBits = 96;

enum : intptr_t {
    kPtzsetChannelId = 32,
    kPtzsetPresetNoId = 33,
    kPtzsetPresetSetId = 34,
    kPtzsetPresetClearId = 35,
    kPtzsetPresetClearAllId = 36,
    kPtzsetPresetCallId = 37,
    kPtzsetPatrolNoId = 38,
    kPtzsetPatrolSetId = 39,
    kPtzsetPatrolClearId = 40,
    kPtzsetPatrolClearAllId = 41,
    kPtzsetPatrolCallId = 42,
    kPtzsetPatternNoId = 43,
    kPtzsetPatternStartId = 44,
    kPtzsetPatternStopId = 45,
    kPtzsetPatternClearAllId = 46,
    kPtzsetScanLabelId = 47,
    kPtzsetScanLeftId = 48,
    kPtzsetScanRightId = 49,
    kPtzsetSerialId = 50,
    kPtzsetLiveId = 51,
    kPtzsetBackId = 52,
    kPtzsetPadFirstId = 256, // the pad, zoom, focus and iris: 256..273
    kPtzsetAutoId = 263,
    kPtzsetSpeedId = 274,
};

extern const page_descriptor ptzset_page;

// Where the pad, the zoom, focus and iris controls and the speed row stand:
// their design place moved by ("ptzset", "ctrl_btn_offset"), whose x is
// scaled and grown by what its width grew, and whose y is scaled.
POINT ptzset_control_offset(int display);
// A zoom, focus or iris label's width: the widest of the three captions but
// never less than designed, cut so that the strip picture beside the label
// at x ends by frameRight (the control frame's right edge).
int ptzset_strip_width(int widest, int designed, int x, int stripWidth, int frameRight);

// Whether the logged-in user's record is missing, asked before the live PTZ
// control (tests: a double); null puts is_user_record_missing back.
void set_ptzset_user_record_query(int (*query)());

// 1 in the menu form, 0 in the dialog form; display indexes 0..3, any
// other the current display's.
int ptzset_opened_from_menu(int display);
// The channels the recorder numbers (analog then IP).
int ptzset_channel_count();
// The page's current channel (0 none) and speed, while it is open or as it
// left them.
int ptzset_current_channel();
int ptzset_speed();

// The PTZ work buffer of channel (1-based), null when it has none.
uint8_t* ptzset_channel_buffer(int channel);
// Channel 1 .. count with a buffer: the whole buffer and its auto bit;
// channel 0: the first slot of every buffer and every auto bit; any other
// channel nothing.
void ptzset_clear_channel_data(int channel);
// Zeroes patrol slot patrol (1..32) of channel: false when there is none.
bool ptzset_clear_patrol(int channel, int patrol);
// The page's auto set: a toggle outside 1 .. channel count is ignored.
bool ptzset_auto_on(int channel);
void ptzset_toggle_auto(int channel);
void ptzset_set_auto(int channel, bool on);
void ptzset_clear_auto(void);
