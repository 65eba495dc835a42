// A recorder for the storage suites: it answers the storage calls with what
// a test sets (disks, capabilities, quotas, groups), holds an expand until
// the test lets it go, and records every write the pages make as a line.
#pragma once

#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/common/disks.h"
#include "app/storage/storage_device.h"

namespace storage_test {

struct StorageDouble {
    std::mutex lock;
    std::condition_variable changed;

    // Disks.
    disk_table_record disks{};
    int list_result = 0;
    int progress = -1;
    idle_bandwidth_record bandwidth{};
    disk_attr_support_record attr_support{};
    redundancy_support_record redundancy{};

    // The operations: an expand or a device format answers (an expand from
    // expand_results, else -1) once the test has allowed its turn.
    std::map<int, int> expand_results;
    std::vector<int> expanded;
    int arrived = 0;
    int allowed = INT_MAX;
    int device_answer = 0;
    int partition_answer = -1;
    std::vector<int> device_erases;
    int32_t step = 0;
    int32_t steps = 0;
    int start_answer = 0; // 0 starts the worker, anything else is the answer

    // The settings.
    storage_mode_record mode{};
    std::map<int, uint64_t> record_quota; // channel -> quota (typed x 1024)
    std::map<int, uint64_t> picture_quota;
    int quota_reads = 0; // channel quota reads so far
    disk_group_mask_record groups{};
    std::map<int, big_bit> group_sets;
    drawframe_ratio_record drawframe{};
    record_estimate_record estimate{};
    esata_usage_record esata{};

    // What the pages wrote, one line a call, and what the writes answer.
    std::vector<std::string> writes;
    int write_answer = -1;

    // Lets the next expand (or all, INT_MAX) go, and waits (pumping nothing)
    // until an expand has arrived.
    void Allow(int count);
    int Arrived();
    std::vector<std::string> Writes();
};

// The one double; Install makes it the pages' recorder (cleared first),
// Remove gives them the simulated recorder back.
StorageDouble& Double();
void Install();
void Remove();

} // namespace storage_test
