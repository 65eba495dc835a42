// A recorder that keeps the holiday list, the channels' motion records and
// the diagnosis channels, and logs every request of the holiday and manual
// pages and of the one-touch all-day recording
// (app/record/manual_device.h). Installed while it lives; one at a time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/big_bit.h"
#include "sim/device.h"

namespace record_test {

class ManualDouble {
  public:
    ManualDouble();
    ~ManualDouble();
    ManualDouble(const ManualDouble&) = delete;
    ManualDouble& operator=(const ManualDouble&) = delete;

    // The device's holiday list; the read answers read_code, the write
    // write_code (and keeps the list only on 0).
    holiday_entry holidays[SIM_HOLIDAY_COUNT] = {};
    int read_code = 0;
    int write_code = 0;
    // A read that fills nothing (as a recorder that did not answer).
    bool read_fills = true;
    // The channels' motion records; those in unreadable fail (-1, zeroed),
    // a write to one in motion_refused answers its code and keeps nothing.
    std::map<int, motion_record> motion;
    std::set<int> unreadable;
    std::map<int, int> motion_refused;
    // Diagnosis: the preselected channels and the start's answer.
    big_bit diagnosis{};
    int diagnosis_code = -1;
    big_bit started{};
    // Alarm outputs: local output names by port, and the answer of a manual
    // trigger or clear.
    std::map<int, std::string> output_names;
    int alarm_code = -1;
    // Every request, in order: "read holidays", "write holidays",
    // "all-day 3 1" (channel, kind), "read motion 2", "write motion 2",
    // "read diagnosis", "start diagnosis", "read output 1", "set output 2 1"
    // (port code, state; -1 every output).
    std::vector<std::string> calls;
};

} // namespace record_test
