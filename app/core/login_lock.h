// Lock-out after wrong passwords, per user slot: seven wrong passwords within
// 180 seconds lock the user for 60 seconds. The login dialog and the start-up
// wizard's password page count the failures; the live view's timer
// kLoginLockoutTimerFirst + slot counts the lock's seconds (login_lock_tick).
#pragma once

#include <cstdint>

// One user slot's row.
struct login_lock_row {
    int32_t failures;       // wrong passwords of the current series
    uint32_t first_failure; // tick count (GetTickCount) of the series' first
    int32_t locked;         // 1 while the user is locked out
    int32_t elapsed;        // seconds of the lock counted so far, 0..60
};

constexpr int kLoginLockSlots = 32;
constexpr int kLoginLockFailures = 7;
constexpr uint32_t kLoginLockSeriesSeconds = 180;
constexpr int kLoginLockSeconds = 60;
// The countdown timer's interval: one second in the timers' 100-ms steps.
constexpr unsigned kLoginLockTimerSteps = 10;

extern "C" {
// The row of slot, or null outside 0..31.
login_lock_row* login_lock_of(int slot);
// 1 while slot is locked with seconds of its lock left.
int login_lock_is_locked(int slot);
// Counts a wrong password of slot now. The seventh of a series locks the user
// and starts its countdown on the current display's live view; 1 then, else 0.
int login_lock_note_failure(int slot);
// A right password ends the slot's series.
void login_lock_note_success(int slot);
// Every row back to unlocked with no failures (tests).
void reset_login_locks(void);
}
