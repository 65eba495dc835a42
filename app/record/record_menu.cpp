#include <iterator>

#include "app/common/rights.h"
#include "app/core/login.h"
#include "app/core/menu_usage.h"
#include "app/record/advrecordset_page.h"
#include "app/record/encodeset_page.h"
#include "app/record/holiday_pages.h"
#include "app/record/record.h"
#include "base/display_model.h"

menu_frame_state recordmenu_state;

namespace {

constexpr menu_rule kParameters{.any_right = kRightLocalParameters};

// Every entry has its button; the schedule needs a channel of kind 11, the
// encoding one of any kind.
constexpr menu_entry_row kEntries[] = {
    {"scheduleset", "schedule_bmp", "schedule_sel_bmp", "scheduleset", nullptr,
     menu_rule{.any_right = kRightLocalParameters, .channel_kind = kChannelInstalled}},
    {"encodeset", "encode_bmp", "encode_sel_bmp", "encodeset", &encodeset_page,
     menu_rule{.any_right = kRightLocalParameters, .channel_kind = kChannelVideo}},
    {"advanceset", "advance_bmp", "advance_sel_bmp", "advrecordset", &advrecordset_page,
     kParameters},
    {"holidayset", "holiday_bmp", "holiday_sel_bmp", "holidayset", &holidayset_page, kParameters},
};

constexpr int kAdvancedEntry = 2;
constexpr menu_first_choice kFirst[] = {{0, kEntries[0].rule}};

// Inside the frame only the channel pages are checked again: whoever reached
// the frame opens the advanced and holiday pages freely.
int InFrameCheck(const menu_area& area, int display, HWND parent, int entry) {
    if (entry >= kAdvancedEntry) return entry;
    return menu_rule_holds(area.entries[entry].rule, display, parent) ? entry : -1;
}

} // namespace

const menu_area kRecordArea{
    .section = "recordmenu",
    .rect_key = "recordset_rect",
    .id_base = kRecordMenuIdBase,
    .usage_group = kGroupRecord,
    .entries = kEntries,
    .entry_count = static_cast<int>(std::size(kEntries)),
    .fallback_section = "scheduleset",
    .fallback_key = "win_scheduleset",
    .gate = kParameters,
    .first_choices = kFirst,
    .first_choice_count = static_cast<int>(std::size(kFirst)),
    .first_fallback = kAdvancedEntry,
    .in_frame_check = InFrameCheck,
    .state = &recordmenu_state,
};

extern "C" {

int recordmenu_permission(HWND owner, int item) {
    return menu_area_permission(kRecordArea, MainDisplayIndex, owner, item);
}

int recordmenu_open(HWND owner, int start) {
    return menu_area_open(kRecordArea, owner, start);
}

} // extern "C"
