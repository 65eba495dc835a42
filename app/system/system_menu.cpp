/*
 * Describes the system frame as constant data and hands it to the shared menu runner. Each row of
 * the entry table ties a name and its pictures to a page, a permission rule and, for some entries,
 * a probe of the recorder's abilities. The area record gathers that table, the first-entry choices
 * and the frame's state, and the two exported functions pass this one record to the runner.
 */
#include <iterator>

#include "app/common/rights.h"
#include "app/core/event_hooks.h"
#include "app/core/menu_usage.h"
#include "app/system/displayset.h"
#include "app/system/maint_pages.h"
#include "app/system/previewset.h"
#include "app/system/system.h"
#include "app/system/users.h"
#include "base/display_model.h"
#include "sim/device.h"

// Stays outside the unnamed namespace because system.h declares it extern; kSystemArea holds its
// address.
menu_frame_state systemmenu_state;

namespace {

constexpr menu_rule kParameters{.any_right = kRightLocalParameters};

// A null g_dev_ability counts as no Wi-Fi: the && stops before the pointer is read. The other
// ability probes rely on the same order.
bool HasWifi() {
    return g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_WIFI);
}
bool HasSerialPort() {
    return g_dev_ability && g_dev_ability->setup1108[0] != 0;
}
bool HasHotSpare() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_HOT_SPARE);
}
bool HasPos() {
    return g_dev_ability && (g_dev_ability->power_flags & SIM_POWER_POS);
}
bool HasAtm() {
    return g_dev_ability && (g_dev_ability->power_flags & SIM_POWER_ATM);
}
// Either direction is enough. Unlike the probes paired with a menu_hide mode, this one sits in the
// entry's rule beside a refusal caption.
bool HasAlarmPorts() {
    return area_event().has_alarm_inputs() || area_event().has_alarm_outputs();
}

// The POS and ATM entries have no page: choosing one leaves the page area
// empty. The user page asks for nothing, so every user reaches the frame.
constexpr menu_entry_row kEntries[] = {
    {"display", "displayconfig_bmp", "displayconfig_sel_bmp", "displayset", &displayset_page,
     kParameters},
    {"netset", "networkconfig_bmp", "networkconfig_sel_bmp", "netset", nullptr, kParameters},
    {"wifiset", "wificonfig_bmp", "wificonfig_sel_bmp", "wifiset", nullptr, kParameters,
     menu_hide::with_shift, HasWifi},
    {"alarmset", "alarmconfig_bmp", "alarmconfig_sel_bmp", "alarmset", nullptr,
     menu_rule{.any_right = kRightLocalParameters,
               .available = HasAlarmPorts,
               .refusal_section = "systemmenu",
               .refusal_key = "no_alarmin_alarmout"}},
    {"232set", "232config_bmp", "232config_sel_bmp", "rs232set", &rs232set_page, kParameters,
     menu_hide::with_shift, HasSerialPort},
    {"previewset", "previewconfig_bmp", "previewconfig_sel_bmp", "previewset", &previewset_page,
     kParameters},
    {"exception", "exception_bmp", "exception_sel_bmp", "exceptionset", nullptr, kParameters},
    {"userset", "userconfig_bmp", "userconfig_sel_bmp", "userset", &userset_page},
    {"spareset", "hotspare_bmp", "hotspare_sel_bmp", "clientspareset", nullptr, kParameters,
     menu_hide::with_gap, HasHotSpare},
    {"posset", "posconfig_bmp", "posconfig_sel_bmp", nullptr, nullptr, kParameters,
     menu_hide::with_gap, HasPos},
    {"atmset", "atmconfig_bmp", "atmconfig_sel_bmp", nullptr, nullptr, kParameters,
     menu_hide::with_gap, HasAtm},
};

// Index of "userset" in kEntries, counted from 0 ("display" is 0, "exception" 6). Adding, removing
// or moving a row above it means changing this number too.
constexpr int kUserEntry = 7;
constexpr menu_first_choice kFirst[] = {{0, kParameters}};

} // namespace

// A namespace-scope const is local to its file by default; the extern declaration in system.h is
// what lets others link to it.
const menu_area kSystemArea{
    .section = "systemmenu",
    .rect_key = "systemset_rect",
    .id_base = kSystemMenuIdBase,
    .usage_group = kGroupSystem,
    .entries = kEntries,
    .entry_count = static_cast<int>(std::size(kEntries)),
    .fallback_section = "displayset",
    .fallback_key = "win_displayset",
    .first_choices = kFirst,
    .first_choice_count = static_cast<int>(std::size(kFirst)),
    .first_fallback = kUserEntry,
    .in_frame_check = menu_area_permission,
    .state = &systemmenu_state,
};

extern "C" {

int systemmenu_permission(HWND owner, int item) {
    return menu_area_permission(kSystemArea, MainDisplayIndex, owner, item);
}

int systemmenu_open(HWND owner, int start) {
    return menu_area_open(kSystemArea, owner, start);
}

} // extern "C"
