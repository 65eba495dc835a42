/*
 * Keeps a camera dialog's rows in step with the chosen protocol, reads them back into an
 * ipc_record and shows how a request ended. A protocol change picks the address or device-id row,
 * writes the defaults and applies the locks last. collect_address and collect_port answer 0 or a
 * code, and report_ipc_result turns a code into a box and a focus through the caller's table.
 * Nothing is kept here between calls: the controls and the caller's record hold all values.
 */
#include "app/camera/ipc_fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/camera/ipc_device.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "base/etc_line.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// The text of a number field, as long as the field may be typed.
constexpr int kNumberTextSize = 129;

// An id of 0 means the dialog lacks the row, so nothing is touched.
void Enable(HWND dialog, intptr_t id, bool on) {
    if (id) enable_labelled_control(dialog, id, on ? 1 : 0);
}

void SetNumber(HWND dialog, intptr_t id, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(dialog, id, text);
}

void Select(HWND dialog, intptr_t id, int value) {
    if (id) SendDlgItemMessage(dialog, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

} // namespace

void show_address_row(HWND dialog, const ipc_field_ids& ids, int protocol) {
    const bool deviceId = protocol == kProtocolDeviceId;
    show_labelled_control(dialog, ids.device_id, deviceId ? SW_SHOW : SW_HIDE);
    show_labelled_control(dialog, ids.address, deviceId ? SW_HIDE : SW_SHOW);
}

// Leaving a custom protocol enables the rows again but does not bring back earlier values: channel
// port 1 and automatic transfer stay selected until the user changes them.
void apply_protocol_locks(HWND dialog, const ipc_field_ids& ids, int protocol) {
    const bool custom = is_custom_protocol(protocol);
    Enable(dialog, ids.port, protocol_port_editable(protocol));
    Enable(dialog, ids.channel_port, !custom);
    Enable(dialog, ids.transfer, !custom);
    if (custom) {
        SetNumber(dialog, ids.port, 0);
        Select(dialog, ids.channel_port, 1);
        Select(dialog, ids.transfer, kTransferAuto);
    }
    const bool login = protocol != kProtocolDeviceId;
    Enable(dialog, ids.user_name, login);
    Enable(dialog, ids.password, login);
}

void apply_protocol_change(HWND dialog, const ipc_field_ids& ids, int protocol,
                           const ipc_record* stored) {
    show_address_row(dialog, ids, protocol);
    const bool storedDeviceId = stored && stored->protocol == kProtocolDeviceId;
    // When neither the new nor the stored protocol is the device-id one, both text rows are left
    // alone, so an address already typed survives the change.
    if (protocol == kProtocolDeviceId || storedDeviceId) {
        char text[kIpcAddressSize + 1] = {};
        char code[kDeviceIdLength + 1] = {};
        char name[kIpcAddressSize + 1] = {};
        if (storedDeviceId) {
            // The stored address may fill all 64 bytes without a terminator; the zeroed extra byte
            // of text ends it.
            memcpy(text, stored->address, kIpcAddressSize);
            split_code_and_name(text, code, name);
        }
        if (protocol == kProtocolDeviceId)
            SetDlgItemText(dialog, ids.device_id, storedDeviceId ? code : kDefaultDeviceId);
        else
            SetDlgItemText(dialog, ids.address, name);
    }
    ipc_protocol_defaults defaults{};
    ipc_requests().protocol_defaults(protocol, &defaults);
    SetNumber(dialog, ids.port, is_custom_protocol(protocol) ? 0 : defaults.manage_port);
    char user[kIpcUserNameSize + 1] = {};
    memcpy(user, defaults.user_name, kIpcUserNameSize);
    SetDlgItemText(dialog, ids.user_name, user);
    // Comes after the defaults, because for a custom protocol the locks also set the port, channel
    // port and transfer rows.
    apply_protocol_locks(dialog, ids, protocol);
}

int combo_value(HWND dialog, intptr_t id) {
    const HWND combo = GetDlgItem(dialog, id);
    if (!IsWindow(combo)) return -1;
    return static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
}

int collect_address(HWND dialog, const ipc_field_ids& ids, int protocol, ipc_record* record) {
    const bool deviceId = protocol == kProtocolDeviceId;
    char text[kIpcAddressSize + 1] = {};
    GetDlgItemText(dialog, deviceId ? ids.device_id : ids.address, text, sizeof text);
    // The cast matters where char is signed: byte 0xC3 would read as -61 and never reach 0x80.
    if (deviceId)
        for (const char* c = text; *c; ++c)
            if (static_cast<unsigned char>(*c) >= 0x80) return kDeviceIdNotAscii;
    if (text[0] == '\0') return -7;
    copy_field(record->address, sizeof record->address, text);
    return 0;
}

// A refused port leaves the record's port as it was. For a typed port, "554" gives 554, while "0",
// "70000" and an empty field give -8.
int collect_port(HWND dialog, const ipc_field_ids& ids, int protocol, ipc_record* record) {
    char text[kNumberTextSize] = {};
    GetDlgItemText(dialog, ids.port, text, sizeof text);
    if (is_custom_protocol(protocol)) {
        record->manage_port = 0;
    } else if (protocol_port_editable(protocol)) {
        const int port = parse_port(text, kPortMin);
        if (port < 0) return -8;
        record->manage_port = port;
    } else {
        record->manage_port = atoi(text);
    }
    return 0;
}

void collect_password(HWND dialog, intptr_t id, ipc_record* record) {
    char text[kIpcPasswordSize + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    // Copies the whole field, so a shorter password is padded with zeros and one of 16 characters
    // has no terminator. The local copy is then wiped.
    memcpy(record->password, text, kIpcPasswordSize);
    etc::Wipe(text, sizeof text);
}

void report_ipc_result(HWND dialog, const ipc_result_row* rows, int count, int32_t code) {
    const ipc_result_row* row = nullptr;
    // The scan runs to the end, so of two rows with the same code the later one counts.
    for (int i = 0; i < count; ++i)
        if (rows[i].code == code) row = &rows[i];
    if (!row) {
        show_code_msg_box(dialog, "commons", "savefailed_code", code);
        return;
    }
    switch (row->box) {
        case ipc_box::none:
            break;
        case ipc_box::message:
            show_msg_box(dialog, row->section, row->key, row->style);
            break;
        case ipc_box::range:
            show_range_error_box(dialog, row->section, row->key,
                                 static_cast<uint32_t>(row->minimum), kPortMax);
            break;
        case ipc_box::valid_wanted:
            show_valid_wanted_box(dialog, row->section, row->key);
            break;
    }
    // Done after the box, and only for a code with a row; an unknown code has returned above
    // without moving the focus.
    if (row->focus) {
        const HWND control = GetDlgItem(dialog, row->focus);
        if (IsWindow(control)) SetFocusChild(control);
    }
}

busy_cursor::busy_cursor() {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
}

// Sets the arrow rather than the cursor shown before, so of two nested objects the inner one
// already ends the busy cursor.
busy_cursor::~busy_cursor() {
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}
