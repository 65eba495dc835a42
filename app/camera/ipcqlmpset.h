// The discovery-device network dialog: the IP address, subnet mask and
// management port of a device found on the local network but not added yet,
// authorised by the device's administrator password.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kQlmpNumberId = 19280;
constexpr intptr_t kQlmpMacId = 19281;
constexpr intptr_t kQlmpAddressId = 19282;
constexpr intptr_t kQlmpDeviceIdId = 19283;
constexpr intptr_t kQlmpMaskId = 19284;
constexpr intptr_t kQlmpPortId = 19285;
constexpr intptr_t kQlmpPasswordId = 19286;

// A wrong address, a wrong subnet mask.
constexpr int32_t kQlmpBadAddress = 0x2000D0;
constexpr int32_t kQlmpBadMask = 0x2000D4;
// The device's own answers (their family in the high word): a wrong
// password, a busy or lost network.
constexpr uint32_t kQlmpDeviceAnswers = 0x9D01u << 16;
constexpr int32_t kQlmpWrongPassword = static_cast<int32_t>(kQlmpDeviceAnswers | 1u);
constexpr int32_t kQlmpNetworkBusy = static_cast<int32_t>(kQlmpDeviceAnswers | 7u);

extern "C" {
// Runs the dialog for the entry_number-th discovered device (1-based): 1
// after a successful OK, else 0.
int ipcqlmpset_create(HWND parent, int entry_number);
// The open dialog, HWND_INVALID while none is.
HWND ipcqlmpset_window(void);
}

// The four bytes of a dotted address "a.b.c.d" (each 0..255): true when the
// text is one.
bool parse_ipv4(const char* text, uint8_t out[4]);
// A subnet mask: a non-zero run of ones from the top bit.
bool is_subnet_mask(const uint8_t mask[4]);
