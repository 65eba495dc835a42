// The activation dialog: the first password of a recorder that was never
// used (mode 0: it cannot be left but by activating or shutting down), or the
// password that activates the inactive IP cameras (mode 1).
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

enum activation_mode : int {
    kActivateDevice = 0,
    kActivateCameras = 1,
};

constexpr const char* kActivationSection = "activation";
// The administrator's name (mode 0) or the device-password box (mode 1).
constexpr intptr_t kActivationNameId = 13072;
constexpr intptr_t kActivationPasswordId = 13073;
constexpr intptr_t kActivationConfirmId = 13077;
constexpr intptr_t kActivationShutdownId = 13078;
constexpr intptr_t kActivationOkId = 13079;
constexpr intptr_t kActivationCancelId = 13080;
constexpr intptr_t kActivationRulePictureId = 13081;
constexpr intptr_t kActivationRuleId = 13082;
// The poll of the device's activation state, every second in mode 0.
constexpr int kActivationPollTimer = 0x2050;
constexpr unsigned kActivationPollSteps = 10;

// The family of the recorder's own activation result codes (high half word).
constexpr uint32_t kActivationCodeFamily = 0x94A1u << 16;
// Answers of the recorder that end the dialog as a success would.
constexpr int32_t kActivationFailedClose = 0x20020F;
constexpr int32_t kActivationFailedCloseDevice = static_cast<int32_t>(kActivationCodeFamily | 3);
// The recorder's own code for a password it finds too weak.
constexpr int32_t kActivationPasswordWeakDevice = static_cast<int32_t>(kActivationCodeFamily | 4);

extern "C" {
// Runs the dialog over owner in the mode last set; its close code: 1 after
// an activation (or the two failures that end it, or the poll seeing the
// device activated), 0 after Cancel, 10 after a close-all.
int activation_create(HWND owner);
LRESULT activation_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

// Mode 0, the device's activation (what the live view's start-up asks for).
void set_activation_device_mode();
// Mode 1: the cameras of channels (bit = channel - 1) with the name the
// password is rated for.
void set_activation_camera_mode(const big_bit& channels, const char* name);

// The open dialog (HWND_INVALID: none), for the tests' scripts.
HWND activation_window();
