// Mouse acceleration: the live (scale, threshold) pair and whether it was
// changed after start-up.
#pragma once

#include "ov/input.h" // IsValidMouseSpeed, SetMouseSpeed, GetMouseSpeed

// Reads ("mouse", "mou_scale") and ("mouse", "mou_thresh"); a missing or
// invalid pair becomes (2, 3). Clears the changed mark.
void LoadMouseSettings();
bool IsMouseSpeedChanged();
// The input layer clears the mark once it has taken the new pair over.
void ClearMouseSpeedChanged();
