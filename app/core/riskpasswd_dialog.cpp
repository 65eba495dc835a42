/*
 * Runs a modal dialog that first warns about a risky password and then, on the same window, lets
 * the operator change it. riskpasswd_open keeps the dialog's risk_state on its own stack frame,
 * and the handlers reach it through window_state. The controls of both faces are created at the
 * start, and ShowFace swaps them by group bit. OK goes through CheckAndChange, which checks the
 * old password, records the login and stores the new password. Every ending passes through
 * WMSG_CLOSE, whose lParam becomes the dialog's code: 1 to go on or after a change, 0 for skip or
 * cancel.
 */
#include "app/core/riskpasswd_dialog.h"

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
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/login_lock.h"
#include "app/core/password_change.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kButton = WSTYLE_CHILD | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kPassword = WSTYLE_CHILD | EDIT_STYLE_PASSWORD;

// The dialog's two faces: the warning first, the change after.
constexpr uint32_t kWarningFace = 1, kChangeFace = 2;

// The row is taken by value, so the caller's row stays as it was; the face lands in groups, where
// ShowFace tests it as a bit mask.
constexpr control_row Face(control_row row, uint32_t face) {
    row.groups = face;
    return row;
}
constexpr control_row Picture(const char* key, intptr_t id, DWORD style, uint32_t face) {
    return Face({.key = key,
                 .class_name = STATIC_CLASS_NAME,
                 .id = id,
                 .style = style,
                 .ex_style = WEXSTYLE_TRANSPARENT,
                 .text = ""},
                face);
}

// In creation order; every control starts hidden and its face shows it.
constexpr control_row kControls[] = {
    Picture("defpasswd_warn", kRiskWarnIconId, WSTYLE_CHILD | STATIC_TYPE_ICON, kWarningFace),
    Face({"defpasswd_tip", STATIC_CLASS_NAME, kRiskWarnTextId, WSTYLE_CHILD | STATIC_TYPE_LEFT,
          WEXSTYLE_TRANSPARENT},
         kWarningFace),
    Face({"defpasswd_yes", BUTTON_CLASS_NAME, kRiskChangeId, kButton}, kWarningFace),
    Face({"defpasswd_no", BUTTON_CLASS_NAME, kRiskSkipId, kButton}, kWarningFace),
    Face({"oldpasswd", EDIT_CLASS_NAME, kRiskOldId, kPassword, WEXSTYLE_CORNER_TOP_RIGHT, true},
         kChangeFace),
    Face({"newpasswd", EDIT_CLASS_NAME, kRiskNewId, kPassword, 0, true}, kChangeFace),
    Face({"newconfirm", EDIT_CLASS_NAME, kRiskConfirmId, kPassword, WEXSTYLE_CORNER_BOTTOM_RIGHT,
          true},
         kChangeFace),
    Face({"passwd_ok", BUTTON_CLASS_NAME, kRiskOkId, kButton}, kChangeFace),
    Face({"passwd_cancel", BUTTON_CLASS_NAME, kRiskCancelId, kButton}, kChangeFace),
    Picture("passwdtipbmp", kRiskRulePictureId,
            WSTYLE_CHILD | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE | STATIC_STYLE_REAL_SIZE,
            kChangeFace),
    Face({"passwdtip", STATIC_CLASS_NAME, kRiskRuleId, WSTYLE_CHILD | STATIC_STYLE_MULTILINE,
          WEXSTYLE_TRANSPARENT},
         kChangeFace),
};

// Set in OnInit and put back to HWND_INVALID in OnClose, so it names the window only while the
// dialog is open.
HWND g_dialog = HWND_INVALID;

// The open dialog's own.
struct risk_state {
    // Stays the first member: riskpasswd_open fills it by position with risk_state{mode}.
    int mode = kRiskDefaultPassword;
    Bitmap title{};
};

// A window without state counts as the default-password mode, which works on user slot 0.
int Mode(HWND dialog) {
    const risk_state* s = window_state<risk_state>(dialog);
    return s ? s->mode : kRiskDefaultPassword;
}

bool OnMainDisplay() {
    return CurrentDisplayIndex == MainDisplayIndex;
}

void PaintBackground(HWND dialog, HDC dc, const RECT* rc) {
    // Painting copes with a window that has no state yet; the background is then drawn without a
    // title picture.
    const risk_state* s = window_state<risk_state>(dialog);
    paint_titled_dialog_background(dialog, dc, rc, s ? &s->title : nullptr, TipLayout::kDisplay);
}

// Handed to window_tail_proc at the end of the dialog procedure; this is how PaintBackground gets
// called.
constexpr window_tail kTail{window_kind::modal_dialog, PaintBackground};

// A caption of the main output's layout (null without the key).
const char* MainCaption(const char* section, const char* key) {
    const ControlResource* r = layout_record(section, key);
    return r ? r->caption : nullptr;
}

// In mode 2 the dialog stands for the display's login dialog, so that the
// idle time-out and the lock ticks reach it.
void SetLoginWindow(int mode, HWND window) {
    // The other modes leave the popup slots alone. The slot is picked from CurrentDisplayIndex on
    // each call, so the closing call clears the slot the opening call filled as long as that index
    // has not changed in between.
    if (mode != kRiskWeakUserPassword) return;
    if (OnMainDisplay())
        set_preview_popup_window(kPopupLoginMain, window);
    else if (CurrentDisplayIndex == AuxDisplayIndex)
        set_preview_popup_window(kPopupLoginAux, window);
}

// The warning's icon, the rule's picture, and the strength tip under the new
// password (the labelled field's additional data).
uintptr_t DataOf(HWND, const control_row& row) {
    switch (row.id) {
        case kRiskWarnIconId:
            return reinterpret_cast<uintptr_t>(LargeSystemIcon[SYSTEM_ICON_WARNING]);
        case kRiskRulePictureId:
            return reinterpret_cast<uintptr_t>(load_password_rule_picture());
        case kRiskNewId:
            return 1;
        default:
            return 0;
    }
}

// Names the same section and layout source that riskpasswd_open tests before it opens the dialog.
row_table Table() {
    return row_table_of(kLoginSection, kControls, login_layout_source());
}

void ShowFace(HWND dialog, uint32_t face, int how) {
    for (const control_row& c : kControls) {
        // The faces are separate bits: a change row (2) tested against the warning face (1) gives
        // 0 and is skipped.
        if (!(c.groups & face)) continue;
        if (c.labelled)
            show_labelled_control(dialog, c.id, how);
        else
            ShowWindow(GetDlgItem(dialog, c.id), how);
    }
}

// The controls must exist before the texts, limits and focus below, since all of these find them
// by id.
void OnInit(HWND dialog, risk_state& s) {
    g_dialog = dialog;
    SetLoginWindow(s.mode, dialog);
    load_dialog_title(&s.title, TipLayout::kDisplay);
    create_rows(dialog, Table(), {.add_data = DataOf});
    // The weak-user mode gives null here, so the warning keeps the text it was created with.
    const char* warning =
        s.mode == kRiskDefaultPassword   ? MainCaption(kLoginSection, "riskpasswd_tip")
        : s.mode == kRiskCameraPasswords ? MainCaption(kLoginSection, "riskpasswd_ipc")
                                         : nullptr;
    if (warning) SetDlgItemText(dialog, kRiskWarnTextId, warning);
    // The old password's field gets the same length limit as the two new ones.
    for (intptr_t id : {kRiskOldId, kRiskNewId, kRiskConfirmId})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    if (const char* rule = MainCaption("commons", "passwd_rule"))
        SetDlgItemText(dialog, kRiskRuleId, rule);
    ShowFace(dialog, kWarningFace, SW_SHOWNORMAL);
    SetFocusChild(GetDlgItem(dialog, kRiskChangeId));
}

void OnChange(HWND dialog) {
    // The camera mode never shows the change face: its change button ends the dialog with code 1,
    // which differs from the 0 of the skip button.
    if (Mode(dialog) == kRiskCameraPasswords) {
        SendMessage(dialog, WMSG_CLOSE, 0, 1);
        return;
    }
    // The warning is hidden before the change face appears, so the two faces are never shown
    // together in the one window.
    ShowFace(dialog, kWarningFace, SW_HIDE);
    ShowFace(dialog, kChangeFace, SW_SHOWNORMAL);
    SetFocusChild(GetDlgItem(dialog, kRiskOldId));
}

// The change; fresh keeps the new password for what follows it.
int32_t CheckAndChange(HWND dialog, bool* locked, password_text& fresh) {
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    wiped<user_record[SIM_USER_COUNT]> table;
    user_record* const users = table.value;
    sim_get_user_table(display_state_of(display).user_handle, users);
    // Only the weak-user mode changes the password of the display's logged-in user; the other
    // modes work on slot 0, the administrator.
    const int slot =
        Mode(dialog) == kRiskWeakUserPassword ? display_state_of(display).user_slot : 0;
    // A slot outside the table, such as -1, is answered like a wrong old password; this also keeps
    // users[slot] below within its bounds.
    if (slot < 0 || slot >= SIM_USER_COUNT) return kOldPasswordWrong;
    // A wrong old password ends here, before any login is recorded and before the new password
    // fields are read.
    if (const int32_t code = check_old_password(dialog, kRiskOldId, slot, locked)) return code;
    // A right old password is a login; it stands even if the new one is refused.
    if (is_logged_out())
        log_in_checked_user(slot);
    else
        login_lock_note_success(slot);
    password_text confirm;
    read_password_field(dialog, kRiskNewId, fresh.text);
    read_password_field(dialog, kRiskConfirmId, confirm.text);
    // Code 0 means the new password is acceptable, and only then is it stored; a failure of the
    // storing replaces the code and reaches the caller the same way.
    int32_t code = check_new_password(&users[slot], fresh.text, confirm.text);
    // Kept only as its hash (the record's password field stays empty).
    if (code == 0) code = sim_set_user_password(slot, fresh.text);
    // Runs whether the new password was stored or refused.
    refresh_user_table_copy();
    return code;
}

// Shows the message for a code and moves the focus to the field to correct.
void ReportError(HWND dialog, int32_t code) {
    struct Row {
        int32_t code;
        const char* key;
        intptr_t field;
        bool empty;
    };
    // The last column tells whether the field is emptied. A mismatch (true) clears the
    // confirmation for retyping, while a weak password (false) stays in its field to be edited.
    static constexpr Row kRows[] = {
        {kPasswordMismatch, "passwdmismatch", kRiskConfirmId, true},
        {kOldPasswordWrong, "oldpasswderror", kRiskOldId, true},
        {kPasswordEmpty, "passwdnull", kRiskNewId, false},
        {kPasswordWeak, "passwdinvalid", kRiskNewId, false},
    };
    for (const Row& r : kRows) {
        if (r.code != code) continue;
        show_msg_box(dialog, kLoginSection, r.key, MSGBOX_ICON_ERROR);
        empty_and_focus(dialog, r.field, r.empty);
        return;
    }
}

// Each failure returns with the dialog still open, so the operator can try again.
void OnOk(HWND dialog) {
    bool locked = false;
    password_text fresh;
    const int32_t code = CheckAndChange(dialog, &locked, fresh);
    // Tested before the code, so that a locked user gets the lock message and not the one for a
    // wrong password.
    if (locked) {
        // The slot is chosen as in CheckAndChange, so the lock shown belongs to the user whose
        // password was tried.
        show_login_locked(dialog, Mode(dialog) == kRiskWeakUserPassword
                                      ? display_state_of(CurrentDisplayIndex).user_slot
                                      : 0);
        empty_and_focus(dialog, kRiskOldId, true);
        return;
    }
    if (code != 0) {
        ReportError(dialog, code);
        return;
    }
    show_msg_box(dialog, kLoginSection, "passwd_success", MSGBOX_ICON_INFO);
    // The administrator's new password may go to the IP cameras still on
    // the old default one.
    if (Mode(dialog) == kRiskDefaultPassword) {
        const default_password_set cameras = read_default_password_cameras();
        // With no camera in the set there is nothing to offer, and the dialog closes right after
        // the success message.
        if (!big_bit_empty(&cameras.channels))
            offer_camera_password_sync(dialog, cameras.channels, fresh.text);
    }
    // Comes last because the message and the camera offer use this dialog as their owner.
    SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

void OnClose(HWND dialog, LPARAM code) {
    // Must run before EndDialog, because Mode still reads the window's state to know whether a
    // popup slot has to be cleared.
    SetLoginWindow(Mode(dialog), HWND_INVALID);
    g_dialog = HWND_INVALID;
    EndDialog(dialog, code);
}

} // namespace

HWND riskpasswd_window() {
    return g_dialog;
}

extern "C" {

int riskpasswd_open(HWND owner, int mode) {
    // Without its layout the dialog would be a window nobody can leave.
    if (!layout_record(kLoginSection, "loginmenu_rect", login_layout_source())) return 0;
    // The login dialog's size, its own title.
    const modal_dialog dialog{.section = kLoginSection,
                              .key = "loginmenu_rect",
                              .proc = riskpasswd_proc,
                              .from = login_layout_source(),
                              .title_key = "riskpasswd",
                              .title_section = kLoginSection};
    // Lives in this frame for the whole modal run, so the handlers may use it until the dialog has
    // ended.
    risk_state state{mode};
    return run_modal_dialog(dialog, owner, state);
}

LRESULT riskpasswd_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Without a state nothing is set up, and OnInit can rely on a valid reference.
            if (risk_state* s = window_state<risk_state>(dialog)) OnInit(dialog, *s);
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kRiskChangeId:
                    OnChange(dialog);
                    break;
                case kRiskSkipId:
                case kRiskCancelId:
                    // Goes through WMSG_CLOSE rather than straight to EndDialog, so that OnClose
                    // also resets g_dialog and the popup slot.
                    SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    return 0;
                case kRiskNewId:
                    // The whole wParam goes along, since the switch has looked only at its low
                    // word, the control id.
                    clear_password_strength_tip(dialog, kRiskNewId, wParam);
                    break;
                case kRiskOkId:
                    OnOk(dialog);
                    break;
                default:
                    break;
            }
            break;
        case WMSG_SHUTDOWN_REQUEST:
            ask_shutdown_over(dialog);
            return 0;
        case WMSG_CLOSE:
            // The sender's lParam is the result, so a close sent with 0 counts the same as skip.
            OnClose(dialog, lParam);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
