/*
 * Keeps one program-wide table of function pointers for the network requests. It starts as a copy
 * of the middleware's table; set_network_source overwrites it and fills the gaps, and network
 * hands out a reference to it. Callers can therefore call through a member without a null check.
 */
#include "app/common/network_source.h"

#include "app/common/formatting.h"
#include "sim/device.h"

namespace {

// The middleware's conversion writes nothing and never fails.
int TextToAddress(const char*, uint8_t*) {
    sim_noop();
    return 0;
}

// Filled by position, so the order must match network_source: ddns_status and ddns_regions share a
// signature, and swapping them would still compile.
const network_source kMiddleware{
    sim_get_net_config,      sim_set_net_config,         sim_get_interface_ipv4,
    TextToAddress,           sim_get_net_service_config, sim_set_net_service_config,
    sim_get_ddns_status,     sim_get_ddns_field_flag,    sim_get_upnp_config,
    sim_set_upnp_config,     sim_get_upnp_port_status,   sim_set_upnp_port,
    sim_check_alarm_host_ip, get_bond_interface_name,
};

network_source g_source = kMiddleware;

template <class F> void Fill(F& member, F fallback) {
    if (!member) member = fallback;
}

} // namespace

void set_network_source(const network_source* source) {
    // The whole table is replaced, so gaps are filled from kMiddleware and not from the table
    // installed before.
    g_source = source ? *source : kMiddleware;
    network_source& s = g_source;
    const network_source& m = kMiddleware;
    Fill(s.read_config, m.read_config);
    Fill(s.write_config, m.write_config);
    Fill(s.interface_ipv4, m.interface_ipv4);
    Fill(s.text_to_address, m.text_to_address);
    Fill(s.read_services, m.read_services);
    Fill(s.write_services, m.write_services);
    Fill(s.ddns_status, m.ddns_status);
    Fill(s.ddns_regions, m.ddns_regions);
    Fill(s.read_upnp, m.read_upnp);
    Fill(s.write_upnp, m.write_upnp);
    Fill(s.upnp_port_status, m.upnp_port_status);
    Fill(s.write_upnp_port, m.write_upnp_port);
    Fill(s.check_alarm_host, m.check_alarm_host);
    Fill(s.bond_name, m.bond_name);
}

const network_source& network() {
    return g_source;
}
