// A recorder for the system information page: it answers every status read
// from the records a test sets (channels and alarms by their 1-based number,
// unset ones zeroed), counts the reads of the recording state, and gives the
// disk list and the QR code a test asks for.
#pragma once

#include <map>
#include <vector>

#include "app/common/disks.h"
#include "app/system/systeminfo.h"

namespace systeminfo_test {

struct StatusDouble {
    std::map<int, channel_state> channels;
    std::map<int, record_stream_state> records;
    std::map<int, channel_resolution> resolutions;
    std::map<int, alarm_in_state> inputs;
    std::map<int, alarm_out_state> outputs;
    wan_status wan{};
    wifi_status wifi{};
    net_dns_state dns{};
    net_nic_state nic{};
    // Each interface's address; its mask and gateway are those of a /24.
    const char* interface_address = "0.0.0.0";
    std::vector<uint8_t> qr; // the module map; empty: no code
    int qr_side = 0;
    disk_table_record disks{};
    int disk_progress = -1;

    int record_reads = 0;
    int wifi_reads = 0;
};

StatusDouble& Double();
// The double answers from now on, with fresh values (no disks).
void Install();
// The middleware answers again.
void Remove();

} // namespace systeminfo_test
