// The WAN, Wi-Fi and network status tabs of the system information page:
// the mobile WAN link's addresses, the Wi-Fi link's network, channel and
// security, and one column per wired interface (or the bonded one) with a
// row per property the recorder offers.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "app/core/settings_page.h"
#include "app/system/systeminfo.h"
#include "ov/cursor.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Creates and fills three tabs from the recorder's status calls, reached through status_calls().
// Each tab's window procedure builds its controls when the page is initialised and fills them
// straight after, since the fill finds them by id; other messages end in the shared tab tail. The
// WAN and Wi-Fi tabs are single values set one by one. The network tab is a table: the facts are
// read once, then each property the recorder offers becomes a row whose first text is the caption
// and whose further texts belong to the interfaces. The number of interfaces and the bonding
// feature decide both the columns and the cells filled.
constexpr const char* kSection = kSysinfoSection;
constexpr const char* kWireless = "wifiset";
constexpr const char* kNetwork = "netset";
// Also the width of one cell in row_texts, and so the step at which the list reads a row's texts.
constexpr int kTextSize = 128;
constexpr char kZeroAddress[] = "0.0.0.0";
constexpr char kNoIpv6[] = "::";
// Interfaces a row has cells for at most, and the texts of a row: its
// caption and one per interface (a list has as many columns).
constexpr int kInterfacesMax = 4;
// Also the limit on the column count passed with a row; with four interfaces, texts 0 to 4 are in
// use.
constexpr int kWideTexts = 6;
// The MAC address in an interface's entry, the bond's entry among the
// interfaces' state.
constexpr size_t kMacInEntry = 30;
constexpr size_t kBondEntry = offsetof(net_nic_state, bond_entry);

const option_entry kSecurityTypes[] = {
    {"wifi_disable", 0}, {"wpa_psk", 1}, {"wpa2_psk", 2}, {"wpapsk_wpa2psk", 3}};
const option_entry kConnectTypes[] = {{"con_ppp", 0}, {"con_dhcp", 1}, {"con_static", 2}};

// The network rows, by property.
enum net_row : int32_t {
    // The first three must stay adjacent and in this order: RowTexts takes row - kRowIpv4 as the
    // index of address, mask and gateway in net_facts.
    kRowIpv4,
    kRowMask,
    kRowGateway,
    kRowIpv6,
    kRowIpv6Mask,
    kRowIpv6Gateway,
    kRowMac,
    kRowPreferredDns,
    kRowAlternateDns,
    kRowDhcp,
    kRowPppoe,
    kRowPppoeIp,
    kRowPppoeMask,
    kRowPppoeGateway,
    kRowRoute,
    kRowMainNic,
    // Counts the rows above; it sizes the caption table and ends the loop that fills the list.
    kNetRows
};
const option_entry kNetRowCaptions[kNetRows] = {
    {"ipv4", kRowIpv4},
    {"maskv4", kRowMask},
    {"gatewayv4", kRowGateway},
    {"ipv6", kRowIpv6},
    {"maskv6", kRowIpv6Mask},
    {"gatewayv6", kRowIpv6Gateway},
    {"macaddr", kRowMac},
    {"predns", kRowPreferredDns},
    {"altdns", kRowAlternateDns},
    {"nicdhcp", kRowDhcp},
    {"pppoeenable", kRowPppoe},
    {"pppoeip", kRowPppoeIp},
    {"pppoenetmask", kRowPppoeMask},
    {"pppoegateway", kRowPppoeGateway},
    {"route", kRowRoute},
    {"nic_main", kRowMainNic},
};
const option_entry kMainNics[] = {
    {"nic_eth0", 0}, {"nic_eth1", 1}, {"nic_eth2", 2}, {"nic_eth3", 3}};
const option_entry kDhcpStates[] = {{"unenabled", 0}, {"enabled", 1}};

// Without an ability record no feature is reported, so the recorder counts as not bonded and the
// IPv6 and PPPoE rows are left out.
uint32_t NetFeatures() {
    return g_dev_ability ? g_dev_ability->net_features : 0;
}
bool Bonded() {
    return (NetFeatures() & kNetBonding) != 0;
}
// May be 0, and may exceed kInterfacesMax; code that indexes by interface needs the clamped
// number.
int Interfaces() {
    return g_dev_ability ? g_dev_ability->nic_count : 0;
}

// An address record's IPv4 address as dotted text.
void Dotted(const wan_status_address& a, char* text, int size) {
    snprintf(text, static_cast<size_t>(size), "%u.%u.%u.%u", a.bytes[0], a.bytes[1], a.bytes[2],
             a.bytes[3]);
}

// Set only when the address is not 0.0.0.0.
void SetAddress(HWND tab, intptr_t id, const wan_status_address& a) {
    char text[kTextSize];
    Dotted(a, text, sizeof text);
    if (strcmp(text, kZeroAddress) != 0) SetDlgItemText(tab, id, text);
}

// A DNS server's text: empty for no address.
void SetDns(HWND tab, intptr_t id, const wan_status_address& a) {
    char text[kTextSize];
    Dotted(a, text, sizeof text);
    if (strcmp(text, kZeroAddress) == 0 || strcmp(text, kNoIpv6) == 0) text[0] = '\0';
    SetDlgItemText(tab, id, text);
}

void SetCaption(HWND tab, intptr_t id, const char* section, const char* key) {
    // Without a caption for the key the control keeps its text.
    if (const char* c = find_caption(section, key)) SetDlgItemText(tab, id, c);
}

// A call with true has to be followed by one with false, or the wait cursor stays.
void Busy(bool busy) {
    SetCursorEx(GetSystemCursor(busy ? IDC_WAIT : IDC_ARROW), FALSE);
}

// ---- The WAN tab.

void systeminfo_fill_wan(HWND tab) {
    wan_status_answer answer{};
    // A failed read may have written part of the answer, so the whole of it is reset before use.
    if (status_calls().read_wan(&answer) != 0) answer = wan_status_answer{};
    const wan_status& w = answer.status;
    // The table's values are compared with connect_type; a type it does not list leaves the
    // control as created.
    for (const option_entry& row : kConnectTypes)
        if (row.value == w.connect_type) SetCaption(tab, kWanTypeId, kWireless, row.key);
    // Only 0 and -1 have a caption here; other states leave the control's text alone.
    if (w.state == 0)
        SetCaption(tab, kWanStateId, kWireless, "wan_connected");
    else if (w.state == -1)
        SetCaption(tab, kWanStateId, kWireless, "wan_connecterr");
    SetAddress(tab, kWanIpv4Id, w.ipv4);
    SetAddress(tab, kWanMaskId, w.mask);
    SetAddress(tab, kWanGatewayId, w.gateway);
    // One byte longer than the field and zeroed, so the text ends even when the address fills the
    // whole field.
    char mac[sizeof w.mac + 1] = {};
    memcpy(mac, w.mac, sizeof w.mac);
    SetDlgItemText(tab, kWanMacId, mac);
    SetDns(tab, kWanPreferredDnsId, w.preferred_dns);
    SetDns(tab, kWanAlternateDnsId, w.alternate_dns);
}

// A link tab's foot (Refresh, Exit) and its labelled values.
struct link_value {
    // The id is what the fill later sets the text by; the key names the control's place in the
    // layout section.
    intptr_t id;
    const char* key;
};
template <size_t N>
void CreateLinkTab(HWND tab, const char* refresh, intptr_t refreshId, const char* close,
                   const link_value (&values)[N]) {
    // The refresh button is a table of one row, hence the address of a single control_row and the
    // count 1.
    const control_row button = foot_button(refresh, refreshId, kFootButtonStyle, kFootScaleExStyle);
    create_rows(tab, row_table{kSection, &button, 1});
    systeminfo_create_exit(tab, close);
    for (const link_value& v : values)
        systeminfo_create_value(tab, v.id, v.key);
}

constexpr link_value kWanValues[] = {
    {kWanTypeId, "wan_conmode"},        {kWanStateId, "wan_constatus"},
    {kWanIpv4Id, "wan_ipv4"},           {kWanMaskId, "wan_maskv4"},
    {kWanGatewayId, "wan_gatewayv4"},   {kWanMacId, "wan_macaddr"},
    {kWanPreferredDnsId, "wan_predns"}, {kWanAlternateDnsId, "wan_altdns"}};
constexpr link_value kWifiValues[] = {{kWifiSsidId, "wifi_ssid"},
                                      {kWifiChannelId, "wifi_channel"},
                                      {kWifiSecurityId, "wifi_securitytype"},
                                      {kWifiGatewayId, "wifi_gateway"},
                                      {kWifiVersionId, "wifi_version"}};

// ---- The Wi-Fi tab.

// The channel: its number, or automatic with the one it chose.
void SetWifiChannel(HWND tab, const wifi_status& w) {
    char text[kTextSize];
    // Channel 0 stands for automatic. Channel 11 shows as "11"; channel 0 with 6 in use shows as
    // "AutoSelect(6)" when there is no caption for automatic.
    if (w.channel != 0) {
        snprintf(text, sizeof text, "%d", w.channel);
    } else {
        const char* automatic = find_caption(kWireless, "channel_auto");
        snprintf(text, sizeof text, "%s(%d)", automatic ? automatic : "AutoSelect",
                 w.channel_in_use);
    }
    SetDlgItemText(tab, kWifiChannelId, text);
}

// Shared by the fill and the refresh, so both treat a failed read alike: as a default status, with
// nothing kept from the attempt.
wifi_status ReadWifi() {
    wifi_status_answer answer{};
    if (status_calls().read_wifi(&answer) != 0) answer = wifi_status_answer{};
    return answer.status;
}

void systeminfo_fill_wifi(HWND tab) {
    const wifi_status w = ReadWifi();
    char text[kTextSize];
    // The precision stops the read at the end of the field, so a name that fills it without a
    // terminator is still handled; the version below is read the same way.
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof w.ssid), w.ssid);
    SetDlgItemText(tab, kWifiSsidId, text);
    SetWifiChannel(tab, w);
    lookup_option_caption(kWireless, kSecurityTypes, static_cast<int>(std::size(kSecurityTypes)),
                          w.security, text, sizeof text);
    SetDlgItemText(tab, kWifiSecurityId, text);
    SetAddress(tab, kWifiGatewayId, w.gateway);
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof w.version), w.version);
    SetDlgItemText(tab, kWifiVersionId, text);
}

void CreateWifiTab(HWND tab) {
    CreateLinkTab(tab, "wifi_refresh", kWifiRefreshId, "wifi_close", kWifiValues);
    // The list has to exist before its columns are added, because they are added by the list's id.
    systeminfo_create_list(tab, kWifiListId, "wifi_devlist");
    const list_column_desc columns[] = {
        {"listv_devname", 0, nullptr},   {"listv_ipaddr", 0, nullptr},
        {"listv_macaddr", 0, nullptr},   {"listv_rate", 0, nullptr},
        {"listv_bandwidth", 0, nullptr},
    };
    add_list_columns(tab, kWifiListId, kSection, columns, static_cast<int>(std::size(columns)), 0);
}

// ---- The network tab.

struct net_facts {
    // All members start zeroed, so a read that fails leaves empty texts and zero flags to show.
    net_nic_state nic{};
    net_dns_state dns{};
    char address[kInterfacesMax][3][SIM_IPV4_TEXT_SIZE]{}; // address, mask, gateway
};

// The caller must pass at most kInterfacesMax, the number of entries in address.
net_facts ReadNetFacts(int interfaces) {
    net_facts f;
    net_nic_answer nic{};
    // Copied only on success, so a partly written answer does not reach the rows.
    if (status_calls().read_nic(&nic) == 0) f.nic = nic.state;
    net_dns_answer dns{};
    if (status_calls().read_dns(&dns) == 0) f.dns = dns.state;
    for (int k = 0; k < interfaces; ++k)
        status_calls().read_interface(k, f.address[k][0], f.address[k][1], f.address[k][2]);
    return f;
}

// Decides which rows appear from the feature bits, the bond and the interface count; a row not
// named here is shown on every recorder.
bool RowOffered(int row, int interfaces, const net_nic_state& nic) {
    const uint32_t features = NetFeatures();
    switch (row) {
        case kRowIpv6:
        case kRowIpv6Mask:
        case kRowIpv6Gateway:
            return (features & kNetIpv6) != 0;
        case kRowPppoe:
        case kRowPppoeIp:
        case kRowPppoeMask:
        case kRowPppoeGateway:
            return (features & kNetPppoe) != 0;
        case kRowRoute:
            // Which interface carries the route is a question only with two or more separate
            // interfaces.
            return !Bonded() && interfaces >= 2;
        case kRowMainNic:
            // A main interface exists only within a bond, and work mode 1 has no such row.
            return Bonded() && nic.work_mode != 1;
        default:
            return true;
    }
}

using row_texts = char[kWideTexts][kTextSize];

// A null text, such as a caption not found, becomes an empty cell, and a long one is cut to fit.
// The cell must be below kWideTexts; cell 0 is the caption, so interface k belongs in k + 1.
void Put(row_texts& texts, int cell, const char* text) {
    snprintf(texts[cell], kTextSize, "%s", text ? text : "");
}

// The cell of the interface that carries PPPoE: the first with one
// interface or a bond, else the route interface's.
int PppoeCell(const net_nic_state& nic, int interfaces) {
    // A bond has a single value column, so its cell is 1 whatever the route interface is.
    if (Bonded() || interfaces <= 1) return 1;
    // Route interface 1 gives cell 2; a number of kInterfacesMax or more falls back to cell 1.
    return nic.route_nic < kInterfacesMax ? nic.route_nic + 1 : 1;
}

// Writes the cells from 1 on. The caller hands in zeroed texts and has put the caption in cell 0,
// so a cell left alone here shows blank.
void RowTexts(int row, const net_facts& f, int interfaces, row_texts& texts) {
    const net_nic_state& nic = f.nic;
    // A bond is one column in the list, however many interfaces it joins.
    const int cells = Bonded() ? 1 : interfaces;
    switch (row) {
        case kRowIpv4:
        case kRowMask:
        case kRowGateway:
            // For the gateway row the index is 2, the third text of each interface.
            for (int k = 0; k < cells; ++k)
                Put(texts, k + 1, f.address[k][row - kRowIpv4]);
            break;
        case kRowMac: {
            char mac[kTextSize];
            if (Bonded()) {
                // Both offsets count in bytes from the start of the state, so the state is
                // addressed as bytes before they are added.
                format_mac_address(reinterpret_cast<const uint8_t*>(&nic) + kBondEntry +
                                       kMacInEntry,
                                   mac, sizeof mac);
                Put(texts, 1, mac);
            } else {
                // Two interfaces at most get a MAC address; the cells of a third and fourth stay
                // blank.
                for (int k = 0; k < interfaces && k < 2; ++k) {
                    format_mac_address(nic.nics[k].mac, mac, sizeof mac);
                    Put(texts, k + 1, mac);
                }
            }
            break;
        }
        case kRowPreferredDns:
        case kRowAlternateDns: {
            char dns[SIM_DNS_TEXT_SIZE + 1];
            const char* from = row == kRowPreferredDns ? f.dns.preferred : f.dns.alternate;
            // The field is read up to its size and no further, and the buffer has one byte more
            // for the terminator.
            snprintf(dns, sizeof dns, "%.*s", SIM_DNS_TEXT_SIZE, from);
            // The DNS servers belong to the recorder as a whole, so each interface's cell repeats
            // the same text.
            for (int k = 0; k < cells; ++k)
                Put(texts, k + 1, dns);
            break;
        }
        case kRowDhcp: {
            char state[kTextSize];
            for (int k = 0; k < cells; ++k) {
                // A bond has one DHCP flag of its own; separate interfaces have one each.
                const int on = Bonded() ? nic.bond_dhcp : nic.dhcp[k];
                lookup_option_caption(kSection, kDhcpStates, 2, on ? 1 : 0, state, sizeof state);
                Put(texts, k + 1, state);
            }
            break;
        }
        case kRowPppoe: {
            char state[kTextSize];
            lookup_option_caption(kSection, kDhcpStates, 2, nic.pppoe_on ? 1 : 0, state,
                                  sizeof state);
            Put(texts, PppoeCell(nic, interfaces), state);
            break;
        }
        case kRowPppoeIp:
        case kRowPppoeMask:
        case kRowPppoeGateway:
            // With PPPoE off these rows show their caption and no value.
            if (nic.pppoe_on) {
                char zero[kZeroIpTextSize];
                get_zero_ip_text(zero);
                Put(texts, PppoeCell(nic, interfaces), zero);
            }
            break;
        case kRowRoute:
            // Needs no case for a bond, since RowOffered drops this row there. With two interfaces
            // and route interface 1 the cells are the captions for No and Yes.
            for (int k = 0; k < interfaces; ++k)
                Put(texts, k + 1, find_caption("commons", nic.route_nic == k ? "Yes" : "No"));
            break;
        case kRowMainNic: {
            char name[kTextSize];
            lookup_option_caption(kNetwork, kMainNics, static_cast<int>(std::size(kMainNics)),
                                  nic.main_nic, name, sizeof name);
            // The row appears only for a bond, whose one value column is cell 1.
            Put(texts, 1, name);
            break;
        }
        default: // the IPv6 rows: no address to show
            break;
    }
}

void systeminfo_fill_netstatus(HWND tab) {
    const HWND list = GetDlgItem(tab, kNetListId);
    // Without the list there is nothing to fill, and the status reads are spared.
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Clamped before anything is read: the address texts and a row's cells have room for
    // kInterfacesMax interfaces, so a recorder reporting 8 is shown with its first 4.
    const int interfaces = Interfaces() < kInterfacesMax ? Interfaces() : kInterfacesMax;
    const net_facts facts = ReadNetFacts(interfaces);
    const int columns = static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0));
    for (int row = 0; row < kNetRows; ++row) {
        // A skipped row leaves a gap in the numbers handed to the list: without IPv6, row 2 is
        // followed by row 6, not 3.
        if (!RowOffered(row, interfaces, facts.nic)) continue;
        // Zeroed anew for each row, or cells RowTexts leaves alone would carry the previous row's
        // text.
        row_texts texts{};
        lookup_option_caption(kNetwork, kNetRowCaptions, kNetRows, row, texts[0], kTextSize);
        RowTexts(row, facts, interfaces, texts);
        // The list's own column count tells how many texts to take; the limit keeps it from
        // reading past the end of the texts.
        add_list_rows(list, row, columns > kWideTexts ? kWideTexts : columns, &texts[0][0]);
    }
}

// The column sets must agree with the cells RowTexts fills: one caption column, then one per
// interface or one for the bond.
void CreateNetTab(HWND tab) {
    systeminfo_create_exit(tab, "net_close");
    systeminfo_create_list(tab, kNetListId, "netlist");
    const list_column_desc bond[] = {{"nicno_1nic", 0, nullptr}, {"bond0", 0, nullptr}};
    const list_column_desc one[] = {{"nicno_1nic", 0, nullptr}, {"netnic1_1nic", 0, nullptr}};
    const list_column_desc two[] = {
        {"nicno_2nic", 0, nullptr}, {"netnic1_nic", 0, nullptr}, {"netnic2_nic", 0, nullptr}};
    const list_column_desc four[] = {{"nicno_2nic", 0, nullptr},
                                     {"netnic1_nic", 0, nullptr},
                                     {"netnic2_nic", 0, nullptr},
                                     {"netnic3_nic", 0, nullptr},
                                     {"netnic4_nic", 0, nullptr}};
    const int n = Interfaces();
    const auto add = [tab](const list_column_desc* columns, int count) {
        add_list_columns(tab, kNetListId, kSection, columns, count, 0);
    };
    // The bond is tested first, because a bonded recorder may report several interfaces and still
    // gets one value column. Three interfaces take the set of four, whose last column then stays
    // blank.
    if (Bonded())
        add(bond, static_cast<int>(std::size(bond)));
    else if (n <= 1)
        add(one, static_cast<int>(std::size(one)));
    else if (n == 2)
        add(two, static_cast<int>(std::size(two)));
    else
        add(four, static_cast<int>(std::size(four)));
}

} // namespace

// Reads the link again but renews only the channel; network name, security, gateway and version
// keep what the fill set. The device list is emptied.
void systeminfo_wifi_refresh(HWND tab) {
    Busy(true);
    SetWifiChannel(tab, ReadWifi());
    SendDlgItemMessage(tab, kWifiListId, LISTVIEW_DELETE_ALL, 0, 0);
    Busy(false);
}

LRESULT systeminfo_wanstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreateLinkTab(tab, "wan_refresh", kWanRefreshId, "wan_close", kWanValues);
        systeminfo_fill_wan(tab);
    } else if (message == WMSG_COMMAND && LOWORD(wParam) == kWanRefreshId) {
        // The recorder renews the link by itself; the request shows as busy.
        Busy(true);
        Busy(false);
        return 0;
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}

LRESULT systeminfo_wifistatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        // Asks for one more read when the tab is first shown; the page clears the flag at that
        // moment.
        if (systeminfo_state* s = systeminfo_state_of(tab)) s->wifi_refresh_pending = true;
        CreateWifiTab(tab);
        systeminfo_fill_wifi(tab);
    } else if (message == WMSG_COMMAND && LOWORD(wParam) == kWifiRefreshId) {
        systeminfo_wifi_refresh(tab);
        return 0;
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}

// Serves the network tab of both wired and wireless recorders. The status is read once, when the
// tab is initialised.
LRESULT systeminfo_netstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreateNetTab(tab);
        systeminfo_fill_netstatus(tab);
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}
