// The IP camera upgrade dialog: a firmware file chosen on a storage device
// upgrades the cameras the IP camera list hands over.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

constexpr const char* kIpcUpgradeSection = "ipc_upgrade";
constexpr intptr_t kIpcUpgradeRunId = 20004;
constexpr intptr_t kIpcUpgradeRefreshId = 4129;
// The upgrade's file filter: firmware files.
constexpr int kIpcUpgradeFilter = 8;

extern "C" {
// Runs the dialog over parent for the IP channels of set (bit N - 1 for
// channel N): 1 after a successful upgrade, else 0.
int ipc_upgrade_create(HWND parent, const big_bit* set);
}
// The open dialog, HWND_INVALID when none.
HWND ipc_upgrade_window();
