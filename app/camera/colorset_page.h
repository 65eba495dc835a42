// The camera menu's image page: a channel's picture adjustments (brightness,
// contrast, saturation, hue, sharpness, denoising) on sliders with spin
// fields, its colour mode, defogging mode and level, rotation and mirror,
// beside a small live view. Which of them a channel offers comes from its
// image ability; the rows it does not offer are hidden and the rows below
// move up. A settings page (app/core/settings_page.h) with the channel edit
// cache; Copy carries the image fields only.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"

constexpr const char* kColorsetSection = "colorset";

// Control ids. Adjustment row r (0 brightness .. 5 denoising, 6 the
// defogging level) has its icon button at kColorsetRowBase + 3r (the
// defogging level's at kColorsetDefogIconId), its slider one above and its
// spin field two above.
enum : intptr_t {
    kColorsetChannelId = 19216,
    kColorsetModeId = 19217,
    kColorsetRowBase = 19218,
    kColorsetDefogTitleId = 19236,
    kColorsetDefogModeId = 19237,
    kColorsetDefogIconId = 19238,
    kColorsetDefogSliderId = 19239,
    kColorsetDefogSpinId = 19240,
    kColorsetRotateId = 19241,
    kColorsetMirrorId = 19242,
    kColorsetDefaultId = 19243,
};
constexpr int kColorsetAdjustments = 6;
constexpr intptr_t colorset_icon_id(int row) {
    return row == kColorsetAdjustments ? kColorsetDefogIconId : kColorsetRowBase + 3 * row;
}
constexpr intptr_t colorset_slider_id(int row) {
    return colorset_icon_id(row) + 1;
}
constexpr intptr_t colorset_spin_id(int row) {
    return colorset_icon_id(row) + 2;
}

extern const page_descriptor colorset_page;
