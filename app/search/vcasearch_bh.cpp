// The behaviour search page of the VCA-search frame: the ticked channels,
// a time range and a rule type.
#include <iterator>

#include "app/common/channel_checks.h"
#include "app/common/option_tables.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/common/page_background.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/vcasearch_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/window.h"

// Each row pairs a text key with a rule value. The array bound is fixed by kVcaRuleTypeRows, so an
// extra row fails to compile, while a missing one leaves a null key at the end. Row 0 has to stay
// the "all" row, because InitControls selects index 0.
const option_entry vca_rule_types[kVcaRuleTypeRows] = {
    {"rule_type_all", 0},         {"rule_type_crossline", 4097}, {"rule_type_invade", 4098},
    {"rule_type_left", 4099},     {"rule_type_take", 4100},      {"rule_type_enter", 4101},
    {"rule_type_exit", 4102},     {"rule_type_park", 4103},      {"rule_type_loiter", 4104},
    {"rule_type_assemble", 4105}, {"rule_type_move", 4106},
};

namespace {

constexpr const char* kSection = "vcasearch_bh";
constexpr DWORD kComboStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;

void CreateControls(int display, HWND tab) {
    // The shared upper half returns the y at which this page's own row starts, so it has to be
    // built before the rule row.
    const int y = search_page_vca_top(tab, display, kSection, kVcaBhSearchId, kVcaBhCloseId);
    search_page_row(tab, kSection,
                    {"type", COMBOBOX_CLASS_NAME, kComboStyle,
                     kSearchScaleXW | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT,
                     kSearchScaleXW | WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT,
                     kVcaBhRuleId, true},
                    y);
}

void InitControls(HWND tab) {
    set_all_channel_checks(tab, 1, 0);
    init_time_range_fields(tab, kTimeRangeStartTimeId);
    init_time_range_fields(tab, kTimeRangeEndTimeId);
    fill_option_combo(tab, kVcaBhRuleId, vca_rule_types, kVcaRuleTypeRows, "typecfg");
    // The selection comes after the fill because index 0 exists only once the rows are in the
    // combo.
    SendDlgItemMessage(tab, kVcaBhRuleId, COMBO_SET_CUR_SEL, 0, 0);
}

// The members are set by position, so this list has to follow the declaration order of search_tab.
// The two ids on either side of vcasearch_bh_run are easy to swap unnoticed.
constexpr search_tab kTab{&kVcaSearchArea,
                          CreateControls,
                          InitControls,
                          kVcaBhSearchId,
                          vcasearch_bh_run,
                          kVcaBhCloseId,
                          ipcmanage_erase_background};

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return search_tab_proc(kTab, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    search_page_build(page, kSection, "tab_vcasearch_bh", "tab_vcasearch_bh_base", TabProc);
}

} // namespace

const page_descriptor vcasearch_bh_page{
    .section = kSection,
    .window_key = "win_vcasearch_bh",
    .create = CreatePage,
};

extern "C" {

// The condition is put together in a zeroed local and published by one assignment at the end, so
// fields not set here are 0 and nothing from an earlier search carries over.
void vcasearch_bh_build_condition(HWND tab) {
    smart_search_condition c{};
    big_bit set{};
    get_channel_check_set(tab, 0, &set);
    set_condition_channels(c.channels, set, search_channel_slots());
    c.kind = kEventSearchBehaviour;
    // The combo's result is narrowed to 16 bits. The largest rule value in the table, 4106, fits.
    c.sub_kind = static_cast<uint16_t>(search_page_combo(tab, kVcaBhRuleId));
    // The second argument picks the end of the range: 1 reads the start time and 0 the end time.
    get_time_range_value(tab, 1, &c.start_time);
    get_time_range_value(tab, 0, &c.end_time);
    search_set_time_range(MainDisplayIndex, c.start_time, c.end_time);
    event_search_condition() = c;
}

void vcasearch_bh_run(int display, HWND tab) {
    search_kind_of(display) = kSearchKindBehaviour;
    // The condition has to be in place before search_page_run, which is given only the display,
    // the tab and the area.
    vcasearch_bh_build_condition(tab);
    search_page_run(display, tab, kVcaSearchArea);
}

} // extern "C"
