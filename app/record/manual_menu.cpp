/*
 * Describes the manual menu as data: its entries, the rights and device features each one needs,
 * and which entry opens first. The two functions at the end pass this description to the shared
 * menu code, which does the work. The small predicates are called from there to decide whether an
 * entry is available and whether the channel rule applies.
 */
#include <iterator>

#include "app/common/rights.h"
#include "app/core/event_hooks.h"
#include "app/core/login.h"
#include "app/core/menu_usage.h"
#include "app/record/manual_pages.h"
#include "app/record/record.h"
#include "base/display_model.h"
#include "sim/device.h"

menu_frame_state manualmenu_state;

namespace {

bool HasSnapshot() {
    // Without ability data the feature counts as absent, and so do the analog channels below.
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
}
bool HasAnalogChannels() {
    return g_dev_ability && g_dev_ability->analog_channels > 0;
}
bool HasAlarmOutputs() {
    return area_event().has_alarm_outputs() != 0;
}
// Without the advanced right every page the user may open needs channel 0.
bool WithoutAdvancedRight(int) {
    return !check_user_right(static_cast<int>(kRightLocalAdvanced), -1);
}

// Shared by the recording entry and the first choice, so that both apply the same condition.
constexpr menu_rule kRecording{.any_right = kRightLocalRecord | kRightLocalParameters,
                               .channel_kind = kChannelAny};

// kFirst refers to these rows by position, 0 for recording and 2 for the alarm outputs, so moving
// a row means changing kFirst too.
constexpr menu_entry_row kEntries[] = {
    {"manual_rec", "manualrec_bmp", "manualrec_sel_bmp", "manualrecord", &manualrecord_page,
     kRecording},
    {"manual_pic", "manualpic_bmp", "manualpic_sel_bmp", "manualsnapshot", &manualsnapshot_page,
     menu_rule{.any_right = kRightLocalRecord, .channel_kind = kChannelAny}, menu_hide::with_shift,
     HasSnapshot},
    {"manual_alarm", "manualalarm_bmp", "manualalarm_sel_bmp", "manualalarm", &manualalarm_page,
     menu_rule{.any_right = kRightLocalAdvanced,
               .available = HasAlarmOutputs,
               .refusal_section = "manualmenu",
               .refusal_key = "no_alarmout"}},
    {"manual_diagnosis", "manualdiagnosis_bmp", "manualdiagnosis_sel_bmp", "manualdiagnosis",
     &manualdiagnosis_page,
     menu_rule{.any_right = kRightLocalRecord, .channel_kind = kChannelDiagnosis},
     menu_hide::with_gap, HasAnalogChannels},
};

// Recording first when the user may record channel 0, else the alarm outputs.
constexpr menu_first_choice kFirst[] = {
    {0, kRecording},
    {2, menu_rule{.any_right = kRightLocalAdvanced}},
};

} // namespace

// The gate accepts any of the three rights. Its channel condition is dropped for users with the
// advanced right, because the alarm entry asks for no channel.
const menu_area kManualArea{
    .section = "manualmenu",
    .rect_key = "manual_rect",
    .id_base = kManualMenuIdBase,
    .usage_group = kGroupManual,
    .entries = kEntries,
    .entry_count = static_cast<int>(std::size(kEntries)),
    .fallback_section = "manualrecord",
    .fallback_key = "win_manualrecord",
    .gate = menu_rule{.any_right = kRightLocalRecord | kRightLocalParameters | kRightLocalAdvanced,
                      .channel_kind = kChannelAny,
                      .channel_applies = WithoutAdvancedRight},
    .first_choices = kFirst,
    .first_choice_count = static_cast<int>(std::size(kFirst)),
    .in_frame_check = menu_area_permission,
    .state = &manualmenu_state,
};

extern "C" {

// Checks against the main display, whichever window is the owner.
int manualmenu_permission(HWND owner, int item) {
    return menu_area_permission(kManualArea, MainDisplayIndex, owner, item);
}

int manualmenu_open(HWND owner, int start) {
    return menu_area_open(kManualArea, owner, start);
}

} // extern "C"
