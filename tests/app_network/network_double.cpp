/*
 * Answers the network pages' reads and writes from memory. One shared object, g_double, holds the
 * records, the answers and the log of calls; a table of plain functions works on it, and Install
 * hands that table to set_network_source until Remove passes null. Reads copy out of g_double,
 * while writes add a line to its log and return write_answer. A test changes the answers or looks
 * at the log through Double(), but only after Install, which resets the whole object.
 */
#include "tests/app_network/network_double.h"

#include <cstdio>
#include <cstring>

namespace network_test {
namespace {

NetworkDouble g_double;

int ReadConfig(net_config_record* out) {
    *out = g_double.config;
    return 0;
}
int WriteConfig(const net_config_record* r) {
    g_double.written_config = *r;
    g_double.writes.push_back("config");
    // With the default answer of -1 the record stays as it was, so a later read shows the old
    // values.
    if (g_double.write_answer == 0) g_double.config = *r;
    return g_double.write_answer;
}
int InterfaceIpv4(int, char* a, char* m, char* g) {
    for (char* t : {a, m, g})
        if (t) snprintf(t, SIM_IPV4_TEXT_SIZE, "0.0.0.0");
    return 0;
}
int TextToAddress(const char* text, uint8_t*) {
    g_double.converted.emplace_back(text);
    return g_double.convert_fails ? -1 : 0;
}
int ReadServices(net_service_record* out) {
    *out = g_double.services;
    return 0;
}
int WriteServices(const net_service_record* r) {
    g_double.written_services = *r;
    g_double.writes.push_back("services");
    if (g_double.write_answer == 0) g_double.services = *r;
    return g_double.write_answer;
}
int DdnsStatus() {
    return g_double.ddns_status;
}
int DdnsRegions() {
    return g_double.ddns_regions;
}
int ReadUpnp(void* record) {
    unsigned char* raw = static_cast<unsigned char*>(record);
    memset(raw, 0, SIM_UPNP_RECORD_SIZE);
    memcpy(raw + SIM_UPNP_RECORD_SKIP, &g_double.upnp, sizeof g_double.upnp);
    return 0;
}
int WriteUpnp(const upnp_config* c) {
    g_double.written_upnp = *c;
    g_double.writes.push_back("upnp");
    return g_double.write_answer;
}
int PortStatus(int type, upnp_port_status* out) {
    *out = type >= 1 && type <= 4 ? g_double.ports[type] : upnp_port_status{};
    return 0;
}
int WriteUpnpPort(int type, int port) {
    g_double.writes.push_back("upnp_port " + std::to_string(type) + " " + std::to_string(port));
    return g_double.write_answer;
}
int CheckAlarmHost(const char* text) {
    g_double.checked_hosts.emplace_back(text);
    return g_double.alarm_host_answer;
}
int BondName(char* text, int wanted) {
    if (!wanted || !g_double.bond_on) return 0;
    snprintf(text, 16, "bond0");
    return 1;
}

// Filled by position, so the order must follow the members of network_source. DdnsStatus and
// DdnsRegions share a signature, and swapping them would still compile.
const network_source kDouble{ReadConfig,     WriteConfig,   InterfaceIpv4, TextToAddress,
                             ReadServices,   WriteServices, DdnsStatus,    DdnsRegions,
                             ReadUpnp,       WriteUpnp,     PortStatus,    WriteUpnpPort,
                             CheckAlarmHost, BondName};

} // namespace

NetworkDouble& Double() {
    return g_double;
}

void Install() {
    g_double = NetworkDouble{};
    g_double.config.work_mode = 2;
    set_network_source(&kDouble);
}

void Remove() {
    set_network_source(nullptr);
}

} // namespace network_test
