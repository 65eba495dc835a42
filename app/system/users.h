// The user management page of the system frame (section "userset") and the
// dialogs it opens: add (section "useradd"), modify ("usermodify") and
// rights ("userright"). The administrator (slot 0) manages the list; every
// other user only changes the own password. Passwords go only through the
// recorder's hashed calls: checked by sim_check_user_password, set by
// sim_set_user_password or with a new user's record, never kept or shown.
#pragma once

#include <cstdint>

#include "app/common/list_columns.h"
#include "app/core/menu_page.h"
#include "ov/types.h"
#include "sim/device.h"

constexpr const char* kUsersetSection = "userset";

// The list tab.
constexpr intptr_t kUserListId = 20480;
constexpr intptr_t kUserAddId = 20481;
// The change-password tab.
constexpr intptr_t kUserCurrentNameId = 20505;
constexpr intptr_t kUserOldPasswordId = 20506;
constexpr intptr_t kUserNewPasswordId = 20507;
constexpr intptr_t kUserConfirmId = 20511;
constexpr intptr_t kUserTipPictureId = 20514;
constexpr intptr_t kUserTipId = 20515;

// The list's columns: the action cells (a click reaches the list's callback
// as LISTVIEW_NOTE_CELL_BASE + column).
constexpr int kUserColumns = 8;
constexpr int kUserRightsColumn = 5;
constexpr int kUserModifyColumn = 6;
constexpr int kUserDeleteColumn = 7;

// What the dialogs are opened for (user_edit_mode).
constexpr int kUserEditAdd = 0;
constexpr int kUserEditModify = 2;
constexpr int kUserEditRights = 3;

// The answers of the user checks.
constexpr int32_t kUserNameEmpty = 0x200208;
constexpr int32_t kUserNameRefused = 0x200209;
constexpr int32_t kUserNameUsed = 0x20020A;
constexpr int32_t kUserTableFull = 0x20020B;
// The user is locked out by wrong passwords: told with the lock's box.
constexpr int32_t kUserLockedOut = -2;

// Names are compared with their terminator: 16 characters and one more.
constexpr int kUserNameMax = 16;
constexpr size_t kUserNameCompare = 17;

// The slot the dialogs work on and what they are opened for; the page sets
// both before it opens a dialog.
extern int user_edit_index;
extern int user_edit_mode;

extern const page_descriptor userset_page;

// The list's columns, and the list of tab (its control kUserListId) filled
// again from the recorder's table: one row per named slot, the row's value
// its slot.
extern const list_column_desc userset_list_columns[kUserColumns];
void userset_fill_list(HWND tab);

extern "C" {
// The dialogs over parent; each returns when it closed (0).
int useradd_create(HWND parent);
int usermodify_create(HWND parent);
int userright_create(HWND parent);
}

// The recorder's name check (sim_check_user_name: 0 accepts). Tests put a
// checker of their own in; null: the recorder's back.
using user_name_checker = int (*)(const char* name);
void set_user_name_checker(user_name_checker checker);

// The name checks of the add and modify dialogs for slot of table: empty,
// refused by the recorder, or another slot's name (over 17 bytes). 0 or the
// code.
int32_t check_user_name_entry(const user_record* table, int slot, const char* name);

// The level combo box of the add and modify dialogs: "low" 0 and "middle" 1
// (captions of section "usermodify").
void user_fill_levels(HWND dialog, intptr_t id);

// The rights a level starts with over slot's record (bytes 72..375): the
// recorder's defaults.
void apply_default_user_rights(user_record& user);
