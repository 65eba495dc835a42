// Where the log search runs and the log windows read its logs: the search,
// its count and the entry at an index. The default asks the simulated
// recorder, which keeps no log, and whose record read takes no index: every
// row reads the same (zeroed) entry. A test gives its own logs.
#pragma once

#include <cstddef>

#include "app/common/log_texts.h"
#include "sim/device.h"

struct log_source {
    // The search over the condition's bytes: a count of logs found, or a
    // code of the log search; result takes the search's record.
    int (*search)(const void* condition, size_t size, sim_log_search_result* result);
    // The number of logs the last search found (0 or more).
    int (*count)(void);
    // The log at index (0-based) into out: 0, or -1 with out zeroed.
    int (*read)(int index, log_record* out);
};

// The table must outlive its use; null returns to the recorder.
void set_log_source(const log_source* source);
int log_source_search(const void* condition, size_t size, sim_log_search_result* result);
int log_source_count();
int log_source_read(int index, log_record* out);
