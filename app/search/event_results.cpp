/*
 * Answers how many event results there are and what each one holds by calling through one
 * replaceable table of functions, and keeps the marks, count and total size of checked results.
 * Callers go through event_results(), which loads the current table from an atomic pointer; the
 * built-in one reports no results. The check routine reads a view's marks, changes one and writes
 * everything back.
 */
#include "app/search/event_results.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "app/common/result_paging.h"

namespace {

int NoResults(int) {
    return -1;
}
int RecorderInfo(int index, event_result_info* out) {
    return sim_get_event_result_info(out, index);
}
// The search that would fill the times belongs to the event search page.
int NoTimes(int, int64_t* start, int64_t* end) {
    *start = *end = 0;
    return -1;
}
int NoEventType() {
    return 0;
}

constexpr event_result_source kRecorder{NoResults, RecorderInfo, NoTimes, nullptr, NoEventType};
std::atomic<const event_result_source*> g_source{&kRecorder};

} // namespace

void set_event_result_source(const event_result_source* source) {
    // Only the pointer is kept, so the table must outlive its use; null brings the built-in one
    // back.
    g_source.store(source ? source : &kRecorder);
}

const event_result_source& event_results() {
    return *g_source.load();
}

int event_result_count(int display) {
    return std::clamp(event_results().count(display), 0, kResultMax);
}

void event_result_check(int view, int index, const event_result_info& info, bool checked) {
    if (view < kResultViewThumbs || view > kResultViewList || index < 0 || index >= kResultMax)
        return;
    std::array<int32_t, kResultMax> checks{};
    int count = searchresult_get_checks(view, checks.data());
    uint64_t total = searchresult_get_total_size(view);
    int32_t& slot = checks[static_cast<size_t>(index)];
    if (checked) {
        // A second check of the same result counts it once.
        if (info.channel != 0 && slot == 0) {
            ++count;
            total += info.size;
        }
        if (info.channel != 0) slot = info.channel;
    } else if (!checked && slot != 0) {
        // Only a result that was counted is taken away again.
        slot = 0;
        count = std::max(0, count - 1);
        // The total is unsigned: 500 less 700 becomes 0 here instead of wrapping round.
        total = total >= info.size ? total - info.size : 0;
    }
    searchresult_set_checks(view, count, checks.data());
    searchresult_set_total_size(view, total);
}
