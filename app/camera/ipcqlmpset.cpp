/*
 * Lets the user give a device new network settings and hands them over as one request.
 * ipcqlmpset_create runs the dialog modally, and ipcqlmpset_proc routes its messages. OK goes
 * through ipcqlmpset_ok to ipcqlmpset_apply, which has ipcqlmpset_build_request read the fields in
 * turn and make the device call. The first step that fails gives the code that ipcqlmpset_report
 * turns into a box, and the dialog stays open. Only code 0 closes it with 1. g_window holds the
 * open dialog from its initialisation until Forget clears it.
 */
#include "app/camera/ipcqlmpset.h"

#include <cstring>

#include "app/camera/ipc_device.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipc_record.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/page_helpers.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/password_change.h"
#include "base/etc_line.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "ipcqlmpset";
constexpr int kNumberTextSize = 129;
// Five digits are enough for 65535, the highest port number; parse_port still has to check the
// range.
constexpr int kPortLimit = 5;
// The device types the dialog knows: addressed by a device id; ports from 2000.
constexpr int kTypeDeviceId = kProtocolDeviceId;
constexpr int kTypeHighPorts = 1;

HWND g_window = HWND_INVALID;

struct discovery_state {
    int entry = 0;
    // No device record reaches the dialog: it is taken as a device of
    // another type than these, addressed by its IP address.
    int device_type = 0;
};

constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kTextStyle = kChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kAddressStyle =
    kChild | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A;
constexpr DWORD kMaskStyle = kChild | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex = 0) {
    return control_row{key, cls, id, style, ex, true};
}

// The device id row is the one labelled row created without WSTYLE_VISIBLE, as it shares its place
// in the form with the IP address row; ipcqlmpset_create_controls then shows one of the two.
constexpr control_row kRows[] = {
    Labelled("ipcno", STATIC_CLASS_NAME, kQlmpNumberId, kTextStyle, WEXSTYLE_CORNER_TOP_RIGHT),
    Labelled("ipcmac", STATIC_CLASS_NAME, kQlmpMacId, kTextStyle),
    Labelled("ipaddr", IPEDIT_CLASS_NAME, kQlmpAddressId, kAddressStyle),
    Labelled("deviceid", EDIT_CLASS_NAME, kQlmpDeviceIdId, WSTYLE_CHILD | EDIT_STYLE_NO_PINYIN),
    Labelled("ipcsubmask", IPEDIT_CLASS_NAME, kQlmpMaskId, kMaskStyle),
    Labelled("ipcmgport", EDIT_CLASS_NAME, kQlmpPortId, kChild | EDIT_STYLE_DIGITS),
    Labelled("password", EDIT_CLASS_NAME, kQlmpPasswordId, kChild | EDIT_STYLE_PASSWORD,
             WEXSTYLE_CORNER_BOTTOM_RIGHT),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
const row_table kTable = row_table_of(kSection, kRows);

// ipcqlmpset_report deals with the address, password and port codes before it turns to this table,
// because their answer depends on the device type or also empties a field. A code handled there
// has no effect as a row here.
const ipc_result_row kResults[] = {
    {kQlmpBadMask, ipc_box::valid_wanted, kSection, "ipcsubmask", 0, kQlmpMaskId},
    {-2, ipc_box::message, kSection, "netfail", kMsgBoxInfo},
    {kQlmpNetworkBusy, ipc_box::message, kSection, "netfail", kMsgBoxInfo},
    {-3, ipc_box::message, kSection, "notsupport", kMsgBoxInfo},
    {-6, ipc_box::message, "commons", "savefailed", kMsgBoxError},
};

// Clears the handle only for the dialog it belongs to, so the end of one window cannot wipe the
// handle of another that was opened since.
void Forget(HWND dialog) {
    if (g_window == dialog) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget, true};

// The rows have to exist before the calls that follow, which find each control by its id.
void ipcqlmpset_create_controls(HWND dialog, const discovery_state& s) {
    create_rows(dialog, kTable);
    const bool deviceId = s.device_type == kTypeDeviceId;
    show_labelled_control(dialog, kQlmpAddressId, deviceId ? SW_HIDE : SW_SHOW);
    show_labelled_control(dialog, kQlmpDeviceIdId, deviceId ? SW_SHOW : SW_HIDE);
    SendDlgItemMessage(dialog, kQlmpPortId, EDIT_LIMIT_TEXT, kPortLimit, 0);
    SendDlgItemMessage(dialog, kQlmpPasswordId, EDIT_LIMIT_TEXT, kIpcPasswordSize, 0);
}

// The four bytes of an ipedit's address: 0, or bad when a field is empty
// (the control reads an empty field as 0) or the address is none.
int ReadAddress(HWND dialog, intptr_t id, uint8_t out[4], bool mask, int32_t bad) {
    const HWND edit = GetDlgItem(dialog, id);
    if (!IsWindow(edit)) return bad;
    char text[kNumberTextSize] = {};
    // The numbers are asked for as parts 0, 2, 4 and 6 of the control. Each takes at most four
    // characters, so with three dots the text stays under 20 characters, far below the size of the
    // buffer.
    for (int field = 0; field < 4; ++field) {
        char part[5] = {};
        SendMessage(edit, IPEDIT_GET_FIELD_TEXT, static_cast<WPARAM>(2 * field),
                    reinterpret_cast<LPARAM>(part));
        if (part[0] == '\0') return bad;
        if (field) strcat(text, ".");
        strncat(text, part, 4);
    }
    if (!parse_ipv4(text, out)) return bad;
    if (mask && !is_subnet_mask(out)) return bad;
    return 0;
}

// Each step runs only while code is still 0, so the user hears of the first wrong field in the
// order address, mask, port, and the device is called only with a complete request. The result is
// 0, a code of one of these checks, or whatever the device call returned.
int ipcqlmpset_build_request(HWND dialog, const discovery_state& s) {
    discovered_network_request request{};
    int code = 0;
    // The device record's fields stay zero: no record reaches the dialog.
    if (s.device_type != kTypeDeviceId)
        code = ReadAddress(dialog, kQlmpAddressId, request.address, false, kQlmpBadAddress);
    if (code == 0) code = ReadAddress(dialog, kQlmpMaskId, request.mask, true, kQlmpBadMask);
    if (code == 0) {
        char text[kNumberTextSize] = {};
        GetDlgItemText(dialog, kQlmpPortId, text, sizeof text);
        // The lower limit has to be chosen the same way in ipcqlmpset_report, or the range named
        // in its box would differ from the one tested here.
        const int port =
            parse_port(text, s.device_type == kTypeHighPorts ? kPortMinHigh : kPortMin);
        if (port < 0) code = -4;
        request.manage_port = port;
    }
    if (code == 0) {
        password_text password;
        read_password_field(dialog, kQlmpPasswordId, password.text);
        // Copies the full size of the request's field, so password.text must never be made shorter
        // than that field.
        memcpy(request.password, password.text, sizeof request.password);
        code = ipc_requests().set_discovered_network(&request);
    }
    // Reached on success and on failure alike, since the request may hold the password by now.
    etc::Wipe(&request, sizeof request);
    return code;
}

// Takes codes from the form's own checks and from the device call without telling them apart: a -4
// from either one shows the port range. A wrong password also empties its field for a new try.
void ipcqlmpset_report(HWND dialog, const discovery_state& s, int code) {
    const bool deviceId = s.device_type == kTypeDeviceId;
    if (code == kQlmpBadAddress) {
        show_valid_wanted_box(dialog, kSection, deviceId ? "deviceid" : "ipaddr");
        SetFocusChild(GetDlgItem(dialog, deviceId ? kQlmpDeviceIdId : kQlmpAddressId));
    } else if (code == -1 || code == kQlmpWrongPassword) {
        show_msg_box(dialog, kSection, "passwdfail", kMsgBoxError);
        empty_and_focus(dialog, kQlmpPasswordId, true);
    } else if (code == -4) {
        show_range_error_box(dialog, kSection, "ipcmgport",
                             s.device_type == kTypeHighPorts ? kPortMinHigh : kPortMin, kPortMax);
        SetFocusChild(GetDlgItem(dialog, kQlmpPortId));
    } else {
        report_ipc_result(dialog, kResults, code);
    }
}

// Apply: 0 once the device took the settings.
int ipcqlmpset_apply(HWND dialog, const discovery_state& s) {
    const int code = ipcqlmpset_build_request(dialog, s);
    if (code != 0) {
        ipcqlmpset_report(dialog, s, code);
        return code;
    }
    const HWND apply = GetDlgItem(dialog, kPageApplyId);
    // A zero wParam disables the button once the settings are taken; the next typed character
    // enables it again through enable_apply_button.
    if (IsWindow(apply)) SendMessage(apply, WMSG_ENABLE, 0, 0);
    return 0;
}

// OK: applied, the dialog closes with 1.
void ipcqlmpset_ok(HWND dialog, const discovery_state& s) {
    if (ipcqlmpset_apply(dialog, s) == 0) SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

// Without a state the message goes straight to window_tail_proc. Typing, OK, Apply and Cancel
// return 0 here, while the initialisation and all other messages run on into the tail as well.
LRESULT ipcqlmpset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    discovery_state* s = window_state<discovery_state>(dialog);
    if (s) switch (message) {
            case WMSG_INIT_DIALOG:
                g_window = dialog;
                ipcqlmpset_create_controls(dialog, *s);
                break;
            case WMSG_COMMAND: {
                const intptr_t id = LOWORD(wParam);
                const int code = HIWORD(wParam);
                if (((id == kQlmpAddressId || id == kQlmpMaskId) && code == IPEDIT_NOTE_TYPED) ||
                    ((id == kQlmpDeviceIdId || id == kQlmpPortId || id == kQlmpPasswordId) &&
                     code == EDIT_NOTE_TYPED)) {
                    enable_apply_button(dialog);
                    return 0;
                }
                if (id == DIALOG_ID_OK) {
                    ipcqlmpset_ok(dialog, *s);
                    return 0;
                }
                if (id == kPageApplyId) {
                    ipcqlmpset_apply(dialog, *s);
                    return 0;
                }
                if (id == DIALOG_ID_CANCEL) {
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

constexpr modal_dialog kDialog{kSection, "win_ipcqlmpset", ipcqlmpset_proc, kIpcDialogStyle};

} // namespace

bool parse_ipv4(const char* text, uint8_t out[4]) {
    int part = 0, value = 0, digits = 0;
    for (const char* c = text;; ++c) {
        if (*c >= '0' && *c <= '9') {
            value = value * 10 + (*c - '0');
            if (++digits > 3 || value > 255) return false;
        } else if (*c == '.' || *c == '\0') {
            // The part test comes before the write, which keeps a fifth part from landing behind
            // out[3].
            if (digits == 0 || part > 3) return false;
            out[part++] = static_cast<uint8_t>(value);
            value = digits = 0;
            if (*c == '\0') break;
        } else {
            return false;
        }
    }
    return part == 4;
}

bool is_subnet_mask(const uint8_t mask[4]) {
    const uint32_t m =
        uint32_t{mask[0]} << 24 | uint32_t{mask[1]} << 16 | uint32_t{mask[2]} << 8 | mask[3];
    // Ones from the top bit, then zeros only: m's complement plus one is a power of two.
    return m != 0 && ((~m + 1u) & ~m) == 0;
}

extern "C" {

int ipcqlmpset_create(HWND parent, int entry_number) {
    discovery_state state;
    state.entry = entry_number;
    // Any close code other than 1 counts as not applied.
    return run_modal_dialog(kDialog, parent, state) == 1 ? 1 : 0;
}

HWND ipcqlmpset_window(void) {
    return g_window;
}

} // extern "C"
