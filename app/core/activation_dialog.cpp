/*
 * Runs one modal dialog in either of two modes that share its controls, its password check and its
 * way of closing. The mode, the channel set and the name are file-level variables, so the mode
 * must be set before activation_create, and the handlers read it for as long as the dialog runs.
 * activation_proc first drops the input that mode 0 must not see, then handles init, commands, the
 * timer and close itself. OK runs OnOk, where Check reads the fields and asks the recorder;
 * success, or a failure that ends the dialog, sends WMSG_CLOSE with 1, and OnClose turns that into
 * the dialog's result.
 */
#include "app/core/activation_dialog.h"

#include <string.h>

#include <cstdio>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/core/password_change.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;

// One bit per mode, matched in CreateControls against 1u << g_mode: mode 0 asks for bit 1, mode 1
// for bit 2, and a row marked kDevice | kCameras (3) is made in both.
constexpr uint32_t kDevice = 1u << kActivateDevice;
constexpr uint32_t kCameras = 1u << kActivateCameras;

// Changes and returns its own copy of the row, which lets kControls stay a compile-time constant.
constexpr control_row Rows(control_row row, uint32_t modes) {
    row.groups = modes;
    return row;
}

// In creation order; a row's groups are the modes that have it.
constexpr control_row kControls[] = {
    Rows({"username", STATIC_CLASS_NAME, kActivationNameId, kShown | STATIC_TYPE_EDIT_FRAMED_TEXT,
          WEXSTYLE_CORNER_TOP_RIGHT, true},
         kDevice),
    Rows({"usedevpwd", BUTTON_CLASS_NAME, kActivationNameId,
          kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX,
          WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT},
         kCameras),
    Rows({"newpasswd", EDIT_CLASS_NAME, kActivationPasswordId, kShown | EDIT_STYLE_PASSWORD, 0,
          true},
         kDevice | kCameras),
    Rows({"newconfirm", EDIT_CLASS_NAME, kActivationConfirmId, kShown | EDIT_STYLE_PASSWORD,
          WEXSTYLE_CORNER_BOTTOM_RIGHT, true},
         kDevice | kCameras),
    Rows({.key = "shutdown",
          .class_name = BUTTON_CLASS_NAME,
          .id = kActivationShutdownId,
          .style = kShown | BUTTON_SUB_CAPTION | BUTTON_TYPE_IMAGE,
          .text = ""},
         kDevice),
    Rows({"ok", BUTTON_CLASS_NAME, kActivationOkId, kButton}, kDevice | kCameras),
    Rows({"cancel", BUTTON_CLASS_NAME, kActivationCancelId, kButton}, kDevice | kCameras),
    Rows({.key = "passwdtipbmp",
          .class_name = STATIC_CLASS_NAME,
          .id = kActivationRulePictureId,
          .style = kShown | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE | STATIC_STYLE_REAL_SIZE,
          .ex_style = WEXSTYLE_TRANSPARENT,
          .text = ""},
         kDevice | kCameras),
    Rows({"passwdtip", STATIC_CLASS_NAME, kActivationRuleId, kShown | STATIC_STYLE_MULTILINE,
          WEXSTYLE_TRANSPARENT},
         kDevice | kCameras),
};
constexpr row_table kTable = row_table_of(kActivationSection, kControls);

// Keeps its value from one run to the next until a setter changes it. It must not change while the
// dialog is open: OnInit starts the timer and OnClose kills it under the same test of this mode.
int g_mode = kActivateDevice;
// Read by ActivateCameras only, so it has no effect in mode 0.
big_bit g_channels{};
// The administrator's name (mode 0), or the name IP camera management gave.
char g_name[SIM_USER_NAME_SIZE + 1] = {};
// Valid from OnInit to OnClose; activation_window hands it out.
HWND g_dialog = HWND_INVALID;

// The open dialog's pictures. Every key comes from the main output's layout,
// also on the auxiliary display.
struct activation_state {
    // The three shutdown pictures are loaded in mode 0 only, as mode 1 has no such button.
    Bitmap title{};
    Bitmap shutdown{};
    Bitmap shutdown_normal{};
    Bitmap shutdown_focus{};
};

void PaintBackground(HWND dialog, HDC dc, const RECT* rc) {
    // Without an attached state the background is still painted, just with no title picture.
    const activation_state* s = window_state<activation_state>(dialog);
    paint_titled_dialog_background(dialog, dc, rc, s ? &s->title : nullptr, TipLayout::kMain);
}

constexpr window_tail kTail{window_kind::modal_dialog, PaintBackground};

// The shutdown button's picture, the rule's picture, and the strength tip
// under the new password (the labelled field's additional data).
uintptr_t DataOf(HWND dialog, const control_row& row) {
    // The button gets the address of the bitmap inside the state, not a copy. The state therefore
    // has to outlive the control, which is why activation_create holds it until run_modal_dialog
    // returns.
    activation_state* s = window_state<activation_state>(dialog);
    switch (row.id) {
        case kActivationShutdownId:
            return s ? reinterpret_cast<uintptr_t>(&s->shutdown) : 0;
        case kActivationRulePictureId:
            return reinterpret_cast<uintptr_t>(load_password_rule_picture());
        case kActivationPasswordId:
            return 1;
        default:
            return 0;
    }
}

void CreateControls(HWND dialog, activation_state& s) {
    // DataOf is called for the rows as they are made, so the bitmaps it points to must be loaded
    // before this.
    create_rows(dialog, kTable, {.groups = 1u << g_mode, .add_data = DataOf});
    // In mode 1 the row was not created and the lookup finds no window, so the pictures are
    // skipped.
    if (const HWND button = GetDlgItem(dialog, kActivationShutdownId); IsWindow(button)) {
        SetWindowStateBitmaps(button, &s.shutdown, &s.shutdown_normal, BUTTON_IMAGES_NORMAL);
        SetWindowStateBitmaps(button, &s.shutdown, &s.shutdown_focus, BUTTON_IMAGES_HILITE);
    }
}

void EnablePasswordFields(HWND dialog, bool enable) {
    for (intptr_t id : {kActivationPasswordId, kActivationConfirmId})
        enable_labelled_control(dialog, id, enable ? 1 : 0);
}

void OnInit(HWND dialog, activation_state& s) {
    g_dialog = dialog;
    load_dialog_title(&s.title, TipLayout::kMain);
    if (g_mode == kActivateDevice) {
        layout_bitmap(kActivationSection, "shutdown_bmp", &s.shutdown);
        layout_bitmap(kActivationSection, "shutdown_def_bmp", &s.shutdown_normal);
        layout_bitmap(kActivationSection, "shutdown_sel_bmp", &s.shutdown_focus);
    }
    // Comes after the pictures are loaded and before anything below looks up a control by its id.
    CreateControls(dialog, s);
    const int display = CurrentDisplayIndex;
    // The context is refreshed before the user handle is taken from it for the table read.
    refresh_display_context(display);
    // users points into this holder and must not be kept beyond this function.
    wiped<user_record[SIM_USER_COUNT]> table;
    user_record* const users = table.value;
    sim_get_user_table(display_state_of(display).user_handle, users);
    if (g_mode == kActivateDevice) {
        // The precision stops the read at the end of the name field, which need not hold a
        // terminator when the name fills it. Check later passes this same g_name to the password
        // check and to the recorder.
        snprintf(g_name, sizeof g_name, "%.*s", static_cast<int>(sizeof users[0].name),
                 users[0].name);
        SetDlgItemText(dialog, kActivationNameId, g_name);
    } else {
        // In mode 1 this id is the check box. It starts unticked with the password fields enabled,
        // the same pairing the command handler keeps on each click.
        SendDlgItemMessage(dialog, kActivationNameId, BUTTON_SET_CHECK, 0, 0);
        EnablePasswordFields(dialog, true);
        // The device password is offered only where the recorder can rate it.
        int32_t level = 0;
        // Only the answer counts here, not the level. With -1 the box stays disabled and unticked,
        // so UsesDevicePassword is false and the typed password is used.
        const bool rated = sim_get_password_level(&users[0], "", &level) != -1;
        EnableWindow(GetDlgItem(dialog, kActivationNameId), rated ? 1 : 0);
    }
    for (intptr_t id : {kActivationPasswordId, kActivationConfirmId})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    // Where the layout has no such record, the rule control keeps the text it was created with.
    if (const ControlResource* rule = layout_record("commons", "passwd_rule"))
        SetDlgItemText(dialog, kActivationRuleId, rule->caption);
    if (g_mode == kActivateDevice) {
        // The device may become activated by other means than this dialog; the poll notices that
        // and closes it.
        SetTimer(dialog, kActivationPollTimer, kActivationPollSteps);
        EnableWindow(GetDlgItem(dialog, kActivationCancelId), 0);
    }
    SetFocusChild(GetDlgItem(dialog, kActivationOkId));
}

bool UsesDevicePassword(HWND dialog) {
    const HWND box = GetDlgItem(dialog, kActivationNameId);
    // The mode is tested first because in mode 0 the same id belongs to a static text, which has
    // no check state to ask for.
    return g_mode == kActivateCameras && IsWindow(box) &&
           SendMessage(box, BUTTON_GET_CHECK, 0, 0) != 0;
}

// Asks the recorder to activate the cameras of the set (the device's own
// password when password is null); -1 for an empty set, as it answers.
int32_t ActivateCameras(const char* password) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    // The call gets the address of this copy, so the stored set itself is not handed out.
    const big_bit channels = g_channels;
    const int32_t result =
        big_bit_empty(&channels) ? -1 : sim_activate_ip_cameras(&channels, password);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    return result;
}

// The activation; fresh keeps the new password for what follows it.
int32_t Check(HWND dialog, password_text& fresh) {
    // With the box ticked the two fields are not read and fresh stays unfilled. That does no harm,
    // as OnOk uses fresh only in mode 0, where this branch cannot be taken.
    if (UsesDevicePassword(dialog)) return ActivateCameras(nullptr);
    password_text confirm;
    read_password_field(dialog, kActivationPasswordId, fresh.text);
    read_password_field(dialog, kActivationConfirmId, confirm.text);
    // The local check comes first, so a password it refuses never reaches the recorder. Its codes
    // and the recorder's return the same way, and ReportError sorts them out.
    const int32_t code = check_new_password(g_name, fresh.text, confirm.text);
    if (code != 0) return code;
    return g_mode == kActivateDevice ? sim_activate_device(g_name, fresh.text)
                                     : ActivateCameras(fresh.text);
}

// After the device's activation: the IP cameras still on a default password
// may take the new one, when there are more of them than the recorder's
// limit allows for.
void OfferCameraSync(HWND dialog, const char* password) {
    const default_password_set cameras = read_default_password_cameras();
    // The cast keeps the limit between 0 and 65535; with no ability record it is 0.
    const int limit = g_dev_ability ? static_cast<uint16_t>(g_dev_ability->setup1152) : 0;
    // With a limit of 4, five cameras bring no offer and six do; with a limit of 0 it takes two.
    if (cameras.count > limit + 1) offer_camera_password_sync(dialog, cameras.channels, password);
}

// Shows what went wrong; true when the dialog ends all the same.
bool ReportError(HWND dialog, int32_t code) {
    switch (code) {
        case kPasswordMismatch:
            show_msg_box(dialog, kActivationSection, "passwdmismatch", MSGBOX_ICON_ERROR);
            // The focus goes to the confirmation here, but to the first field when the password
            // itself was refused.
            empty_and_focus(dialog, kActivationConfirmId, true);
            return false;
        case kPasswordEmpty:
            show_msg_box(dialog, kActivationSection, "passwdnull", MSGBOX_ICON_ERROR);
            empty_and_focus(dialog, kActivationPasswordId, false);
            return false;
        case kPasswordWeak:
        // A password that passes check_new_password can still be refused by the recorder under its
        // own code; both get the same box.
        case kActivationPasswordWeakDevice:
            show_msg_box(dialog, kActivationSection, "passwdinvalid", MSGBOX_ICON_ERROR);
            empty_and_focus(dialog, kActivationPasswordId, false);
            return false;
        case kActivationFailedClose:
        case kActivationFailedCloseDevice:
            // The dialog is hidden before the box appears, because returning true makes OnOk close
            // it right after.
            ShowWindow(dialog, SW_HIDE);
            show_msg_box(dialog, kActivationSection, "activate_failed_ok", MSGBOX_ICON_INFO);
            return true;
        default:
            if (g_mode == kActivateDevice)
                show_msg_box(dialog, kActivationSection, "activate_failed", MSGBOX_ICON_INFO);
            return false;
    }
}

void OnOk(HWND dialog) {
    // Has to live to the end of this function: the camera offer needs the password after the
    // activation has succeeded.
    password_text fresh;
    const int32_t code = Check(dialog, fresh);
    if (code != 0) {
        if (ReportError(dialog, code)) SendMessage(dialog, WMSG_CLOSE, 0, 1);
        return;
    }
    if (g_mode == kActivateDevice) {
        // Hidden but not yet closed, since the box and the camera offer still need it as their
        // owner. The close must stay last.
        ShowWindow(dialog, SW_HIDE);
        show_msg_box(dialog, kActivationSection, "activate_success", MSGBOX_ICON_INFO);
        OfferCameraSync(dialog, fresh.text);
    }
    SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

void OnPoll(HWND dialog) {
    // Starts at zero and counts only when the call answers 0, so a failed query leaves the dialog
    // open until the next tick.
    int32_t state[3] = {};
    if (sim_get_activation_state(state) == 0 && state[1] != 0)
        SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

void OnClose(HWND dialog, LPARAM code) {
    // The timer goes before the dialog ends, so that no further tick is set off for a closed
    // window.
    if (g_mode == kActivateDevice) KillTimer(dialog, kActivationPollTimer);
    g_dialog = HWND_INVALID;
    // The LPARAM of WMSG_CLOSE becomes the dialog's result, so whoever sends the message chooses
    // what activation_create returns.
    EndDialog(dialog, code);
}

// Mode 0 cannot be left: no Esc, no right click, no double click on the caption.
bool Swallowed(int message, WPARAM wParam) {
    if (g_mode != kActivateDevice) return false;
    return message == WMSG_RBUTTON_UP || message == WMSG_NC_LBUTTON_DBLCLK ||
           (message == WMSG_KEY_DOWN && wParam == SCANCODE_ESCAPE);
}

} // namespace

void set_activation_device_mode() {
    // The name and channels of an earlier camera run may remain: OnInit overwrites the name, and
    // mode 0 does not use the channels.
    g_mode = kActivateDevice;
}

void set_activation_camera_mode(const big_bit& channels, const char* name) {
    g_mode = kActivateCameras;
    // The set and the name are copied, so the caller's may go once this returns. A null name is
    // stored as empty, and a longer one is cut to SIM_USER_NAME_SIZE characters.
    g_channels = channels;
    snprintf(g_name, sizeof g_name, "%s", name ? name : "");
}

HWND activation_window() {
    return g_dialog;
}

extern "C" {

int activation_create(HWND owner) {
    // Without its layout the dialog would be a window nobody can leave.
    if (!layout_record(kActivationSection, "activemenu_rect")) return 0;
    modal_dialog dialog{kActivationSection, "activemenu_rect", activation_proc};
    if (g_mode == kActivateCameras) {
        dialog.title_section = "ipcmanage";
        dialog.title_key = "active_all";
    }
    activation_state state;
    return run_modal_dialog(dialog, owner, state);
}

LRESULT activation_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // Must stay ahead of the switch and the tail, so that neither acts on a swallowed message.
    if (Swallowed(message, wParam)) return 0;
    switch (message) {
        case WMSG_SHUTDOWN_REQUEST:
            ask_shutdown_over(dialog);
            return 0;
        case WMSG_INIT_DIALOG:
            if (activation_state* s = window_state<activation_state>(dialog)) OnInit(dialog, *s);
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kActivationNameId:
                    if (g_mode == kActivateCameras)
                        EnablePasswordFields(dialog, !UsesDevicePassword(dialog));
                    break;
                case kActivationPasswordId:
                    // wParam is passed whole because its high word carries the notification code.
                    clear_password_strength_tip(dialog, kActivationPasswordId, wParam);
                    break;
                case kActivationShutdownId:
                    ask_shutdown_over(dialog);
                    break;
                case kActivationOkId:
                    OnOk(dialog);
                    break;
                case kActivationCancelId:
                    // Disabled in mode 0; whatever sends its command, mode 0 stays.
                    if (g_mode != kActivateDevice) SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    break;
                default:
                    break;
            }
            break;
        case WMSG_TIMER:
            if (g_mode == kActivateDevice && static_cast<int>(wParam) == kActivationPollTimer)
                OnPoll(dialog);
            break;
        case WMSG_CLOSE:
            OnClose(dialog, lParam);
            return 0;
        default:
            break;
    }
    // Commands and timer ticks come here too after their handling; init, shutdown request and
    // close have returned above.
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
