/*
 * Turns the choices of a search page into the one current condition, and on the way stores the
 * channels, record mode, filters and time range as the display's own search state. The current
 * condition is shared by the displays, so a later build replaces an earlier one.
 */
#include "app/search/search_condition.h"

#include <algorithm>
#include <cstring>

#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "sim/device.h"

const option_entry file_status_options[kFileStatusRows] = {
    {"file_status_unlock", 0},
    {"file_status_lock", 1},
    {"file_status_invalid", kFileStatusInvalid},
    {"file_status_all", 255},
};

const option_entry record_mode_options[kRecordModeRows] = {
    {"recmode_normal", kRecordModeNormal},
    {"recmode_drawframe", kRecordModeDrawFrame},
};

namespace {

search_filters g_filters[2];
search_condition g_current{};

} // namespace

search_filters& search_filters_of(int display) {
    // Displays other than the main one share the second entry.
    return g_filters[display == MainDisplayIndex ? 0 : 1];
}

search_condition& current_search_condition() {
    return g_current;
}

bool search_has_record_mode() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_DRAW_FRAME);
}

void build_search_condition(int display, const search_choice& choice, search_condition* out) {
    search_condition c{};
    int32_t list[kSearchChannelMax]{};
    int count = 0;
    const int total = search_channel_slots();
    // Channel n + 1 is entry n; a recorder with more channels than the
    // condition holds searches only the first 64.
    for (int n = 0; n < total; ++n) {
        if (!big_bit_check(&choice.channels, static_cast<uint32_t>(n))) continue;
        if (n < kSearchConditionChannels) c.selected[n] = 1;
        // The display's list also takes channels beyond the condition: bit 70 adds channel 71 here
        // but sets no selected flag.
        list[count++] = n + 1;
    }
    search_set_channels(display, count, list);

    c.record_mode = search_has_record_mode() ? choice.record_mode : kRecordModeNormal;
    search_set_record_mode(display, c.record_mode);

    search_filters& filters = search_filters_of(display);
    filters.record_type = choice.record_type;
    filters.file_status = choice.file_status;
    // A missing combo box's -1 narrows to 255, which matches everything, while the filters above
    // keep the -1.
    c.record_type = static_cast<uint8_t>(choice.record_type);
    c.file_status = static_cast<uint8_t>(choice.file_status);

    search_set_time_range(display, choice.start, choice.end);
    c.start = choice.start;
    c.end = choice.end;
    c.user = display_state_of(display).user_handle;
    c.reserved3 = 0;
    // Assigned whole, so nothing of the previous search stays behind.
    g_current = c;
    if (out) *out = c;
}
