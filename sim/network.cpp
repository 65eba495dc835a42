// The network requests: reads answer zeroed records (the configuration in
// work mode 2), writes are refused.
#include "sim/network.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "sim/kept_store.h"

// Kept records travel as raw bytes, so each offset here is part of the contract with whoever reads
// them. A moved field stops the build.
static_assert(sizeof(nic_entry) == 60);
static_assert(sizeof(net_config_record) == 592);
static_assert(offsetof(net_config_record, alarm_host_port) == 160);
static_assert(offsetof(net_config_record, http_port) == 162);
static_assert(offsetof(net_config_record, fast_load) == 165);
static_assert(offsetof(net_config_record, dhcp) == 258);
static_assert(offsetof(net_config_record, band_mode) == 262);
static_assert(offsetof(net_config_record, gateways) == 280);
static_assert(offsetof(net_config_record, pppoe_on) == 328);
static_assert(offsetof(net_config_record, pppoe_user) == 332);
static_assert(offsetof(net_config_record, pppoe_password) == 364);
static_assert(offsetof(net_config_record, work_mode) == 384);
static_assert(offsetof(net_config_record, route_nic) == 385);
static_assert(offsetof(net_config_record, bond_dhcp) == 388);
static_assert(offsetof(net_config_record, main_nic) == 389);
static_assert(offsetof(net_config_record, bond_entry) == 392);
static_assert(offsetof(net_config_record, bond_word) == 448);
static_assert(offsetof(net_config_record, bond_gateway) == 452);
static_assert(offsetof(net_config_record, rtsp_port) == 464);
static_assert(sizeof(ddns_settings) == 188);
static_assert(offsetof(ddns_settings, continent) == 178);
static_assert(offsetof(ddns_settings, country) == 180);
// The 1972 bytes leave 1880 after offset 92, room for ten DDNS settings of 188 bytes.
static_assert(sizeof(net_service_record) == 1972);
static_assert(offsetof(net_service_record, ntp_interval) == 64);
static_assert(offsetof(net_service_record, ntp_on) == 66);
static_assert(offsetof(net_service_record, ntp_port) == 68);
static_assert(offsetof(net_service_record, ddns_on) == 88);
static_assert(offsetof(net_service_record, ddns) == 92);
static_assert(sizeof(upnp_config) == 64);
static_assert(offsetof(upnp_config, ports) == 16);
static_assert(sizeof(upnp_port_status) == 40);
static_assert(offsetof(upnp_port_status, status) == 16);
static_assert(offsetof(upnp_port_status, hidden) == 36);

namespace {

constexpr int kSeparateNics = 2;
constexpr int kDdnsDisabled = 8;
constexpr int kAlarmHostRefused = 0x2000D8;
constexpr char kZeroIp[] = "0.0.0.0";
// A port type's external port: the upper half of its word (bytes 18, 22, 26
// and 30 of the page's record).
static_assert(std::endian::native == std::endian::little);
// With little-endian order the upper 16 bits of a word lie in its bytes 2 and 3, which is why the
// byte order is asserted above.
constexpr size_t kExternalPortAt = 2;
constexpr int kUpnpPortTypes = 4;

// A null text is skipped, so a caller may ask for only some of the addresses. Any other must have
// room for SIM_IPV4_TEXT_SIZE bytes.
void ZeroIp(char* text) {
    if (text) snprintf(text, SIM_IPV4_TEXT_SIZE, "%s", kZeroIp);
}

} // namespace

extern "C" {

int sim_get_net_config(net_config_record* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_NET_CONFIG, 0, out); kept != sim::kNotKept)
        return kept;
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    // Must follow the memset. This applies only when nothing is kept: a kept record answers with
    // the work mode it holds.
    out->work_mode = kSeparateNics;
    return 0;
}

int sim_set_net_config(const net_config_record* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_NET_CONFIG, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

// Succeeds for any interface and with any of the texts null. The kept network configuration is not
// consulted, so the addresses can differ from those stored there.
int sim_get_interface_ipv4(int, char* address, char* mask, char* gateway) {
    ZeroIp(address);
    ZeroIp(mask);
    ZeroIp(gateway);
    return 0;
}

int sim_get_net_service_config(net_service_record* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_NET_SERVICE, 0, out); kept != sim::kNotKept)
        return kept;
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

int sim_set_net_service_config(const net_service_record* record) {
    // The whole record is replaced, NTP and DDNS settings together. To change one of them, read
    // the record first and write it back with the rest intact.
    if (const int kept = sim::KeptWrite(SIM_KEPT_NET_SERVICE, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_ddns_status(void) {
    // A fixed answer: the DDNS switch in a kept service record does not change it.
    return kDdnsDisabled;
}

int sim_get_upnp_config(void* record) {
    // The reply is larger than the kept configuration, which is placed SIM_UPNP_RECORD_SKIP bytes
    // in, with zeros around it. The write below takes the bare upnp_config, without that lead.
    if (const int kept = sim::KeptReadReply(SIM_KEPT_UPNP, 0, record, SIM_UPNP_RECORD_SIZE,
                                            SIM_UPNP_RECORD_SKIP);
        kept != sim::kNotKept)
        return kept;
    if (!record) return -1;
    memset(record, 0, SIM_UPNP_RECORD_SIZE);
    return 0;
}

int sim_set_upnp_config(const upnp_config* config) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_UPNP, 0, config); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_upnp_port_status(int, upnp_port_status* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return 0;
}

// A kept port is the record's own: the configured external port of its type.
int sim_set_upnp_port(int port_type, int external_port) {
    // Decided on the int, before the cast below cuts it to 16 bits: 65536 would otherwise pass as
    // port 0.
    const bool valid =
        port_type >= 1 && port_type <= kUpnpPortTypes && sim::Fits<uint16_t>(external_port);
    const uint16_t port = static_cast<uint16_t>(external_port);
    // Port type 3 gives 16 + 4 * 2 + 2 = 26. An invalid type uses the first slot, so the offset
    // stays within the record even though nothing will be written there.
    const size_t at = offsetof(upnp_config, ports) +
                      sizeof(uint32_t) * static_cast<size_t>(valid ? port_type - 1 : 0) +
                      kExternalPortAt;
    // A null source makes the store refuse an invalid request with -1 while still counting the
    // attempt. Only two bytes are replaced, so the lower half of the word keeps its value.
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_UPNP, 0, valid ? &port : nullptr, sizeof port, at);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

// Every address, null included, gets the same refusal code, which is positive: a caller testing
// only for negative results would miss it.
int sim_check_alarm_host_ip(const char*) {
    return kAlarmHostRefused;
}

} // extern "C"
