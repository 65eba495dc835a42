// Mouse acceleration: the live (scale, threshold) pair and whether it was
// changed after start-up.
#pragma once

#include "ov/types.h"

OV_BEGIN_DECLS

// 1 for the accepted pairs (1, 0), (3, 5), (4, 7), (6, 10), else 0.
int IsValidMouseSpeed(int scale, int threshold);
// Stores a valid pair as the live pair and marks it changed: 1. An invalid pair
// changes nothing: 0.
int SetMouseSpeed(int scale, int threshold);

OV_END_DECLS

// Reads ("mouse", "mou_scale") and ("mouse", "mou_thresh"); a missing or
// invalid pair becomes (2, 3). Clears the changed mark.
void LoadMouseSettings();
void GetMouseSpeed(int* scale, int* threshold);
bool IsMouseSpeedChanged();
// The input layer clears the mark once it has taken the new pair over.
void ClearMouseSpeedChanged();
