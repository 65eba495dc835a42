// The log search condition and the search.
#include "app/search/log_condition.h"

#include <cstring>

#include "app/search/log_source.h"
#include "app/search/log_types.h"
#include "base/display_model.h"

// Turns the log page's choices into the fixed byte image the log source searches with.
// build_log_condition fills the struct, log_condition_bytes lays it out, and run_log_search sends
// those bytes and leaves the answer's record in log_search_result, which each search overwrites.
// The time range is checked only while building, so run_log_search sends whatever range it is
// given.
sim_log_search_result log_search_result{};

namespace {

// The information group stands for every minor only where pictures are kept.
constexpr int kInformationGroup = 3;

// The groups take 4 * 4 * 256 = 4096 bytes, so start lies at 4096, end at 4104, the reserved int
// at 4112 and the limit at 4116.
constexpr size_t kStartOffset = sizeof(uint32_t) * kLogGroups * kLogGroupEntries;
constexpr size_t kEndOffset = kStartOffset + 8;
constexpr size_t kReservedOffset = kEndOffset + 8;
constexpr size_t kLimitOffset = kReservedOffset + 4;
static_assert(kStartOffset == 4096 && kLimitOffset == 4116);

void PutLe(uint8_t* at, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool WholeAllowed(int group) {
    if (group != kInformationGroup) return true;
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
}

} // namespace

int build_log_condition(int major, const log_minor_tick* rows, int count, int64_t start,
                        int64_t end, log_search_condition* condition) {
    if (!condition) return -1;
    *condition = log_search_condition{};
    bool whole[kLogGroups] = {};
    // Group g holds major g + 1. With major -1 no group starts whole, and the ticked rows alone
    // decide.
    for (int g = 0; g < kLogGroups; ++g)
        whole[g] = major == kLogMajorAll || major == g + 1;
    // A ticked row of another group than the previous one restarts that group.
    int lastGroup = -1;
    int next = 0;
    for (int i = 0; rows && i < count; ++i) {
        const uint32_t code = rows[i].value & 0xFFFF;
        const int g = static_cast<int>(rows[i].value >> 16) - 1;
        if (g < 0 || g >= kLogGroups) continue;
        // One unticked row is enough to turn its whole group back into a list of codes.
        if (!rows[i].ticked) {
            whole[g] = false;
            continue;
        }
        next = g == lastGroup ? next + 1 : 0;
        lastGroup = g;
        // Codes past the 256th of a run are dropped.
        if (next < kLogGroupEntries) condition->minors[g][next] = code;
    }
    // Runs after the rows, because the whole-group mark has to replace the code they put in entry
    // 0.
    for (int g = 0; g < kLogGroups; ++g)
        if (whole[g] && WholeAllowed(g)) condition->minors[g][0] = kLogWholeGroup;
    // Equal times pass. On a refusal the minors are already filled while both times stay 0.
    if (end < start) return kLogEndBeforeStart;
    condition->start = start;
    condition->end = end;
    return 0;
}

std::array<uint8_t, kLogConditionSize> log_condition_bytes(const log_search_condition& condition) {
    std::array<uint8_t, kLogConditionSize> bytes{};
    uint8_t* at = bytes.data();
    for (const auto& group : condition.minors)
        for (uint32_t code : group) {
            PutLe(at, code, 4);
            at += 4;
        }
    PutLe(bytes.data() + kStartOffset, static_cast<uint64_t>(condition.start), 8);
    PutLe(bytes.data() + kEndOffset, static_cast<uint64_t>(condition.end), 8);
    PutLe(bytes.data() + kLimitOffset, static_cast<uint32_t>(condition.max_logs), 4);
    return bytes;
}

int run_log_search(const log_search_condition& condition) {
    const auto bytes = log_condition_bytes(condition);
    log_search_result = sim_log_search_result{};
    const int answer = log_source_search(bytes.data(), bytes.size(), &log_search_result);
    // The search held the outputs still: both switch permissions come back.
    EnableSwitchDispDev(1);
    OutputSwitchAllowed = 1;
    return answer;
}
