// A recorder for the wireless and platform-access suites (app/common/
// wireless_fields.h, app/common/platform_fields.h): reads give the records a
// test sets, every write is kept, answered with what the test says, and a
// write it takes becomes what reads give. The address conversions record
// the texts they get. Installed while it lives; one at a time.
#pragma once

#include <string>
#include <vector>

#include "sim/platform.h"
#include "sim/wireless.h"

namespace ov_test {

class WirelessRecordsDouble {
  public:
    WirelessRecordsDouble();
    ~WirelessRecordsDouble();
    WirelessRecordsDouble(const WirelessRecordsDouble&) = delete;
    WirelessRecordsDouble& operator=(const WirelessRecordsDouble&) = delete;

    wan_config wan{};
    wifi_config wifi{};
    platform_config platform{};
    // The answers of the writes; 0 (and the platform's 0x200001) takes one.
    int wan_answer = -1;
    int wifi_answer = -1;
    int platform_answer = -1;
    // The conversions: an IPv4 text refused, a DNS text taken (kept in the
    // record as its first bytes) but for the one text refused.
    bool address_refused = false;
    bool dns_taken = false;
    std::string dns_refused;

    std::vector<wan_config> wan_written;
    std::vector<wifi_config> wifi_written;
    std::vector<platform_config> platform_written;
    std::vector<std::string> converted;
};

} // namespace ov_test
