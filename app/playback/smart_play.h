// The smart-play settings: one record for the process (whether to skip,
// the two playback speeds and the seconds before and after a hit) and the
// small dialog of the smart bar's set button that edits it.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct smart_play_settings {
    int32_t jump;
    int32_t speed_no_attention;
    int32_t speed;
    int32_t prev;
    int32_t delay;
};

// The seconds before and after a hit lie in 0..kSmartPlaySecondsMax.
constexpr int kSmartPlaySecondsMax = 600;

smart_play_settings& smart_play_values();

extern "C" {
void playback_reset_smart_play(void);
int smartset_open(HWND owner);
}
