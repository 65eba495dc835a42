// The board capability record.
#include "sim/board_ability.h"

#include <cstring>
#include <mutex>

#include "sim/device.h"
#include "sim/stub_counting.h"

namespace {

std::mutex g_lock;
uint8_t g_record[SIM_BSP_ABILITY_SIZE] = {};

} // namespace

namespace sim {

void SetBoardAbility(const uint8_t* record) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (record)
        memcpy(g_record, record, sizeof g_record);
    else
        memset(g_record, 0, sizeof g_record);
}

} // namespace sim

extern "C" int zaduv_get_bsp_ability(void* record) {
    sim::CountedCall counted(sim::Counted::BspAbility);
    std::lock_guard<std::mutex> hold(g_lock);
    if (record) memcpy(record, g_record, sizeof g_record);
    // Some callers only want the answer, which is the record's word at byte 52.
    int32_t answer = 0;
    memcpy(&answer, g_record + sim::kBoardAnswerOffset, sizeof answer);
    return answer;
}
