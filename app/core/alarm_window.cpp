/*
 * Shows the recorder's alarm event as one row of a two-column list in a modal window.
 * alarmexception_create stores the kind to list in an alarm_state and runs the dialog; OnInit then
 * builds the controls and columns and calls FillRow. FillRow fetches the event once and lets
 * alarm_row_for filter it by kind and write its two texts through EventText and DetailText. The
 * Set button leads through a login and a rights check to the exception settings.
 */
#include "app/core/alarm_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/log_texts.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/login.h"
#include "app/core/popup_parts.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

// Maps an event's type to its caption key. The types have gaps (8, 14 and 21 are absent), so a row
// is found by its value and not by its index: the row at index 8 holds type 9. The last row has an
// empty key and is no event.
const option_entry alarm_event_types[kAlarmEventRows] = {
    {"event_hdfull", 0},
    {"event_hderror", 1},
    {"event_netbroken", 2},
    {"event_ipconflict", 3},
    {"event_illegalaccess", 4},
    {"event_viexception", 5},
    {"event_vidismatch", 6},
    {"event_loss", 7},
    {"event_alarmin", 9},
    {"event_tamper", 10},
    {"event_motion", 11},
    {"event_record_except", 12},
    {"event_ipcconflict", 13},
    {"event_array_except", 15},
    {"event_temperature", 16},
    {"event_spareclient_except", 17},
    {"event_vqd_except", 18},
    {"event_vca_except", 19},
    {"event_ipc_sub_except", 20},
    {"event_vca_crossline_except", 22},
    {"event_vca_invade_except", 23},
    {"event_vca_audioinexp_except", 24},
    {"event_vca_soundintensity_except", 25},
    {"event_vca_face_except", 26},
    {"event_vca_virtualfocus_except", 27},
    {"event_vca_scenechange_except", 28},
    {"event_vca_pir_alarm_except", 29},
    {"event_vca_enter_except", 30},
    {"event_vca_exit_except", 31},
    {"event_vca_loiter_except", 32},
    {"event_vca_park_except", 33},
    {"event_vca_move_except", 34},
    {"event_vca_left_except", 35},
    {"event_vca_take_except", 36},
    {"event_vca_assemble_except", 37},
    {"event_vca_vlpr_except", 38},
    {"", 0},
};

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kListStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
// Both limits leave out the terminator, so buffers are declared one larger.
constexpr int kTextMax = 255;
constexpr int kPieceMax = 63;

// Event types and what their detail shows.
constexpr int kEventDiskFull = 0;
constexpr int kEventDiskError = 1;
constexpr int kEventNetworkBroken = 2;
constexpr int kEventAlarmIn = 9;
constexpr int kEventRecordException = 12;
constexpr int kEventArrayException = 15;
constexpr int kEventTemperature = 16;
constexpr int kNoDisk = -1;
constexpr uint32_t kAlarmPortBits = 0xFFFF;
constexpr int kNicBits = 32;
// The languages that write the temperature unit as the degree sign and C.
constexpr int kDegreeLanguages[] = {1, 10, 20, 21};

// The order must match the cells array in FillRow: event first, then detail.
const list_column_desc kColumns[] = {
    {"alarmexcep_event", 0, nullptr},
    {"alarmexcep_info", 0, nullptr},
};

HWND g_window = HWND_INVALID;
// The open window's own: the kind of event it lists.
struct alarm_state {
    int kind = kAlarmAnyKind;
};

// For these types the parameter is a channel. Type 9 is left out because its parameter is an alarm
// port, and 15 to 17 because theirs is not a channel either. A type added to alarm_event_types has
// to be considered here too.
bool ShowsChannel(int type) {
    return (type >= 5 && type <= 7) || (type >= 10 && type <= 13) || (type >= 18 && type <= 20) ||
           (type >= 22 && type <= 38);
}

bool DegreeSignLanguage() {
    for (int l : kDegreeLanguages)
        if (SystemInfo.language == l) return true;
    return false;
}

// Gives an empty string for a missing record or caption, never null, so the result can go straight
// to a %s.
const char* Caption(const char* section, const char* key) {
    const ControlResource* r = layout_record(section, key);
    return r && r->caption ? r->caption : "";
}

// Appends at most kPieceMax characters of piece to text (kTextMax at most).
void Append(char* text, const char* piece) {
    const size_t used = strlen(text);
    if (used >= kTextMax) return;
    // With 250 characters used, the size passed is 6, which leaves room for five more and the
    // terminator; what does not fit is cut.
    snprintf(text + used, kTextMax + 1 - used, "%.*s", kPieceMax, piece);
}

void EventText(const alarm_event_record& record, char* out) {
    // Without the ability record the recorder counts as having no pictures, and a record exception
    // gets the caption that leaves them out.
    const bool snapshots = g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES) != 0;
    if (record.type == kEventRecordException && !snapshots)
        snprintf(out, kTextMax + 1, "%s", Caption(kAlarmSection, "event_record_except_nopic"));
    else
        lookup_option_caption(kAlarmSection, alarm_event_types, kAlarmEventRows, record.type, out,
                              kTextMax + 1);
}

void DetailText(const alarm_event_record& record, char* out) {
    // Types without a branch below keep this empty start and show only the record's own text, if
    // it has one.
    out[0] = '\0';
    char piece[kPieceMax + 1] = "";
    const int type = record.type, p = record.parameter;
    if (type == kEventDiskFull || type == kEventArrayException ||
        (type == kEventDiskError && p != kNoDisk)) {
        // Disks and arrays count from 1.
        snprintf(out, kTextMax + 1, "%d", p + 1);
    } else if (type == kEventNetworkBroken) {
        // One bit per interface: no more interfaces than the parameter has bits.
        const int nics = std::min(g_dev_ability ? int{g_dev_ability->nic_count} : 0, kNicBits);
        // The cap of 32 also keeps the shift within the width of the type. Parameter 5 has bits 0
        // and 2 set, so with three interfaces the text names 1 and 3.
        for (int n = 1; n <= nics; ++n) {
            if ((static_cast<uint32_t>(p) & (1u << (n - 1))) == 0) continue;
            snprintf(piece, sizeof piece, "%s%d ", Caption(kAlarmSection, "netbroken_info"), n);
            Append(out, piece);
        }
    } else if (ShowsChannel(type)) {
        char name[kChannelShortNameSize] = "";
        // The detail stays empty when the name cannot be formed.
        if (format_channel_short_name(p, name) == 0) snprintf(out, kTextMax + 1, "%s", name);
    } else if (type == kEventAlarmIn) {
        // format_alarm_port_name is given no size, so this ties the length used here to the one it
        // expects.
        static_assert(kTextMax + 1 == kAlarmPortNameSize);
        format_alarm_port_name(out, static_cast<int>(static_cast<uint32_t>(p) & kAlarmPortBits), 0);
    } else if (type == kEventTemperature) {
        // The literal is split because C is a hexadecimal digit: written in one piece, it would be
        // read as part of the \xB0 escape.
        snprintf(out, kTextMax + 1, "%d%s", p,
                 DegreeSignLanguage() ? "\xC2\xB0"
                                        "C"
                                      : Caption("commons", "temp_unit"));
    }
    // An alarm input shows its port name alone.
    if (type == kEventAlarmIn || record.text[0] == '\0') return;
    // The middleware's own text (such as the time) follows.
    char text[SIM_ALARM_TEXT_SIZE + 1] = "";
    // The text may fill its array without a terminator, so the precision bounds the read.
    snprintf(text, sizeof text, "%.*s", SIM_ALARM_TEXT_SIZE, record.text);
    // Two spaces set the text off from a detail already there; alone, it starts at once. It is cut
    // to kPieceMax characters, those spaces included.
    snprintf(piece, sizeof piece, out[0] ? "  %s" : "%s", text);
    Append(out, piece);
}

int RowHeight() {
    const int font = get_display_font_height(CurrentDisplayIndex);
    // Taller rows on the main outputs.
    return is_main_output(CurrentDisplayIndex) ? font * 2 : font * 3 / 2;
}

void FillRow(HWND window) {
    const HWND list = GetDlgItem(window, kAlarmListId);
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Each path from here has to reach the thaw at the end, so there is no early return below.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    // Zeroed first, so if the call writes nothing the record reads as inactive and the list stays
    // empty.
    alarm_event_record record{};
    sim_get_alarm_event(&record);
    alarm_row_texts texts{};
    const alarm_state* s = window_state<alarm_state>(window);
    if (alarm_row_for(record, s ? s->kind : kAlarmAnyKind, &texts)) {
        ListViewItemRecord item{};
        item.height = RowHeight();
        const LRESULT row =
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        char* cells[] = {texts.event, texts.detail};
        // A row of -1 means the item was not added, and no cell is set.
        for (int i = 0; row != -1 && i < static_cast<int>(std::size(cells)); ++i) {
            ListViewSubItemRecord cell{};
            cell.column = i;
            cell.text = cells[i];
            cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
            SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&cell));
        }
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

// The list, and the buttons at the foot (Set on the main display only);
// x and size from the display's layout.
constexpr uint32_t kMainDisplayRows = 2;
// Puts the button in the group that OnInit masks out on the other displays.
constexpr control_row SetButton(control_row row) {
    row.groups = kMainDisplayRows;
    return row;
}
constexpr control_row kRows[] = {
    {.key = "listview",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kAlarmListId,
     .style = kListStyle,
     .text = "List View"},
    SetButton(foot_button("set", kAlarmSetId, kButtonStyle)),
    foot_button("exit", kAlarmExitId, kButtonStyle),
};

void Forget(HWND) {
    g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

void OnInit(HWND window) {
    g_window = window;
    const bool mainDisplay = CurrentDisplayIndex == MainDisplayIndex;
    const row_table table = row_table_of(
        kAlarmSection, kRows, mainDisplay ? layout_source::main : layout_source::aux_or_main);
    // The main display takes all groups; the others take all but bit 2, which drops the Set
    // button.
    create_rows(window, table, {.groups = mainDisplay ? kAllRowGroups : ~kMainDisplayRows});
    if (IsWindow(GetDlgItem(window, kAlarmListId)))
        add_list_columns(window, kAlarmListId, kAlarmSection, kColumns,
                         static_cast<int>(std::size(kColumns)), 0);
    SetFocusChild(GetDlgItem(window, kAlarmExitId));
    // Comes last, since the cells are set by column number and the columns must be there by then.
    FillRow(window);
}

void OnSet(HWND window) {
    // The login comes first so that the right is checked for the user who is then logged in. A
    // login not completed ends this quietly, while a missing right is told in a box.
    if (!ensure_login(window)) return;
    if (!check_user_right(static_cast<int>(kRightLocalParameters), -1)) {
        show_no_permission_box(window);
        return;
    }
    area_event().open_exception_settings(window, CurrentDisplayIndex);
}

} // namespace

bool alarm_row_for(const alarm_event_record& record, int kind, alarm_row_texts* out) {
    // An all-zero record is no event, not a full first disk.
    if (!out || !record.active) return false;
    // With kind 11, a record of type 10 is refused and out is left untouched.
    if (kind != kAlarmAnyKind && kind != record.type) return false;
    EventText(record, out->event);
    DetailText(record, out->detail);
    return true;
}

HWND alarmexception_window() {
    return g_window;
}

extern "C" {

int alarmexception_create(HWND owner, WPARAM kind) {
    // Going through the signed type brings a negative kind back intact from the unsigned WPARAM.
    // The state lives on this stack frame for the whole modal run.
    alarm_state state{static_cast<int>(static_cast<intptr_t>(kind))};
    modal_dialog dialog{kAlarmSection, "win_alarmexception", alarmexception_proc, kDialogStyle};
    if (CurrentDisplayIndex != MainDisplayIndex) dialog.from = layout_source::aux_or_main;
    run_modal_dialog(dialog, owner, state);
    // The dialog's own result is not passed on.
    return 0;
}

LRESULT alarmexception_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(window);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kAlarmExitId) {
                // Other notifications of the Exit button are consumed without effect, whereas
                // those of Set go on to the tail.
                if (HIWORD(wParam) == BUTTON_NOTE_CLICKED) SendMessage(window, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kAlarmSetId && HIWORD(wParam) == BUTTON_NOTE_CLICKED)
                OnSet(window);
            break;
        default:
            break;
    }
    // WMSG_CLOSE has no case above, so closing is left to the tail, which is also given Forget to
    // clear g_window.
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

} // extern "C"
