// The user rights dialog's state and flag rows (tests drive the dialog
// through them).
#pragma once

#include <cstdint>

#include "app/common/wiped.h"

#include "ov/types.h"
#include "sim/device.h"

constexpr intptr_t kRightKindId = 20560;
constexpr int kChannelRightKinds = 8;

// One rights flag of the local or remote tab: its box, and whether only a
// recorder with IP channels shows it.
struct right_flag_row {
    const char* key;
    intptr_t id;
    uint32_t flag;
    bool ip_only;
};

// The open dialog's own: the slot, the rights word Cancel goes back to, the
// working copy of the record whose channel sets the channel tab edits, and
// the kind the channel tab shows.
struct userright_state {
    int slot = -1;
    user_rights saved_rights = 0;
    wiped<user_record> working;
    int kind = 0;
};

extern "C" LRESULT userright_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
