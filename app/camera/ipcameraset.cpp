/*
 * Edits the stored settings of one IP camera, or adds a new one when the channel number is 0 or
 * less. When the dialog opens, the record is read from the recorder and spread over the controls;
 * on OK it is read again, the fields are merged into it and it is written back. Between the two,
 * edit_state holds the protocol in force, which decides which address row is used and which fields
 * are locked. A result of 0 or -6 closes the dialog with 1; other codes lead to a message and
 * leave it open.
 */
#include "app/camera/ipcameraset.h"

#include <cstdio>
#include <cstring>

#include "app/camera/ipc_device.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipc_record.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/network_hooks.h"
#include "base/etc_line.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "ipcameraset";

// Saving takes the protocol from this state and not from the combo box, so code that selects
// another protocol must update ipc_current_protocol too.
struct edit_state {
    // The IP channel edited; 0 or less: a new camera.
    int ipcameraset_channel = 0;
    // The protocol in force: the record's, then the combo box's after each change.
    int ipc_current_protocol = 0;
};

// Valid from WMSG_INIT_DIALOG until Forget resets it; ipcameraset_window hands it out.
HWND g_window = HWND_INVALID;

constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kNumberStyle = kChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kComboStyle = kChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
// Without WSTYLE_VISIBLE. The address and device id fields start hidden, and show_address_row is
// called during loading with the protocol that decides between them.
constexpr DWORD kHiddenEdit = WSTYLE_CHILD;
constexpr DWORD kPortStyle = kChild | EDIT_STYLE_DIGITS;
constexpr DWORD kPasswordStyle = kChild | EDIT_STYLE_PASSWORD;
// The rows form one rounded group: the first row's top corners, the last's bottom ones.
constexpr DWORD kFirstRow = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kLastRow = WEXSTYLE_CORNER_BOTTOM_RIGHT;

// The add-type row and the rows below it, which move up without it.
constexpr uint32_t kTopGroup = 1;
// The groups are single bits, so one creation pass can ask for several: 1 | 2 = 3 creates the
// number row and the add-type row together.
constexpr uint32_t kAddTypeGroup = 2;
constexpr uint32_t kLowerGroup = 4;
constexpr uint32_t kFootGroup = 8;

const option_entry addtype_options[] = {{"addtype_manual", kAddTypeManual},
                                        {"addtype_pnp", kAddTypePlugAndPlay}};

// Builds a labelled row and tags it with its group, which ipcameraset_create_controls uses to
// choose the rows of each pass.
constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                          uint32_t group, row_options options = {}) {
    control_row r{key, cls, id, style, ex, true, options};
    r.groups = group;
    return r;
}

constexpr control_row Foot(const char* key, intptr_t id) {
    control_row r = foot_button(key, id);
    r.groups = kFootGroup;
    return r;
}

constexpr control_row kRows[] = {
    Row("ipcamno", STATIC_CLASS_NAME, kIpcEditNumberId, kNumberStyle, kFirstRow, kTopGroup),
    Row("addtype", COMBOBOX_CLASS_NAME, kIpcEditAddTypeId, kComboStyle, 0, kAddTypeGroup),
    Row("ipaddr", EDIT_CLASS_NAME, kIpcEditAddressId, kHiddenEdit | EDIT_STYLE_NUMBER_KEYBOARD, 0,
        kLowerGroup),
    Row("deviceid", EDIT_CLASS_NAME, kIpcEditDeviceIdId, kHiddenEdit | EDIT_STYLE_NO_PINYIN, 0,
        kLowerGroup),
    Row("factory", COMBOBOX_CLASS_NAME, kIpcEditProtocolId, kComboStyle, 0, kLowerGroup),
    Row("mgport", EDIT_CLASS_NAME, kIpcEditPortId, kPortStyle, 0, kLowerGroup),
    Row("chanport", COMBOBOX_CLASS_NAME, kIpcEditChannelPortId, kComboStyle, 0, kLowerGroup),
    Row("transprotocol", COMBOBOX_CLASS_NAME, kIpcEditTransferId, kComboStyle, 0, kLowerGroup),
    Row("username", EDIT_CLASS_NAME, kIpcEditUserId, kChild, 0, kLowerGroup),
    Row("password", EDIT_CLASS_NAME, kIpcEditPasswordId, kPasswordStyle, kLastRow, kLowerGroup),
    Foot("managefac", kIpcEditCustomProtocolsId),
    Foot("ok", DIALOG_ID_OK),
    Foot("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable{kSection, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0])};

// Tells the shared field helpers which control holds which setting in this dialog. The order must
// match the members of ipc_field_ids.
constexpr ipc_field_ids kIds{kIpcEditAddressId, kIpcEditDeviceIdId,    kIpcEditProtocolId,
                             kIpcEditPortId,    kIpcEditChannelPortId, kIpcEditTransferId,
                             kIpcEditUserId,    kIpcEditPasswordId};

// Save results, with the control each one sends the user to.
const ipc_result_row kResults[] = {
    {kDeviceIdNotAscii, ipc_box::message, "netset", "sip_serverid_err", kMsgBoxError,
     kIpcEditDeviceIdId},
    {-14, ipc_box::message, "cameraset", "lanmismatch_hint", kMsgBoxInfo},
    {-8, ipc_box::range, "cameraset", "mgport", 0, kIpcEditPortId},
    {-6, ipc_box::none, nullptr, nullptr},
    {-5, ipc_box::message, "commons", "savefailed", kMsgBoxError},
    {-4, ipc_box::message, "cameraset", "ipcadd_conflict", kMsgBoxInfo, kIpcEditAddressId},
    {-1, ipc_box::message, "cameraset", "used_hint", kMsgBoxInfo},
    {kCameraUnreadable, ipc_box::message, "commons", "getcamerahint", kMsgBoxError},
};

void Forget(HWND dialog) {
    // Clears the handle only if it still belongs to this dialog.
    if (g_window == dialog) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget, true};

void ipcameraset_enable_fields(HWND dialog, const edit_state& s, bool on) {
    // Walks every id from the address to the password field, so a control given an id in between
    // is switched along with them.
    for (intptr_t id = kIpcEditAddressId; id <= kIpcEditPasswordId; ++id)
        enable_labelled_control(dialog, id, on ? 1 : 0);
    enable_labelled_control(dialog, kIpcEditDeviceIdId, on ? 1 : 0);
    // Must follow the general switch above, which would otherwise open both fields again: with
    // this protocol the user name and password stay locked even when on is true.
    if (s.ipc_current_protocol == kProtocolDeviceId) {
        enable_labelled_control(dialog, kIpcEditUserId, 0);
        enable_labelled_control(dialog, kIpcEditPasswordId, 0);
    }
}

// The rows in table order, the buttons last: a combo box's hidden drop-down
// list must not lie above them.
void ipcameraset_create_controls(HWND dialog, const edit_state& s) {
    int shift = 0;
    // An existing camera has no add-type row, so the lower rows move up by its height: a row 40
    // high gives a shift of -40. If the layout has no such record the shift stays 0.
    if (s.ipcameraset_channel > 0)
        if (const ControlResource* r = layout_record(kSection, "addtype")) shift = -r->h;
    row_creation above;
    // An existing camera asks for group 1 only, a new one for 1 | 2 = 3.
    above.groups = kTopGroup | (s.ipcameraset_channel <= 0 ? kAddTypeGroup : 0);
    create_rows(dialog, kTable, above);
    row_creation below;
    below.groups = kLowerGroup;
    below.shift = shift;
    create_rows(dialog, kTable, below);
    // The foot pass sets no shift, so the buttons keep their place in both forms of the dialog.
    row_creation foot;
    foot.groups = kFootGroup;
    create_rows(dialog, kTable, foot);
}

void SetLimit(HWND dialog, intptr_t id, int limit) {
    SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, static_cast<WPARAM>(limit), 0);
}

void ipcameraset_load(HWND dialog, edit_state& s) {
    // Starts zeroed, so fields that the request does not fill are shown as empty or 0.
    ipc_record record{};
    ipc_requests().read_config(s.ipcameraset_channel, &record, nullptr);
    // Taken over first, because the locks, the address row and the port text below all depend on
    // it.
    s.ipc_current_protocol = record.protocol;
    char number[16];
    snprintf(number, sizeof number, "D%d", s.ipcameraset_channel);
    SetDlgItemText(dialog, kIpcEditNumberId, number);
    if (s.ipcameraset_channel <= 0) {
        // The combo box exists only for a new camera; its list is filled before an entry is
        // selected, since an empty list has nothing to select.
        fill_offered_option_combo(dialog, kIpcEditAddTypeId, kSection, addtype_options, 2, nullptr);
        SendDlgItemMessage(dialog, kIpcEditAddTypeId, COMBO_SET_CUR_INDEX, record.add_type, 0);
    }
    ipcameraset_enable_fields(dialog, s, true);
    SetLimit(dialog, kIpcEditDeviceIdId, kDeviceIdLength);
    SetLimit(dialog, kIpcEditAddressId, kIpcAddressSize);
    show_address_row(dialog, kIds, s.ipc_current_protocol);
    if (s.ipc_current_protocol == kProtocolDeviceId) {
        // With this protocol the address field of the record holds a device id and a name in one
        // text, which is split over two controls. The buffers are one byte longer than the field
        // and zeroed, so a completely filled field still ends in a terminator.
        char text[kIpcAddressSize + 1] = {};
        char code[kDeviceIdLength + 1] = {};
        char name[kIpcAddressSize + 1] = {};
        memcpy(text, record.address, kIpcAddressSize);
        split_code_and_name(text, code, name);
        SetDlgItemText(dialog, kIpcEditDeviceIdId, code);
        SetDlgItemText(dialog, kIpcEditAddressId, name);
    } else {
        char text[kIpcAddressSize + 1] = {};
        memcpy(text, record.address, kIpcAddressSize);
        SetDlgItemText(dialog, kIpcEditAddressId, text);
    }
    fill_protocol_combo(dialog, kIpcEditProtocolId);
    SendDlgItemMessage(dialog, kIpcEditProtocolId, COMBO_SET_CUR_INDEX, record.protocol, 0);
    SetLimit(dialog, kIpcEditPortId, 5);
    char port[16];
    snprintf(port, sizeof port, "%d",
             is_custom_protocol(s.ipc_current_protocol) ? 0 : record.manage_port);
    SetDlgItemText(dialog, kIpcEditPortId, port);
    fill_channel_port_combo(dialog, kIpcEditChannelPortId);
    SendDlgItemMessage(dialog, kIpcEditChannelPortId, COMBO_SET_CUR_INDEX, record.channel_port, 0);
    fill_transfer_mode_combo(dialog, kIpcEditTransferId);
    SendDlgItemMessage(dialog, kIpcEditTransferId, COMBO_SET_CUR_INDEX, record.transfer_mode, 0);
    SetLimit(dialog, kIpcEditUserId, kIpcUserNameSize);
    // The extra zero byte ends the text even when the stored name fills all kIpcUserNameSize
    // bytes.
    char user[kIpcUserNameSize + 1] = {};
    memcpy(user, record.user_name, kIpcUserNameSize);
    SetDlgItemText(dialog, kIpcEditUserId, user);
    // The password is never shown: the field starts empty.
    SetLimit(dialog, kIpcEditPasswordId, kIpcPasswordSize);
    // Comes after the fields were enabled and filled, so the locks of the protocol have the last
    // word over the general enabling.
    apply_protocol_locks(dialog, kIds, s.ipc_current_protocol);
    // Last of the enabling steps: a plug and play camera has all these fields closed, whatever the
    // protocol allowed.
    if (record.add_type == kAddTypePlugAndPlay) ipcameraset_enable_fields(dialog, s, false);
    // The record contains the camera's password, so it is erased from the stack as soon as the
    // controls are filled.
    etc::Wipe(&record, sizeof record);
    const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
    if (IsWindow(cancel)) SetFocusChild(cancel);
}

// Manual adding opens the fields, plug and play closes them.
void ipcameraset_on_addtype(HWND dialog, const edit_state& s) {
    // Any value other than manual closes the fields. Reopening them also applies the device id
    // lock again, since both go through ipcameraset_enable_fields.
    ipcameraset_enable_fields(dialog, s, combo_value(dialog, kIpcEditAddTypeId) == kAddTypeManual);
}

void ipcameraset_on_protocol(HWND dialog, edit_state& s) {
    // The state is updated before the fields are adapted, so a later save uses the new protocol.
    s.ipc_current_protocol = combo_value(dialog, kIpcEditProtocolId);
    // The stored record is read afresh because ipcameraset_load wiped its copy;
    // apply_protocol_change gets it along with the new protocol.
    ipc_record stored{};
    ipc_requests().read_config(s.ipcameraset_channel, &stored, nullptr);
    apply_protocol_change(dialog, kIds, s.ipc_current_protocol, &stored);
    etc::Wipe(&stored, sizeof stored);
}

void ipcameraset_on_managefac(HWND dialog) {
    // The selection is remembered before the list is rebuilt and put back afterwards, so
    // ipc_current_protocol still describes the combo box.
    const int kept = combo_value(dialog, kIpcEditProtocolId);
    // The hook is optional. Without it the list is simply filled again.
    if (area_network().open_custom_protocols) area_network().open_custom_protocols(dialog);
    fill_protocol_combo(dialog, kIpcEditProtocolId);
    SendDlgItemMessage(dialog, kIpcEditProtocolId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(kept),
                       0);
}

// 0 after a save the recorder took, else its code (or the field's).
int ipcameraset_collect_save(HWND dialog, const edit_state& s) {
    ipc_record record{};
    // Only the fields of the dialog change: the rest of the stored record
    // goes back as it is, so an existing camera whose record cannot be read
    // is not saved over.
    if (ipc_requests().read_config(s.ipcameraset_channel, &record, nullptr) != 0 &&
        s.ipcameraset_channel > 0)
        return kCameraUnreadable;
    // An existing camera is stored as manually added after a save, whatever its record said
    // before.
    if (s.ipcameraset_channel >= 1) {
        record.add_type = kAddTypeManual;
    } else {
        const int addType = combo_value(dialog, kIpcEditAddTypeId);
        // Only manual adding can be saved from here. Any other add type ends with -1, which
        // kResults turns into a hint.
        if (addType != kAddTypeManual) return -1;
        record.add_type = static_cast<uint8_t>(addType);
    }
    record.protocol = static_cast<uint16_t>(s.ipc_current_protocol);
    int code = collect_address(dialog, kIds, s.ipc_current_protocol, &record);
    // The port is collected only if the address was accepted, so the user sees one error at a
    // time, the upper field first.
    if (code == 0) code = collect_port(dialog, kIds, s.ipc_current_protocol, &record);
    if (code != 0) {
        // The record already holds the stored password here, so it is erased before the error goes
        // back.
        etc::Wipe(&record, sizeof record);
        return code;
    }
    // Both values are stored in a single byte, so the combo boxes must not offer values above 255.
    record.channel_port = static_cast<uint8_t>(combo_value(dialog, kIpcEditChannelPortId));
    record.transfer_mode = static_cast<uint8_t>(combo_value(dialog, kIpcEditTransferId));
    char user[kIpcUserNameSize + 1] = {};
    GetDlgItemText(dialog, kIpcEditUserId, user, sizeof user);
    copy_field(record.user_name, sizeof record.user_name, user);
    // An empty field keeps the stored password instead of clearing it.
    if (GetWindowTextLength(GetDlgItem(dialog, kIpcEditPasswordId)) > 0)
        collect_password(dialog, kIpcEditPasswordId, &record);
    // Reset on every save, even when the stored password was kept.
    record.after_password = 0;
    int result;
    {
        // The inner block ends the busy cursor right after the request, before the record is wiped
        // and before any message box can open.
        busy_cursor busy;
        result = ipc_requests().write_config(s.ipcameraset_channel, &record);
    }
    etc::Wipe(&record, sizeof record);
    return result;
}

void ipcameraset_report(HWND dialog, const edit_state& s, int code) {
    // Handled outside the table because the wording and the focus depend on the protocol: the
    // device id field for a device id camera, the address field for the others.
    if (code == -7) {
        const bool deviceId = s.ipc_current_protocol == kProtocolDeviceId;
        show_valid_wanted_box(dialog, kSection, deviceId ? "deviceid" : "ipaddr");
        SetFocusChild(GetDlgItem(dialog, deviceId ? kIpcEditDeviceIdId : kIpcEditAddressId));
        return;
    }
    report_ipc_result(dialog, kResults, code);
}

void ipcameraset_on_ok(HWND dialog, const edit_state& s) {
    const int code = ipcameraset_collect_save(dialog, s);
    // -6 also ends the dialog as a success, without a message; every other non-zero code keeps it
    // open so the user can correct the fields.
    if (code == 0 || code == -6) {
        SendMessage(dialog, WMSG_CLOSE, 0, 1);
        return;
    }
    ipcameraset_report(dialog, s, code);
}

LRESULT ipcameraset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    edit_state* s = window_state<edit_state>(dialog);
    // Without a state there is nothing to edit, so the message goes straight to the common
    // handling.
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_window = dialog;
            // The controls must exist before ipcameraset_load fills them, and loading ends by
            // giving the focus to Cancel.
            ipcameraset_create_controls(dialog, *s);
            ipcameraset_load(dialog, *s);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // Only a changed selection counts; other notifications of the two combo boxes go on to
            // the common tail.
            if (id == kIpcEditAddTypeId && code == COMBO_NOTE_CHANGED) {
                ipcameraset_on_addtype(dialog, *s);
                return 0;
            }
            if (id == kIpcEditProtocolId && code == COMBO_NOTE_CHANGED) {
                ipcameraset_on_protocol(dialog, *s);
                return 0;
            }
            if (id == kIpcEditCustomProtocolsId) {
                ipcameraset_on_managefac(dialog);
                return 0;
            }
            if (id == DIALOG_ID_OK) {
                ipcameraset_on_ok(dialog, *s);
                return 0;
            }
            if (id == DIALOG_ID_CANCEL) {
                // Closing with 0 makes ipcameraset_create report that nothing was saved.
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

constexpr modal_dialog kDialog{kSection, "win_ipcameraset", ipcameraset_proc, kIpcDialogStyle};

} // namespace

extern "C" {

int ipcameraset_create(HWND parent, int n) {
    edit_state state;
    // Must be set before the dialog runs, because WMSG_INIT_DIALOG already uses the channel to
    // choose the rows and read the record.
    state.ipcameraset_channel = n;
    // Returns 1 only after a successful OK; every other way of closing gives 0.
    return run_modal_dialog(kDialog, parent, state) == 1 ? 1 : 0;
}

HWND ipcameraset_window(void) {
    return g_window;
}

} // extern "C"
