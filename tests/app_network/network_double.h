// A recorder for the network suites: it answers the network reads with the
// records a test sets and records every write (the record written, and a
// line naming it), answering each with what the test says; a write it
// answers 0 it keeps, and later reads answer it.
#pragma once

#include <string>
#include <vector>

#include "app/common/network_source.h"

namespace network_test {

struct NetworkDouble {
    net_config_record config{};
    net_service_record services{};
    upnp_config upnp{};
    upnp_port_status ports[5]{}; // by port type
    int ddns_status = 8;
    int ddns_regions = 1;
    int bond_on = 0;
    bool convert_fails = false;

    int write_answer = -1;
    int alarm_host_answer = 0x2000D8;
    std::vector<std::string> writes;
    net_config_record written_config{};
    net_service_record written_services{};
    upnp_config written_upnp{};
    std::vector<std::string> checked_hosts;
    std::vector<std::string> converted;
};

NetworkDouble& Double();
// The double answers the network pages from now on, with fresh values.
void Install();
// The middleware answers again.
void Remove();

} // namespace network_test
