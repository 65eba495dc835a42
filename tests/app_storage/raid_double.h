// A RAID adapter and disk detection for the storage suites: it answers the
// pages' reads with what a test sets (the RAID block, disks, arrays,
// virtual disks, spaces, a scan's status, a disk's self-test), records every
// request as a line with what it carried, answers requests as the test says
// and holds the one-touch set-up until the test lets it go.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/storage/disk_detect.h"
#include "app/storage/raid_device.h"

namespace storage_test {

struct RaidDouble {
    std::mutex lock;
    std::condition_variable changed;

    raid_ability ability{};
    std::vector<raid_disk_record> disks;
    std::vector<raid_array_record> arrays;
    std::vector<raid_vd_record> vds;
    std::map<int, raid_array_space> spaces; // by array
    std::map<int, std::string> vd_names;    // by virtual disk
    uint32_t capacity_mb = 0;
    int capacity_answer = -1;
    uint32_t spare_allowed = 0;
    raid_adapter_info adapter{};
    int adapter_answer = -1;

    // Requests: the answer of a request by its name (create_array,
    // free_disk, ...), else default_answer; what each carried, one line a call.
    std::map<std::string, int> answers;
    int default_answer = -1;
    std::vector<std::string> requests;

    // The one-touch set-up: its answer once allowed, its progress, how many
    // have arrived; start_answer 0 starts the worker, anything else refuses.
    int onetouch_answer = -1;
    int progress = -1;
    bool onetouch_held = false;
    int onetouch_arrived = 0;
    int progress_reads = 0;
    std::string onetouch_name;
    int start_answer = 0;
    std::vector<std::thread> workers;

    // Disk detection.
    int smart_supported = 0;
    int badtrack_supported = 0;
    disk_table_record disk_list{};
    int disk_list_answer = 0;
    std::vector<adapter_disk_record> adapter_disks;
    badtrack_status status{};
    disk_detect_result shielded{};
    std::vector<int> shielded_asked; // group * 2 + position of each read
    smart_info smart{};
    int smart_answer = -1;
    int smart_reads = 0;

    int Answer(const std::string& name);
    void Record(const std::string& line);
    std::vector<std::string> Requests();
    // Lets a held one-touch set-up answer.
    void Release();
    // Waits for the workers started so far to end.
    void JoinWorkers();
};

// The one double; Install makes it the pages' adapter and detection
// (cleared first), Remove gives them the simulated recorder back.
RaidDouble& Raid();
void InstallRaid();
void RemoveRaid();

// A RAID block with every feature: virtual disks, both adapter options, the
// upgrade, rebuild, migrate, stop and rescan, global spares and the spare
// dialog, initialisation types of arrays and virtual disks.
raid_ability FullRaidBlock(int disks, int arrays, int vds);
// A recorder's worth of records: disks (two free, two in array 0, one
// spare), two arrays and two virtual disks, with array 0's space.
void UseTestAdapter();

} // namespace storage_test
