/*
 * Passes the record-file queries on to the source in use, held in one atomic pointer. Each query
 * loads that pointer once, so it keeps to a single source for its whole call even if another is
 * set meanwhile.
 */
#include "app/search/record_files.h"

#include "app/search/search_tasks.h"

namespace {

// The simulated recorder's reply is an empty record: no count, code -1.
int RecorderFiles(const search_condition&, const std::atomic<int>&, int* count) {
    *count = 0;
    return kSearchFailed;
}
int NoEntries(int, int, record_file_entry*) {
    return 0;
}
constexpr record_file_source kRecorderFiles{RecorderFiles, NoEntries, nullptr};
std::atomic<const record_file_source*> g_files{&kRecorderFiles};

} // namespace

void set_record_file_source(const record_file_source* source) {
    // A source lacking search or entries counts as none and brings the recorder's back;
    // first_frame may be missing. Only the pointer is kept, so the source must outlive its use.
    g_files = source && source->search && source->entries ? source : &kRecorderFiles;
}

int record_file_search(const search_condition& condition, const std::atomic<int>& cancel,
                       int* count) {
    return g_files.load()->search(condition, cancel, count);
}

int record_file_first_frame(int index, uint32_t* pixels, int w, int h,
                            const std::atomic<int>& cancel) {
    const record_file_source* source = g_files.load();
    if (!source->first_frame || !pixels || w <= 0 || h <= 0) return -1;
    return source->first_frame(index, pixels, w, h, cancel);
}

int record_file_entries(int first, int n, record_file_entry* out) {
    if (first < 0 || n <= 0 || !out) return 0;
    return g_files.load()->entries(first, n, out);
}
