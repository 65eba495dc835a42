// The user management page: for the administrator the list of the users
// with their add, modify, rights and delete actions; for any other user the
// tab that changes the own password.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/result_rows.h"
#include "app/common/text_memo.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "app/core/password_change.h"
#include "app/core/settings_page.h"
#include "app/system/users.h"
#include "base/display_model.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

// No slot is chosen until the page opens a dialog. The value -1 is outside the table, so the
// rights dialog would find no record for it.
int user_edit_index = -1;
int user_edit_mode = kUserEditAdd;

namespace {

constexpr const char* kSection = kUsersetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kShown | LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
constexpr DWORD kPassword = kShown | EDIT_STYLE_PASSWORD;
constexpr DWORD kPicture =
    kShown | STATIC_TYPE_BITMAP | STATIC_STYLE_CENTER_IMAGE | STATIC_STYLE_REAL_SIZE;
constexpr int kCellTextSize = 64;
// The list's action pictures (list_icons).
constexpr int kRightsIcon = 6;
constexpr int kModifyIcon = 3;
constexpr int kDeleteIcon = 4;
// The tip under the new password: the field's additional data.
constexpr uintptr_t kStrengthTip = 1;

} // namespace

// The order is the column numbering: SetUserCells writes columns 1 to 4 by number, and
// kUserRightsColumn, kUserModifyColumn and kUserDeleteColumn name positions 5 to 7. A column moved
// here has to be moved there as well.
const list_column_desc userset_list_columns[kUserColumns] = {
    {"list_sequence", 0, nullptr}, {"list_username", 0, nullptr}, {"list_safety", 0, nullptr},
    {"list_level", 0, nullptr},    {"list_macaddr", 0, nullptr},  {"list_right", 0, nullptr},
    {"list_mdfuser", 0, nullptr},  {"list_deluser", 0, nullptr}};

namespace {

const option_entry kRatings[] = {
    {"passwd_risk", 0}, {"passwd_weak", 1}, {"passwd_fair", 2}, {"passwd_strong", 3}};
// Holds one level more than the add and modify dialogs offer, so that a user with level 2 also
// gets a caption in the list.
const option_entry kLevels[] = {{"low", 0}, {"middle", 1}, {"high", 2}};

// ---- The list tab.

const control_row kListRows[] = {
    // Apply is made and never shown: the list saves nothing by itself.
    foot_button("manage_close", kPageApplyId, kFootButtonStyle & ~WSTYLE_VISIBLE),
    settings_exit_button("manage_close"),
    foot_button("adduser", kUserAddId, kFootButtonStyle, kFootScaleExStyle),
    {"userlist", LISTVIEW_CLASS_NAME, kUserListId, kListStyle},
};

HWND List(const settings_page& s) {
    // Looked up anew on each call and possibly not a window, so callers test the result with
    // IsWindow.
    return s.item(kUserListId);
}

int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    // Rows are lower on an auxiliary output: a font height of 20 gives 30 there and 40 on other
    // displays.
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

void SetCell(HWND list, HLVROW row, int column, const char* text, const Bitmap* image = nullptr) {
    ListViewSubItemRecord cell{};
    // The bitmap flag is set only along with an image, so plain text cells go out with flags 0.
    // The casts below are needed because the record's pointers are not const.
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = const_cast<Bitmap*>(image);
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// The rating and level captions of the rows, looked up once per fill.
struct RowCaptions {
    text_memo<static_cast<int>(std::size(kRatings))> ratings;
    text_memo<static_cast<int>(std::size(kLevels))> levels;
};

// Columns 1..4: name, rating of the kept password, level and MAC address.
void SetUserCells(HWND list, HLVROW row, int slot, const user_record& user, RowCaptions& captions) {
    char name[kUserNameMax + 1];
    // Reads at most 16 characters and adds the terminator itself, so a name that fills all 16
    // needs none behind it in the record.
    const size_t length = strnlen(user.name, kUserNameMax);
    memcpy(name, user.name, length);
    name[length] = '\0';
    SetCell(list, row, 1, name);
    int32_t rating = 0;
    // A password level that cannot be read is shown as 0, the lowest rating, and not as an error.
    if (sim_get_user_password_level(slot, &rating) != 0) rating = 0;
    SetCell(list, row, 2, captions.ratings.get(rating, 0, [rating](char* text, int) {
        lookup_option_caption("commons", kRatings, static_cast<int>(std::size(kRatings)), rating,
                              text, kCellTextSize);
    }));
    const int32_t level = user.level;
    SetCell(list, row, 3, captions.levels.get(level, 0, [level](char* text, int) {
        lookup_option_caption("usermodify", kLevels, static_cast<int>(std::size(kLevels)), level,
                              text, kCellTextSize);
    }));
    char mac[kCellTextSize];
    format_mac_address(user.mac, mac, sizeof mac);
    SetCell(list, row, 4, mac);
}

void FillList(settings_page& s) {
    userset_fill_list(s.page);
}

// Rewrites the cells of one row after the modify dialog. The list is not filled again, so the rows
// stay in place, and the number and the action pictures need no change because the slot is the
// same.
void userset_refresh_row(settings_page& s, int slot, HLVROW row) {
    const HWND list = List(s);
    if (!IsWindow(list) || !row || slot < 0 || slot >= SIM_USER_COUNT) return;
    // The table copy is read again before the record is used, since the dialog may just have
    // changed it.
    refresh_user_table_copy();
    const user_record& user = app_user_table()[slot];
    RowCaptions captions;
    // A slot whose name is now empty keeps its old cells.
    if (user.name[0] != '\0') SetUserCells(list, row, slot, user, captions);
}

// The selected row and its slot; false without a selection.
bool Selected(const settings_page& s, int* slot, HLVROW* row) {
    const HWND list = List(s);
    *slot = -1;
    if (!IsWindow(list)) return false;
    const LRESULT r =
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(slot));
    *row = reinterpret_cast<HLVROW>(r);
    // Both 0 and -1 mean that no row is selected. The slot is checked as well, so callers may
    // index the user table with it without a further test.
    return r != 0 && r != -1 && *slot >= 0 && *slot < SIM_USER_COUNT;
}

// Runs a dialog over the page with the frame disabled around it.
void RunDialog(settings_page& s, int (*create)(HWND)) {
    const HWND frame = s.frame();
    // The create functions return when their dialog has closed, so the frame stays disabled for
    // just that time. It is tested again afterwards, in case the window has gone in the meantime.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    create(s.page);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
}

void OnModify(settings_page& s) {
    int slot = -1;
    HLVROW row = nullptr;
    // Slot 0 is let through here, unlike in OnRights and OnDelete: the administrator can be
    // modified.
    if (!Selected(s, &slot, &row)) return;
    user_edit_mode = kUserEditModify;
    user_edit_index = slot;
    RunDialog(s, usermodify_create);
    userset_refresh_row(s, slot, row);
}

// The administrator has no rights dialog and cannot be deleted: slot 0 is
// passed over silently.
void OnRights(settings_page& s) {
    int slot = -1;
    HLVROW row = nullptr;
    if (!Selected(s, &slot, &row) || slot == 0) return;
    user_edit_mode = kUserEditRights;
    user_edit_index = slot;
    // No row is refreshed afterwards, because the list shows a picture in the rights column and
    // none of the rights themselves.
    RunDialog(s, userright_create);
}

// Only Yes deletes: a question that cannot be asked is no consent.
void OnDelete(settings_page& s) {
    int slot = -1;
    HLVROW row = nullptr;
    if (!Selected(s, &slot, &row) || slot == 0) return;
    if (ask_yes_no(s.page, kSection, "deleteuser") != MSGBOX_RESULT_YES) return;
    refresh_display_context(CurrentDisplayIndex);
    // A null record deletes the user in the slot.
    if (const int code = sim_set_user_record(slot, nullptr); code != 0)
        show_code_msg_box(s.page, "commons", "savefailed_code", code);
    // Filled again after a failure too, so the rows follow the recorder's table in either case and
    // the numbers in the first column run on without a gap.
    FillList(s);
}

void userset_on_add(settings_page& s) {
    refresh_user_table_copy();
    const user_record* users = app_user_table();
    int free = -1;
    // Takes the lowest slot without a name and stops there. With names in slots 0, 1 and 3 the new
    // user gets slot 2 and appears before the user of slot 3.
    for (int slot = 0; slot < SIM_USER_COUNT && free < 0; ++slot)
        if (users[slot].name[0] == '\0') free = slot;
    if (free < 0) {
        show_msg_box(s.page, kSection, "user_limit", kMsgBoxInfo);
        return;
    }
    user_edit_mode = kUserEditAdd;
    user_edit_index = free;
    RunDialog(s, useradd_create);
    // The whole list is filled, not one row added, because a new user in a low slot shifts the
    // numbers of the rows after it.
    FillList(s);
}

int ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    // The callback gets just the list's window, so the page is found through its parent.
    settings_page* s = settings_page_of(GetParent(list));
    if (!s) return 0;
    // A double click anywhere on a row does the same as a click on its modify cell.
    if (code == LISTVIEW_NOTE_DBLCLK || code == LISTVIEW_NOTE_CELL_BASE + kUserModifyColumn)
        OnModify(*s);
    else if (code == LISTVIEW_NOTE_CELL_BASE + kUserRightsColumn)
        OnRights(*s);
    else if (code == LISTVIEW_NOTE_CELL_BASE + kUserDeleteColumn)
        OnDelete(*s);
    return 0;
}

void ListCreate(settings_page& s) {
    // The action cells point into list_icons, so the pictures are loaded before the first fill,
    // which comes with ListShow.
    load_list_icons();
    add_list_columns(s.page, kUserListId, kSection, userset_list_columns, kUserColumns, 0);
    if (const HWND list = List(s); IsWindow(list)) SetNotificationCallback(list, ListNotify);
}

// There is no record to load. The rows come straight from the user table each time the tab is
// shown.
int ListLoad(settings_page&, int, void*) {
    return 0;
}

void ListShow(settings_page& s) {
    FillList(s);
}

void ListCommand(settings_page& s, intptr_t id, int) {
    if (id == kUserAddId) userset_on_add(s);
}

// The list's keys act while the list has the focus; without a selected row
// they say so.
bool ListMessage(settings_page& s, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    // False leaves the message to the page, and result is written only when the key is used up
    // here.
    if (message != WMSG_KEY_DOWN) return false;
    void (*action)(settings_page&) = nullptr;
    switch (wParam) {
        case SCANCODE_NVR_EDIT:
            action = OnModify;
            break;
        case SCANCODE_NVR_SNAPSHOT:
            action = OnDelete;
            break;
        case SCANCODE_NVR_REVERSE:
            action = OnRights;
            break;
        default:
            return false;
    }
    const HWND list = List(s);
    // With the focus on another control the keys keep their usual meaning, so the message is
    // passed on.
    if (!IsWindow(list) || GetFocusChild(s.page) != list) return false;
    int slot = -1;
    HLVROW row = nullptr;
    // The selection is tested here just to tell the user when there is none. The action reads it
    // again and applies its own rule, so the rights and delete keys do nothing on the
    // administrator's row.
    if (!Selected(s, &slot, &row))
        show_msg_box(s.page, "commons", "itemselect", kMsgBoxInfo);
    else
        action(s);
    *result = 0;
    return true;
}

const settings_part kListPart{
    .record_size = 1,
    .tab_key = "tab_userset_manage",
    .rows = row_table_of(kSection, kListRows),
    .create = ListCreate,
    .load = ListLoad,
    .show = ListShow,
    .on_command = ListCommand,
    .on_message = ListMessage,
};

// ---- The change-password tab.

const control_row kChangeRows[] = {
    settings_apply_button("change_save"),
    settings_exit_button("change_close"),
    {"curusername", STATIC_CLASS_NAME, kUserCurrentNameId, kShown | STATIC_TYPE_EDIT_FRAMED_TEXT, 0,
     true},
    {"oldpasswd", EDIT_CLASS_NAME, kUserOldPasswordId, kPassword, 0, true},
    {"newpasswd", EDIT_CLASS_NAME, kUserNewPasswordId, kPassword, 0, true},
    {"newconfirm", EDIT_CLASS_NAME, kUserConfirmId, kPassword, 0, true},
    {.key = "passwdtipbmp",
     .class_name = STATIC_CLASS_NAME,
     .id = kUserTipPictureId,
     .style = kPicture,
     .ex_style = WEXSTYLE_TRANSPARENT,
     .text = ""},
    {"passwdtip", STATIC_CLASS_NAME, kUserTipId, kShown | STATIC_STYLE_MULTILINE,
     WEXSTYLE_TRANSPARENT},
};

uintptr_t ChangeData(HWND, const control_row& row) {
    // The tip's picture is handed over as the control's additional data. The other fields get 0,
    // apart from the new password with its strength tip.
    if (row.id == kUserTipPictureId)
        return reinterpret_cast<uintptr_t>(load_password_rule_picture());
    return row.id == kUserNewPasswordId ? kStrengthTip : 0;
}

int LoggedInSlot() {
    // Belongs to the display being served now, so two displays can have different users. It is
    // read again on each use and can be outside the table, which callers have to test.
    return display_state_of(CurrentDisplayIndex).user_slot;
}

void userset_change_load(settings_page& s) {
    refresh_user_table_copy();
    const int slot = LoggedInSlot();
    if (slot >= 0 && slot < SIM_USER_COUNT) {
        char name[kUserNameMax + 1];
        // Cuts the name to 16 characters and ends it with a terminator.
        snprintf(name, sizeof name, "%s", app_user_table()[slot].name);
        SetDlgItemText(s.page, kUserCurrentNameId, name);
    }
    // The limit is set on all three fields, the old password included.
    for (intptr_t id : {kUserOldPasswordId, kUserNewPasswordId, kUserConfirmId})
        SendDlgItemMessage(s.page, id, EDIT_LIMIT_TEXT, kNewPasswordMax, 0);
    const ControlResource* rule = layout_record("commons", "passwd_rule");
    if (rule && rule->caption) SetDlgItemText(s.page, kUserTipId, rule->caption);
}

// The logged-in user's new password: the old one first (a login, counted
// towards the lock-out), then the new one and its confirmation.
int userset_check_password_change(settings_page& s, int, const void*, bool) {
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    refresh_user_table_copy();
    const int slot = LoggedInSlot();
    // A display without a valid user slot has no password to check against and gets the same
    // answer as a wrong old password.
    if (slot < 0 || slot >= SIM_USER_COUNT) return kOldPasswordWrong;
    bool locked = false;
    // The locked flag separates two refusals: a plain wrong password, which has a row in
    // kChangeResults, and a lock-out, which ChangeReport tells with a box of its own.
    if (const int32_t code = check_old_password(s.page, kUserOldPasswordId, slot, &locked))
        return locked ? kUserLockedOut : code;
    // Told as soon as the old password proves right, before the new one is looked at. A weak or
    // mistyped new password then does not affect what the lock learns about the login.
    login_lock_note_success(slot);
    password_text fresh;
    password_text confirm;
    read_password_field(s.page, kUserNewPasswordId, fresh.text);
    read_password_field(s.page, kUserConfirmId, confirm.text);
    if (const int32_t code = check_new_password(&app_user_table()[slot], fresh.text, confirm.text))
        return code;
    refresh_display_context(display);
    return sim_set_user_password(slot, fresh.text);
}

// Pairs each refusal with its message and the field it concerns. The caption for a weak password
// comes from section "useradd", the others from this page's own section.
const save_result_row kChangeResults[] = {
    {kOldPasswordWrong, kSection, "oldpasswderror", save_box::error, kUserOldPasswordId, 0, 0,
     nullptr, true},
    {kPasswordEmpty, kSection, "passwdnull", save_box::error, kUserNewPasswordId},
    {kPasswordWeak, "useradd", "passwdinvalid", save_box::error, kUserNewPasswordId},
    {kPasswordMismatch, kSection, "passwdmismatch", save_box::error, kUserConfirmId, 0, 0, nullptr,
     true},
};

void ChangeReport(settings_page& s, int code) {
    // Handled before the table because kUserLockedOut has no row in it. The old password field is
    // emptied and focused for the next attempt.
    if (code == kUserLockedOut) {
        show_login_locked(s.page, LoggedInSlot());
        empty_and_focus(s.page, kUserOldPasswordId, true);
        return;
    }
    report_result(s.page, kChangeResults, code);
}

void ChangeCommand(settings_page& s, intptr_t id, int code) {
    // Typing in the old password or the confirmation marks the page as edited. Notifications from
    // the new password field go to the strength tip instead, with id and code packed together
    // again as in the original message.
    if ((id == kUserOldPasswordId || id == kUserConfirmId) && code == EDIT_NOTE_TYPED)
        settings_page_edited(s);
    else if (id == kUserNewPasswordId)
        clear_password_strength_tip(s.page, kUserNewPasswordId, MAKEWPARAM(id, code));
}

const settings_part kChangePart{
    .record_size = 1,
    .tab_key = "tab_userset_change",
    .rows = row_table_of(kSection, kChangeRows),
    .row_data = ChangeData,
    .create = userset_change_load,
    .save = userset_check_password_change,
    .report = ChangeReport,
    .on_command = ChangeCommand,
};

// ---- The page: the administrator's list, or anybody else's password.

bool IsAdministrator(HWND) {
    // Together with IsOtherUser this splits the logins in two, so one of the two tabs applies at
    // any time. A slot outside the table counts as another user and does not get the list.
    return LoggedInSlot() == 0;
}
bool IsOtherUser(HWND) {
    return LoggedInSlot() != 0;
}

const sheet_tab kTabs[] = {{"tab_userset_manage", nullptr, IsAdministrator},
                           {"tab_userset_change", nullptr, IsOtherUser}};
// In the same order as kTabs: the list first, then the password change. Both arrays must be
// changed together, or a tab would run the other one's code.
const settings_part* const kTabParts[] = {&kListPart, &kChangePart};

const settings_part kUsersetPart{
    .sheet_key = "tab_userset",
    .tab_key = "tab_userset_manage",
    .tabs = kTabs,
    .tab_count = static_cast<int>(std::size(kTabs)),
    .tab_parts = kTabParts,
};

} // namespace

void userset_fill_list(HWND tab) {
    const HWND list = GetDlgItem(tab, kUserListId);
    if (!IsWindow(list)) return;
    // The table is read again before the old rows go, so the new rows show the recorder's present
    // state and not the copy of an earlier fill.
    refresh_user_table_copy();
    const user_record* users = app_user_table();
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    const int height = RowHeight();
    RowCaptions captions;
    int shown = 0;
    for (int slot = 0; slot < SIM_USER_COUNT; ++slot) {
        if (users[slot].name[0] == '\0') continue;
        ListViewItemRecord item{};
        // Ties the row to its user. The slot cannot be told from the row's position, because free
        // slots get no row.
        item.value = slot;
        item.height = height;
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // A row that could not be added is passed over before the counter moves, so it leaves no
        // gap in the numbers. With users in slots 0, 1 and 4 the rows read 1, 2 and 3.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        char number[kCellTextSize];
        *std::to_chars(number, number + sizeof number - 1, ++shown).ptr = '\0';
        SetCell(list, row, 0, number);
        SetUserCells(list, row, slot, users[slot], captions);
        // The three action cells have a picture and no text. A click on one reaches ListNotify
        // with the column in its code.
        SetCell(list, row, kUserRightsColumn, "", &list_icons[kRightsIcon]);
        SetCell(list, row, kUserModifyColumn, "", &list_icons[kModifyIcon]);
        SetCell(list, row, kUserDeleteColumn, "", &list_icons[kDeleteIcon]);
    }
}

const page_descriptor userset_page{
    .section = kSection,
    .window_key = "win_userset",
    .create = settings_page_create,
    .settings = &kUsersetPart,
};
