// The event search's option tables and combo fills.
#include "app/search/event_fill.h"

#include "sim/device.h"

const option_entry event_type_table[kEventTypeRows] = {
    {"event_type_alarmin", 4098}, {"event_type_motion", 4099}, {"event_type_atm", 4100},
    {"event_type_pos", 4101},     {"event_type_vca_bh", 4104},
};

const option_entry search_rule_types[kRuleTypeRows] = {
    {"rule_type_all", 0},          {"rule_type_face", 5},        {"rule_type_vlpr", 17},
    {"rule_type_crossline", 1},    {"rule_type_invade", 2},      {"rule_type_enter", 9},
    {"rule_type_exit", 10},        {"rule_type_loiter", 11},     {"rule_type_assemble", 16},
    {"rule_type_move", 13},        {"rule_type_park", 12},       {"rule_type_left", 14},
    {"rule_type_take", 15},        {"rule_type_audioinexp", 3},  {"rule_type_soundintensity", 4},
    {"rule_type_virtualfocus", 6}, {"rule_type_scenechange", 7}, {"rule_type_pir_alarm", 8},
};

// ahead_time_table in event_fill.h points at this array and is read for one row fewer, so the
// 65535 row has to stay last: moved up, it would show among the pre-event times and push another
// row out.
const option_entry delay_time_table[kDelayTimeRows] = {
    {"delay_value_5", 5},     {"delay_value_10", 10},     {"delay_value_30", 30},
    {"delay_value_60", 60},   {"delay_value_120", 120},   {"delay_value_300", 300},
    {"delay_value_600", 600}, {"delay_value_max", 65535},
};

namespace {

constexpr char kCaptions[] = "typecfg";
// Rule types every recorder offers: all, line crossing, intrusion.
constexpr int32_t kLastBasicRule = 2;
constexpr int32_t kRulePlate = 17;
// The query answers twice: its return value says whether it worked, supported whether the type is
// there. A failed query counts as unsupported, so the row is left out.
bool EventTypeSupported(int32_t type) {
    int supported = 0;
    return sim_is_event_type_supported(&supported, type) == 0 && supported != 0;
}

// The basic rules are let through before g_dev_ability is looked at, so rules 0 to 2 are offered
// even while that pointer is null. Rule 5 then needs ip_channels other than 0; rule 17 needs that
// and the SIM_FEATURE_PLATES bit.
bool RuleTypeOffered(int32_t rule) {
    if (rule <= kLastBasicRule) return true;
    if (!g_dev_ability || g_dev_ability->ip_channels == 0) return false;
    return rule != kRulePlate || (g_dev_ability->features1 & SIM_FEATURE_PLATES) != 0;
}

} // namespace

extern "C" {

void search_event_fill_event_types(HWND window, intptr_t id) {
    fill_offered_option_combo(window, id, kCaptions, event_type_table, kEventTypeRows,
                              EventTypeSupported);
}

void search_event_fill_rule_types(HWND window, intptr_t id) {
    fill_offered_option_combo(window, id, kCaptions, search_rule_types, kRuleTypeRows,
                              RuleTypeOffered);
}

void search_event_fill_ahead(HWND window, intptr_t id) {
    // No filter goes along, and the seven rows end at 600 seconds.
    fill_offered_option_combo(window, id, kCaptions, ahead_time_table, kAheadTimeRows, nullptr);
}

void search_event_fill_delay(HWND window, intptr_t id) {
    fill_offered_option_combo(window, id, kCaptions, delay_time_table, kDelayTimeRows, nullptr);
}

} // extern "C"
