/*
 * Runs a modal dialog with three picture buttons (lock, power off, reboot) and a Cancel button.
 * shutdown_open lends the dialog a state on its own stack; shutdown_proc fills it at
 * WMSG_INIT_DIALOG, acts on the buttons' commands and leaves the rest to the shared window tail.
 * Lock logs the displays out at once, while power off and reboot need the shutdown right and a yes
 * to a question before shutdownhint_create takes over. g_dialog holds the window from its init
 * message until the tail's Forget hook resets it.
 */
#include "app/core/shutdown_dialog.h"

#include <cstdio>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/rights.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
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
// Picture over caption.
constexpr DWORD kPictureStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_SUB_CAPTION | BUTTON_TYPE_IMAGE;

// The first kPictureCount entries of kRows must be the picture rows, in the order of
// kPictureNames: PictureOf and CreateButtons use one index for the row, its name and its bitmap. A
// fourth picture goes before "cancel", with its name added and the count raised.
constexpr int kPictureCount = 3;
constexpr control_row kRows[] = {
    {"lock", BUTTON_CLASS_NAME, kShutdownLockId, kPictureStyle},
    {"shutdown", BUTTON_CLASS_NAME, kShutdownPowerOffId, kPictureStyle},
    {"reboot", BUTTON_CLASS_NAME, kShutdownRebootId, kPictureStyle},
    foot_button("cancel", kShutdownCancelId),
};
constexpr row_table kTable = row_table_of(kShutdownSection, kRows);
// The picture of each picture row, in row order.
constexpr const char* kPictureNames[kPictureCount] = {"lockscr_bmp", "shutdown_bmp", "restart_bmp"};

// The buttons are made with the addresses of these bitmaps, so the state must not move or end
// before the dialog does.
struct shutdown_state {
    Bitmap pictures[kPictureCount]{};
    Bitmap hover{};
};

HWND g_dialog = HWND_INVALID;

void Forget(HWND) {
    g_dialog = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, shutdownhint_paint_background, Forget};
constexpr modal_dialog kDialog{kShutdownSection, "win_shutdown", shutdown_proc, kDialogStyle};

// The picture row of a control id, -1 for another row.
int PictureOf(intptr_t id) {
    for (int i = 0; i < kPictureCount; ++i)
        if (kRows[i].id == id) return i;
    return -1;
}

// Answers 0 for Cancel, whose id PictureOf maps to -1, and for a dialog without state.
uintptr_t PictureData(HWND dialog, const control_row& row) {
    shutdown_state* s = window_state<shutdown_state>(dialog);
    const int i = PictureOf(row.id);
    return s && i >= 0 ? reinterpret_cast<uintptr_t>(&s->pictures[i]) : 0;
}

void CreateButtons(HWND dialog, shutdown_state& s) {
    layout_bitmap(kShutdownSection, "bg_hover_bmp", &s.hover);
    for (int i = 0; i < kPictureCount; ++i)
        layout_bitmap(kShutdownSection, kPictureNames[i], &s.pictures[i]);
    // The pictures are loaded before this call because each row's additional data points at its
    // bitmap.
    create_rows(dialog, kTable, {.add_data = PictureData});
    for (int i = 0; i < kPictureCount; ++i) {
        const HWND button = GetDlgItem(dialog, kRows[i].id);
        if (!IsWindow(button)) continue;
        SetWindowStateBitmaps(button, &s.pictures[i], nullptr, BUTTON_IMAGES_NORMAL);
        // The toolkit refuses (and says so) a highlight smaller than the picture.
        SetWindowStateBitmaps(button, &s.pictures[i], &s.hover, BUTTON_IMAGES_HILITE);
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
    // Without g_dev_ability the device counts as having one output. The second display is logged
    // out only when it is distinct from the main one and in live mode; in another preview mode it
    // keeps its user.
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

// The power-key flag is raised before the box opens and stays 1 after a yes, so the caller goes on
// with it set. Any other answer puts it back to 0.
bool confirm_shutdown_question(HWND owner, const char* section, const char* key) {
    SetPowerKeyDownFlag(1);
    if (ask_yes_no(owner, section, key) == MSGBOX_RESULT_YES) return true;
    SetPowerKeyDownFlag(0);
    return false;
}

extern "C" {

// Answers 0 whatever the user chose.
int shutdown_open(HWND owner) {
    shutdown_state state;
    run_modal_dialog(kDialog, owner, state, MainDisplayIndex);
    return 0;
}

LRESULT shutdown_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_dialog = dialog;
            if (shutdown_state* s = window_state<shutdown_state>(dialog)) CreateButtons(dialog, *s);
            SetFocusChild(GetDlgItem(dialog, kShutdownCancelId));
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kShutdownCancelId) {
                // The close message comes back through shutdown_proc, which has no case for it,
                // and so reaches the window tail.
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            OnCommand(dialog, wParam);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
