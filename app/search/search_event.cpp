/*
 * Builds the event search tab, keeps the controls that belong to the chosen event type in view,
 * and turns the fields into the shared event search condition. The tab's table hands creation,
 * initial values, commands, keys and the search button to the functions here. One page state is
 * shared by them: initialisation resets it, type and rule changes update it, and the smart list's
 * row moves depend on it. A search records its kind, builds the condition and stores the seconds
 * before and after before it hands over to the common search run.
 */
#include "app/search/search_event.h"

#include <algorithm>
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/page_background.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/search/event_fill.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "search_event";
constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kVisible | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kListStyle =
    kVisible | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL | LISTVIEW_STYLE_TIPS;
constexpr DWORD kTL = WEXSTYLE_CORNER_TOP_LEFT, kBL = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTR = WEXSTYLE_CORNER_TOP_RIGHT, kBR = WEXSTYLE_CORNER_BOTTOM_RIGHT;
// Both the seconds before and the seconds after start with this selection.
constexpr int kPrePostDefault = 30;
// The smart list's ids.
constexpr intptr_t kSmartWindow = kEventSmartBase + kCheckGroupWindowId;
// The motion and smart lists sit in the same tab and use the same offsets for their boxes; the
// added base of 4096 keeps their ids apart.
constexpr intptr_t kSmartAllAnalog = kEventSmartBase + kCheckGroupAllAnalogId;
constexpr intptr_t kSmartAllIp = kEventSmartBase + kCheckGroupAllIpId;
constexpr intptr_t kSmartFirstAnalog = kEventSmartBase + kCheckGroupFirstAnalogId;
constexpr intptr_t kSmartFirstIp = kEventSmartBase + kCheckGroupFirstIpId;
// Analog channels above this one have no smart rule of their own.
constexpr int kSmartAnalogMax = 16;
// Rules 0 to 2 (all, line crossing, intrusion) cover analog channels too.
constexpr int kLastAnalogRule = 2;

const list_column_desc kAlarmColumns[] = {
    {"event_alarmin_listv_ipaddr", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"event_alarmin_listv_name", 0, nullptr},
};

// There is one state, not one per display. Outside this code it can be read but not changed.
event_search_state g_state;
int g_ahead = -1;
int g_delay = -1;

bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// A negative rule, such as -1 from a missing combo box, counts as one without analog channels.
bool AnalogRule(int rule) {
    return rule >= 0 && rule <= kLastAnalogRule;
}

void Show(HWND tab, intptr_t id, bool show) {
    if (const HWND w = GetDlgItem(tab, id); Exists(w))
        ShowWindow(w, show ? SW_SHOWNORMAL : SW_HIDE);
}

// The analog boxes come back only under a rule that covers them, so showing the group does not
// bring back rows that the current rule hides. Hiding the group hides them whatever the rule is.
void ShowSmartGroup(HWND tab, bool show) {
    show_labelled_control(tab, kEventSearchRuleId, show ? SW_SHOWNORMAL : SW_HIDE);
    show_channel_check_range(tab, kSmartAllAnalog, kSmartFirstAnalog,
                             kSmartFirstAnalog + kCheckGroupMaxAnalog - 1,
                             show && AnalogRule(g_state.rule) ? SW_SHOWNORMAL : SW_HIDE);
    Show(tab, kSmartWindow, show);
}

void ShowGroup(HWND tab, int type, bool show) {
    switch (type) {
        case kEventSearchAlarmIn:
            Show(tab, kEventSearchAlarmListId, show);
            break;
        case kEventSearchMotion:
            Show(tab, kCheckGroupWindowId, show);
            break;
        case kEventSearchSmart:
            ShowSmartGroup(tab, show);
            break;
        default:
            break;
    }
}

bool HasGroup(int type) {
    return type == kEventSearchAlarmIn || type == kEventSearchMotion || type == kEventSearchSmart;
}

// The box belongs to the scroll window, so it is asked for there and not from the tab. INT32_MIN
// marks a missing box, because 0 and negative tops are possible screen positions.
int BoxTop(HWND group, intptr_t id) {
    const auto box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
    if (!Exists(box)) return INT32_MIN;
    RECT rc{};
    GetWindowRect(box, &rc);
    return rc.top;
}

// The distance the IP rows move to take the place of the analog rows: tops of 300 and 420 give
// 120. It has to be measured while the rows stand where they were created. If either box is
// missing it is 0, and the later moves then shift nothing.
int RowOffset(HWND tab) {
    const HWND group = GetDlgItem(tab, kSmartWindow);
    if (!Exists(group)) return 0;
    const int analog = BoxTop(group, kSmartAllAnalog);
    const int ip = BoxTop(group, kSmartAllIp);
    return analog == INT32_MIN || ip == INT32_MIN ? 0 : ip - analog;
}

void CreateControls(int display, HWND tab) {
    const control_row foot[] = {
        foot_button("search", kEventSearchRunId, kFootButtonStyle, kSearchScaleXW),
        foot_button("close", kEventSearchCloseId, kFootButtonStyle, kSearchScaleXW),
    };
    create_rows(tab, row_table{kSection, foot, 2}); // in the current display's foot band
    const ControlResource* type = layout_record(kSection, "type");
    search_page_row(tab, kSection,
                    {"type", COMBOBOX_CLASS_NAME, kComboStyle, kSearchScaleXW | kTL,
                     kSearchScaleXW | kTR, kEventSearchTypeId, true},
                    0);
    // The time rows stack from the bottom edge of the type row; without its layout record they
    // start at 0.
    int y = type ? type->y + type->h : 0;
    y = create_time_range_row(tab, kSection, "starttime_title", "starttime_date", "starttime_time",
                              y, kSearchScaleXW, kSearchScaleXW, kSearchScaleXW, 1);
    create_time_range_row(tab, kSection, "endtime_title", "endtime_date", "endtime_time", y,
                          kSearchScaleXW | kBL, kSearchScaleXW, kSearchScaleXW | kBR, 0);
    search_page_row(tab, kSection,
                    {"ahead", COMBOBOX_CLASS_NAME, kComboStyle, kSearchScaleXW | kTL,
                     kSearchScaleXW | kTR, kEventSearchAheadId, true},
                    0);
    search_page_row(tab, kSection,
                    {"delay", COMBOBOX_CLASS_NAME, kComboStyle, kSearchScaleXW | kBL,
                     kSearchScaleXW | kBR, kEventSearchDelayId, true},
                    0);
    if (const ControlResource* r = layout_record(kSection, "event_alarmin_listv")) {
        const HWND list =
            CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, kSearchScaleXW,
                           kEventSearchAlarmListId, r->x, r->y, r->w, r->h, tab, 0);
        if (Exists(list)) {
            // The list's own notifications are not the page's.
            SetNotificationCallback(list, [](HWND, intptr_t, int, uintptr_t) { return 0; });
            add_list_columns(tab, kEventSearchAlarmListId, kSection, kAlarmColumns, 2, 0);
        }
    }
    // Both check lists use the same column count. They differ in their layout records and in the
    // id base given last, 0 for motion and kEventSmartBase for smart.
    const int columns = search_page_check_columns(CurrentDisplayIndex);
    create_channel_check_list(tab, kSection, "event_motion_chkbox_rect", "event_motion_all_analog",
                              "event_motion_all_ipc", "event_motion_camera", kCheckStyle,
                              kSearchScaleXW, -1, columns, kCheckFilterAll, 0);
    search_page_row(tab, kSection,
                    {"event_smart_rule_type", COMBOBOX_CLASS_NAME, kComboStyle,
                     kSearchScaleXW | kTL | kBL, kSearchScaleXW | kTR | kBR, kEventSearchRuleId,
                     true},
                    0);
    create_channel_check_list(tab, kSection, "event_smart_chkbox_rect", "event_smart_all_analog",
                              "event_smart_all_ipc", "event_smart_camera", kCheckStyle,
                              kSearchScaleXW, -1, columns, kCheckFilterAll, kEventSmartBase);
}

// The type's notification code is checked here, while the rule's handler checks its own, so other
// notifications of the rule combo box do reach that handler.
void OnCommand(HWND tab, WPARAM wParam) {
    if (LOWORD(wParam) == kEventSearchTypeId && HIWORD(wParam) == COMBO_NOTE_CHANGED)
        search_event_on_type_changed(tab, wParam);
    if (LOWORD(wParam) == kEventSearchRuleId) search_event_on_rule_changed(tab, wParam);
}

constexpr search_tab kTab{
    .area = &kExportArea,
    .create = CreateControls,
    .init = [](HWND tab) { search_event_init_controls(MainDisplayIndex, tab); },
    .search_id = kEventSearchRunId,
    .run = search_event_run,
    .close_id = kEventSearchCloseId,
    .background = ipcmanage_erase_background,
    .second_base = kEventSmartBase,
    .on_command = OnCommand,
    .on_key = [](HWND tab, int key) { search_event_on_list_key(tab, key); },
};

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return search_tab_proc(kTab, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    search_page_build(page, kSection, "tab_search_event", "tab_search_event_base", TabProc);
}

} // namespace

const page_descriptor search_event_page{
    .section = kSection,
    .window_key = "win_search_event",
    .create = CreatePage,
};

int& event_ahead_seconds() {
    return g_ahead;
}

int& event_delay_seconds() {
    return g_delay;
}

const event_search_state& event_search_page_state() {
    return g_state;
}

extern "C" {

// Each list is filled before an entry is selected in it. The display argument is not used, as the
// state is the same for all displays.
void search_event_init_controls(int, HWND tab) {
    search_event_fill_event_types(tab, kEventSearchTypeId);
    init_time_range_fields(tab, kTimeRangeStartTimeId);
    init_time_range_fields(tab, kTimeRangeEndTimeId);
    search_event_fill_ahead(tab, kEventSearchAheadId);
    SendDlgItemMessage(tab, kEventSearchAheadId, COMBO_SET_CUR_INDEX, kPrePostDefault, 0);
    search_event_fill_delay(tab, kEventSearchDelayId);
    SendDlgItemMessage(tab, kEventSearchDelayId, COMBO_SET_CUR_INDEX, kPrePostDefault, 0);
    sidebar_reset_device_list(GetDlgItem(tab, kEventSearchAlarmListId));
    set_all_channel_checks(tab, 1, 0);
    search_event_fill_rule_types(tab, kEventSearchRuleId);
    SendDlgItemMessage(tab, kEventSearchRuleId, COMBO_SET_CUR_INDEX, 0, 0);
    // Resetting sets the rule to 0, the entry just selected above, and notes the IP rows as not
    // moved. It must come before the row offset is stored, or the offset would be wiped.
    g_state = event_search_state{};
    set_all_channel_checks(tab, 1, kEventSmartBase);
    g_state.row_offset = RowOffset(tab);
    g_state.type = kEventSearchMotion;
    g_state.shown = kEventSearchMotion;
    SendDlgItemMessage(tab, kEventSearchTypeId, COMBO_SET_CUR_INDEX, kEventSearchMotion, 0);
    // The groups' controls are created visible, so the two that do not belong to motion are hidden
    // explicitly here.
    ShowGroup(tab, kEventSearchAlarmIn, false);
    ShowGroup(tab, kEventSearchSmart, false);
    ShowGroup(tab, kEventSearchMotion, true);
}

void search_event_on_type_changed(HWND tab, WPARAM command) {
    const int type = search_page_combo(tab, LOWORD(command));
    // The rows are put in place for the current rule before the smart group is shown, since the
    // rule decides whether analog rows appear and where the IP rows stand.
    if (type == kEventSearchSmart) search_event_show_analog_rows(tab, AnalogRule(g_state.rule));
    search_event_switch_group(tab, type);
    // The type is stored even when it has no group, so after ATM or POS it differs from the shown
    // type.
    g_state.type = type;
    InvalidateRect(tab, nullptr, TRUE);
}

void search_event_switch_group(HWND tab, int type) {
    // ATM, POS and a missing type have no group: the shown one stays. The
    // group hidden is the one shown, which after ATM or POS is not the
    // current type's: hiding by the current type would leave two groups.
    if (!HasGroup(type)) return;
    // From motion to ATM and then to smart, the shown type is still motion, so motion is what gets
    // hidden here. Choosing the shown type again hides nothing.
    if (HasGroup(g_state.shown) && g_state.shown != type) ShowGroup(tab, g_state.shown, false);
    ShowGroup(tab, type, true);
    g_state.shown = type;
}

// Switches the smart list between two arrangements: analog rows with the IP rows below them, or
// the IP rows moved up into the analog rows' place. It may be called repeatedly with the same
// value.
void search_event_show_analog_rows(HWND tab, int show) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    // Without analog channels there are no analog rows to make room for, so the IP rows stay where
    // they are.
    if (analog == 0) return;
    const intptr_t lastAnalog = kSmartFirstAnalog + kCheckGroupMaxAnalog - 1;
    const intptr_t lastIp = kSmartFirstIp + kCheckGroupMaxIp - 1;
    if (show) {
        // Moves are relative to the present position, so the flag makes sure that each one is
        // undone once. Two calls in a row with the same value would otherwise shift the rows
        // twice.
        if (g_state.ip_row_up) {
            move_channel_check_rows(tab, g_state.row_offset);
            g_state.ip_row_up = false;
        }
        show_channel_check_range(tab, kSmartAllAnalog, kSmartFirstAnalog, lastAnalog,
                                 SW_SHOWNORMAL);
        show_channel_check_range(tab, kSmartAllIp, kSmartFirstIp, lastIp, SW_SHOWNORMAL);
        // Channel numbers count from 1 here, hence the -1 in the ids. With 32 analog channels,
        // numbers 17 to 32 are unchecked and disabled; with 16 or fewer the loop does nothing.
        // Unchecking comes along with disabling because a greyed box could otherwise keep a check
        // the user cannot remove.
        for (int i = kSmartAnalogMax + 1; i <= analog; ++i) {
            uncheck_group_item(tab, kSmartFirstAnalog - 1 + i);
            disable_group_item(tab, kSmartFirstAnalog - 1 + i);
        }
        return;
    }
    if (!g_state.ip_row_up) {
        // With an offset of 120 the rows move by -120, and the next analog rule brings them back
        // by 120.
        move_channel_check_rows(tab, -g_state.row_offset);
        g_state.ip_row_up = true;
    }
    show_channel_check_range(tab, kSmartAllAnalog, kSmartFirstAnalog, lastAnalog, SW_HIDE);
    show_channel_check_range(tab, kSmartAllIp, kSmartFirstIp, lastIp, SW_SHOWNORMAL);
}

void search_event_on_rule_changed(HWND tab, WPARAM command) {
    // Merely opening or closing the list must not rearrange the rows.
    if (HIWORD(command) != COMBO_NOTE_CHANGED) return;
    g_state.rule = search_page_combo(tab, LOWORD(command));
    search_event_show_analog_rows(tab, AnalogRule(g_state.rule));
    // The rows inside the group have moved or changed visibility, so its whole area is repainted.
    if (const HWND group = GetDlgItem(tab, kSmartWindow); Exists(group))
        InvalidateRect(group, nullptr, TRUE);
}

// Starts from a zeroed condition and fills the variant bytes by event type: alarm masks for alarm
// inputs, a channel set for motion and smart. Other types leave them zero.
void search_event_build_condition(HWND tab, HWND list) {
    smart_search_condition c{};
    // Every channel: the groups narrow the search by their own fields.
    const int channels = std::clamp(search_channel_slots(), 0, kConditionChannels);
    for (int i = 0; i < channels; ++i)
        c.channels[i] = 1;
    const int32_t type = search_page_combo(tab, kEventSearchTypeId);
    c.kind = static_cast<uint16_t>(type);
    // Types other than smart keep a sub-kind of 0, whatever the hidden rule combo box holds.
    if (type == kEventSearchSmart)
        c.sub_kind = static_cast<uint16_t>(search_page_combo(tab, kEventSearchRuleId));
    // The flag picks the row: 1 reads the start time, 0 the end time.
    get_time_range_value(tab, 1, &c.start_time);
    get_time_range_value(tab, 0, &c.end_time);
    if (type == kEventSearchAlarmIn) {
        uint32_t local[2] = {};
        big_bit devices{};
        uint32_t masks[kAlarmDeviceMax] = {};
        get_checked_alarm_inputs(list, local, &devices, masks);
        std::memcpy(c.variant + kEventLocalMask, local, sizeof local);
        const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
        // One mask is copied for each IP channel, capped at what the condition has room for;
        // without ability data none are copied.
        const int n = std::clamp(ip, 0, kEventDeviceMaskMax);
        std::memcpy(c.variant + kEventDeviceMasks, masks,
                    static_cast<size_t>(n) * sizeof(uint32_t));
    } else if (type == kEventSearchMotion || type == kEventSearchSmart) {
        big_bit set{};
        // The id base picks the list to read, so checks left in the hidden group do not enter the
        // search.
        get_channel_check_set(tab, type == kEventSearchMotion ? 0 : kEventSmartBase, &set);
        std::memcpy(c.variant, &set, sizeof set);
    }
    // Published in one assignment once complete, which also drops the variant bytes of an earlier
    // search of another type.
    event_search_condition() = c;
}

// The kind, the condition and the seconds are all set before the common run starts, because that
// call gets none of them as arguments.
void search_event_run(int display, HWND tab) {
    search_kind_of(display) = kSearchKindEventPage;
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    search_event_build_condition(tab, GetDlgItem(tab, kEventSearchAlarmListId));
    g_ahead = search_page_combo(tab, kEventSearchAheadId);
    g_delay = search_page_combo(tab, kEventSearchDelayId);
    search_page_run(display, tab, kExportArea);
}

int search_event_on_list_key(HWND tab, int key) {
    const HWND list = GetDlgItem(tab, kEventSearchAlarmListId);
    // Keys count only while the alarm list itself has the focus; with the focus elsewhere they are
    // reported as not taken.
    if (!Exists(list) || GetFocusChild(tab) != list) return -1;
    if (key == SCANCODE_NVR_SWITCH)
        return check_list_key(tab, list, key, "commons") == kListKeyOther ? -1 : 0;
    // Reversing also requires alarm input as the current type, unlike the switch key above, which
    // needs the focus alone.
    if (key == SCANCODE_NVR_REVERSE &&
        search_page_combo(tab, kEventSearchTypeId) == kEventSearchAlarmIn)
        return check_list_key(tab, list, key, "commons") == kListKeyOther ? -1 : 0;
    return -1;
}

} // extern "C"
