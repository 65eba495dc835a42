// The camera menu's OSD page: what a channel writes over its picture (its
// name, the date and time, the weekday), their formats and look, and where
// the name and the date stand: chosen from a list of corners, or by dragging
// their boxes over the page's small live view, as the channel's OSD ability
// says. A settings page (app/core/settings_page.h) with the channel edit
// cache; Copy carries the display fields, never a camera name.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"

constexpr const char* kOsdsetSection = "osdset";

// Control ids (a row's label has the id + kLabelIdOffset).
enum : intptr_t {
    kOsdsetChannelId = 19200,
    kOsdsetNameId = 19201,
    kOsdsetShowNameId = 19202,
    kOsdsetShowDateId = 19203,
    kOsdsetShowWeekId = 19204,
    kOsdsetDateFormatId = 19205,
    kOsdsetHourFormatId = 19206,
    kOsdsetAttributeId = 19207,
    kOsdsetTimePositionId = 19208,
    kOsdsetNamePositionId = 19209,
};

extern const page_descriptor osdset_page;
