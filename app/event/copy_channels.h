// The copy-to-channels dialog: a small centred dialog in which the user ticks
// the channels a channel page copies its settings to. The page's own channel
// has its box unchecked and disabled. Mode 1 offers the analog channels,
// mode 0 every analog and IP channel with an all-IP box too. Other areas
// open it through the event area's table (area_event().copy_to_channels).
#pragma once

#include "base/big_bit.h"
#include "ov/types.h"

constexpr const char* kCopyChannelsSection = "copychan";
// The modes.
constexpr int kCopyAllChannels = 0;
constexpr int kCopyAnalogChannels = 1;

extern "C" {
// The chosen channels of the last dialog (bit channel - 1, analog channels
// first): empty after Cancel, Esc, a close or OK with nothing ticked. It
// keeps its value until the next copychan_create.
extern big_bit copychan_result;
// Runs the dialog over parent (disabled meanwhile) for channel (0 or less:
// no box disabled) in mode; returns when it closed.
void copychan_create(HWND parent, int channel, int mode);
LRESULT copychan_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
