// Where the log windows read the last log search's logs: its count and the
// entry at an index. The default asks the simulated recorder, whose record
// read takes no index: every row reads the same (zeroed) entry. A test gives
// its own logs.
#pragma once

#include "app/common/log_texts.h"

struct log_source {
    // The number of logs the last search found (0 or more).
    int (*count)(void);
    // The log at index (0-based) into out: 0, or -1 with out zeroed.
    int (*read)(int index, log_record* out);
};

// The table must outlive its use; null returns to the recorder.
void set_log_source(const log_source* source);
int log_source_count();
int log_source_read(int index, log_record* out);
