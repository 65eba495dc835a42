#include "app/core/login_lock.h"

#include <cstring>

#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/preview.h"
#include "ov/timer.h"

namespace {

// The tick count advances 10 every 100 ms.
constexpr uint32_t kTicksPerSecond = 100;

login_lock_row g_rows[kLoginLockSlots];

} // namespace

extern "C" {

login_lock_row* login_lock_of(int slot) {
    if (slot < 0 || slot >= kLoginLockSlots) return nullptr;
    return &g_rows[slot];
}

int login_lock_is_locked(int slot) {
    const login_lock_row* row = login_lock_of(slot);
    return row && row->locked && row->elapsed >= 0 && row->elapsed < kLoginLockSeconds ? 1 : 0;
}

int login_lock_note_failure(int slot) {
    login_lock_row* row = login_lock_of(slot);
    if (!row) return 0;
    const uint32_t now = GetTickCount();
    ++row->failures;
    // A series ends 180 s after its first failure; a tick count that went
    // back (it wraps after about 28 hours) starts a new one as well.
    if (row->failures == 1 || now < row->first_failure ||
        now - row->first_failure > kLoginLockSeriesSeconds * kTicksPerSecond) {
        row->failures = 1;
        row->first_failure = now;
    }
    if (row->failures < kLoginLockFailures) return 0;
    row->failures = 0;
    row->locked = 1;
    row->elapsed = 0;
    SetTimer(GetPreviewWindow(CurrentDisplayIndex), kLoginLockoutTimerFirst + slot,
             kLoginLockTimerSteps);
    return 1;
}

void login_lock_note_success(int slot) {
    if (login_lock_row* row = login_lock_of(slot)) row->failures = 0;
}

void reset_login_locks(void) {
    memset(g_rows, 0, sizeof g_rows);
}

} // extern "C"
