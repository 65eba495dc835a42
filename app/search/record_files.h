// The record files a search finds: where the record-file search gets its
// answers (the simulated recorder, which finds none, unless a test gives
// its own) and how the result windows read them.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/search/search_condition.h"

// One found record file.
struct record_file_entry {
    int32_t channel; // 1.. analog, then IP channels
    int64_t start;
    int64_t end;
    uint64_t size;
    int32_t locked;
};

// search runs on a search worker, polls cancel, and answers the code with
// *count found; entries runs on the main thread and copies up to n files of
// the last search from index first, answering how many it copied.
struct record_file_source {
    int (*search)(const search_condition& condition, const std::atomic<int>& cancel, int* count);
    int (*entries)(int first, int n, record_file_entry* out);
    // The first frame of file index as w x h pixels (0x00RRGGBB); 0, or -1
    // when there is none. Runs on a loader's thread and polls cancel. May be
    // null: no pictures.
    int (*first_frame)(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel);
};
void set_record_file_source(const record_file_source* source);

// The record-file search of condition through the source in use (a worker).
int record_file_search(const search_condition& condition, const std::atomic<int>& cancel,
                       int* count);
// The first frame of file index from the source: 0, or -1.
int record_file_first_frame(int index, uint32_t* pixels, int w, int h,
                            const std::atomic<int>& cancel);
// The last search's files from index first (none from the simulated recorder).
int record_file_entries(int first, int n, record_file_entry* out);
