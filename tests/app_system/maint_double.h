// A recorder for the maintenance suites: it answers the maintenance pages'
// requests with what a test sets (the configuration file, the RS-232
// record and serial rates, the network configuration, the interfaces'
// state and counter readings, the serial number) and records what the
// pages hand it. Its clock moves one second on at each reading, as the
// detection page's tick asks for it once a second.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/common/file_browser.h"
#include "app/system/maint_pages.h"

namespace maint_test {

struct MaintDouble {
    // The configuration file and the firmware.
    std::vector<uint8_t> config_file = std::vector<uint8_t>(64, 0x5A);
    int config_read_answer = 0; // 0: the file's length
    int config_write_answer = 0;
    std::vector<std::vector<uint8_t>> config_writes;
    int upgrade_answer = -1;
    std::vector<std::string> upgrades;

    // The RS-232 port.
    rs232_config rs232{};
    int rs232_read_answer = 0;
    int rs232_write_answer = 0;
    std::vector<rs232_config> rs232_writes;
    uint32_t baud_mask = 0x5ff0;
    bool baud_refused = false;

    // Network detection.
    net_config_record net{};
    netda_nic_info nic{};
    std::deque<netda_counters> readings; // each traffic read takes the next; none: no figures
    int traffic_reads = 0;
    time_of_day now{1700000000, 0};

    std::string serial;

    MaintDouble();
};

// The one recorder, made anew (and put in place) by Install.
MaintDouble& Maint();
void Install();
void Remove();

// Backup devices for the file browsers: one device whose folder is dir,
// listing names (which need not be in the folder), or none at all.
void UseDevice(const std::string& dir, const std::vector<std::string>& names);
void UseNoDevice();

} // namespace maint_test
