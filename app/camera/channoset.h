// The channel-number chooser: one numbered box per channel of a device with
// several channels, six to a row, and a box for all of them. The caller sets
// the count and the mask of channels already added, runs it and reads the
// chosen channels (bit i for device channel i + 1; at most 64 channels).
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kChannoAllId = 4176;
constexpr intptr_t kChannoAreaId = 4178;
constexpr intptr_t kChannoFirstBoxId = 4192;
constexpr int kChannoColumns = 6;
// The channels a 64-bit mask can name.
constexpr int kChannoMaxChannels = 64;
constexpr int kChannoModeNew = 0;

extern "C" {
// Shared with the caller: the channels to offer, those already added (low and
// high word), the mode (0: choose new channels; 1: boxes left as made) and,
// after the dialog, the channels chosen (0 after Cancel).
extern int channoset_count;
extern uint32_t channoset_mask[2];
extern int channoset_mode;
extern uint32_t channoset_result[2];

// Runs the chooser over parent: 1 after OK, 0 after Cancel or any other close.
int channoset_create(HWND parent, int mode);
// The open chooser, HWND_INVALID while none is.
HWND channoset_window(void);
}
