/*
 * Runs a modal dialog that adds an IP camera from typed settings. addipccustom_create keeps the
 * state on its stack while addipccustom_proc builds the controls, loads the defaults and answers
 * the commands. An add goes from a free-channel check through BuildRecord and ChooseChannels to
 * one add request for each newly chosen channel, and its result code decides between a box,
 * silence and closing. The channel chooser gets its input and gives its answer through the
 * channoset globals, so these are filled before it opens. Forget withdraws the window handle that
 * the procedure published.
 */
#include "app/camera/addipccustom.h"

#include <algorithm>
#include <cstring>

#include "app/camera/channoset.h"
#include "app/camera/ipc_device.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipc_record.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/live_view_popups.h"
#include "app/core/network_hooks.h"
#include "base/etc_line.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

// Outlives the dialog: addipccustom_load sets the box from it, and addipccustom_on_continue writes
// it back at each click.
int addipccustom_continue = 0;

namespace {

constexpr const char* kSection = "addipccustom";
constexpr const char* kDefaultPort = "8000";
constexpr const char* kDefaultUser = "admin";
constexpr int kDefaultProtocol = 1;
// Five digits hold the largest port number, 65535; the range itself is checked when the port is
// collected.
constexpr int kPortLimit = 5;

// Set when the dialog is initialised and put back to HWND_INVALID by Forget.
HWND g_window = HWND_INVALID;

// Lives on the stack of addipccustom_create, so it is valid only while the modal run lasts.
struct adding_state {
    // The device chosen in the list of devices found (a search fills it).
    LRESULT selected = 0;
};

constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kComboStyle = kChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kChild | BUTTON_TYPE_AUTO_CHECKBOX;

// Sets the last field of control_row, which the rows written in plain braces leave at its default.
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex = 0) {
    return control_row{key, cls, id, style, ex, true};
}

// The address and the device id edits are made without WSTYLE_VISIBLE because one of them is in
// use at a time, depending on the protocol; addipccustom_load shows the address first. Both carry
// the top corner style, as either can be the top row.
constexpr control_row kRows[] = {
    {"ipclist", LISTVIEW_CLASS_NAME, kAddIpcListId, kListStyle},
    Labelled("ipaddr", EDIT_CLASS_NAME, kAddIpcAddressId, WSTYLE_CHILD | EDIT_STYLE_NUMBER_KEYBOARD,
             WEXSTYLE_CORNER_TOP_RIGHT),
    Labelled("deviceid", EDIT_CLASS_NAME, kAddIpcDeviceIdId, WSTYLE_CHILD | EDIT_STYLE_NO_PINYIN,
             WEXSTYLE_CORNER_TOP_RIGHT),
    Labelled("factory", COMBOBOX_CLASS_NAME, kAddIpcProtocolId, kComboStyle),
    Labelled("mgport", EDIT_CLASS_NAME, kAddIpcPortId, kChild | EDIT_STYLE_DIGITS),
    Labelled("transprotocol", COMBOBOX_CLASS_NAME, kAddIpcTransferId, kComboStyle),
    Labelled("username", EDIT_CLASS_NAME, kAddIpcUserId, kChild),
    Labelled("password", EDIT_CLASS_NAME, kAddIpcPasswordId, kChild | EDIT_STYLE_PASSWORD,
             WEXSTYLE_CORNER_BOTTOM_RIGHT),
    {"add_continue", BUTTON_CLASS_NAME, kAddIpcContinueId, kCheckStyle},
    foot_button("managefac", kAddIpcCustomProtocolsId),
    foot_button("search", kAddIpcSearchId),
    foot_button("add", kAddIpcAddId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable = row_table_of(kSection, kRows);

// The order is that of the fields of ipc_field_ids. The 0 between the port and the transfer mode
// fills a place for which this dialog has no control.
constexpr ipc_field_ids kIds{
    kAddIpcAddressId,  kAddIpcDeviceIdId, kAddIpcProtocolId, kAddIpcPortId, 0,
    kAddIpcTransferId, kAddIpcUserId,     kAddIpcPasswordId};

// Columns of the list of devices found, the shorter table on a board that asks for it.
const list_column_desc kColumns[] = {
    {"list_sipcno", 0, compare_list_number},    {"list_sipcaddr", 0, compare_list_text},
    {"list_sipcchan", 0, compare_list_number},  {"list_sipcmodel", 0, compare_list_text},
    {"list_sipcfactory", 0, compare_list_text}, {"list_sipcmgport", 0, compare_list_number},
    {"list_sipcsub", 0, compare_list_text},     {"list_sipcserial", 0, compare_list_text},
    {"list_sipcmac", 0, compare_list_text},     {"list_sipcfirmware", 0, compare_list_text},
};
// The same columns without the model and the serial number. Numbers need compare_list_number,
// since as text 10 would sort before 9.
const list_column_desc kCompactColumns[] = {
    {"list_sipcno", 0, compare_list_number},     {"list_sipcaddr", 0, compare_list_text},
    {"list_sipcchan", 0, compare_list_number},   {"list_sipcfactory", 0, compare_list_text},
    {"list_sipcmgport", 0, compare_list_number}, {"list_sipcsub", 0, compare_list_text},
    {"list_sipcmac", 0, compare_list_text},      {"list_sipcfirmware", 0, compare_list_text},
};

// Add results, with the control each one sends the user to.
const ipc_result_row kResults[] = {
    {kDeviceIdNotAscii, ipc_box::message, "netset", "sip_serverid_err", kMsgBoxError,
     kAddIpcDeviceIdId},
    {-14, ipc_box::message, "cameraset", "lanmismatch_hint", kMsgBoxInfo},
    {-9, ipc_box::message, "cameraset", "netband_hint", kMsgBoxInfo},
    {-8, ipc_box::range, "cameraset", "mgport", 0, kAddIpcPortId},
    {-4, ipc_box::message, "cameraset", "ipcadd_conflict", kMsgBoxInfo, kAddIpcAddressId},
    {-3, ipc_box::message, "cameraset", "addmax_hint", kMsgBoxInfo},
    {-2, ipc_box::message, "cameraset", "used_hint", kMsgBoxInfo},
    {-1, ipc_box::message, "cameraset", "used_hint", kMsgBoxInfo},
};

// An add that ended without a box: nothing new chosen, or the chooser cancelled.
constexpr int kAddSilent = 1;

// Each handle is compared before it is cleared, so the end of this dialog does not wipe an entry
// that another window has taken over.
void Forget(HWND dialog) {
    if (preview_popup_window(kPopupIpcInfo) == dialog)
        set_preview_popup_window(kPopupIpcInfo, HWND_INVALID);
    if (g_window == dialog) g_window = HWND_INVALID;
}

// The rest of the window's handling: the procedure passes on to it whatever it does not answer
// itself, and through it the background painter and Forget are reached.
constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

void SetLimit(HWND dialog, intptr_t id, int limit) {
    SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, static_cast<WPARAM>(limit), 0);
}

// The list reports a changed selection; nothing else is read from it.
int addipccustom_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_SEL_CHANGED) return 0;
    // The state belongs to the dialog, which is the parent of the list. While no state is attached
    // there the selection is dropped.
    if (adding_state* s = window_state<adding_state>(GetParent(list)))
        s->selected = SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, 0);
    return 0;
}

// The rows come first, because the list must exist before its callback and its columns can be
// attached by id. A nonzero board ability picks the compact columns.
void addipccustom_create_controls(HWND dialog) {
    create_rows(dialog, kTable);
    const HWND list = GetDlgItem(dialog, kAddIpcListId);
    if (IsWindow(list)) SetNotificationCallback(list, addipccustom_list_notify);
    if (zaduv_get_bsp_ability(nullptr) != 0)
        add_list_columns(dialog, kAddIpcListId, kSection, kCompactColumns,
                         static_cast<int>(std::size(kCompactColumns)), 0);
    else
        add_list_columns(dialog, kAddIpcListId, kSection, kColumns,
                         static_cast<int>(std::size(kColumns)), 0);
}

// Puts the fields at their defaults. Each combo is filled before its entry is chosen, since an
// index means nothing in an empty list. The visible address row matches the default protocol 1;
// the device id belongs to protocol 37.
void addipccustom_load(HWND dialog) {
    SetLimit(dialog, kAddIpcAddressId, kIpcAddressSize);
    SetLimit(dialog, kAddIpcDeviceIdId, kDeviceIdLength);
    show_labelled_control(dialog, kAddIpcAddressId, SW_SHOW);
    show_labelled_control(dialog, kAddIpcDeviceIdId, SW_HIDE);
    fill_protocol_combo(dialog, kAddIpcProtocolId);
    SendDlgItemMessage(dialog, kAddIpcProtocolId, COMBO_SET_CUR_INDEX, kDefaultProtocol, 0);
    SetLimit(dialog, kAddIpcPortId, kPortLimit);
    SetDlgItemText(dialog, kAddIpcPortId, kDefaultPort);
    fill_transfer_mode_combo(dialog, kAddIpcTransferId);
    SendDlgItemMessage(dialog, kAddIpcTransferId, COMBO_SET_CUR_INDEX, kTransferAuto, 0);
    SetLimit(dialog, kAddIpcUserId, kIpcUserNameSize);
    SetDlgItemText(dialog, kAddIpcUserId, kDefaultUser);
    SetLimit(dialog, kAddIpcPasswordId, kIpcPasswordSize);
    SendDlgItemMessage(dialog, kAddIpcContinueId, BUTTON_SET_CHECK,
                       addipccustom_continue ? BUTTON_CHECKED : 0, 0);
    SendDlgItemMessage(dialog, kAddIpcListId, LISTVIEW_DELETE_ALL, 0, 0);
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    if (IsWindow(cancel)) SetFocusChild(cancel);
}

void addipccustom_on_managefac(HWND dialog) {
    // The choice is read before the custom protocols can be edited and the combo refilled, then
    // set again afterwards.
    const int kept = combo_value(dialog, kAddIpcProtocolId);
    // The hook may be unset; the combo is then just refilled.
    if (area_network().open_custom_protocols) area_network().open_custom_protocols(dialog);
    fill_protocol_combo(dialog, kAddIpcProtocolId);
    SendDlgItemMessage(dialog, kAddIpcProtocolId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(kept),
                       0);
}

// A new camera's protocol: its rules, without a stored record.
void addipccustom_on_protocol(HWND dialog) {
    apply_protocol_change(dialog, kIds, combo_value(dialog, kAddIpcProtocolId), nullptr);
}

void addipccustom_on_continue(HWND dialog) {
    addipccustom_continue =
        SendDlgItemMessage(dialog, kAddIpcContinueId, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// Tests channel i, counted from 0, in a mask of two 32-bit words. Channel 40 is bit 8 of word 1. i
// must lie in 0 to 63, or the read leaves the array.
bool Chosen(const uint32_t mask[2], int i) {
    return ((mask[i / 32] >> (i % 32)) & 1u) != 0;
}

// The record from the fields: 0, or the code that refuses them.
int BuildRecord(HWND dialog, int protocol, ipc_record* record) {
    show_address_row(dialog, kIds, protocol);
    // The address is checked before the port, so when both are wrong the user hears of the address
    // first. On a refusal the rest of the record stays unfilled.
    int code = collect_address(dialog, kIds, protocol, record);
    if (code == 0) code = collect_port(dialog, kIds, protocol, record);
    if (code != 0) return code;
    record->protocol = static_cast<uint16_t>(protocol);
    record->transfer_mode = static_cast<uint8_t>(combo_value(dialog, kAddIpcTransferId));
    // One byte more than the longest name, for the terminating zero.
    char user[kIpcUserNameSize + 1] = {};
    GetDlgItemText(dialog, kAddIpcUserId, user, sizeof user);
    copy_field(record->user_name, sizeof record->user_name, user);
    collect_password(dialog, kAddIpcPasswordId, record);
    record->after_password = 0;
    return 0;
}

// Which of the device's channels to add: 0 with the device's channel count
// and the chosen mask, or kAddSilent when nothing new is chosen.
int ChooseChannels(HWND dialog, const ipc_record& record, int* count, uint32_t chosen[2],
                   uint32_t added[2]) {
    int32_t channels = 0;
    uint64_t mask = 0;
    const int answer = ipc_requests().channel_count(record.address, &channels, &mask);
    // A device that does not answer, or that has a single channel, is treated as one camera: bit 0
    // is chosen, nothing counts as added, and the chooser stays closed.
    if (answer != 0 || channels < 2) {
        *count = 1;
        chosen[0] = 1;
        chosen[1] = added[0] = added[1] = 0;
        return 0;
    }
    // A mask names no more than 64 channels.
    *count = std::min<int>(channels, kChannoMaxChannels);
    // The low word holds channels 0 to 31 and the high word channels 32 to 63, the layout that
    // Chosen reads.
    added[0] = static_cast<uint32_t>(mask);
    added[1] = static_cast<uint32_t>(mask >> 32);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    // The chooser takes its input from these globals, so they must be set before channoset_create.
    // Its result is read only after it returns 1; another answer counts as cancelled.
    channoset_count = *count;
    channoset_mask[0] = added[0];
    channoset_mask[1] = added[1];
    if (channoset_create(dialog, kChannoModeNew) != 1) return kAddSilent;
    chosen[0] = channoset_result[0];
    chosen[1] = channoset_result[1];
    // At least one chosen channel must be new. With channels 0 and 1 already added, choosing just
    // these two ends silently, while choosing 0, 1 and 2 goes on because of channel 2.
    for (int i = 0; i < *count; ++i)
        if (Chosen(chosen, i) && !Chosen(added, i)) return 0;
    return kAddSilent;
}

// 0 when every chosen channel was added, kAddSilent, or the code to report.
int addipccustom_add(HWND dialog) {
    // With no free channel left the add stops before the fields are read; -3 shows the addmax_hint
    // box.
    if (cameraset_next_free_channel(0) == -1) return -3;
    const int protocol = combo_value(dialog, kAddIpcProtocolId);
    ipc_record record{};
    int code = BuildRecord(dialog, protocol, &record);
    int count = 0;
    uint32_t chosen[2] = {0, 0}, added[2] = {0, 0};
    if (code == 0) code = ChooseChannels(dialog, record, &count, chosen, added);
    if (code == 0) {
        // Starts after the chooser has closed and ends with this block, so the busy cursor covers
        // just the add requests.
        busy_cursor busy;
        // The first failure ends the loop and its code is reported. Channels added before it stay
        // added, as nothing here takes them back.
        for (int i = 0; i < count && code == 0; ++i) {
            if (!Chosen(chosen, i) || Chosen(added, i)) continue;
            // The record is shared by all the requests and only this field changes. The port
            // counts from 1, so mask bit 2 becomes port 3.
            record.channel_port = static_cast<uint8_t>(i + 1);
            code = ipc_requests().add(&record);
        }
    }
    // The record holds the typed password. Every path after its creation comes through here, which
    // is why the steps above pass a code along instead of returning.
    etc::Wipe(&record, sizeof record);
    return code;
}

void addipccustom_report(HWND dialog, int code) {
    // Handled apart from kResults because the field to focus depends on the protocol, while a
    // table row names one fixed control.
    if (code == -7) {
        // The field in use: the device id for protocol 37.
        const bool deviceId = combo_value(dialog, kAddIpcProtocolId) == kProtocolDeviceId;
        show_valid_wanted_box(dialog, "cameraset", "ipaddr");
        SetFocusChild(GetDlgItem(dialog, deviceId ? kAddIpcDeviceIdId : kAddIpcAddressId));
        return;
    }
    report_ipc_result(dialog, kResults, code);
}

LRESULT addipccustom_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // Until the state is attached, and once it is gone, messages go straight to the tail, so the
    // cases below can rely on it.
    if (!window_state<adding_state>(dialog))
        return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            // The handle is published before the controls are made, so addipccustom_window already
            // answers while they are being created.
            g_window = dialog;
            set_preview_popup_window(kPopupIpcInfo, dialog);
            addipccustom_create_controls(dialog);
            addipccustom_load(dialog);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            // Only a changed choice is taken; other notifications of this combo go on to the tail.
            if (id == kAddIpcProtocolId && HIWORD(wParam) == COMBO_NOTE_CHANGED) {
                addipccustom_on_protocol(dialog);
                return 0;
            }
            if (id == kAddIpcContinueId) {
                addipccustom_on_continue(dialog);
                return 0;
            }
            if (id == kAddIpcCustomProtocolsId) {
                addipccustom_on_managefac(dialog);
                return 0;
            }
            if (id == kAddIpcSearchId) {
                busy_cursor busy;
                SendDlgItemMessage(dialog, kAddIpcListId, LISTVIEW_DELETE_ALL, 0, 0);
                return 0;
            }
            if (id == kAddIpcAddId) {
                const int code = addipccustom_add(dialog);
                // Three outcomes: an error shows its box and leaves the dialog open for a
                // correction, kAddSilent leaves it open without a word, and 0 closes it unless the
                // continue box is checked.
                if (code != 0 && code != kAddSilent) addipccustom_report(dialog, code);
                if (code == 0 && !addipccustom_continue) SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (id == DIALOG_ID_CANCEL) {
                // WMSG_CLOSE has no case above, so it reaches the tail, as it does after a
                // successful add.
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_addipccustom", addipccustom_proc, kIpcDialogStyle};

} // namespace

extern "C" {

// The 0 says nothing about whether a camera was added; it is returned after a cancel as well.
int addipccustom_create(HWND parent) {
    adding_state state;
    run_modal_dialog(kDialog, parent, state);
    return 0;
}

HWND addipccustom_window(void) {
    return g_window;
}

} // extern "C"
