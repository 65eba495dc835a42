// Where the network pages read and write the recorder's network settings:
// the middleware's requests (sim/include/sim/network.h), or a test's double.
#pragma once

#include <cstdint>

#include "app/common/wiped.h"
#include "sim/network.h"

struct network_source {
    int (*read_config)(net_config_record* out);
    int (*write_config)(const net_config_record* record);
    // The interface's current IPv4 address, mask and gateway as texts.
    int (*interface_ipv4)(int nic, char* address, char* mask, char* gateway);
    // An IPv4 text into a 12-byte address item: 0, or -1 when it does not
    // convert.
    int (*text_to_address)(const char* text, uint8_t* item);
    int (*read_services)(net_service_record* out);
    int (*write_services)(const net_service_record* record);
    int (*ddns_status)();
    // 1 when the DDNS types with regional servers offer the continent and
    // country choice.
    int (*ddns_regions)();
    int (*read_upnp)(void* record);
    int (*write_upnp)(const upnp_config* config);
    int (*upnp_port_status)(int port_type, upnp_port_status* out);
    int (*write_upnp_port)(int port_type, int external_port);
    int (*check_alarm_host)(const char* text);
    // The bonded interface's name when wanted and the bond is on: 1, else 0.
    int (*bond_name)(char* text, int wanted);
};

// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_network_source(const network_source* source);
// The table in use, every member set.
const network_source& network();

// The recorder's records read afresh for a look at them: the DDNS and PPPoE
// passwords they hold are wiped when they go (the read's answer is not
// kept: a failed read leaves them zero).
struct fresh_services : wiped<net_service_record> {
    fresh_services() { network().read_services(&value); }
};
struct fresh_config : wiped<net_config_record> {
    fresh_config() { network().read_config(&value); }
};
