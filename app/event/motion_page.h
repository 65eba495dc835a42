// The camera menu's motion detection page: for one channel at a time,
// whether motion is an event, the detection sensitivity, the region of the
// picture that is watched (a grid of cells, or up to four areas, as the
// channel's motion ability says) over the page's small live view, and the
// event's linkage (the linkage dialog, kind kLinkageMotion, with its camera
// tab). A settings page (app/core/settings_page.h) with the channel edit
// cache; Copy carries the detection and event settings and the holiday row
// onto the targets' own records, each keeping its own trigger channels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/channel_cache.h"
#include "app/core/menu_page.h"
#include "sim/device.h"

constexpr const char* kMotionSection = "motionset";

// Control ids (a row's label has the id + kLabelIdOffset).
enum : intptr_t {
    kMotionChannelId = 19248,
    kMotionEnableId = 19249,
    kMotionLinkageId = 19250,
    kMotionSensitivityId = 19251,
    kMotionSelectAllId = 19252,
    kMotionClearId = 19253,
    kMotionClearAreasId = 19254,
    kMotionZone1Id = 19255, // zones 1 to 4: 19255 to 19258
};

// What the page edits per channel: the recorder's record and the holiday
// row of the event's schedule, which the recorder keeps apart.
struct motion_page_record {
    motion_record config;
    holiday_arming_day holiday;
};
static_assert(offsetof(motion_page_record, holiday) == SIM_EVENT_RECORD_SIZE);
static_assert(channel_cache_slot_size(sizeof(motion_page_record)) == 3480);

extern const page_descriptor motionset_page;

extern "C" {
// The grid drawn again from record (a box wiped it): any drag stops
// unapplied and the view is repainted. tab is the page's tab.
int motionset_reload_grid(HWND tab, const motion_record* record);
}
