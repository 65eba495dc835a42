/*
 * Collects the password steps that several dialogs share: reading fields, checking new and old
 * passwords, showing the rule and the lock-out, and passing a new password on to cameras. The only
 * state kept here is the rule picture; failed attempts are counted by the login lock, which
 * check_old_password feeds and show_login_locked reads. Password copies made here are wiped after
 * use.
 */
#include "app/core/password_change.h"

#include <string.h>

#include <algorithm>
#include <cstdio>

#include "app/common/captions.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/login_dialog.h"
#include "app/core/login_lock.h"
#include "app/core/shutdown_hint.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/bitmap.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// load_password_rule_picture hands out a pointer to this one object, so a later load also changes
// what earlier callers see.
Bitmap g_rule_picture{};

} // namespace

int32_t check_new_password(const void* user, const char* password, const char* confirm) {
    // The first failed check decides the code: a weak password that is also not repeated correctly
    // gives kPasswordWeak.
    if (password[0] == '\0') return kPasswordEmpty;
    int32_t level = 0;
    if (sim_get_password_level(user, password, &level) != 0 || level == 0) return kPasswordWeak;
    if (strncmp(password, confirm, kNewPasswordMax) != 0) return kPasswordMismatch;
    return 0;
}

void clear_password_strength_tip(HWND dialog, intptr_t field, WPARAM wParam) {
    if (HIWORD(wParam) != EDIT_NOTE_TYPED) return;
    const HWND edit = GetDlgItem(dialog, field);
    SendMessage(edit, EDIT_SET_TIP_VALUE, 0, 0);
    SendMessage(edit, EDIT_SET_TIP_TEXT, 0, reinterpret_cast<LPARAM>(""));
}

const Bitmap* load_password_rule_picture() {
    // Read at each opening: a restarted toolkit has its resources anew.
    return layout_bitmap("commons", "listv_bmp_right", &g_rule_picture) ? &g_rule_picture : nullptr;
}

void ask_shutdown_over(HWND dialog) {
    // Only Yes shuts down; the power-key flag stays raised under the hint.
    if (confirm_msg_box(dialog, "activation", "shutdownhint")) shutdownhint_create(dialog, 0);
}

void read_password_field(HWND dialog, intptr_t id, char (&out)[kNewPasswordMax + 1]) {
    // Cleared first, so the bytes behind a shorter password are 0.
    memset(out, 0, sizeof out);
    GetDlgItemText(dialog, id, out, sizeof out);
}

password_text::~password_text() {
    // A plain memset on an object about to die may be optimised away; explicit_bzero is not.
    explicit_bzero(text, sizeof text);
}

default_password_set read_default_password_cameras() {
    default_password_cameras record{};
    sim_get_default_password_cameras(&record);
    // A count beyond the set is none the recorder could name.
    return {record.channels, std::clamp(record.count, 0, BIG_BIT_BITS)};
}

void offer_camera_password_sync(HWND owner, const big_bit& channels, const char* password) {
    char question[kMsgTextShortMax + 1] = {};
    const char* tip = find_caption("commons", "password_syn_tip");
    // The caption goes through "%s", so a percent sign in a translation is not taken as a format.
    snprintf(question, sizeof question, "%s", tip ? tip : "");
    if (ask_yes_no_text(owner, question) != MSGBOX_RESULT_YES) return;
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    camera_password_sync request{};
    request.login = display_state_of(display).user_handle;
    request.channels = channels;
    // Copies no terminator: the request started zeroed, so a shorter password is followed by
    // zeros.
    memcpy(request.password, password, strnlen(password, sizeof request.password));
    sim_sync_camera_password(&request);
    explicit_bzero(request.password, sizeof request.password);
}

void empty_and_focus(HWND dialog, intptr_t id, bool empty) {
    if (empty) SetDlgItemText(dialog, id, "");
    SetFocusChild(GetDlgItem(dialog, id));
}

int32_t check_old_password(HWND dialog, intptr_t field, int slot, bool* locked) {
    *locked = login_lock_is_locked(slot) != 0;
    // Leaves before the field is read, so even the right password is refused during a lock.
    if (*locked) return kOldPasswordWrong;
    char old[kNewPasswordMax + 1];
    read_password_field(dialog, field, old);
    const bool right = sim_check_user_password(slot, old) == 1;
    // Wiped before the result is looked at, which covers both ways out.
    explicit_bzero(old, sizeof old);
    // This failure may be the one that starts the lock, so *locked can change although the code is
    // the same.
    if (!right) {
        *locked = login_lock_note_failure(slot) == 1;
        return kOldPasswordWrong;
    }
    return 0;
}

void show_login_locked(HWND owner, int slot) {
    const login_lock_row* row = login_lock_of(slot);
    const ControlResource* r = layout_record(kLoginSection, "lock_tipinfo");
    // Without a lock row or a caption no box appears.
    if (!row || !r || !r->caption) return;
    char text[kMsgTextShortMax + 1] = {};
    FormatChecked(text, sizeof text, r->caption, "d", kLoginLockSeconds - row->elapsed);
    show_msg_box_text(owner, text, MSGBOX_ICON_ERROR);
}
