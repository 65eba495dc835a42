#include "app/core/riskpasswd_dialog.h"

#include <string.h>

#include <cstdio>

#include "app/common/app_ids.h"
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/core/display_state.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/login_lock.h"
#include "app/core/password_change.h"
#include "base/display_model.h"
#include "base/format_check.h"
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

constexpr DWORD kDialogStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kButton = WSTYLE_CHILD | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kPassword = WSTYLE_CHILD | EDIT_STYLE_PASSWORD;
// The large form of the warning icon of message boxes.
constexpr int kWarningIcon = 3;
constexpr int kTextMax = 127;

enum class Face { kWarning, kChange };

struct ControlSpec {
    const char* key;
    const char* className;
    DWORD style;
    DWORD exStyle;
    intptr_t id;
    Face face;
    bool labelled;
};

// In creation order; every control starts hidden and its face shows it.
constexpr ControlSpec kControls[] = {
    {"defpasswd_warn", STATIC_CLASS_NAME, WSTYLE_CHILD | STATIC_TYPE_ICON, WEXSTYLE_TRANSPARENT,
     kRiskWarnIconId, Face::kWarning, false},
    {"defpasswd_tip", STATIC_CLASS_NAME, WSTYLE_CHILD | STATIC_TYPE_LEFT, WEXSTYLE_TRANSPARENT,
     kRiskWarnTextId, Face::kWarning, false},
    {"defpasswd_yes", BUTTON_CLASS_NAME, kButton, 0, kRiskChangeId, Face::kWarning, false},
    {"defpasswd_no", BUTTON_CLASS_NAME, kButton, 0, kRiskSkipId, Face::kWarning, false},
    {"oldpasswd", EDIT_CLASS_NAME, kPassword, WEXSTYLE_CORNER_TOP_RIGHT, kRiskOldId, Face::kChange,
     true},
    {"newpasswd", EDIT_CLASS_NAME, kPassword, 0, kRiskNewId, Face::kChange, true},
    {"newconfirm", EDIT_CLASS_NAME, kPassword, WEXSTYLE_CORNER_BOTTOM_RIGHT, kRiskConfirmId,
     Face::kChange, true},
    {"passwd_ok", BUTTON_CLASS_NAME, kButton, 0, kRiskOkId, Face::kChange, false},
    {"passwd_cancel", BUTTON_CLASS_NAME, kButton, 0, kRiskCancelId, Face::kChange, false},
    {"passwdtipbmp", STATIC_CLASS_NAME,
     WSTYLE_CHILD | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE | STATIC_STYLE_REAL_SIZE,
     WEXSTYLE_TRANSPARENT, kRiskRulePictureId, Face::kChange, false},
    {"passwdtip", STATIC_CLASS_NAME, WSTYLE_CHILD | STATIC_STYLE_MULTILINE, WEXSTYLE_TRANSPARENT,
     kRiskRuleId, Face::kChange, false},
};

int g_mode = kRiskDefaultPassword;
HWND g_dialog = HWND_INVALID;
Bitmap g_title{};

bool OnMainDisplay() {
    return CurrentDisplayIndex == MainDisplayIndex;
}

ControlResource* Key(const char* key) {
    return login_layout_key(key);
}

// A caption of the main output's layout (null without the key).
const char* MainCaption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r ? r->caption : nullptr;
}

// In mode 2 the dialog stands for the display's login dialog, so that the
// idle time-out and the lock ticks reach it.
void SetLoginWindow(HWND window) {
    if (g_mode != kRiskWeakUserPassword) return;
    if (OnMainDisplay())
        set_preview_popup_window(kPopupLoginMain, window);
    else if (CurrentDisplayIndex == AuxDisplayIndex)
        set_preview_popup_window(kPopupLoginAux, window);
}

void CreateControls(HWND dialog) {
    const auto rule = reinterpret_cast<uintptr_t>(load_password_rule_picture());
    for (const ControlSpec& c : kControls) {
        const ControlResource* r = Key(c.key);
        if (!r) continue;
        if (c.labelled) {
            create_labelled_control(c.className, r->caption, c.style, c.exStyle, c.id, r->x, r->y,
                                    r->w, r->h, dialog, c.id == kRiskNewId ? 1 : 0);
            continue;
        }
        uintptr_t image = 0;
        if (c.id == kRiskWarnIconId)
            image = reinterpret_cast<uintptr_t>(LargeSystemIcon[kWarningIcon]);
        if (c.id == kRiskRulePictureId) image = rule;
        const bool text = c.id != kRiskWarnIconId && c.id != kRiskRulePictureId;
        CreateWindowEx(c.className, text ? r->caption : "", c.style, c.exStyle, c.id, r->x, r->y,
                       r->w, r->h, dialog, image);
    }
}

void ShowFace(HWND dialog, Face face, int how) {
    for (const ControlSpec& c : kControls) {
        if (c.face != face) continue;
        if (c.labelled)
            show_labelled_control(dialog, c.id, how);
        else
            ShowWindow(GetDlgItem(dialog, c.id), how);
    }
}

void OnInit(HWND dialog) {
    g_dialog = dialog;
    SetLoginWindow(dialog);
    load_dialog_title(&g_title, TipLayout::kDisplay);
    CreateControls(dialog);
    const char* warning =
        g_mode == kRiskDefaultPassword   ? MainCaption(kLoginSection, "riskpasswd_tip")
        : g_mode == kRiskCameraPasswords ? MainCaption(kLoginSection, "riskpasswd_ipc")
                                         : nullptr;
    if (warning) SetDlgItemText(dialog, kRiskWarnTextId, warning);
    for (intptr_t id : {kRiskOldId, kRiskNewId, kRiskConfirmId})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    if (const char* rule = MainCaption("commons", "passwd_rule"))
        SetDlgItemText(dialog, kRiskRuleId, rule);
    ShowFace(dialog, Face::kWarning, SW_SHOWNORMAL);
    SetFocusChild(GetDlgItem(dialog, kRiskChangeId));
}

void OnChange(HWND dialog) {
    if (g_mode == kRiskCameraPasswords) {
        SendMessage(dialog, WMSG_CLOSE, 0, 1);
        return;
    }
    ShowFace(dialog, Face::kWarning, SW_HIDE);
    ShowFace(dialog, Face::kChange, SW_SHOWNORMAL);
    SetFocusChild(GetDlgItem(dialog, kRiskOldId));
}

// The box of a user locked out by wrong passwords: the login dialog's line.
void ShowLocked(HWND dialog, int slot) {
    char text[kTextMax + 1] = {};
    const char* format = MainCaption(kLoginSection, "lock_tipinfo");
    if (!format) return;
    FormatChecked(text, sizeof text, format, "d", kLoginLockSeconds - login_lock_of(slot)->elapsed);
    show_msg_box_text(dialog, text, MSGBOX_ICON_ERROR);
}

// The old password is a login: wrong ones count towards the lock-out and a
// locked user is not checked at all, so the dialog is no way around the lock.
int32_t CheckOldPassword(HWND dialog, int slot, bool* locked) {
    *locked = login_lock_is_locked(slot) != 0;
    if (*locked) return kOldPasswordWrong;
    char old[kNewPasswordMax + 1];
    read_password_field(dialog, kRiskOldId, old);
    const bool right = sim_check_user_password(slot, old) == 1;
    explicit_bzero(old, sizeof old);
    if (!right) {
        *locked = login_lock_note_failure(slot) == 1;
        return kOldPasswordWrong;
    }
    return 0;
}

int32_t CheckAndChange(HWND dialog, bool* locked) {
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    user_record users[SIM_USER_COUNT] = {};
    sim_get_user_table(display_state_of(display).user_handle, users);
    const int slot = g_mode == kRiskWeakUserPassword ? display_state_of(display).user_slot : 0;
    if (slot < 0 || slot >= SIM_USER_COUNT) return kOldPasswordWrong;
    if (const int32_t code = CheckOldPassword(dialog, slot, locked)) return code;
    // A right old password is a login; it stands even if the new one is refused.
    if (is_logged_out())
        log_in_checked_user(slot);
    else
        login_lock_note_success(slot);
    char fresh[kNewPasswordMax + 1], confirm[kNewPasswordMax + 1];
    read_password_field(dialog, kRiskNewId, fresh);
    read_password_field(dialog, kRiskConfirmId, confirm);
    int32_t code = check_new_password(&users[slot], fresh, confirm);
    // Kept only as its hash (the record's password field stays empty).
    if (code == 0) code = sim_set_user_password(slot, fresh);
    explicit_bzero(fresh, sizeof fresh);
    explicit_bzero(confirm, sizeof confirm);
    refresh_user_table_copy();
    return code;
}

void ReportError(HWND dialog, int32_t code) {
    struct Row {
        int32_t code;
        const char* key;
        intptr_t field;
        bool empty;
    };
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

void OnOk(HWND dialog) {
    bool locked = false;
    const int32_t code = CheckAndChange(dialog, &locked);
    if (locked) {
        ShowLocked(dialog, g_mode == kRiskWeakUserPassword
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
    SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

void OnClose(HWND dialog, LPARAM code) {
    SetLoginWindow(HWND_INVALID);
    g_dialog = HWND_INVALID;
    EndDialog(dialog, code);
}

} // namespace

HWND riskpasswd_window() {
    return g_dialog;
}

extern "C" {

int riskpasswd_open(HWND owner, int mode) {
    g_mode = mode;
    const ControlResource* r = Key("loginmenu_rect");
    // Without its layout the dialog would be a window nobody can leave.
    if (!r) return 0;
    DialogTemplate t =
        centred_dialog_template(r, CurrentDisplayIndex, kDialogStyle, kDialogExStyle);
    if (const char* caption = MainCaption(kLoginSection, "riskpasswd")) t.caption = caption;
    return static_cast<int>(DialogBoxIndirectParam(&t, owner, riskpasswd_proc, 0));
}

LRESULT riskpasswd_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kRiskChangeId:
                    OnChange(dialog);
                    break;
                case kRiskSkipId:
                case kRiskCancelId:
                    SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    return 0;
                case kRiskNewId:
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
        case WMSG_ERASE_BACKGROUND:
            paint_titled_dialog_background(dialog, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<const RECT*>(lParam), &g_title,
                                           TipLayout::kDisplay);
            return 0;
        case WMSG_PAINT:
            EndPaint(dialog, BeginPaint(dialog));
            return 0;
        case WMSG_CLOSE:
            OnClose(dialog, lParam);
            return 0;
        case WMSG_DESTROY:
            DestroyAllControls(dialog);
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(dialog, message, wParam, lParam);
}

} // extern "C"
