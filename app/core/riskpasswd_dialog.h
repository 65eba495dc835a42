// The risky-password dialog: it warns that a password in use is the default
// or a weak one and lets the operator change it at once. A warning face
// (icon, text, change and skip) and a change face (old, new and confirmed
// password, the password rule, OK and Cancel) share one window.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Who opens the dialog, and what it warns of.
enum riskpasswd_mode : int {
    // The device still uses its default password: the administrator's changes.
    kRiskDefaultPassword = 0,
    // IP cameras still use a default password: the change button leads to
    // IP camera management (the dialog ends with 1).
    kRiskCameraPasswords = 1,
    // The logged-in user's password is weak: that user's changes.
    kRiskWeakUserPassword = 2,
};

// Controls of the warning face...
constexpr intptr_t kRiskWarnIconId = 12544;
constexpr intptr_t kRiskWarnTextId = 12545;
constexpr intptr_t kRiskChangeId = 12546;
constexpr intptr_t kRiskSkipId = 12547;
// ...and of the change face.
constexpr intptr_t kRiskOldId = 12560;
constexpr intptr_t kRiskNewId = 12561;
constexpr intptr_t kRiskConfirmId = 12565;
constexpr intptr_t kRiskOkId = 12566;
constexpr intptr_t kRiskCancelId = 12567;
constexpr intptr_t kRiskRulePictureId = 12568;
constexpr intptr_t kRiskRuleId = 12569;

extern "C" {
// Runs the dialog over owner in mode (riskpasswd_mode) and answers its close
// code: 1 after a change (or the change button in mode 1), 0 after skip or
// Cancel, 10 after a close-all or, in mode 2, the idle time-out.
int riskpasswd_open(HWND owner, int mode);
LRESULT riskpasswd_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

// The open dialog (HWND_INVALID: none), for the tests' scripts.
HWND riskpasswd_window();
