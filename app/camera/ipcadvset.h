// The IP camera advanced settings sheet: a connected camera's network address
// and management port (the Network tab) and its administrator password (the
// Password tab).
#pragma once

#include <cstdint>

#include "ov/types.h"

// Mode 0 offers both tabs; any other mode only the password tab.
constexpr int kIpcAdvBothTabs = 0;

constexpr intptr_t kIpcAdvNumberId = 19296;
constexpr intptr_t kIpcAdvAddressId = 19297;
constexpr intptr_t kIpcAdvPortId = 19298;
constexpr intptr_t kIpcPwdNumberId = 19312;
constexpr intptr_t kIpcPwdOldId = 19313;
constexpr intptr_t kIpcPwdNewId = 19314;
constexpr intptr_t kIpcPwdConfirmId = 19318;
constexpr intptr_t kIpcPwdTipPictureId = 19319;
constexpr intptr_t kIpcPwdTipId = 19320;

extern "C" {
// Runs the sheet for the camera_number-th IP camera (1-based): 1 after a
// successful OK on either tab, 0 after Cancel or any other close.
int ipcadvset_create(int mode, HWND parent, int camera_number);
// The open sheet, HWND_INVALID while none is.
HWND ipcadvset_window(void);
}
