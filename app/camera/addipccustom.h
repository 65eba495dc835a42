// The custom IP camera adding dialog: a camera added from typed settings;
// for a device of several channels the channel-number chooser picks which
// of its channels become IP cameras. A continue box keeps the dialog open
// after a successful add.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kAddIpcListId = 12560;
constexpr intptr_t kAddIpcAddressId = 12561;
constexpr intptr_t kAddIpcDeviceIdId = 12562;
constexpr intptr_t kAddIpcProtocolId = 12563;
constexpr intptr_t kAddIpcPortId = 12564;
constexpr intptr_t kAddIpcTransferId = 12566;
constexpr intptr_t kAddIpcUserId = 12567;
constexpr intptr_t kAddIpcPasswordId = 12568;
constexpr intptr_t kAddIpcContinueId = 12569;
constexpr intptr_t kAddIpcCustomProtocolsId = 12570;
constexpr intptr_t kAddIpcSearchId = 12571;
constexpr intptr_t kAddIpcAddId = 12572;

extern "C" {
// 1 while the continue box is checked; kept for the whole run of the program.
extern int addipccustom_continue;
// Runs the dialog over parent; 0.
int addipccustom_create(HWND parent);
// The open dialog, HWND_INVALID while none is.
HWND addipccustom_window(void);
}
