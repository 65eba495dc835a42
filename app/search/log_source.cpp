/*
 * Passes search, count and read on to the log_source table g_source points at, the simulated
 * recorder's unless another is set, and evens out the answers: a negative count becomes 0 and a
 * failed read leaves a zeroed record.
 */
#include "app/search/log_source.h"

#include <algorithm>
#include <atomic>

#include "app/search/log_condition.h"

namespace {

int RecorderCount() {
    return std::max(0, static_cast<int>(log_search_result.count));
}

// The recorder's read takes only the query record, never the index.
int RecorderRead(int, log_record* out) {
    static const log_query_record query{};
    return sim_get_log_record_file(out, &query) == 0 ? 0 : -1;
}

constexpr log_source kRecorder{sim_search_logs, RecorderCount, RecorderRead};
std::atomic<const log_source*> g_source{&kRecorder};

} // namespace

void set_log_source(const log_source* source) {
    g_source.store(source ? source : &kRecorder);
}

int log_source_search(const void* condition, size_t size, sim_log_search_result* result) {
    return g_source.load()->search(condition, size, result);
}

int log_source_count() {
    return std::max(0, g_source.load()->count());
}

int log_source_read(int index, log_record* out) {
    if (!out) return -1;
    *out = log_record{};
    // A failing read may already have written part of out, so it is zeroed a second time.
    if (g_source.load()->read(index, out) == 0) return 0;
    *out = log_record{};
    return -1;
}
