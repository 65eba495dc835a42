// What the dialogs that set a new password share (the risky-password and the
// activation dialog): the check of a new password and its confirmation, the
// strength tip the new-password field never shows, the password rule beside
// it and the shutdown question they offer while they hold the screen.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

// The middleware's answers to a refused password.
constexpr int32_t kPasswordMismatch = 0x200004;
constexpr int32_t kOldPasswordWrong = 0x20020C;
constexpr int32_t kPasswordEmpty = 0x20020D;
constexpr int32_t kPasswordWeak = 0x20020E;

// Longest password the fields take.
constexpr int kNewPasswordMax = 16;

// 0 when password may become the password of user (a user record or a name,
// as the middleware rates it) and confirm repeats it; else the code that says
// why not: empty, too weak, or not confirmed.
int32_t check_new_password(const void* user, const char* password, const char* confirm);

// On an edit of the new-password field (notification in wParam) its strength
// tip is emptied: the rule beside the field says what a password needs.
void clear_password_strength_tip(HWND dialog, intptr_t field, WPARAM wParam);

// The picture beside the password rule, ("commons", "listv_bmp_right");
// null without it.
const struct Bitmap* load_password_rule_picture();

// Asks ("activation", "shutdownhint") and shows the shutdown hint on Yes only.
void ask_shutdown_over(HWND dialog);

// Reads the text of a password field (at most kNewPasswordMax characters).
void read_password_field(HWND dialog, intptr_t id, char (&out)[kNewPasswordMax + 1]);

// A password read from its field, wiped when it goes.
struct password_text {
    char text[kNewPasswordMax + 1] = {};
    password_text() = default;
    ~password_text();
    password_text(const password_text&) = delete;
    password_text& operator=(const password_text&) = delete;
};

// The IP cameras that still use a default password, as the recorder reports
// them: the set and its count, no more than the set can hold.
struct default_password_set {
    big_bit channels;
    int count;
};
default_password_set read_default_password_cameras();

// After a new password: asks ("commons", "password_syn_tip") over owner and
// on Yes has the recorder give the cameras of channels the password, with the
// current display's login. The request's copy of the password is wiped.
void offer_camera_password_sync(HWND owner, const big_bit& channels, const char* password);

// The old password typed into field of dialog is a login of slot: a wrong
// one counts towards the lock-out and a locked user is not checked at all,
// so no dialog is a way around the lock. 0 when it is slot's password, else
// kOldPasswordWrong; *locked tells whether the user is (now) locked out.
int32_t check_old_password(HWND dialog, intptr_t field, int slot, bool* locked);

// The box of a user locked out by wrong passwords: the login dialog's line
// with the seconds of the lock left.
void show_login_locked(HWND owner, int slot);

// Empties the field first when empty, then gives it the focus: where a
// refused password sends the operator.
void empty_and_focus(HWND dialog, intptr_t id, bool empty);
