/*
 * Lets the user pick channels, a picture type and a time range, and starts a picture search from
 * them. CreateControls and InitControls lay out and preset the tab, which the shared
 * search_tab_proc drives through the kTab descriptor. The search button leads to search_pic_run,
 * which marks the display's search kind, copies the controls into the shared picture search
 * condition and then opens the searching window. The condition has to be complete before that last
 * step.
 */
#include "app/search/search_pic.h"

#include "app/common/channel_checks.h"
#include "app/common/foot_buttons.h"
#include "app/common/page_background.h"
#include "app/common/rights.h"
#include "app/common/schedule_times.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/window.h"

// The second column is the value the search uses, not the row number: it jumps from 6 to 9. It is
// stored as a uint8_t, so values must stay within 0 to 255.
const option_entry record_type_table[kPictureTypeRows] = {
    {"recordtype_time", 0},
    {"recordtype_motion", 1},
    {"recordtype_alarm", 2},
    {"recordtype_motionalarm", 3},
    {"recordtype_motion_alarm", 4},
    {"recordtype_command", 5},
    {"recordtype_manual", 6},
    {"recordtype_event", 9},
    {"recordtype_snapshot", 10},
    {"recordtype_playsnap", 11},
    {"recordall", 255},
};

namespace {

constexpr const char* kSection = "search_pic";
constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kVisible | BUTTON_TYPE_AUTO_CHECKBOX;
// Matches the value of the recordtype_time row, the one row that search_pic_fill_types may leave
// out.
constexpr int kTimeScheduleType = 0;

void CreateControls(int display, HWND tab) {
    const control_row foot[] = {
        foot_button("search", kPicSearchRunId, kFootButtonStyle, kSearchScaleXW),
        foot_button("close", kPicSearchCloseId, kFootButtonStyle, kSearchScaleXW),
    };
    create_rows(tab, row_table{kSection, foot, 2}); // in the current display's foot band
    // Column count and spacing follow CurrentDisplayIndex, while the rights filter follows the
    // display passed in.
    const bool wide = CurrentDisplayIndex == 2 || CurrentDisplayIndex == 3;
    int y = create_channel_check_list(
        tab, kSection, "search_pic_chkbox_rect", "search_pic_all_analog", "search_pic_all_ipc",
        "search_pic_camera", kCheckStyle, kSearchScaleXW, static_cast<int>(kRightLocalBackup),
        search_page_check_columns(CurrentDisplayIndex), search_page_check_filter(display), 0);
    // A failed list counts as ending at 0, then the gap is added: a list ending at 300 gives 308
    // on display 2 and 304 on display 0.
    y = (y < 0 ? 0 : y) + (wide ? 8 : 4);
    // The type row carries the top corners of the block and the end row the bottom ones, with the
    // start row plain between them. A row added at either end has to take over the corner styles.
    y = search_page_row(tab, kSection,
                        {"pictype", COMBOBOX_CLASS_NAME, kComboStyle,
                         kSearchScaleXW | WEXSTYLE_CORNER_TOP_LEFT,
                         kSearchScaleXW | WEXSTYLE_CORNER_TOP_RIGHT, kPicSearchTypeId},
                        y);
    y = create_time_range_row(tab, kSection, "starttime_title", "starttime_date", "starttime_time",
                              y, kSearchScaleXW, kSearchScaleXW, kSearchScaleXW, 1);
    create_time_range_row(tab, kSection, "endtime_title", "endtime_date", "endtime_time", y,
                          kSearchScaleXW | WEXSTYLE_CORNER_BOTTOM_LEFT, kSearchScaleXW,
                          kSearchScaleXW | WEXSTYLE_CORNER_BOTTOM_RIGHT, 0);
}

void InitControls(HWND tab) {
    set_all_channel_checks(tab, 1, 0);
    // The types are filled in before the selection, since an empty combo box has no item to
    // select.
    search_pic_fill_types(tab);
    SendDlgItemMessage(tab, kPicSearchTypeId, COMBO_SET_CUR_INDEX, kPictureTypeAll, 0);
    init_time_range_fields(tab, kTimeRangeStartTimeId);
    init_time_range_fields(tab, kTimeRangeEndTimeId);
}

// The trailing members keep their defaults: no second check list and no hooks, so commands other
// than search, close and channel clicks go straight to the window tail.
constexpr search_tab kTab{&kExportArea,
                          CreateControls,
                          InitControls,
                          kPicSearchRunId,
                          search_pic_run,
                          kPicSearchCloseId,
                          ipcmanage_erase_background};

// A window procedure has no parameter for a descriptor, so this one binds kTab to the shared
// procedure.
LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return search_tab_proc(kTab, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    search_page_build(page, kSection, "tab_search_pic", "tab_search_pic_base", TabProc);
}

} // namespace

const page_descriptor search_pic_page{
    .section = kSection,
    .window_key = "win_search_pic",
    .create = CreatePage,
};

extern "C" {

void search_pic_fill_types(HWND tab) {
    fill_offered_option_combo(
        tab, kPicSearchTypeId, "typecfg", record_type_table, kPictureTypeRows, [](int32_t type) {
            // Type 0 is offered only when the schedule check reports it as supported; the other
            // types pass without being asked about.
            return type != kTimeScheduleType || is_schedule_type_supported(kTimeScheduleType) != 0;
        });
}

void search_pic_build_condition(HWND tab) {
    // The criteria start zeroed and are assigned as a whole at the end, so nothing from an earlier
    // search remains in the shared condition.
    picture_search_criteria c{};
    big_bit set{};
    get_channel_check_set(tab, 0, &set);
    set_condition_channels(c.channels, set, search_channel_slots());
    const int32_t type = search_page_combo(tab, kPicSearchTypeId);
    // A missing combo box yields -1, which is replaced by kPictureTypeAll before the narrowing
    // cast. A chosen event type passes through as 9.
    c.picture_type = type < 0 ? kPictureTypeAll : static_cast<uint8_t>(type);
    // The flag is 1 for the start row and 0 for the end row, as in the create_time_range_row calls
    // that made them.
    get_time_range_value(tab, 1, &c.start_time);
    get_time_range_value(tab, 0, &c.end_time);
    picture_search_condition() = c;
}

void search_pic_run(int display, HWND tab) {
    // The kind is set before the run because the result window shown afterwards is chosen by it.
    search_kind_of(display) = kSearchKindPictures;
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    search_pic_build_condition(tab);
    search_page_run(display, tab, kExportArea);
}

} // extern "C"
