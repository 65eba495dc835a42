// The IP camera edit dialog: the connection settings of the camera on one IP
// channel (address or device id, protocol, ports, transfer mode, login).
#pragma once

#include <cstdint>

#include "ov/types.h"

// Its controls; each row's label is the id + 256.
constexpr intptr_t kIpcEditNumberId = 19264;
constexpr intptr_t kIpcEditAddTypeId = 19265;
constexpr intptr_t kIpcEditAddressId = 19266;
constexpr intptr_t kIpcEditProtocolId = 19267;
constexpr intptr_t kIpcEditPortId = 19268;
constexpr intptr_t kIpcEditChannelPortId = 19269;
constexpr intptr_t kIpcEditTransferId = 19270;
constexpr intptr_t kIpcEditUserId = 19271;
constexpr intptr_t kIpcEditPasswordId = 19272;
constexpr intptr_t kIpcEditCustomProtocolsId = 19273;
constexpr intptr_t kIpcEditDeviceIdId = 19276;

extern "C" {
// Runs the dialog for IP channel N (N <= 0: a new camera, with the add-type
// row). 1 after a successful save, else 0.
int ipcameraset_create(HWND parent, int n);
// The open dialog, HWND_INVALID while none is.
HWND ipcameraset_window(void);
}
