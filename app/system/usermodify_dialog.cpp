// The modify-user dialog: name, the password behind a check box, level and
// MAC address of one user. The administrator's name and level are fixed and
// its current password is asked first; after a new administrator password
// the dialog offers it to the IP cameras.
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/result_rows.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "app/core/password_change.h"
#include "app/system/user_dialogs.h"
#include "app/system/users.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Edits one existing user in a modal dialog, with slot 0 standing for the administrator
// throughout. The slot decides which rows usermodify_create_controls makes, which fields
// usermodify_load fills and which recorder call usermodify_collect ends in. OK runs
// usermodify_collect on a private copy of the freshly read table; a refusal is told and the dialog
// stays, while 0 leads on to the camera offer and the close. Each close passes Forget, which reads
// the shared table again.
constexpr const char* kSection = "usermodify";
constexpr DWORD kCheck = kUserDialogShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;

// Who a row is made for.
constexpr uint32_t kAdministrator = 1;
constexpr uint32_t kOtherUser = 2;

// Returns the row with its groups set to one kind of user. Rows used by both kinds do not go
// through here and rely on their default groups matching both bits.
constexpr control_row For(control_row row, uint32_t who) {
    row.groups = who;
    return row;
}

// In the order the arrow keys walk; the name is a static for the
// administrator.
const control_row kRows[] = {
    For({"username", EDIT_CLASS_NAME, kModifyNameId, kUserDialogShown | EDIT_STYLE_NO_PINYIN, 0,
         true},
        kOtherUser),
    For({"username", STATIC_CLASS_NAME, kModifyNameId,
         kUserDialogShown | STATIC_TYPE_EDIT_FRAMED_TEXT, 0, true},
        kAdministrator),
    For({"oldpasswd_admin", EDIT_CLASS_NAME, kModifyOldPasswordId, kUserDialogPassword, 0, true},
        kAdministrator),
    {"enable_changepasswd", BUTTON_CLASS_NAME, kModifyChangeId, kCheck, 0, true},
    {"password", EDIT_CLASS_NAME, kModifyPasswordId, kUserDialogPassword, 0, true},
    {"confirm", EDIT_CLASS_NAME, kModifyConfirmId, kUserDialogPassword, 0, true},
    For({"level", COMBOBOX_CLASS_NAME, kModifyLevelId, kUserDialogCombo, 0, true}, kOtherUser),
    {"usermac", IPEDIT_CLASS_NAME, kModifyMacId, kUserDialogMac, 0, true},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
    user_tip_picture_row(kModifyTipPictureId),
    user_tip_row(kModifyTipId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

struct usermodify_state {
    int slot = -1;
};

// Gives -1 when the dialog has no state. The later steps take that as no user: usermodify_load
// fills in no name, and usermodify_collect returns -1 before it reads a field.
int Slot(HWND dialog) {
    const usermodify_state* s = window_state<usermodify_state>(dialog);
    return s ? s->slot : -1;
}

bool Checked(HWND dialog, intptr_t id) {
    return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
}

void EnablePasswords(HWND dialog, bool on) {
    for (intptr_t id : {kModifyPasswordId, kModifyConfirmId})
        enable_labelled_control(dialog, id, on ? 1 : 0);
}

// A row the user does not have moves the later rows up by its height: the
// current password's row every later row, the level's row only the MAC row
// (the rule tip below keeps its place).
void usermodify_create_controls(HWND dialog, int slot) {
    const uint32_t who = slot == 0 ? kAdministrator : kOtherUser;
    // Suppose both optional rows are 40 high. Another user lacks the current password's row, so
    // shift is -40 and the rows after it move up by 40. The administrator lacks the level's row,
    // so shift stays 0, macShift is -40 and only the MAC row moves.
    int shift = 0, macShift = 0;
    for (const control_row& row : kRows) {
        const ControlResource* r = layout_record(kSection, row.key);
        if (!(row.groups & who)) {
            // The name has a face for each kind of user: its place stays.
            if (r && row.id == kModifyLevelId)
                macShift -= r->h;
            else if (r && row.id != kModifyNameId)
                shift -= r->h;
            continue;
        }
        const uintptr_t data = user_dialog_row_data(row, kModifyPasswordId, kModifyTipPictureId);
        // The shifts are gathered while the table is walked, so they reach only rows that come
        // later; the MAC row has to stay behind the level's row in kRows.
        const int rowShift = shift + (row.id == kModifyMacId ? macShift : 0);
        // The foot buttons keep their place whatever rows are left out.
        create_row(dialog, kTable, row, data, -1, row.place == row_place::foot ? 0 : rowShift);
    }
}

void usermodify_load(HWND dialog, int slot) {
    const user_record* users = app_user_table();
    const user_record* user = slot >= 0 && slot < SIM_USER_COUNT ? &users[slot] : nullptr;
    SendDlgItemMessage(dialog, kModifyNameId, EDIT_LIMIT_TEXT, kUserNameMax, 0);
    if (user) {
        // The buffer is one byte longer than what is copied and starts zeroed, so a stored name
        // that fills all kUserNameMax bytes is still terminated.
        char name[kUserNameMax + 1] = {};
        memcpy(name, user->name, kUserNameMax);
        SetDlgItemText(dialog, kModifyNameId, name);
    }
    for (intptr_t id : {kModifyOldPasswordId, kModifyPasswordId, kModifyConfirmId})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    // The box starts clear and the two password fields disabled; the two must agree, because the
    // fields are switched again only when the box is clicked.
    SendDlgItemMessage(dialog, kModifyChangeId, BUTTON_SET_CHECK, 0, 0);
    EnablePasswords(dialog, false);
    if (slot != 0) {
        user_fill_levels(dialog, kModifyLevelId);
        // The stored level is used as an item index here, but usermodify_collect reads the item's
        // value. The items must therefore stand in level order from 0, or an untouched box would
        // count as a changed level.
        SendDlgItemMessage(dialog, kModifyLevelId, COMBO_SET_CUR_INDEX, user ? user->level : 0, 0);
    }
    show_user_mac(dialog, kModifyMacId, user);
    show_password_rule(dialog, kModifyTipId);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
}

} // namespace

// For another user the name is checked first, for the administrator the current password, even if
// only the MAC address is to change. The new password follows when its box is ticked. The recorder
// is called only after all of these have passed.
int32_t usermodify_collect(HWND dialog, int slot, password_text& fresh) {
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    refresh_user_table_copy();
    if (slot < 0 || slot >= SIM_USER_COUNT) return -1;
    wiped<user_record[SIM_USER_COUNT]> table;
    user_record* const users = table.value;
    // The entries are put into this copy, so a refusal halfway leaves the shared table without
    // them.
    memcpy(users, app_user_table(), sizeof table.value);
    user_record& user = users[slot];
    if (slot != 0) {
        char name[kUserNameMax + 1] = {};
        GetDlgItemText(dialog, kModifyNameId, name, sizeof name);
        // The slot goes along so that the user's own entry can be told from the others when the
        // name is compared.
        if (const int32_t code = check_user_name_entry(users, slot, name)) return code;
        memset(user.name, 0, sizeof user.name);
        memcpy(user.name, name, sizeof name);
    } else {
        bool locked = false;
        // A lockout replaces the check's own code, since usermodify_on_ok answers it with a box of
        // its own and not from kResults.
        if (const int32_t code = check_old_password(dialog, kModifyOldPasswordId, 0, &locked))
            return locked ? kUserLockedOut : code;
        // Reached only after the current password was accepted, so a refused one never counts as a
        // success for slot 0.
        login_lock_note_success(0);
    }
    // Read once, so the same answer decides whether the new password is checked and whether it is
    // sent.
    const bool change = Checked(dialog, kModifyChangeId);
    if (change) {
        password_text confirm;
        // fresh is filled only on this path; with the box clear it stays empty, which
        // usermodify_on_ok takes as no new password.
        read_password_field(dialog, kModifyPasswordId, fresh.text);
        read_password_field(dialog, kModifyConfirmId, confirm.text);
        if (const int32_t code = check_new_password(user.name, fresh.text, confirm.text))
            return code;
    }
    if (slot != 0) {
        const int level = user_combo_value(dialog, kModifyLevelId);
        // An OK with the level untouched skips this block, so the rights the user already has are
        // kept.
        if (level != user.level) {
            // A new level brings the recorder's rights for it.
            apply_default_user_rights(user);
            user.level = static_cast<uint8_t>(level);
        }
    }
    read_user_mac(dialog, kModifyMacId, user.mac);
    refresh_display_context(display);
    if (!get_display_context(display)) return -1;
    // The record travels without a password: the kept hash stays, and a new
    // password goes only through its own call.
    memset(user.password, 0, sizeof user.password);
    // For the administrator only the MAC address is sent, as the name and the level are fixed. Any
    // other user's record goes as a whole, with the fields the dialog does not show taken from the
    // table just read.
    int code = slot == 0 ? sim_set_admin_mac(user.mac) : sim_set_user_record(slot, &user);
    // The password follows only when the first call returned 0. Its own code then becomes the
    // result, so a refused password is reported with the record or MAC address already stored.
    if (code == 0 && change) code = sim_set_user_password(slot, fresh.text);
    return code;
}

namespace {

// kUserLockedOut has no row because usermodify_on_ok handles it before it looks here.
const save_result_row kResults[] = {
    {kUserNameEmpty, kSection, "namenull", save_box::information, kModifyNameId},
    {kUserNameRefused, kSection, "invalidname", save_box::information, kModifyNameId},
    {kUserNameUsed, kSection, "nameused", save_box::information, kModifyNameId},
    {kOldPasswordWrong, kSection, "oldpasswderror", save_box::error, kModifyOldPasswordId, 0, 0,
     nullptr, true},
    {kPasswordEmpty, kSection, "passwdnull", save_box::error, kModifyPasswordId},
    {kPasswordWeak, kSection, "passwdinvalid", save_box::error, kModifyPasswordId},
    {kPasswordMismatch, kSection, "passwdmismatch", save_box::error, kModifyConfirmId, 0, 0,
     nullptr, true},
};

void usermodify_on_ok(HWND dialog) {
    const int slot = Slot(dialog);
    // Held here and not in usermodify_collect, because the camera offer still needs the new
    // password after the collecting is done.
    password_text fresh;
    const int32_t code = usermodify_collect(dialog, slot, fresh);
    if (code == kUserLockedOut) {
        show_login_locked(dialog, 0);
        // Empties the refused password, so the next attempt starts from a blank field.
        empty_and_focus(dialog, kModifyOldPasswordId, true);
        return;
    }
    if (code != 0) {
        report_result(dialog, kResults, code);
        return;
    }
    // Code 0 is certain here, so the recorder already holds the password when it is offered to the
    // cameras. The offer comes before the close because this dialog is its parent.
    if (slot == 0 && fresh.text[0] != '\0') {
        big_bit cameras{};
        sim_get_ip_channel_set(&cameras);
        // With no IP channel in the set there is nothing to offer the password to, and the dialog
        // closes at once.
        if (!big_bit_empty(&cameras)) offer_camera_password_sync(dialog, cameras, fresh.text);
    }
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

// The table read by usermodify_collect is older than its write, so this reading is what brings a
// saved change into the shared table.
void Forget(HWND) {
    refresh_display_context(CurrentDisplayIndex);
    refresh_user_table_copy();
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};
constexpr modal_dialog kDialog{kSection, "win_usermodify", usermodify_proc};

} // namespace

extern "C" {

int usermodify_create(HWND parent) {
    usermodify_state state{};
    state.slot = user_edit_index;
    run_modal_dialog(kDialog, parent, state);
    return 0;
}

LRESULT usermodify_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            usermodify_create_controls(dialog, Slot(dialog));
            // Loading comes second, as it sends its messages to the controls just made.
            usermodify_load(dialog, Slot(dialog));
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case DIALOG_ID_OK:
                    usermodify_on_ok(dialog);
                    return 0;
                case DIALOG_ID_CANCEL:
                    SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    return 0;
                case kModifyChangeId:
                    // The check box switches itself before it sends its command, so the state read
                    // here is already the new one.
                    EnablePasswords(dialog, Checked(dialog, kModifyChangeId));
                    return 0;
                case kModifyPasswordId:
                    clear_password_strength_tip(dialog, kModifyPasswordId, wParam);
                    return 0;
                default:
                    return 0;
            }
        case WMSG_CLOSE:
            Forget(dialog);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
