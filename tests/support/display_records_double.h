// A recorder that keeps the general settings, for the tests of the general
// settings page and the wizard's date page (app/common/display_settings.h):
// the output_config record, the device clock and the two switches, with
// every write recorded. Installed while it lives; one at a time.
#pragma once

#include <vector>

#include "app/common/display_settings.h"

namespace ov_test {

class DisplayRecordsDouble {
  public:
    DisplayRecordsDouble();
    ~DisplayRecordsDouble();
    DisplayRecordsDouble(const DisplayRecordsDouble&) = delete;
    DisplayRecordsDouble& operator=(const DisplayRecordsDouble&) = delete;

    // What reads give; a write the recorder takes becomes what it reads.
    output_config config{};
    date_time_record time{};
    int wizard = 1;
    int32_t homologous = 0;
    // The answer of each general-settings, clock and homologous-switch write
    // (0 takes it).
    int set_answer = 0;
    int time_answer = 0;
    int homologous_answer = 0;

    // Every write, in order.
    std::vector<output_config> configs_written;
    std::vector<date_time_record> times_written;
    std::vector<int32_t> homologous_written;
};

} // namespace ov_test
