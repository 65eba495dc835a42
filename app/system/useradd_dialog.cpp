// The add-user dialog: name, password with its confirmation, level and MAC
// address of a new user in a free slot, checked in a fixed order; the first
// refusal is told and the dialog stays with the entries as typed.
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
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
#include "app/core/password_change.h"
#include "app/system/user_dialogs.h"
#include "app/system/users.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Runs a modal dialog that collects one new user and writes the record to the recorder.
// useradd_create puts user_edit_index into a state, and useradd_proc makes the rows and loads the
// defaults from it. OK leads through OnOk to useradd_collect, which checks the entries against a
// private copy of the freshly read user table and returns 0 or a code for kResults. OK after a
// success and Cancel both leave through WMSG_CLOSE, where Forget reads the shared table again.
constexpr const char* kSection = "useradd";

const control_row kRows[] = {
    {"username", EDIT_CLASS_NAME, kAddNameId, kUserDialogShown | EDIT_STYLE_NO_PINYIN, 0, true},
    {"password", EDIT_CLASS_NAME, kAddPasswordId, kUserDialogPassword, 0, true},
    {"confirm", EDIT_CLASS_NAME, kAddConfirmId, kUserDialogPassword, 0, true},
    {"level", COMBOBOX_CLASS_NAME, kAddLevelId, kUserDialogCombo, 0, true},
    {"usermac", IPEDIT_CLASS_NAME, kAddMacId, kUserDialogMac, 0, true},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
    user_tip_picture_row(kAddTipPictureId),
    user_tip_row(kAddTipId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

struct useradd_state {
    int slot = -1;
};

// Fits the shared helper to the callback that create_rows expects, by naming this dialog's
// password and picture ids.
uintptr_t DataOf(HWND, const control_row& row) {
    return user_dialog_row_data(row, kAddPasswordId, kAddTipPictureId);
}

void useradd_load(HWND dialog, useradd_state& s) {
    for (intptr_t id : {kAddNameId, kAddPasswordId, kAddConfirmId})
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, kUserNameMax, 0);
    user_fill_levels(dialog, kAddLevelId);
    SendDlgItemMessage(dialog, kAddLevelId, COMBO_SET_CUR_INDEX, 0, 0);
    user_record* users = app_user_table();
    // Writes into the shared table and not into a copy, which is why each way out has to pass
    // Forget.
    if (s.slot >= 0 && s.slot < SIM_USER_COUNT) apply_default_user_rights(users[s.slot]);
    // A slot out of range, such as the initial -1, gives a null user and so never indexes the
    // table.
    show_user_mac(dialog, kAddMacId,
                  s.slot >= 0 && s.slot < SIM_USER_COUNT ? &users[s.slot] : nullptr);
    show_password_rule(dialog, kAddTipId);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
}

} // namespace

// Nothing reaches the recorder until the slot, the name and the passwords have passed, in that
// order; the first code other than 0 ends the function. slot points into the dialog's state, so a
// moved slot is still in force at the next OK.
int32_t useradd_collect(HWND dialog, int* slot) {
    // Taken once, so that the first refresh, the second one and the write all concern the same
    // display.
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    refresh_user_table_copy();
    wiped<user_record[SIM_USER_COUNT]> table;
    user_record* const users = table.value;
    // The checks run on this copy, so a refusal leaves the shared table as it was read.
    memcpy(users, app_user_table(), sizeof table.value);
    // A slot taken meanwhile: the first free one instead.
    if (*slot < 0 || *slot >= SIM_USER_COUNT || users[*slot].name[0] != '\0') {
        *slot = -1;
        // The condition on *slot ends the search at the first hit. If slots 0 to 4 are taken and
        // the dialog was opened for slot 4, i runs to 5 and *slot becomes 5.
        for (int i = 0; i < SIM_USER_COUNT && *slot < 0; ++i)
            if (users[i].name[0] == '\0') *slot = i;
        // A full table is reported before any field is read, with *slot left at -1, so the next OK
        // searches again.
        if (*slot < 0) return kUserTableFull;
        user_edit_mode = kUserEditAdd;
        user_edit_index = *slot;
    }
    char name[kUserNameMax + 1] = {};
    GetDlgItemText(dialog, kAddNameId, name, sizeof name);
    if (const int32_t code = check_user_name_entry(users, *slot, name)) return code;
    password_text password;
    password_text confirm;
    read_password_field(dialog, kAddPasswordId, password.text);
    read_password_field(dialog, kAddConfirmId, confirm.text);
    if (const int32_t code = check_new_password(name, password.text, confirm.text)) return code;
    wiped<user_record> added;
    user_record& user = added.value;
    apply_default_user_rights(user);
    // Copies the zero-filled buffer whole, terminator included; the record's name field must hold
    // at least kUserNameMax + 1 bytes.
    memcpy(user.name, name, sizeof name);
    user.level = static_cast<uint8_t>(user_combo_value(dialog, kAddLevelId));
    read_user_mac(dialog, kAddMacId, user.mac);
    // The password travels in this one call, which keeps only its hash.
    memcpy(user.password, password.text, sizeof user.password);
    refresh_display_context(display);
    // Without a display context nothing is sent and the code is -1, which has no row in kResults.
    const int code = get_display_context(display) ? sim_set_user_record(*slot, &user) : -1;
    // Cleared right after the call, whether the recorder took the record or not.
    explicit_bzero(user.password, sizeof user.password);
    return code;
}

namespace {

// Ties each refusal to its message, its kind of box and, where one is to blame, the field. A full
// table is no field's fault, so its row names none and takes its text from the user page's
// section.
const save_result_row kResults[] = {
    {kUserNameEmpty, kSection, "namenull", save_box::information, kAddNameId},
    {kUserNameRefused, kSection, "invalidname", save_box::information, kAddNameId},
    {kUserNameUsed, kSection, "nameused", save_box::information, kAddNameId},
    {kUserTableFull, kUsersetSection, "user_limit", save_box::information},
    {kPasswordEmpty, kSection, "passwdnull", save_box::error, kAddPasswordId},
    {kPasswordWeak, kSection, "passwdinvalid", save_box::error, kAddPasswordId},
    {kPasswordMismatch, kSection, "passwdmismatch", save_box::error, kAddConfirmId, 0, 0, nullptr,
     true},
};

void OnOk(HWND dialog) {
    useradd_state* s = window_state<useradd_state>(dialog);
    if (!s) return;
    if (const int32_t code = useradd_collect(dialog, &s->slot)) {
        report_result(dialog, kResults, code);
        return;
    }
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

// The table as the recorder holds it again: what the dialog changed in the
// copy (the default rights of its load) is dropped.
void Forget(HWND) {
    refresh_display_context(CurrentDisplayIndex);
    refresh_user_table_copy();
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};
constexpr modal_dialog kDialog{kSection, "win_useradd", useradd_proc};

} // namespace

extern "C" {

int useradd_create(HWND parent) {
    // The state lives in this frame, so it lasts only as long as run_modal_dialog does. The return
    // value is 0 for a saved user and for Cancel alike.
    useradd_state state{};
    state.slot = user_edit_index;
    run_modal_dialog(kDialog, parent, state);
    return 0;
}

LRESULT useradd_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (useradd_state* s = window_state<useradd_state>(dialog)) {
                create_rows(dialog, kTable, {.add_data = DataOf});
                useradd_load(dialog, *s);
            }
            return 0;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case DIALOG_ID_OK:
                    OnOk(dialog);
                    return 0;
                case DIALOG_ID_CANCEL:
                    SendMessage(dialog, WMSG_CLOSE, 0, 0);
                    return 0;
                case kAddPasswordId:
                    // wParam goes along whole, since it carries the notification code beside the
                    // control's id.
                    clear_password_strength_tip(dialog, kAddPasswordId, wParam);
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
