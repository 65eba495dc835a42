// The manual frame's alarm page: the recorder's alarm outputs with their
// names and trigger states; Trigger switches the selected output on, Trigger
// all and Clear all every output, each after its question. The list and
// the button show a new state only once the recorder has taken it.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/core/display_state.h"
#include "app/record/manual_device.h"
#include "app/record/manual_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// Lists the recorder's own alarm outputs and those of its cameras, and sends trigger and clear
// requests for them. Each row carries its output's port code as item data, so a selection leads
// straight back to the output without a table beside the list. The shown state exists only as the
// text of the third column. Requests go to the recorder first, and a refusal leaves the list and
// the button as they were. Each reading or setting of an output is preceded by get_display_context
// for the main display.
constexpr char kSection[] = "manualalarm";
constexpr DWORD kListStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL |
                             LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
constexpr int kAnswerYes = 6;
constexpr int kMarkedRows = 256; // rows from here on are never marked
constexpr int kNameSize = 32;
constexpr int kCellSize = 64;
// What manualalarm_set_row_state returns when no row is selected, as against 0 for a changed row.
constexpr int kNoneSelected = -50;

// The message boxes' button captions name the states.
const option_entry kStates[] = {{"No", 0}, {"Yes", 1}};
const list_column_desc kColumns[] = {
    {"list_ipaddr", 0, nullptr}, {"list_alarmname", 0, nullptr}, {"list_trigger", 0, nullptr}};

// The trigger button starts with its layout caption; manualalarm_set_button_caption later switches
// it between two captions.
const control_row kRows[] = {
    foot_button("clearall", kManualAlarmClearAllId, kFootButtonStyle, kFootScaleExStyle),
    settings_exit_button("close"),
    {.key = "output",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kManualAlarmListId,
     .style = kListStyle,
     .ex_style = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W,
     .text = "List View"},
    foot_button("trigger", kManualAlarmTriggerId, kFootButtonStyle, kFootScaleExStyle),
    foot_button("triggerall", kManualAlarmTriggerAllId, kFootButtonStyle, kFootScaleExStyle),
};

HWND List(HWND page) {
    return GetDlgItem(page, kManualAlarmListId);
}

// Columns are 0 for the port, 1 for the name and 2 for the state. The const_cast is needed only
// because the record's text field is not const.
void SetCell(HWND list, HLVROW row, int column, const char* text) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// text must have room for kCellSize bytes, as that size is passed on without the caller stating
// it.
void StateCaption(int state, char* text) {
    lookup_option_caption("commons", kStates, static_cast<int>(std::size(kStates)), state, text,
                          kCellSize);
}

// One row: the port, the output's name as its settings give it, the state.
void AddRow(HWND list, int port_code, const char* port, const uint8_t* record) {
    const int font = get_display_font_height(CurrentDisplayIndex);
    ListViewItemRecord item{};
    // The current count is the new row's number: 0 for the first, 1 for the next.
    item.value = static_cast<int32_t>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    // Read back by Selected as the output to switch, so it must be the code the recorder expects
    // and not the row number.
    item.addData = static_cast<uintptr_t>(port_code);
    // One and a half font heights on an auxiliary output, two on the main one. A font of 24 gives
    // rows of 36 or 48.
    item.height = IsAuxOutput(CurrentDisplayIndex) ? font * 3 / 2 : font * 2;
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
    // Both null and -1 are taken as a failed insertion. The output is then left out and the
    // filling goes on with the next.
    if (!row || reinterpret_cast<LRESULT>(row) == -1) return;
    SetCell(list, row, 0, port);
    // One byte longer than the name field and zeroed, so the last byte ends a name that uses all
    // 32.
    char name[kNameSize + 1] = {};
    // A full name has no terminator.
    std::memcpy(name, record + SIM_ALARM_OUT_NAME_OFFSET, kNameSize);
    SetCell(list, row, 1, name);
    char state[kCellSize];
    StateCaption(0, state);
    SetCell(list, row, 2, state);
}

} // namespace

void manualalarm_fill_list(HWND page) {
    const HWND list = List(page);
    if (!IsWindow(list)) return;
    // Emptied first, so the function can be called again for a refill without doubling rows.
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    const manual_device& device = manual_recorder();
    const ControlResource* local = layout_record("commons", "local");
    const int outputs = g_dev_ability ? g_dev_ability->alarm_outputs : 0;
    // Port codes as the alarm pages number them: local output n has code
    // n - 1, output j of the camera at IP position k 256 (k + 1) + j.
    for (int n = 1; n <= outputs; ++n) {
        // Stays empty when the layout has no caption for "local"; the row is added all the same.
        // With the caption "Local", output 1 shows as "Local->1" and has code 0.
        char port[kCellSize] = {};
        if (local && local->caption) snprintf(port, sizeof port, "%s->%d", local->caption, n);
        // Zeroed anew for each output, so a read that fails without writing gives an empty name
        // and not the previous output's.
        uint8_t record[SIM_ALARM_OUT_CONFIG_SIZE] = {};
        get_display_context(MainDisplayIndex);
        device.read_alarm_output(n - 1, record); // a failed read still lists the output
        AddRow(list, n - 1, port, record);
    }
    big_bit cameras;
    big_bit_zero(&cameras);
    device.read_ip_channels(&cameras);
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    for (int k = 0; k < ip; ++k) {
        // Bits are IP positions. A position whose bit is not set is passed over but keeps its
        // number, so the remaining cameras' codes and labels do not shift.
        if (!big_bit_check(&cameras, static_cast<uint32_t>(k))) continue;
        // Starts at 0, so a read that leaves count untouched adds no rows for this camera.
        uint8_t inputs = 0, count = 0;
        device.read_camera_alarm_ports(k, &inputs, &count);
        for (int j = 0; j < count; ++j) {
            // The camera's position plus one fills the bits above the low eight and the output the
            // low eight. Position 0 with j = 1 gives 256 + 1 = 257, shown as "D1->2". count is a
            // byte, so j stays below 255 and cannot run into the camera's part.
            const int code = ((k + 1) << 8) | j;
            uint8_t record[SIM_ALARM_OUT_CONFIG_SIZE] = {};
            get_display_context(MainDisplayIndex);
            // Unlike a local output, a camera's output that cannot be read is left out.
            if (device.read_alarm_output(code, record) != 0) continue;
            char port[kCellSize];
            snprintf(port, sizeof port, "D%d->%d", k + 1, j + 1);
            AddRow(list, code, port, record);
        }
    }
}

namespace {

void manualalarm_set_button_caption(HWND page, bool triggered) {
    const ControlResource* r = layout_record(kSection, triggered ? "clear_single" : "trigger");
    const HWND button = GetDlgItem(page, kManualAlarmTriggerId);
    // Without a caption in the layout the button keeps the text it has.
    if (r && r->caption && IsWindow(button)) SetWindowText(button, r->caption);
}

// The selected row, its index and its output's port code; null when none.
HLVROW Selected(HWND page, int* index, int* port) {
    const HWND list = List(page);
    *index = -1;
    if (!IsWindow(list)) return nullptr;
    // The list answers with the row's handle and writes its index through the pointer. *port is
    // written only once a row is found, which is why the callers start it at 0.
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(index)));
    if (!row) return nullptr;
    *port = static_cast<int>(
        SendMessage(list, LISTVIEW_GET_ITEM_DATA, 0, reinterpret_cast<LPARAM>(row)));
    return row;
}

// Changes only the text in the selected row and tells the recorder nothing. Without a selection it
// opens a message box, so callers that run without a user's request check for a row first.
int manualalarm_set_row_state(HWND page, int state) {
    int index = -1, port = 0;
    const HLVROW row = Selected(page, &index, &port);
    if (!row) {
        show_msg_box(page, "commons", "itemselect", kMsgBoxInfo);
        return kNoneSelected;
    }
    char text[kCellSize];
    StateCaption(state, text);
    SetCell(List(page), row, 2, text);
    return 0;
}

void ReportRefused(HWND page, int code) {
    show_code_msg_box(page, kSection, "trigger_failed", code);
}

// Order matters here: the selection and its index are checked, then the recorder is asked, and
// only its consent lets the caption and the cell change.
void manualalarm_trigger_selected(HWND page) {
    int index = -1, port = 0;
    if (!Selected(page, &index, &port)) {
        show_msg_box(page, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    // Stands before the request, so a row from 256 on sends nothing to the recorder.
    if (index < 0 || index >= kMarkedRows) return;
    get_display_context(MainDisplayIndex);
    // Any code but 0 is a refusal and is shown with its number.
    if (const int code = manual_recorder().set_alarm_output(port, 1)) {
        ReportRefused(page, code);
        return;
    }
    manualalarm_set_button_caption(page, true);
    manualalarm_set_row_state(page, 1);
    SendMessage(List(page), LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(index), 0);
}

// The common part of both "all" buttons: question, request, then display. An answer other than yes
// ends it before the recorder is asked.
void SetAll(HWND page, bool triggered) {
    if (ask_yes_no(page, kSection, triggered ? "triggerall_hint" : "clearall_hint") != kAnswerYes)
        return;
    get_display_context(MainDisplayIndex);
    // One request covers every output through the special port. triggered becomes 1 or 0 as the
    // state to set.
    if (const int code = manual_recorder().set_alarm_output(SIM_ALARM_OUTPUT_ALL, triggered)) {
        ReportRefused(page, code);
        return;
    }
    manualalarm_set_button_caption(page, triggered);
    manualalarm_fill_list(page);
}

void manualalarm_trigger_all(HWND page) {
    SetAll(page, true);
}

void manualalarm_clear_all(HWND page) {
    SetAll(page, false);
}

int manualalarm_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_SEL_CHANGED) return 0;
    // The list is a direct child of the page, so its parent is the window the other functions
    // expect.
    const HWND page = GetParent(list);
    int index = -1, port = 0;
    // Leaves quietly when the change left nothing selected; manualalarm_set_row_state would
    // otherwise open its message box.
    if (!Selected(page, &index, &port)) return 0;
    manualalarm_set_button_caption(page, false);
    manualalarm_set_row_state(page, 0);
    return 0;
}

void Create(settings_page& s) {
    // The columns come before the rows, because AddRow writes cells into them.
    add_list_columns(s.page, kManualAlarmListId, kSection, kColumns, 3, 0);
    if (const HWND list = List(s.page); IsWindow(list))
        SetNotificationCallback(list, manualalarm_list_notify);
    manualalarm_fill_list(s.page);
    // An empty list can have no selected row, and manualalarm_set_row_state would greet the user
    // with its message box.
    if (SendMessage(List(s.page), LISTVIEW_GET_ITEM_COUNT, 0, 0) > 0) {
        manualalarm_set_button_caption(s.page, false);
        manualalarm_set_row_state(s.page, 0);
    }
}

void OnCommand(settings_page& s, intptr_t id, int) {
    if (id == kManualAlarmTriggerId) manualalarm_trigger_selected(s.page);
    if (id == kManualAlarmTriggerAllId) manualalarm_trigger_all(s.page);
    if (id == kManualAlarmClearAllId) manualalarm_clear_all(s.page);
}

// No make_state is given: the page keeps nothing of its own beyond what the list holds.
const settings_part kPart{
    .sheet_key = "tab_manualalarm",
    .tab_key = "tab_manualalarm_base",
    .rows = row_table_of(kSection, kRows),
    .create = Create,
    .on_command = OnCommand,
};

} // namespace

const page_descriptor manualalarm_page{
    .section = kSection,
    .window_key = "win_manualalarm",
    .create = settings_page_create,
    .settings = &kPart,
};
