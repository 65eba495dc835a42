// What the TCP/IP tab of the network settings and the wizard's network page
// share: the state of the wired interfaces being edited, the fillers and
// show routines of their controls, the report of the recorder's network
// answers, and the DDNS region and status fillers that the DDNS tab and the
// quick network dialog use. Every routine works on a page (a tab or a
// dialog) holding the controls of the ids below.
#pragma once

#include <cstdint>

#include <cstddef>

#include "app/common/channel_cache.h"
#include "app/common/option_tables.h"
#include "app/common/result_rows.h"
#include "ov/types.h"
#include "sim/network.h"

// The network record's fields as its pages show them, each written whole
// when the user changed it (app/common/record_write.h): the NICs' MTU,
// address and mask, the gateways, the bonded link's, the PPPoE switch and
// account.
inline constexpr record_bytes kNetConfigFields[] = {
    {offsetof(net_config_record, nics[0].mtu), sizeof(int32_t)},
    {offsetof(net_config_record, nics[0].ipv4), sizeof(nic_entry::ipv4)},
    {offsetof(net_config_record, nics[0].mask), sizeof(nic_entry::mask)},
    {offsetof(net_config_record, nics[1].mtu), sizeof(int32_t)},
    {offsetof(net_config_record, nics[1].ipv4), sizeof(nic_entry::ipv4)},
    {offsetof(net_config_record, nics[1].mask), sizeof(nic_entry::mask)},
    {offsetof(net_config_record, gateways[0]), sizeof(net_config_record::gateways[0])},
    {offsetof(net_config_record, gateways[1]), sizeof(net_config_record::gateways[1])},
    {offsetof(net_config_record, bond_entry), sizeof(int32_t)},
    {offsetof(net_config_record, bond_entry) + offsetof(nic_entry, ipv4), sizeof(nic_entry::ipv4)},
    {offsetof(net_config_record, bond_entry) + offsetof(nic_entry, mask), sizeof(nic_entry::mask)},
    {offsetof(net_config_record, bond_gateway), sizeof(net_config_record::bond_gateway)},
    {offsetof(net_config_record, pppoe_on), sizeof(int32_t)},
    {offsetof(net_config_record, pppoe_user), sizeof(net_config_record::pppoe_user)},
    {offsetof(net_config_record, pppoe_password), sizeof(net_config_record::pppoe_password)},
};

// The TCP/IP controls (their labels are id + kLabelIdOffset).
constexpr intptr_t kNetWorkModeId = 20272;
constexpr intptr_t kNetNicSelectId = 20273;
constexpr intptr_t kNetSpeedId = 20274;
constexpr intptr_t kNetDhcpId = 20275;
constexpr intptr_t kNetIpv4Id = 20276;
constexpr intptr_t kNetMaskId = 20277;
constexpr intptr_t kNetGatewayId = 20278;
constexpr intptr_t kNetIpv6Id = 20279;
constexpr intptr_t kNetIpv6PrefixId = 20280;
constexpr intptr_t kNetIpv6GatewayId = 20281;
constexpr intptr_t kNetMacId = 20282;
constexpr intptr_t kNetMtuId = 20283;
constexpr intptr_t kNetPreferredDnsId = 20284;
constexpr intptr_t kNetAlternateDnsId = 20285;
constexpr intptr_t kNetRouteId = 20286;
constexpr intptr_t kNetPoeId = 20287;
// The combo boxes of the e-mail receivers, capture intervals and SNMP versions.
constexpr intptr_t kNetReceiverId = 20354;
constexpr intptr_t kNetCaptureIntervalId = 20358;
constexpr intptr_t kNetSnmpVersionId = 20385;

// NIC work modes.
constexpr int kNicFailover = 0;
constexpr int kNicBalance = 1;
constexpr int kNicSeparate = 2;
// The interfaces the state keeps: NIC 0, NIC 1 and the bonded interface.
constexpr int kNicRecords = 3;
constexpr int kBondRecord = 2;
// The speed type whose absence renames the automatic row.
constexpr int kSpeedGigabit = 5;
constexpr int kSpeedAuto = 6;
// Texts of the fields.
constexpr int kNetMtuChars = 4;
constexpr int kNetDnsChars = 64;
constexpr int kNetAddressTextSize = 64;
// What an empty ipedit reads.
constexpr char kEmptyIpedit[] = "...";
constexpr char kZeroAddress[] = "0.0.0.0";

// The text of an address field (ipedit) into size bytes: "..." while every
// number of it is empty (the control itself reads its empty numbers as 0).
void read_ipedit_text(HWND page, intptr_t id, char* text, int size);
// Whether an address text stands for an empty field.
bool ipedit_text_empty(const char* text);
// A gateway text into its address item: 0, or 0x2000D6 for one that begins
// with 0 (but "0.0.0.0", which means none) or does not convert. An empty
// field passes.
int netset_check_gateway(const char* text, uint8_t* item);

// One interface as the page edits it (80 bytes).
struct nic_record {
    nic_entry entry; // 0: MTU, address, mask, MAC, speed type
    uint8_t dhcp;    // 60
    uint8_t pad61[3];
    uint8_t gateway[12]; // 64
    int32_t reserved;    // 76
};
static_assert(sizeof(nic_record) == 80);

struct netset_base_state {
    int nic_index = 0; // the NIC the controls show (0 or 1)
    int main_nic = 0;  // the main NIC of a failover pair
    int work_mode = 0;
    int route_nic = 0; // the NIC of the default route (separate NICs)
    int pppoe_on = 0;
    int changed[2] = {0, 0}; // per NIC: DHCP or address edited
    nic_record nics[kNicRecords]{};
};

// The TCP/IP tab's state. The routines below that read a state take the
// one they work on; the wizard's network page keeps its own.
extern netset_base_state g_netset_base;

// Option tables.
constexpr int kWorkModeRows = 3;
extern const option_entry netset_work_modes[kWorkModeRows];
constexpr int kSpeedTypeRows = 6;
extern const option_entry netset_speed_types[kSpeedTypeRows];
constexpr int kContinentRows = 6;
extern const option_entry netset_continents[kContinentRows];
constexpr int kDdnsStatusRows = 15;
extern const option_entry netset_ddns_statuses[kDdnsStatusRows];
constexpr int kContinentNone = 255;
constexpr int kDdnsStatusTextSize = 256;

// The recorder's NIC count.
int netset_nic_count();
// Resets the state (as the tab's build does) and loads it from record.
void netset_base_reset();
void netset_base_take(const net_config_record& record, netset_base_state& st = g_netset_base);

void netset_fill_lan_names(HWND page, intptr_t id);
void netset_base_fill_work_modes(HWND page);
void netset_base_fill_speed_types(HWND page, int nic);
void netset_base_fill_bond_name(HWND page);
void netset_base_fill_nic_lists(HWND page, const netset_base_state& st = g_netset_base);
void netset_base_show_nic(HWND page, int nic, const netset_base_state& st = g_netset_base);
void netset_base_show_bond(HWND page, const netset_base_state& st = g_netset_base);
void netset_base_show_addresses(HWND page, const nic_record& nic);
void netset_base_update_dns_fields(HWND page, const netset_base_state& st = g_netset_base);
// A click on the DHCP box.
void netset_base_on_dhcp_toggle(HWND page, intptr_t id,
                                const netset_base_state& st = g_netset_base);
void netset_base_clear_ipv4(HWND page);
void netset_base_clear_gateway(HWND page);
void netset_base_clear_dns(HWND page);

// The e-mail receivers, capture intervals and SNMP versions.
void netset_fill_receiver_combo(HWND page);
void netset_fill_capture_intervals(HWND page);
void netset_fill_snmp_versions(HWND page);

// The recorder's answers to a network configuration write: their boxes and
// focus (a settings part's result table), and their report; 0.
constexpr size_t kNetworkResultRows = 21;
extern const save_result_row network_result_rows[kNetworkResultRows];
int report_network_result(HWND page, int code);

// DDNS regions and status.
void netset_fill_continents(HWND page, intptr_t id);
// The countries of a continent (none for another value): their count.
int netset_fill_countries(int continent, HWND page, intptr_t id);
void netset_select_first_country(HWND page, intptr_t id, int continent);
// The countries of a continent: their keys (section "typecfg") and values.
int netset_country_count(int continent);
int netset_country_value(int continent, int index);
const char* netset_country_key(int continent, int index);
// The caption of a DDNS status into the control.
void netset_show_ddns_status(HWND page, intptr_t id, int status);
