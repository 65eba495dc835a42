// What the camera edit and the custom adding dialogs share: the protocol
// rules applied to their rows, reading an address or device id and a port
// from them, and showing a recorder's answer with the control to focus.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/camera/ipc_record.h"
#include "ov/types.h"
#include "ov/window.h"

// The camera dialogs: captioned with the title bar's second look, framed,
// without a close box (kModalDialogExStyle).
constexpr DWORD kIpcDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;

// The ids of a dialog's rows (0: the dialog has no such row).
struct ipc_field_ids {
    intptr_t address;
    intptr_t device_id;
    intptr_t protocol;
    intptr_t port;
    intptr_t channel_port;
    intptr_t transfer;
    intptr_t user_name;
    intptr_t password;
};

// The device-id row for protocol 37, else the address row.
void show_address_row(HWND dialog, const ipc_field_ids& ids, int protocol);

// What the protocol locks: the port row (custom protocols and 14), the
// channel port and transfer mode (custom protocols: 1 and automatic), the
// user name and password (37). Rows it does not lock are enabled.
void apply_protocol_locks(HWND dialog, const ipc_field_ids& ids, int protocol);

// A protocol chosen anew: the address or device-id row (the device id of
// stored when it is a protocol-37 record, else the default id; the address
// part of stored's text when stored is one and the new protocol is another;
// stored null: a new camera), the protocol's default port (0 for custom
// protocols) and user name, and the locks.
void apply_protocol_change(HWND dialog, const ipc_field_ids& ids, int protocol,
                           const ipc_record* stored);

// The selected value of a combo box, -1 without the control.
int combo_value(HWND dialog, intptr_t id);

// The record's address from the row the protocol uses: 0; -7 when empty;
// kDeviceIdNotAscii for a device id with a byte of 0x80 or more.
int collect_address(HWND dialog, const ipc_field_ids& ids, int protocol, ipc_record* record);

// The record's management port: the typed port for a protocol whose port is
// typed (0, or -8 when it is no port 1..65535); 0 for custom protocols; the
// field's number for protocol 14, whose port the protocol sets.
int collect_port(HWND dialog, const ipc_field_ids& ids, int protocol, ipc_record* record);

// The password field into the record (at most 16 characters); the field is
// emptied of nothing, and the text goes nowhere else.
void collect_password(HWND dialog, intptr_t id, ipc_record* record);

// A save refused before any request: the stored record of an existing camera
// could not be read, so the fields it does not show cannot be kept.
constexpr int32_t kCameraUnreadable = -1000;

// How a recorder's answer is shown.
enum class ipc_box : uint8_t {
    none,         // nothing
    message,      // show_msg_box(section, key, style)
    range,        // show_range_error_box(section, key, minimum, 65535)
    valid_wanted, // show_valid_wanted_box(section, key)
};

struct ipc_result_row {
    int32_t code;
    ipc_box box;
    const char* section;
    const char* key;
    int style = 0;
    intptr_t focus = 0; // the control focused afterwards; 0 none
    int minimum = kPortMin;
};

// Shows the row of code, or ("commons", "savefailed_code") with the code for
// a code without one, and focuses the row's control.
void report_ipc_result(HWND dialog, const ipc_result_row* rows, int count, int32_t code);

template <size_t N>
void report_ipc_result(HWND dialog, const ipc_result_row (&rows)[N], int32_t code) {
    report_ipc_result(dialog, rows, static_cast<int>(N), code);
}

// The busy cursor while a request runs.
class busy_cursor {
  public:
    busy_cursor();
    ~busy_cursor();
    busy_cursor(const busy_cursor&) = delete;
    busy_cursor& operator=(const busy_cursor&) = delete;
};
