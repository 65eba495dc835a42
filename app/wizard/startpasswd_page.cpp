// The wizard's administrator password page, first for a user other than
// the administrator: the administrator's password must be typed before the
// wizard goes on, and a new one may be set. Wrong passwords count towards
// the administrator's lock-out; the seventh of a series locks the
// administrator and ends the wizard.
#include <cstdio>
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/login_lock.h"
#include "app/core/password_change.h"
#include "app/core/start_guide.h"
#include "app/wizard/wizard.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "startpasswd";
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kPassword = kShown | EDIT_STYLE_PASSWORD;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kAdministrator = 0;
// The handle of a login the page makes for the administrator.
constexpr int kWizardLoginHandle = 1;
constexpr int kTriesTextSize = 256;

const control_row kRows[] = {
    {"setpasswd_old", EDIT_CLASS_NAME, kStartPasswordOldId, kPassword, 0, true},
    {"setpasswd_static", BUTTON_CLASS_NAME, kStartPasswordSetId, kCheck, 0, true},
    {"setpasswd_input", EDIT_CLASS_NAME, kStartPasswordNewId, kPassword | WSTYLE_DISABLED, 0, true},
    {"setpasswd_check", EDIT_CLASS_NAME, kStartPasswordConfirmId, kPassword | WSTYLE_DISABLED, 0,
     true},
    {.key = "passwdtipbmp",
     .class_name = STATIC_CLASS_NAME,
     .id = kStartPasswordTipPictureId,
     .style = kShown | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE | STATIC_STYLE_REAL_SIZE,
     .ex_style = WEXSTYLE_TRANSPARENT,
     .text = ""},
    {"passwdtip", STATIC_CLASS_NAME, kStartPasswordTipId, kShown | STATIC_STYLE_MULTILINE,
     WEXSTYLE_TRANSPARENT},
    foot_button("setpasswd_prevstep", kStartPasswordPreviousId),
    foot_button("setpasswd_nextstep", kStartPasswordNextId),
    foot_button("setpasswd_cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startpasswd", startpasswd_proc};

uintptr_t DataOf(HWND, const control_row& row) {
    if (row.id == kStartPasswordTipPictureId)
        return reinterpret_cast<uintptr_t>(load_password_rule_picture());
    return 0;
}

void EnableNewPassword(HWND page, bool on) {
    for (intptr_t id : {kStartPasswordNewId, kStartPasswordConfirmId})
        enable_labelled_control(page, id, on ? 1 : 0);
}

void startpasswd_fill(HWND page) {
    for (intptr_t id : {kStartPasswordOldId, kStartPasswordNewId, kStartPasswordConfirmId})
        SendDlgItemMessage(page, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    const ControlResource* rule = layout_record("commons", "passwd_rule");
    if (rule && rule->caption) SetDlgItemText(page, kStartPasswordTipId, rule->caption);
    SetFocusChild(GetDlgItem(page, kStartPasswordNextId));
}

void startpasswd_on_check(HWND page) {
    EnableNewPassword(page, SendDlgItemMessage(page, kStartPasswordSetId, BUTTON_GET_CHECK, 0, 0) ==
                                BUTTON_STATE_CHECKED);
}

// The seventh wrong password of a series: the administrator is locked (the
// live view counts the lock down) and the wizard ends.
void OnLocked(int display, HWND page) {
    show_msg_box(page, kSection, "userlocked", kMsgBoxError);
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    set_idle_close_allowed(display, 1);
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
}

void OnWrong(int display, HWND page) {
    if (login_lock_note_failure(kAdministrator) == 1) {
        OnLocked(display, page);
        return;
    }
    const login_lock_row* row = login_lock_of(kAdministrator);
    const ControlResource* r = layout_record(kSection, "setpasswd_clue2");
    if (row && r && r->caption) {
        char text[kTriesTextSize] = {};
        FormatChecked(text, sizeof text, r->caption, "d", kLoginLockFailures - row->failures);
        show_msg_box_text(page, text, kMsgBoxError);
    }
    empty_and_focus(page, kStartPasswordOldId, true);
}

// The new administrator password: 0 when it was set, else the refusal was
// told and the page stays.
int SetNewPassword(HWND page) {
    password_text fresh;
    password_text confirm;
    read_password_field(page, kStartPasswordNewId, fresh.text);
    read_password_field(page, kStartPasswordConfirmId, confirm.text);
    const user_record* users = app_user_table();
    switch (check_new_password(users[kAdministrator].name, fresh.text, confirm.text)) {
        case 0:
            break;
        case kPasswordEmpty:
            show_msg_box(page, kSection, "passwdnull", kMsgBoxError);
            empty_and_focus(page, kStartPasswordNewId, false);
            return -1;
        case kPasswordWeak:
            show_msg_box(page, kSection, "passwdinvalid", kMsgBoxError);
            empty_and_focus(page, kStartPasswordNewId, false);
            return -1;
        default:
            show_msg_box(page, kSection, "setpasswd_clue", kMsgBoxError);
            empty_and_focus(page, kStartPasswordConfirmId, true);
            return -1;
    }
    refresh_display_context(MainDisplayIndex);
    if (sim_set_user_password(kAdministrator, fresh.text) != 0) {
        show_msg_box(page, "commons", "savefailed", kMsgBoxError);
        return -1;
    }
    big_bit cameras{};
    sim_get_ip_channel_set(&cameras);
    if (!big_bit_empty(&cameras)) offer_camera_password_sync(page, cameras, fresh.text);
    return 0;
}

// The administrator's password was right: a new one when asked for, and the
// next page. Without one the default-password question comes first, and its
// Yes keeps the page for the new password; once one was set it would be
// untrue.
void OnRight(int display, HWND page) {
    login_lock_note_success(kAdministrator);
    if (display_state_of(display).user_handle < 0) {
        set_login_last_user_slot(display, kAdministrator);
        set_display_login(display, kAdministrator, kWizardLoginHandle);
    }
    if (SendDlgItemMessage(page, kStartPasswordSetId, BUTTON_GET_CHECK, 0, 0) ==
        BUTTON_STATE_CHECKED) {
        if (SetNewPassword(page) == 0) wizard_next(page, wizard_page::password);
        return;
    }
    if (ask_yes_no(page, kSection, "defpasswd_tip") == MSGBOX_RESULT_YES) {
        SendDlgItemMessage(page, kStartPasswordSetId, BUTTON_SET_CHECK, 1, 0);
        EnableNewPassword(page, true);
        SetFocusChild(GetDlgItem(page, kStartPasswordNewId));
        return;
    }
    wizard_next(page, wizard_page::password);
}

void OnCommand(HWND page, intptr_t id, int code) {
    switch (id) {
        case kStartPasswordSetId:
            startpasswd_on_check(page);
            break;
        case kStartPasswordNewId:
            clear_password_strength_tip(page, kStartPasswordNewId, MAKEWPARAM(id, code));
            break;
        case kStartPasswordNextId:
            startpasswd_save(page);
            break;
        case kStartPasswordPreviousId:
            SendMessage(page, WMSG_CLOSE, 0, 0);
            break;
        case DIALOG_ID_CANCEL:
            if (ask_yes_no(page, "commons", "guideexit") == MSGBOX_RESULT_YES)
                finish_start_wizard(MainDisplayIndex);
            break;
        default:
            break;
    }
}

} // namespace

// The table read answers -1 on this recorder: the check reads the kept hash,
// so the page goes on whatever the read answers.
void startpasswd_save(HWND page) {
    const int display = MainDisplayIndex;
    refresh_display_context(display);
    refresh_user_table_copy();
    // A locked administrator is not checked: the lock is no guess to retry.
    if (login_lock_is_locked(kAdministrator)) {
        show_login_locked(page, kAdministrator);
        empty_and_focus(page, kStartPasswordOldId, true);
        return;
    }
    password_text typed;
    read_password_field(page, kStartPasswordOldId, typed.text);
    if (sim_check_user_password(kAdministrator, typed.text) == 1)
        OnRight(display, page);
    else
        OnWrong(display, page);
}

HWND startpasswd_window() {
    return g_page;
}

int startpasswd_create(HWND host) {
    // Without its layout the page could not be left: the wizard goes on
    // without it.
    if (!layout_record(kSection, "win_startpasswd"))
        return open_wizard_page_after(wizard_page::password, host);
    int none = 0;
    return run_modal_dialog(kDialog, host, none, MainDisplayIndex);
}

LRESULT startpasswd_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            g_page = page;
            create_rows(page, kTable, {.display = MainDisplayIndex, .add_data = DataOf});
            startpasswd_fill(page);
            return 0;
        case WMSG_COMMAND:
            OnCommand(page, LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, page, message, wParam, lParam);
}
