#include "app/core/activation_dialog.h"

#include <string.h>

#include <cstdio>

#include "app/common/app_ids.h"
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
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

constexpr DWORD kDialogStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButton = kShown | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;

struct ControlSpec {
    const char* key;
    const char* className;
    DWORD style;
    DWORD exStyle;
    intptr_t id;
    int modes; // bit 1 << mode
    bool labelled;
};

constexpr int kDevice = 1 << kActivateDevice;
constexpr int kCameras = 1 << kActivateCameras;

// In creation order.
constexpr ControlSpec kControls[] = {
    {"username", STATIC_CLASS_NAME, kShown | STATIC_TYPE_EDIT_FRAMED_TEXT,
     WEXSTYLE_CORNER_TOP_RIGHT, kActivationNameId, kDevice, true},
    {"usedevpwd", BUTTON_CLASS_NAME, kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX,
     WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT, kActivationNameId, kCameras, false},
    {"newpasswd", EDIT_CLASS_NAME, kShown | EDIT_STYLE_PASSWORD, 0, kActivationPasswordId,
     kDevice | kCameras, true},
    {"newconfirm", EDIT_CLASS_NAME, kShown | EDIT_STYLE_PASSWORD, WEXSTYLE_CORNER_BOTTOM_RIGHT,
     kActivationConfirmId, kDevice | kCameras, true},
    {"shutdown", BUTTON_CLASS_NAME, kShown | BUTTON_SUB_CAPTION | BUTTON_TYPE_IMAGE, 0,
     kActivationShutdownId, kDevice, false},
    {"ok", BUTTON_CLASS_NAME, kButton, 0, kActivationOkId, kDevice | kCameras, false},
    {"cancel", BUTTON_CLASS_NAME, kButton, 0, kActivationCancelId, kDevice | kCameras, false},
    {"passwdtipbmp", STATIC_CLASS_NAME,
     kShown | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE | STATIC_STYLE_REAL_SIZE,
     WEXSTYLE_TRANSPARENT, kActivationRulePictureId, kDevice | kCameras, false},
    {"passwdtip", STATIC_CLASS_NAME, kShown | STATIC_STYLE_MULTILINE, WEXSTYLE_TRANSPARENT,
     kActivationRuleId, kDevice | kCameras, false},
};

int g_mode = kActivateDevice;
big_bit g_channels{};
// The administrator's name (mode 0), or the name IP camera management gave.
char g_name[SIM_USER_NAME_SIZE + 1] = {};
HWND g_dialog = HWND_INVALID;
Bitmap g_title{};
Bitmap g_shutdown{};
Bitmap g_shutdown_normal{};
Bitmap g_shutdown_focus{};

// Every key comes from the main output's layout, also on the auxiliary display.
ControlResource* Key(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 ? r : nullptr;
}

bool LoadBitmap(const char* key, Bitmap* out) {
    if (GetBitmapResource(kActivationSection, key, out)) return true;
    *out = Bitmap{};
    return false;
}

void SetUpShutdownButton(HWND button) {
    SetWindowStateBitmaps(button, &g_shutdown, &g_shutdown_normal, BUTTON_IMAGES_NORMAL);
    SetWindowStateBitmaps(button, &g_shutdown, &g_shutdown_focus, BUTTON_IMAGES_HILITE);
}

void CreateControls(HWND dialog) {
    const auto rule = reinterpret_cast<uintptr_t>(load_password_rule_picture());
    for (const ControlSpec& c : kControls) {
        const ControlResource* r = Key(kActivationSection, c.key);
        if (!r || !(c.modes & (1 << g_mode))) continue;
        if (c.labelled) {
            create_labelled_control(c.className, r->caption, c.style, c.exStyle, c.id, r->x, r->y,
                                    r->w, r->h, dialog, c.id == kActivationPasswordId ? 1 : 0);
            continue;
        }
        uintptr_t image = 0;
        const char* caption = r->caption;
        if (c.id == kActivationShutdownId) image = reinterpret_cast<uintptr_t>(&g_shutdown);
        if (c.id == kActivationRulePictureId) image = rule;
        if (image) caption = "";
        const HWND h = CreateWindowEx(c.className, caption, c.style, c.exStyle, c.id, r->x, r->y,
                                      r->w, r->h, dialog, image);
        if (c.id == kActivationShutdownId) SetUpShutdownButton(h);
    }
}

void EnablePasswordFields(HWND dialog, bool enable) {
    for (intptr_t id : {kActivationPasswordId, kActivationConfirmId})
        enable_labelled_control(dialog, id, enable ? 1 : 0);
}

void OnInit(HWND dialog) {
    g_dialog = dialog;
    load_dialog_title(&g_title, TipLayout::kMain);
    if (g_mode == kActivateDevice) {
        LoadBitmap("shutdown_bmp", &g_shutdown);
        LoadBitmap("shutdown_def_bmp", &g_shutdown_normal);
        LoadBitmap("shutdown_sel_bmp", &g_shutdown_focus);
    }
    CreateControls(dialog);
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    user_record users[SIM_USER_COUNT] = {};
    sim_get_user_table(display_state_of(display).user_handle, users);
    if (g_mode == kActivateDevice) {
        snprintf(g_name, sizeof g_name, "%.*s", static_cast<int>(sizeof users[0].name),
                 users[0].name);
        SetDlgItemText(dialog, kActivationNameId, g_name);
    } else {
        SendDlgItemMessage(dialog, kActivationNameId, BUTTON_SET_CHECK, 0, 0);
        EnablePasswordFields(dialog, true);
        // The device password is offered only where the recorder can rate it.
        int32_t level = 0;
        const bool rated = sim_get_password_level(&users[0], "", &level) != -1;
        EnableWindow(GetDlgItem(dialog, kActivationNameId), rated ? 1 : 0);
    }
    for (intptr_t id : {kActivationPasswordId, kActivationConfirmId})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    if (const ControlResource* rule = Key("commons", "passwd_rule"))
        SetDlgItemText(dialog, kActivationRuleId, rule->caption);
    if (g_mode == kActivateDevice) {
        SetTimer(dialog, kActivationPollTimer, kActivationPollSteps);
        EnableWindow(GetDlgItem(dialog, kActivationCancelId), 0);
    }
    SetFocusChild(GetDlgItem(dialog, kActivationOkId));
}

bool UsesDevicePassword(HWND dialog) {
    const HWND box = GetDlgItem(dialog, kActivationNameId);
    return g_mode == kActivateCameras && IsWindow(box) &&
           SendMessage(box, BUTTON_GET_CHECK, 0, 0) != 0;
}

// Asks the recorder to activate the cameras of the set (the device's own
// password when password is null); -1 for an empty set, as it answers.
int32_t ActivateCameras(const char* password) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    const big_bit channels = g_channels;
    const int32_t result =
        big_bit_empty(&channels) ? -1 : sim_activate_ip_cameras(&channels, password);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    return result;
}

int32_t Check(HWND dialog) {
    if (UsesDevicePassword(dialog)) return ActivateCameras(nullptr);
    char fresh[kNewPasswordMax + 1], confirm[kNewPasswordMax + 1];
    read_password_field(dialog, kActivationPasswordId, fresh);
    read_password_field(dialog, kActivationConfirmId, confirm);
    int32_t code = check_new_password(g_name, fresh, confirm);
    if (code == 0)
        code =
            g_mode == kActivateDevice ? sim_activate_device(g_name, fresh) : ActivateCameras(fresh);
    explicit_bzero(fresh, sizeof fresh);
    explicit_bzero(confirm, sizeof confirm);
    return code;
}

// Shows what went wrong; true when the dialog ends all the same.
bool ReportError(HWND dialog, int32_t code) {
    switch (code) {
        case kPasswordMismatch:
            show_msg_box(dialog, kActivationSection, "passwdmismatch", MSGBOX_ICON_ERROR);
            empty_and_focus(dialog, kActivationConfirmId, true);
            return false;
        case kPasswordEmpty:
            show_msg_box(dialog, kActivationSection, "passwdnull", MSGBOX_ICON_ERROR);
            empty_and_focus(dialog, kActivationPasswordId, false);
            return false;
        case kPasswordWeak:
        case kActivationPasswordWeakDevice:
            show_msg_box(dialog, kActivationSection, "passwdinvalid", MSGBOX_ICON_ERROR);
            empty_and_focus(dialog, kActivationPasswordId, false);
            return false;
        case kActivationFailedClose:
        case kActivationFailedCloseDevice:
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
    const int32_t code = Check(dialog);
    if (code != 0) {
        if (ReportError(dialog, code)) SendMessage(dialog, WMSG_CLOSE, 0, 1);
        return;
    }
    if (g_mode == kActivateDevice) {
        ShowWindow(dialog, SW_HIDE);
        show_msg_box(dialog, kActivationSection, "activate_success", MSGBOX_ICON_INFO);
    }
    SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

void OnPoll(HWND dialog) {
    int32_t state[3] = {};
    if (sim_get_activation_state(state) == 0 && state[1] != 0)
        SendMessage(dialog, WMSG_CLOSE, 0, 1);
}

void OnClose(HWND dialog, LPARAM code) {
    if (g_mode == kActivateDevice) KillTimer(dialog, kActivationPollTimer);
    g_dialog = HWND_INVALID;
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
    g_mode = kActivateDevice;
}

void set_activation_camera_mode(const big_bit& channels, const char* name) {
    g_mode = kActivateCameras;
    g_channels = channels;
    snprintf(g_name, sizeof g_name, "%s", name ? name : "");
}

HWND activation_window() {
    return g_dialog;
}

extern "C" {

int activation_create(HWND owner) {
    const ControlResource* r = Key(kActivationSection, "activemenu_rect");
    // Without its layout the dialog would be a window nobody can leave.
    if (!r) return 0;
    DialogTemplate t =
        centred_dialog_template(r, CurrentDisplayIndex, kDialogStyle, kDialogExStyle);
    if (g_mode == kActivateCameras)
        if (const ControlResource* caption = Key("ipcmanage", "active_all"))
            t.caption = caption->caption;
    return static_cast<int>(DialogBoxIndirectParam(&t, owner, activation_proc, 0));
}

LRESULT activation_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    if (Swallowed(message, wParam)) return 0;
    switch (message) {
        case WMSG_SHUTDOWN_REQUEST:
            ask_shutdown_over(dialog);
            return 0;
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kActivationNameId:
                    if (g_mode == kActivateCameras)
                        EnablePasswordFields(dialog, !UsesDevicePassword(dialog));
                    break;
                case kActivationPasswordId:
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
        case WMSG_ERASE_BACKGROUND:
            paint_titled_dialog_background(dialog, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<const RECT*>(lParam), &g_title,
                                           TipLayout::kMain);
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
