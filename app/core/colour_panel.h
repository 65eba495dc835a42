// The live view's colour panel: a small dialog at the bottom-right of the
// display that adjusts the focus channel's picture (colour mode, brightness,
// contrast, saturation, hue, sharpness, denoising, defogging). Edits go to a
// per-channel edit cache (app/common/channel_cache.h) that OK and closing
// write; Copy puts them into the slots of the channels its dialog chooses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

// One channel's colour parameters as the recorder exchanges them; the bytes
// the panel does not edit are carried unchanged.
constexpr int kColorParamsSize = 172;
enum : int {
    kColorBrightness = 4,
    kColorContrast = 5,
    kColorHue = 6,
    kColorSaturation = 7,
    kColorSharpness = 36,
    kColorDenoising = 37,
    kColorMode = 38,
    kColorDefogMode = 39,
    kColorDefogLevel = 40,
};
// The recorder's image record: the panel keeps bytes 12 .. 3451 as the current
// image parameters, whose first 172 bytes are the colour parameters.
constexpr int kImageRecordSize = 3456;
constexpr int kImageParamsOffset = 12;
constexpr int kImageParamsSize = 3440;

// The colour ability: nine entries of 8 bytes, delivered at bytes 8 .. 79 of
// an 84-byte record.
struct color_ability_entry {
    uint8_t supported; // 1: the row exists
    uint8_t maximum;
    uint8_t minimum;
    uint8_t unused;
    uint8_t spin_format;
    uint8_t pad[3];
};
static_assert(sizeof(color_ability_entry) == 8);
constexpr int kColorAbilityEntries = 9;
constexpr int kAbilityRecordSize = 84;
constexpr int kAbilityOffset = 8;
enum : int {
    kAbilityBrightness = 0,
    kAbilityContrast = 1,
    kAbilitySaturation = 2,
    kAbilitySharpness = 3,
    kAbilityHue = 4,
    kAbilityDenoising = 5,
    kAbilityDefogging = 6,
};

// Colour modes (the mode byte) and defogging modes.
constexpr int kColorModeCustom = 255;
constexpr int kDefogModeOpen = 1;

// Control ids.
enum : int {
    kIdColorMode = 12544,
    kIdBrightnessIcon = 12545,
    kIdDefogTitle = 12563,
    kIdDefogMode = 12564,
    kIdDefogIcon = 12565,
    kIdDefogSlider = 12566,
    kIdDefogSpin = 12567,
    kIdColorDefault = 12568,
    kIdColorModeLabel = 12800,
    kIdColorOk = DIALOG_ID_OK,
    kIdColorCopy = 4100,
};
constexpr const char* kColourPanelSection = "leftcolorset";
// Channels numbered above this have only the custom colour mode, and no
// Default and Copy buttons.
constexpr int kColourPresetChannels = 16;

// What stands for the recorder's image calls: a channel's image record and
// colour ability, and the write of its colour parameters (0, or the
// recorder's code). Without one (the simulated recorder has none of these
// calls) reads give zero records and writes do nothing.
struct colour_panel_device {
    void (*read_image)(int channel, uint8_t* record);   // kImageRecordSize bytes
    void (*read_ability)(int channel, uint8_t* record); // kAbilityRecordSize bytes
    int (*write_params)(int channel, const uint8_t* params);
};
// The table must outlive its use; null returns to the zero answers.
void set_colour_panel_device(const colour_panel_device* device);

// The panel's current colour parameters.
uint8_t* colour_panel_params();
// When 1 a reset also resets the defogging mode and level (shared with the
// image settings page).
int& colour_reset_includes_defogging();
// The open panel (one for the program), HWND_INVALID when none.
HWND colour_panel_window();
// Back to the start values (tests).
void reset_colour_panel();

extern "C" {
// Runs the panel modally over host; the dialog's result.
int leftcolorset_open(HWND host);
LRESULT leftcolorset_proc(HWND panel, int message, WPARAM wParam, LPARAM lParam);
// The colour-mode items channel offers (none outside 1 .. analog + IP).
void leftcolorset_fill_colormode(HWND parent, int channel, intptr_t id);
void leftcolorset_fill_defogging(HWND parent, intptr_t id);
// The six adjustments of record (172 bytes) to mode's preset.
void reset_color_params(int mode, uint8_t* record);
}
