// The login dialog: the operator of a display picks a user of the recorder's
// user table and logs in with that user's password. It also shows the
// countdown of a user locked out after too many wrong passwords.
#pragma once

#include <cstdint>

#include "app/common/layout.h"
#include "ov/dialog.h"
#include "ov/types.h"

// The dialog's layout section and its controls.
constexpr const char* kLoginSection = "login";
constexpr intptr_t kLoginUserId = 12528;
constexpr intptr_t kLoginPasswordId = 12529;
constexpr intptr_t kLoginLockIconId = 12530;
constexpr intptr_t kLoginLockTextId = 12531;
constexpr intptr_t kLoginCancelId = DIALOG_ID_CANCEL;
// Longest password the field takes.
constexpr int kLoginPasswordMax = 16;
// The hidden corner (bottom left of the client area) of a double click that
// opens the restore-default-password dialog.
constexpr int kLoginRestoreCorner = 40;

extern "C" {
// Runs the dialog over host for the current display; always 0: callers read
// the display's login flag (login_succeeded).
int login_open(HWND host);
LRESULT login_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
// One second of the lock-out countdown of timer id (kLoginLockoutTimerFirst +
// slot); window is the display's login dialog or HWND_INVALID.
void login_lock_tick(HWND window, int id);
void login_paint_background(HWND window, HDC dc, const RECT* rc);
}

// Where the login section's keys are read on the current display: the main
// output's layout, or the auxiliary output's own; the risky-password dialog
// shares the section.
layout_source login_layout_source();
// Logs the user of slot in on the current display once its password was
// checked, as the dialog's OK does (the password-change dialogs use it too).
void log_in_checked_user(int slot);
// The slot the dialog's user list shows (kept between dialogs).
int login_selected_user();
// The slot of the last login on display index 0..3 (0 before any, and for
// other indexes); the dialog preselects it.
int login_last_user_slot(int display);
// The general settings page hands the auxiliary display to the
// administrator when it switches the operation password off.
void set_login_last_user_slot(int display, int slot);
// The system area's restore-default-password dialog, opened from the hidden
// corner; null (the start value) leaves the corner without effect.
void set_login_restore_dialog(int (*open)(HWND owner));
// Back to the start state: selection and last slots 0, no restore dialog (tests).
void reset_login_dialog_state();
