/*
 * Fills, shows and checks the controls of the network settings page. netset_base_take copies a
 * configuration record into a netset_base_state; netset_base_fill_nic_lists then builds the lists
 * for the work mode, shows one adapter or the bond with the PPPoE rule applied, and sets the DNS
 * fields last. Combo items carry the stored value as their number, so filtered lists and
 * selections agree. Result codes go through one table to a message and a control, and each
 * country's number follows from the place of its key.
 */
#include "app/common/netset_base.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/network_source.h"
#include "app/common/result_rows.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

// The page state that callers share. In the code below only netset_base_reset touches it directly;
// the other routines work on the state passed to them.
netset_base_state g_netset_base;

// The values serve twice: as numbers of the combo items and as bit positions in the device's
// nic_work_modes mask.
const option_entry netset_work_modes[kWorkModeRows] = {
    {"mode_failover", kNicFailover}, {"mode_balance", kNicBalance}, {"mode_alone", kNicSeparate}};
// Row order is list order. netset_base_fill_speed_types leaves out what an adapter does not
// support and may replace the caption of the kSpeedAuto row.
const option_entry netset_speed_types[kSpeedTypeRows] = {
    {"nettype10MB", 1},    {"nettype10MBALL", 2},  {"nettype100MT", 3},
    {"nettype100MALL", 4}, {"nettype1000MALL", 5}, {"nettypeadapt", kSpeedAuto}};
// The numbered continents lie 100 apart and their countries count up from there, so the ranges
// cannot meet: the longest list, Africa's 52 keys, ends at 452.
const option_entry netset_continents[kContinentRows] = {{"default", kContinentNone},
                                                        {"Europe", 100},
                                                        {"Asia", 200},
                                                        {"America", 300},
                                                        {"Africa", 400},
                                                        {"Oceania", 500}};
const option_entry netset_ddns_statuses[kDdnsStatusRows] = {
    {"ddns_connect_server_fail", 1},        {"ddns_parse_server_fail", 2},
    {"ddns_connect_update_fail", 3},        {"ddns_parse_update_fail", 4},
    {"ddns_connect_domain_fail", 5},        {"ddns_parse_domain_fail", 6},
    {"ddns_send_updatemsg_success", 7},     {"ddns_status_disable", 8},
    {"ddns_status_register_success", 9},    {"ddns_status_register_dns_err", 10},
    {"ddns_status_register_name_used", 11}, {"ddns_status_register_illegal", 12},
    {"ddns_status_register_auth_fail", 13}, {"ddns_status_register_server_err", 14},
    {"ddns_status_register_fail", 15}};

namespace {

constexpr char kSection[] = "netset";
constexpr char kRegionSection[] = "typecfg";
constexpr int kMaxLanNames = 3;
constexpr int kNameSize = 16;
constexpr int kCaptionSize = 128;
constexpr int kReceivers = 3;
// Europe numbers its countries past 140 from 142 on.
constexpr int kEurope = 100;
// The number left out. Hungary, the 40th key, is 140; Italy, the next one, is 142.
constexpr int kEuropeGap = 141;

// A key's place decides its country number, so the list must not be sorted, and a key inserted in
// the middle would renumber the ones after it. The same holds for the four lists below.
constexpr const char* kEuropeKeys[] = {
    "Andorra",       "Austria", "Albania",   "Ireland", "Estonia",     "Iceland", "Belarus",
    "Bulgaria",      "Poland",  "Bosnia",    "Belgium", "Germany",     "Denmark", "Russia",
    "France",        "Finland", "Holland",   "Czech",   "Croatia",     "Latvia",  "Lithuania",
    "Liechtenstein", "Romania", "Macedonia", "Malta",   "Luxembourg",  "Monaco",  "Moldova",
    "Norway",        "Serbia",  "Portugal",  "Sweden",  "Switzerland", "Slovak",  "Slovenia",
    "Sanmarino",     "Ukraine", "Spain",     "Greece",  "Hungary",     "Italy",   "UnitedKingdom",
    "EuropeOther"};
// Counted without a gap: Afghanistan is 201, UnitedArabEmirates 202, and AsiaOther, the 49th key,
// 249.
constexpr const char* kAsiaKeys[] = {"Afghanistan", "UnitedArabEmirates",
                                     "Oman",        "Azerbaijan",
                                     "Pakistan",    "Palestine",
                                     "Bahrain",     "Bhutan",
                                     "NorthKorea",  "Timor",
                                     "Philippines", "Georgia",
                                     "Kazakhstan",  "Korea",
                                     "Kirgizstan",  "Cambodia",
                                     "Qatar",       "Kuwait",
                                     "Laos",        "Lebanon",
                                     "Maldives",    "Malaysia",
                                     "Mongolia",    "Bangladesh",
                                     "Myanmar",     "Nepal",
                                     "Japan",       "Cyprus",
                                     "SaudiArabia", "Srilanka",
                                     "Tajikistan",  "Thailand",
                                     "Turkey",      "Turkmenistan",
                                     "Brunei",      "Uzbekistan",
                                     "Singapore",   "Syria",
                                     "Armenia",     "Yemen",
                                     "Iran",        "Iraq",
                                     "Israel",      "India",
                                     "Indonesia",   "Jordan",
                                     "Vietnam",     "China",
                                     "AsiaOther"};
constexpr const char* kAmericaKeys[] = {"Argentina",  "AntiguaandBarbuda",
                                        "Barbados",   "Bolivia",
                                        "Brazil",     "Dominica",
                                        "Ecuador",    "Cuba",
                                        "Colombia",   "Grenada",
                                        "Guyana",     "Canada",
                                        "Peru",       "UnitedStates",
                                        "Mexico",     "Surinam",
                                        "SaintLucia", "TrinidadandTobago",
                                        "Uruguay",    "Venezuela",
                                        "Jamaica",    "Chile",
                                        "Bahamas",    "AmericaOther"};
constexpr const char* kAfricaKeys[] = {"Algeria",
                                       "Egypt",
                                       "Ethiopia",
                                       "Angola",
                                       "Benin",
                                       "Botswana",
                                       "BurkinaFaso",
                                       "Burundi",
                                       "EquatorialGuinea",
                                       "Togo",
                                       "Eritrea",
                                       "Verde",
                                       "Gambia",
                                       "Congo",
                                       "CongoKinshasa",
                                       "Djibouti",
                                       "Guinea",
                                       "GuineaBissau",
                                       "Gabon",
                                       "Ghana",
                                       "Zimbabwe",
                                       "Cameroon",
                                       "Comoros",
                                       "CotedIvoire",
                                       "Kenya",
                                       "Lesotho",
                                       "Liberia",
                                       "Libya",
                                       "Rwanda",
                                       "Madagascar",
                                       "Mali",
                                       "Mauritius",
                                       "Mauritania",
                                       "Morocco",
                                       "Mozambique",
                                       "Namibia",
                                       "SouthAfrica",
                                       "Niger",
                                       "Nigeria",
                                       "SierraLeone",
                                       "Senegal",
                                       "Seychelles",
                                       "SaoTomeandPrincipe",
                                       "Sudan",
                                       "Somali",
                                       "Tanzania",
                                       "Tunisia",
                                       "Uganda",
                                       "Zambia",
                                       "Chad",
                                       "CentralAfricanRepublic",
                                       "AfricaOther"};
constexpr const char* kOceaniaKeys[] = {"Australia", "PapuaNewGuinea", "Fiji",        "CookIslands",
                                        "Samoa",     "Micronesia",     "Nauru",       "Tonga",
                                        "Vanuatu",   "NewZealand",     "OceaniaOther"};

// Ties a continent's number to its keys. The count is stored because the bare pointer no longer
// knows the length of its array.
struct continent_keys {
    int continent;
    const char* const* keys;
    int count;
};
constexpr continent_keys kCountries[] = {
    {kEurope, kEuropeKeys, static_cast<int>(std::size(kEuropeKeys))},
    {200, kAsiaKeys, static_cast<int>(std::size(kAsiaKeys))},
    {300, kAmericaKeys, static_cast<int>(std::size(kAmericaKeys))},
    {400, kAfricaKeys, static_cast<int>(std::size(kAfricaKeys))},
    {500, kOceaniaKeys, static_cast<int>(std::size(kOceaniaKeys))},
};
// Pins the list lengths, so an added or dropped key stops the build. Two swapped keys would still
// pass, though they would trade numbers.
static_assert(std::size(kEuropeKeys) == 43 && std::size(kAsiaKeys) == 49 &&
              std::size(kAmericaKeys) == 24 && std::size(kAfricaKeys) == 52 &&
              std::size(kOceaniaKeys) == 11);

// The pointer goes into a constant table and stays valid. Null means a continent without a list,
// which the callers turn into no countries or a fallback.
const continent_keys* Countries(int continent) {
    for (const continent_keys& c : kCountries)
        if (c.continent == continent) return &c;
    return nullptr;
}

const option_entry kCaptureIntervals[] = {{"capture_interval_2", 2},
                                          {"capture_interval_3", 3},
                                          {"capture_interval_4", 4},
                                          {"capture_interval_5", 5}};
const option_entry kSnmpVersions[] = {{"snmp_v1", 1}, {"snmp_v2", 2}, {"snmp_v3", 3}};
// The one version put in the list. The other rows of kSnmpVersions are filtered out by
// netset_fill_snmp_versions.
constexpr int kSnmpOffered = 2;
// The numbers of an IPv4 address field: children 0, 2, 4, 6 (dots between).
constexpr int kIpv4Numbers = 4;
// Room for three digits and the terminator, with a byte to spare.
constexpr int kIpNumberTextSize = 5;

// Folds a missing control and a dead one into HWND_INVALID, so that Enable and SetText have one
// test and skip a field the page does not have.
HWND Item(HWND page, intptr_t id) {
    const HWND h = GetDlgItem(page, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void Enable(HWND page, intptr_t id, bool on) {
    const HWND h = Item(page, id);
    if (h != HWND_INVALID) SendMessage(h, WMSG_ENABLE, on ? 1 : 0, 0);
}

void SetText(HWND page, intptr_t id, const char* text) {
    const HWND h = Item(page, id);
    if (h != HWND_INVALID) SetWindowText(h, text);
}

void Reset(HWND page, intptr_t id) {
    SendDlgItemMessage(page, id, COMBO_RESET_ITEMS, 0, 0);
}

// value is the item's own number, not its row. Filtered lists leave rows out, so row and number
// can differ; Select has to be given the number used here.
void Add(HWND page, intptr_t id, int value, const char* text) {
    SendDlgItemMessage(page, id, COMBO_ADD_STRING, static_cast<WPARAM>(value),
                       reinterpret_cast<LPARAM>(text));
}

void Select(HWND page, intptr_t id, int value) {
    SendDlgItemMessage(page, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

// Compares with 1, so any other answer to the query counts as not checked.
bool Checked(HWND page, intptr_t id) {
    return SendDlgItemMessage(page, id, BUTTON_GET_CHECK, 0, 0) == 1;
}

void SetCheck(HWND page, intptr_t id, bool on) {
    SendDlgItemMessage(page, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
}

// One combo serves two questions: which adapter carries the route, and which is the main one in
// failover. The caption key gives the label that tells them apart; if the caption is missing, the
// label keeps its former text.
void ShowRoute(HWND page, const char* captionKey, int selected) {
    show_labelled_control(page, kNetRouteId, SW_SHOW);
    if (const char* caption = find_caption(kSection, captionKey))
        SetText(page, kNetRouteId + kLabelIdOffset, caption);
    Select(page, kNetRouteId, selected);
}

// Handed to the range row as a function, so the bounds are read from the device's abilities when
// asked for, not fixed when the table is built. Without abilities both are 0.
void MtuBounds(uint32_t* minimum, uint32_t* maximum) {
    *minimum = g_dev_ability ? g_dev_ability->mtu_min : 0;
    *maximum = g_dev_ability ? g_dev_ability->mtu_max : 0;
}

constexpr save_box kValid = save_box::valid_wanted;
constexpr save_box kInfo = save_box::information;
constexpr save_box kWarn = save_box::warning;

} // namespace

// Each row ties a code to its text, its kind of box and, where there is one, the control
// concerned. One text can serve several controls: ip_err_127 belongs to the address under
// 0x2000D1, to the gateway under 0x2000D7 and to the PoE field under -3. 0x2000D6 is also what
// netset_check_gateway answers, so its result can be reported through this table.
const save_result_row network_result_rows[kNetworkResultRows] = {
    {0x200001, kSection, nullptr, save_box::none},
    {0x20000C, kSection, "deviceip_conflict", kInfo, kNetIpv4Id},
    {0x2000D0, kSection, "ipv4", kValid, kNetIpv4Id},
    {0x2000D1, kSection, "ip_err_127", kWarn, kNetIpv4Id},
    {0x2000D2, kSection, "host_err_0", kWarn, kNetIpv4Id},
    {0x2000D3, kSection, "host_err_255", kWarn, kNetIpv4Id},
    {0x2000D4, kSection, "maskv4", kValid, kNetMaskId},
    {0x2000D5, kSection, "err_value_mask", kInfo, kNetMaskId},
    {0x2000D6, kSection, "gatewayv4", kValid, kNetGatewayId},
    {0x2000D7, kSection, "ip_err_127", kWarn, kNetGatewayId},
    {0x2000DE, kSection, "mtu", save_box::range, kNetMtuId, 0, 0, MtuBounds},
    {0x2000E4, kSection, "predns", kValid, kNetPreferredDnsId},
    {0x2000E5, kSection, "altdns", kValid, kNetAlternateDnsId},
    {0x2000E6, kSection, "ethx_ip_conflict", kInfo, kNetIpv4Id},
    {0x2000F3, kSection, "same_network_seg", kInfo, kNetIpv4Id},
    {0x2000F4, kSection, "not_same_network_seg", kInfo, kNetIpv4Id},
    {0x200104, kSection, "eth0_poe_ip_conflict", kInfo, kNetIpv4Id},
    {-2, kSection, "poe_ipv4", kValid, kNetPoeId},
    {-3, kSection, "ip_err_127", kWarn, kNetPoeId},
    {-4, kSection, "eth0_poe_ip_conflict", kInfo, kNetPoeId},
    {-5, kSection, "poe_ipc_ip_conflict", kInfo, kNetPoeId},
};

// Three outcomes: a missing control gives an empty string, a field with all four numbers blank
// gives kEmptyIpedit, and anything else gives the window text, even when some of the numbers are
// blank. A size below 1 leaves text untouched.
void read_ipedit_text(HWND page, intptr_t id, char* text, int size) {
    if (size < 1) return;
    memset(text, 0, static_cast<size_t>(size));
    const HWND field = Item(page, id);
    // Starts true for an existing control and falls at the first number with a digit, which also
    // ends the loop. With 10 in the first part, children 2, 4 and 6 are not asked.
    bool empty = field != HWND_INVALID;
    for (int child = 0; empty && child < kIpv4Numbers * 2; child += 2) {
        char number[kIpNumberTextSize] = {};
        SendMessage(field, IPEDIT_GET_FIELD_TEXT, static_cast<WPARAM>(child),
                    reinterpret_cast<LPARAM>(number));
        empty = number[0] == '\0';
    }
    if (empty)
        snprintf(text, static_cast<size_t>(size), "%s", kEmptyIpedit);
    else if (field != HWND_INVALID)
        GetWindowText(field, text, size);
    // Terminates the text even if GetWindowText filled the buffer to its last byte.
    text[size - 1] = '\0';
}

// Accepts both forms of empty that read_ipedit_text can give: no text at all and the marker of a
// blank field.
bool ipedit_text_empty(const char* text) {
    return text[0] == '\0' || strcmp(text, kEmptyIpedit) == 0;
}

int netset_check_gateway(const char* text, uint8_t* item) {
    constexpr int kBadGateway = 0x2000D6;
    if (ipedit_text_empty(text)) return 0;
    if ((text[0] == '0' && strcmp(text, kZeroAddress) != 0) ||
        network().text_to_address(text, item) != 0)
        return kBadGateway;
    return 0;
}

// Without known abilities the count is 0, which the layout code treats like a single adapter
// because it tests for more than one.
int netset_nic_count() {
    return g_dev_ability ? g_dev_ability->nic_count : 0;
}

void netset_base_reset() {
    g_netset_base = netset_base_state{};
}

// Spreads the record over the state: the two adapters by index, the bond into the slot
// kBondRecord, so that the show routines can treat all three alike. The shown adapter goes back to
// the first, whatever it was before.
void netset_base_take(const net_config_record& r, netset_base_state& s) {
    for (int i = 0; i < 2; ++i) {
        s.nics[i].entry = r.nics[i];
        s.nics[i].dhcp = r.dhcp[i];
        memcpy(s.nics[i].gateway, r.gateways[i], sizeof s.nics[i].gateway);
    }
    nic_record& bond = s.nics[kBondRecord];
    // A byte copy sized by the source. r.bond_entry must have the layout of an adapter entry and
    // must not be larger than one.
    memcpy(&bond.entry, r.bond_entry, sizeof r.bond_entry);
    bond.dhcp = r.bond_dhcp;
    memcpy(bond.gateway, r.bond_gateway, sizeof bond.gateway);
    bond.reserved = r.bond_word;
    s.work_mode = r.work_mode;
    s.route_nic = r.route_nic;
    s.main_nic = r.main_nic;
    s.pppoe_on = r.pppoe_on;
    s.nic_index = 0;
}

// Items are numbered from 0 but named from 1: item 0 reads LAN1. The numbers match the adapter
// indexes in the state, and at most three are listed whatever the device reports.
void netset_fill_lan_names(HWND page, intptr_t id) {
    Reset(page, id);
    const int count = std::min(netset_nic_count(), kMaxLanNames);
    for (int i = 0; i < count; ++i) {
        char name[kNameSize];
        snprintf(name, sizeof name, "LAN%d", i + 1);
        Add(page, id, i, name);
    }
}

void netset_base_fill_work_modes(HWND page) {
    Reset(page, kNetWorkModeId);
    // The condition covers both tests, so a device with one adapter, or with no known abilities,
    // gets 0 and the list stays empty.
    const int modes = netset_nic_count() > 1 && g_dev_ability ? g_dev_ability->nic_work_modes : 0;
    const bool bonding = g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_BONDING);
    char text[kOptionItemTextMax + 1];
    for (const option_entry& row : netset_work_modes) {
        // A mode needs its bit in the mask, and each mode but kNicSeparate also needs the bonding
        // feature. A device that reports failover and separate without bonding is offered separate
        // alone.
        if (!(modes & (1 << row.value)) || !(bonding || row.value == kNicSeparate)) continue;
        lookup_option_caption(kSection, netset_work_modes, kWorkModeRows, row.value, text,
                              sizeof text);
        Add(page, kNetWorkModeId, row.value, text);
    }
}

void netset_base_fill_speed_types(HWND page, int nic) {
    Reset(page, kNetSpeedId);
    const bool gigabit = sim_is_nic_speed_supported(kSpeedGigabit, nic) != 0;
    for (const option_entry& row : netset_speed_types) {
        if (!sim_is_nic_speed_supported(row.value, nic)) continue;
        // The automatic setting gets a caption without the gigabit speed when this adapter lacks
        // it. The item's number stays kSpeedAuto either way.
        const char* key = row.value == kSpeedAuto && !gigabit ? "nettypeadapt_no_1000m" : row.key;
        const char* caption = find_caption(kSection, key);
        Add(page, kNetSpeedId, row.value, caption ? caption : "");
    }
}

// The bond is a single choice, so the list gets one item, number 0, which
// netset_base_fill_nic_lists selects before it disables the combo.
void netset_base_fill_bond_name(HWND page) {
    Reset(page, kNetNicSelectId);
    const char* caption = find_caption(kSection, "nic_bond0");
    Add(page, kNetNicSelectId, 0, caption ? caption : "");
}

// Clears the three IPv6 fields, so nothing from an adapter shown earlier remains, and writes the
// MAC and MTU. The IPv4 fields are not touched here.
void netset_base_show_addresses(HWND page, const nic_record& nic) {
    SetText(page, kNetIpv6Id, "");
    SetText(page, kNetIpv6PrefixId, "");
    SetText(page, kNetIpv6GatewayId, "");
    char mac[kNameSize * 2];
    format_mac_address(nic.entry.mac, mac, sizeof mac);
    SetText(page, kNetMacId, mac);
    char mtu[kNameSize];
    snprintf(mtu, sizeof mtu, "%d", nic.entry.mtu);
    SetText(page, kNetMtuId, mtu);
}

// With PPPoE on the address and mask stay open and DHCP is not offered.
void PppoeRule(HWND page, const netset_base_state& st) {
    // Has to run after the enabling in the show routines and in netset_base_fill_nic_lists,
    // because it overrides it: called earlier, the DHCP box would be opened again.
    if (!st.pppoe_on) return;
    Enable(page, kNetIpv4Id, true);
    Enable(page, kNetMaskId, true);
    Enable(page, kNetDhcpId, false);
}

void netset_base_show_nic(HWND page, int nic, const netset_base_state& st) {
    // Lets through the two adapters alone; for any other index the page keeps what it shows.
    if (nic < 0 || nic > 1) return;
    const nic_record& r = st.nics[nic];
    // The speed list differs between adapters, so it is rebuilt before the selection, which needs
    // its item to be there.
    netset_base_fill_speed_types(page, nic);
    Enable(page, kNetSpeedId, true);
    Select(page, kNetSpeedId, r.entry.speed_type);
    SetCheck(page, kNetDhcpId, r.dhcp != 0);
    netset_base_show_addresses(page, r);
    PppoeRule(page, st);
}

// The counterpart of netset_base_show_nic for bonded modes. The speeds offered are those of
// adapter 0, and the combo is disabled afterwards, so the bond's speed can be seen but not
// changed.
void netset_base_show_bond(HWND page, const netset_base_state& st) {
    const nic_record& r = st.nics[kBondRecord];
    Enable(page, kNetDhcpId, true);
    netset_base_fill_speed_types(page, 0);
    Select(page, kNetSpeedId, r.entry.speed_type);
    Enable(page, kNetSpeedId, false);
    SetCheck(page, kNetDhcpId, r.dhcp != 0);
    netset_base_show_addresses(page, r);
    PppoeRule(page, st);
}

// Lays the page out in one of three ways: a single adapter, which needs neither the adapter list
// nor the route list; separate adapters, with a choice of adapter and of route; or a bond, with
// one fixed entry in the adapter list. DHCP is enabled in each case before the PPPoE rule may
// close it again.
void netset_base_fill_nic_lists(HWND page, const netset_base_state& s) {
    if (netset_nic_count() <= 1) {
        Enable(page, kNetDhcpId, true);
        netset_base_show_nic(page, s.nic_index, s);
    } else if (s.work_mode == kNicSeparate) {
        netset_fill_lan_names(page, kNetNicSelectId);
        // Item 0 agrees with the nic_index of 0 that netset_base_take leaves; the adapter shown
        // below is taken from nic_index, not from this selection.
        Select(page, kNetNicSelectId, 0);
        Enable(page, kNetNicSelectId, true);
        netset_fill_lan_names(page, kNetRouteId);
        ShowRoute(page, "route", s.route_nic);
        Enable(page, kNetDhcpId, true);
        netset_base_show_nic(page, s.nic_index, s);
    } else {
        netset_base_fill_bond_name(page);
        Select(page, kNetNicSelectId, 0);
        Enable(page, kNetNicSelectId, false);
        netset_base_show_bond(page, s);
        // In failover the route combo asks for the main adapter instead. The other bonded mode has
        // nothing to choose there, so the combo and its label are hidden.
        if (s.work_mode == kNicFailover)
            ShowRoute(page, "nic_main", s.main_nic);
        else
            show_labelled_control(page, kNetRouteId, SW_HIDE);
    }
    // Comes last because it reads the DHCP box, which the show routines have just set.
    netset_base_update_dns_fields(page, s);
}

// The DNS servers go with the adapter that carries the route. With adapter 0 shown and route_nic
// 1, the box on the page says nothing about them, so the DHCP setting of adapter 1 decides. On the
// route adapter itself, in bonded modes, with a single adapter or with a route_nic outside 0 to 1,
// the box decides.
void netset_base_update_dns_fields(HWND page, const netset_base_state& s) {
    bool dhcp = Checked(page, kNetDhcpId);
    if (netset_nic_count() > 1 && s.work_mode == kNicSeparate && s.route_nic != s.nic_index &&
        s.route_nic >= 0 && s.route_nic <= 1)
        dhcp = s.nics[s.route_nic].dhcp != 0;
    // PPPoE is read from fresh_config() here, not from s, so pppoe_on in the passed state has no
    // effect on these two fields.
    const bool on = !dhcp && fresh_config().value.pppoe_on == 0;
    Enable(page, kNetPreferredDnsId, on);
    Enable(page, kNetAlternateDnsId, on);
}

void netset_base_clear_ipv4(HWND page) {
    SetText(page, kNetIpv4Id, "");
    SetText(page, kNetMaskId, "");
}

void netset_base_clear_gateway(HWND page) {
    SetText(page, kNetGatewayId, "");
}

void netset_base_clear_dns(HWND page) {
    SetText(page, kNetPreferredDnsId, "");
    SetText(page, kNetAlternateDnsId, "");
}

// Runs after the box has changed and follows its new state. Switching DHCP on empties the address
// fields and closes them; switching it off opens them but does not bring the old addresses back.
void netset_base_on_dhcp_toggle(HWND page, intptr_t id, const netset_base_state& s) {
    if (s.pppoe_on) {
        show_msg_box(page, kSection, "pppoe_dhcp_dis", kMsgBoxWarning);
        // The click has already ticked the box, so refusing it means taking the tick out again.
        SetCheck(page, id, false);
        return;
    }
    const bool routeElsewhere =
        netset_nic_count() > 1 && s.work_mode == kNicSeparate && s.route_nic != s.nic_index;
    const bool on = Checked(page, id);
    if (on) {
        netset_base_clear_ipv4(page);
        netset_base_clear_gateway(page);
    }
    Enable(page, kNetIpv4Id, !on);
    Enable(page, kNetMaskId, !on);
    Enable(page, kNetGatewayId, !on);
    // Another adapter carries the route, and the DNS fields follow that one, so a change of DHCP
    // on this adapter must neither clear nor close them.
    if (routeElsewhere) return;
    if (on) netset_base_clear_dns(page);
    Enable(page, kNetPreferredDnsId, !on);
    Enable(page, kNetAlternateDnsId, !on);
}

// Items 0 to 2 are shown with the numbers 1 to 3. Without the caption the list stays empty, since
// bare numbers would not say what they count.
void netset_fill_receiver_combo(HWND page) {
    Reset(page, kNetReceiverId);
    const char* caption = find_caption(kSection, "receiver");
    if (!caption) return;
    for (int i = 0; i < kReceivers; ++i) {
        char text[kCaptionSize];
        snprintf(text, sizeof text, "%s %d", caption, i + 1);
        Add(page, kNetReceiverId, i, text);
    }
}

namespace {

// Fixes the section for the lists below. offered decides by a row's value whether it is listed; a
// null pointer stands for no filter.
void FillCaptioned(HWND page, intptr_t id, const option_entry* rows, int count,
                   bool (*offered)(int32_t)) {
    fill_offered_option_combo(page, id, kSection, rows, count, offered);
}

} // namespace

void netset_fill_capture_intervals(HWND page) {
    FillCaptioned(page, kNetCaptureIntervalId, kCaptureIntervals,
                  static_cast<int>(std::size(kCaptureIntervals)), nullptr);
}

// The filter lets value 2 through, so the list holds one version although the table has three. The
// lambda captures nothing and can therefore be passed as a plain function pointer.
void netset_fill_snmp_versions(HWND page) {
    FillCaptioned(page, kNetSnmpVersionId, kSnmpVersions,
                  static_cast<int>(std::size(kSnmpVersions)),
                  [](int32_t value) { return value == kSnmpOffered; });
}

// The 0 says nothing about code: it is returned whether or not the code stands for a failure.
int report_network_result(HWND page, int code) {
    report_result(page, network_result_rows, code);
    return 0;
}

void netset_fill_continents(HWND page, intptr_t id) {
    Reset(page, id);
    fill_option_combo(page, id, netset_continents, kContinentRows, kRegionSection);
}

// Answers 0 for a continent without a list, so netset_fill_countries leaves the combo empty.
int netset_country_count(int continent) {
    const continent_keys* c = Countries(continent);
    return c ? c->count : 0;
}

// Europe's index 39 gives 140, but index 40 would give 141, the number left out, and becomes 142;
// the last, 42, becomes 144. In the other continents index 0 is simply the continent plus 1. The
// index is not checked here, so the caller keeps it below netset_country_count.
int netset_country_value(int continent, int index) {
    const int value = continent + 1 + index;
    return continent == kEurope && value >= kEuropeGap ? value + 1 : value;
}

// Null for an unknown continent or an index outside the list, a negative one included.
const char* netset_country_key(int continent, int index) {
    const continent_keys* c = Countries(continent);
    return c && index >= 0 && index < c->count ? c->keys[index] : nullptr;
}

// The old countries are removed even if the new continent has none. A country without a caption is
// still added with an empty text, so the returned count matches the items offered.
int netset_fill_countries(int continent, HWND page, intptr_t id) {
    Reset(page, id);
    const int count = netset_country_count(continent);
    for (int i = 0; i < count; ++i) {
        const char* caption = find_caption(kRegionSection, netset_country_key(continent, i));
        Add(page, id, netset_country_value(continent, i), caption ? caption : "");
    }
    return count;
}

void netset_select_first_country(HWND page, intptr_t id, int continent) {
    const bool known = Countries(continent) != nullptr;
    // The first country is the continent plus 1, in Europe too because its gap comes later. An
    // unknown continent falls back to the first key of the Asian list, 201.
    Select(page, id, known ? continent + 1 : netset_country_value(200, 0));
}

void netset_show_ddns_status(HWND page, intptr_t id, int status) {
    char text[kDdnsStatusTextSize];
    lookup_option_caption(kSection, netset_ddns_statuses, kDdnsStatusRows, status, text,
                          sizeof text);
    SetText(page, id, text);
}
