// The add, modify and rights dialogs of the user management page: their
// control ids, the rows and small steps they share, and their procedures
// and checks (tests drive them directly).
#pragma once

#include <cstdint>

#include "app/common/control_rows.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/static.h"
#include "ov/types.h"
#include "ov/window.h"
#include "sim/device.h"

// The add-user dialog.
constexpr intptr_t kAddNameId = 20512;
constexpr intptr_t kAddPasswordId = 20513;
constexpr intptr_t kAddConfirmId = 20517;
constexpr intptr_t kAddLevelId = 20518;
constexpr intptr_t kAddMacId = 20519;
constexpr intptr_t kAddTipPictureId = 20523;
constexpr intptr_t kAddTipId = 20524;

// The modify-user dialog.
constexpr intptr_t kModifyNameId = 20576;
constexpr intptr_t kModifyOldPasswordId = 20577;
constexpr intptr_t kModifyChangeId = 20578;
constexpr intptr_t kModifyPasswordId = 20579;
constexpr intptr_t kModifyConfirmId = 20583;
constexpr intptr_t kModifyLevelId = 20584;
constexpr intptr_t kModifyMacId = 20585;
constexpr intptr_t kModifyTipPictureId = 20588;
constexpr intptr_t kModifyTipId = 20589;

// The styles of the dialogs' fields.
constexpr DWORD kUserDialogShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kUserDialogPassword = kUserDialogShown | EDIT_STYLE_PASSWORD;
constexpr DWORD kUserDialogCombo = kUserDialogShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kUserDialogMac = kUserDialogShown | IPEDIT_MODE_MAC | IPEDIT_STYLE_NOTIFY;

// The password rule's picture and text under the fields.
constexpr control_row user_tip_picture_row(intptr_t id) {
    return {.key = "passwdtipbmp",
            .class_name = STATIC_CLASS_NAME,
            .id = id,
            .style = kUserDialogShown | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE |
                     STATIC_STYLE_REAL_SIZE,
            .ex_style = WEXSTYLE_TRANSPARENT,
            .text = ""};
}
constexpr control_row user_tip_row(intptr_t id) {
    return {"passwdtip", STATIC_CLASS_NAME, id, kUserDialogShown | STATIC_STYLE_MULTILINE,
            WEXSTYLE_TRANSPARENT};
}

// The additional data of a dialog's row: the rule's picture, the strength
// tip of the new password; 0 for the others.
uintptr_t user_dialog_row_data(const control_row& row, intptr_t password, intptr_t picture);
// ("commons", "passwd_rule") into the tip static.
void show_password_rule(HWND dialog, intptr_t id);
// A user's MAC address into the MAC field (all zero without a user), and
// back from it (six zero bytes when the field cannot be read).
void show_user_mac(HWND dialog, intptr_t id, const user_record* user);
void read_user_mac(HWND dialog, intptr_t id, uint8_t* mac);
// The value of a combo box's current item; 0 for a missing one.
int user_combo_value(HWND dialog, intptr_t id);

// The dialogs' checks: 0, or the code that the dialog reports. The add
// dialog's slot moves to the first free slot when it was taken meanwhile.
int32_t useradd_collect(HWND dialog, int* slot);
// fresh receives a new password when the dialog sets one (empty otherwise).
int32_t usermodify_collect(HWND dialog, int slot, struct password_text& fresh);

extern "C" {
LRESULT useradd_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
LRESULT usermodify_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
