// The log search condition: the minor codes chosen per major, the time range
// and the result limit, as the recorder's log search takes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/device.h"

constexpr int kLogGroups = 4; // alarm, exception, operation, information
constexpr int kLogGroupEntries = 256;
// The first entry of a group that stands for every minor of its major.
constexpr uint32_t kLogWholeGroup = 0xFFFF;
constexpr int32_t kLogResultLimit = 2000;
// The request's byte image: the groups, start, end, a reserved int, the
// limit and eight bytes the search keeps to itself.
constexpr size_t kLogConditionSize = 4128;
// What the search answers beside a count of logs found.
constexpr int kLogTooMany = -2;
constexpr int kLogNoMinor = -3;
constexpr int kLogEndBeforeStart = 101;

struct log_search_condition {
    std::array<std::array<uint32_t, kLogGroupEntries>, kLogGroups> minors{};
    int64_t start = 0;
    int64_t end = 0;
    int32_t max_logs = kLogResultLimit;
};

// One row of the minor list as the condition reads it.
struct log_minor_tick {
    uint32_t value; // major << 16 | minor
    bool ticked;
};

// Fills condition from the major chosen (kLogMajorAll, one major, or -1 when
// the page has no major box), the minor rows and the time range: 0, or
// kLogEndBeforeStart when the end lies before the start.
int build_log_condition(int major, const log_minor_tick* rows, int count, int64_t start,
                        int64_t end, log_search_condition* condition);

// The request's bytes, little-endian. The result record is handed to the
// search beside it: a pointer does not fit the four bytes the layout keeps.
std::array<uint8_t, kLogConditionSize> log_condition_bytes(const log_search_condition& condition);

// The record the last search filled, read by the log result windows.
extern sim_log_search_result log_search_result;

// Runs the search; its answer (a count of logs, or a code above).
int run_log_search(const log_search_condition& condition);
