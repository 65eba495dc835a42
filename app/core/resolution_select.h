// The output resolution at first start and after each change: the selection
// of the VGA and HDMI resolutions, and the restore countdown that brings the
// previous resolution back unless the operator keeps the new one within 15
// seconds. Resolutions are positions in the outputs' display-mode lists,
// kept at bytes 204 (VGA) and 188 (HDMI) of the output configuration.
#pragma once

#include <cstdint>

#include "ov/dialog.h"
#include "ov/types.h"

constexpr const char* kResolutionSelSection = "resolutionsel";
constexpr const char* kResolutionSection = "resolution";

// The selection's combo boxes (the first is the only one when one
// resolution serves both outputs), Next and Exit.
constexpr intptr_t kResolutionFirstId = 16640;
constexpr intptr_t kResolutionHdmiId = 16641;
constexpr intptr_t kResolutionNextId = 4112;
constexpr intptr_t kResolutionExitId = 2;

// The countdown's keep and revert buttons and its countdown line.
constexpr intptr_t kRestoreKeepId = DIALOG_ID_OK;
constexpr intptr_t kRestoreRevertId = 2;
constexpr intptr_t kRestoreTextId = 20272;
// One tick a second; the 16th reverts.
constexpr int kRestoreTimer = 0x2003;
constexpr unsigned kRestoreTimerSteps = 10;
constexpr int kRestoreSeconds = 15;

// The resolutions a revert goes back to.
struct saved_resolution {
    int32_t vga;
    int32_t hdmi;
};

extern "C" {
// The selection over owner; always 0.
int resolutionsel_create(HWND owner);
LRESULT resolutionsel_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
// The restore countdown over owner, centred on the main display; always 0.
int resolution_restore_open(HWND owner);
LRESULT resolution_restore_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}

saved_resolution get_saved_resolution();
// The display page sets them when it changes a resolution.
void set_saved_resolution(saved_resolution saved);

// The open dialogs (HWND_INVALID: none), and the countdown's seconds so far.
HWND resolutionsel_window();
HWND resolution_restore_window();
int resolution_restore_seconds();
