// The board capability record of the simulated recorder beyond sim/device.h:
// all zero, as the simulated board has none of its features, unless a test
// gives it another.
#pragma once

#include <cstdint>

namespace sim {

// The word at byte 52: what zaduv_get_bsp_ability answers.
constexpr int kBoardAnswerOffset = 52;

// Makes record (SIM_BSP_ABILITY_SIZE bytes) the board's; null: all zero again.
void SetBoardAbility(const uint8_t* record);

} // namespace sim
