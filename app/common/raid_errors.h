// The one report of a failed RAID operation: the RAID engine's result code
// mapped to its text of section "raid_errhandle".
#pragma once

#include <cstdint>

#include "ov/types.h"

// The RAID capability block's word with the smallest virtual-disk size (MB).
constexpr int kRaidSmallestDiskOffset = 64;
// The formatted RAID texts, in characters.
constexpr int kRaidTextMax = 255;

extern "C" {
// Shows the code's text (information, or error for the general failures);
// the box result.
int show_raid_error_box(HWND owner, int code);
}
