#include "app/core/shutdown_dialog.h"

#include <array>
#include <cstdio>

#include "app/common/dialog_background.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/shutdown_hint.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
// Picture over caption.
constexpr DWORD kPictureStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_SUB_CAPTION | BUTTON_TYPE_IMAGE;
constexpr DWORD kCancelStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
// The cancel button's distance from the client bottom, on a main output and
// on an auxiliary one.
constexpr int kFootMain = 45;
constexpr int kFootAux = 40;

struct Picture {
    const char* key;
    const char* bitmap;
    intptr_t id;
};
constexpr std::array<Picture, 3> kPictures{{
    {"lock", "lockscr_bmp", kShutdownLockId},
    {"shutdown", "shutdown_bmp", kShutdownPowerOffId},
    {"reboot", "restart_bmp", kShutdownRebootId},
}};

HWND g_dialog = HWND_INVALID;
std::array<Bitmap, kPictures.size()> g_pictures{};
Bitmap g_hover{};

ControlResource* Key(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kShutdownSection, key, &r) == 1 ? r : nullptr;
}

void LoadBitmaps() {
    if (!GetBitmapResource(kShutdownSection, "bg_hover_bmp", &g_hover)) g_hover = Bitmap{};
    for (size_t i = 0; i < kPictures.size(); ++i)
        if (!GetBitmapResource(kShutdownSection, kPictures[i].bitmap, &g_pictures[i]))
            g_pictures[i] = Bitmap{};
}

void CreateButtons(HWND dialog) {
    for (size_t i = 0; i < kPictures.size(); ++i) {
        const ControlResource* r = Key(kPictures[i].key);
        if (!r) continue;
        Bitmap* picture = &g_pictures[i];
        const HWND button =
            CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kPictureStyle, 0, kPictures[i].id, r->x,
                           r->y, r->w, r->h, dialog, reinterpret_cast<uintptr_t>(picture));
        if (button == HWND_INVALID) continue;
        SetWindowStateBitmaps(button, picture, nullptr, BUTTON_IMAGES_NORMAL);
        // The toolkit refuses (and says so) a highlight smaller than the picture.
        SetWindowStateBitmaps(button, picture, &g_hover, BUTTON_IMAGES_HILITE);
    }
    if (const ControlResource* r = Key("cancel")) {
        RECT client{};
        GetClientRect(dialog, &client);
        const int foot = CurrentDisplayIndex == MainDisplayIndex ? kFootMain : kFootAux;
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kCancelStyle, 0, kShutdownCancelId, r->x,
                       client.bottom - foot, r->w, r->h, dialog, 0);
    }
}

void LogOut(display_state& s) {
    s.user_slot = kNoUser;
    s.user_handle = kNoUser;
    s.login_succeeded = 0;
}

// Lock needs no right: it only logs the displays out, and the next menu asks
// for a login again.
void OnLock() {
    LogOut(display_state_of(MainDisplayIndex));
    const bool twoOutputs = g_dev_ability && g_dev_ability->gui_on > 1;
    if (twoOutputs && AuxDisplayIndex != MainDisplayIndex &&
        get_preview_mode(AuxDisplayIndex) == PREVIEW_MODE_LIVE)
        LogOut(display_state_of(AuxDisplayIndex));
    close_all_windows_and_repaint();
}

void OnPowerOff(HWND dialog, int kind) {
    if (!check_user_right(static_cast<int>(kRightShutdown), -1)) {
        show_no_permission_box(dialog); // clears the message-box flag
        return;
    }
    const char* question = kind == kShutdownPowerOff ? "shutdownhint" : "reboothint";
    if (confirm_shutdown_question(dialog, kShutdownSection, question))
        shutdownhint_create(dialog, kind);
}

void OnCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case kShutdownLockId:
            OnLock();
            break;
        case kShutdownPowerOffId:
            OnPowerOff(dialog, kShutdownPowerOff);
            break;
        case kShutdownRebootId:
            OnPowerOff(dialog, kShutdownReboot);
            break;
        default:
            break;
    }
}

} // namespace

HWND shutdown_dialog_window() {
    return g_dialog;
}

bool confirm_shutdown_question(HWND owner, const char* section, const char* key) {
    SetPowerKeyDownFlag(1);
    if (ask_yes_no(owner, section, key) == MSGBOX_RESULT_YES) return true;
    SetPowerKeyDownFlag(0);
    return false;
}

extern "C" {

int shutdown_open(HWND owner) {
    DialogTemplate t = centred_dialog_template(Key("win_shutdown"), MainDisplayIndex, kDialogStyle,
                                               kDialogExStyle);
    DialogBoxIndirectParam(&t, owner, shutdown_proc, 0);
    return 0;
}

LRESULT shutdown_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_dialog = dialog;
            LoadBitmaps();
            CreateButtons(dialog);
            SetFocusChild(GetDlgItem(dialog, kShutdownCancelId));
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kShutdownCancelId) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            OnCommand(dialog, wParam);
            break;
        case WMSG_ERASE_BACKGROUND:
            shutdownhint_paint_background(dialog, reinterpret_cast<HDC>(wParam),
                                          reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_PAINT:
            EndPaint(dialog, BeginPaint(dialog));
            return 0;
        case WMSG_CLOSE:
            g_dialog = HWND_INVALID;
            EndDialog(dialog, 0);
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
