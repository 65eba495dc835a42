// The camera menu's video loss page: for one channel at a time, whether
// losing its video is an event, and the event's linkage (the linkage
// dialog, kind kLinkageVideoLoss). A settings page (app/core/settings_page.h)
// with the channel edit cache; Copy carries the event settings and the
// holiday row onto the targets' own records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/channel_cache.h"
#include "app/core/menu_page.h"
#include "sim/device.h"

constexpr const char* kVideolossSection = "videolossset";

// Control ids (a row's label has the id + kLabelIdOffset).
enum : intptr_t {
    kVideolossChannelId = 19440,
    kVideolossEnableId = 19441,
    kVideolossLinkageId = 19442,
};

// What the page edits per channel: the recorder's record and the holiday
// row of the event's schedule, which the recorder keeps apart.
struct videoloss_page_record {
    videoloss_record config;
    holiday_arming_day holiday;
};
static_assert(offsetof(videoloss_page_record, holiday) == SIM_EVENT_RECORD_SIZE);
static_assert(channel_cache_slot_size(sizeof(videoloss_page_record)) == 3480);

extern const page_descriptor videolossset_page;
