// The TCP/IP tab of the network settings: how two NICs work together, the
// speed, DHCP, addresses, MTU and DNS of the NIC shown, the NIC of the
// default route and the PoE network's address. Its state is the one the
// wizard's network page shares (app/common/netset_base.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/common/labelled_controls.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/common/wiped.h"
#include "app/network/netset_base_collect.h"
#include "app/network/netset_tabs.h"
#include "base/display_model.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/static.h"
#include "sim/device.h"
#include "sim/network.h"

namespace {

constexpr DWORD kIpStyle =
    kNetShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A;
constexpr DWORD kMaskStyle = kNetShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY;
constexpr DWORD kIpv6Style = kNetShown | EDIT_STYLE_READ_ONLY | EDIT_STYLE_NO_PINYIN;
constexpr DWORD kMacStyle = kNetShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kDnsStyle = kNetShown | EDIT_STYLE_NUMBER_KEYBOARD;

// Rows by where they stand: the NIC rows of a two-NIC recorder, the rows
// below them, the IPv6 rows and the rows below those, the route row and the
// PoE row. Only the foot buttons are made by the model; the tab places the
// rest itself.
constexpr uint32_t kPlaced = 2;

const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    net_row("nicmode", COMBOBOX_CLASS_NAME, kNetWorkModeId, kNetComboStyle, {}, kPlaced),
    net_row("nicselect", COMBOBOX_CLASS_NAME, kNetNicSelectId, kNetComboStyle, {}, kPlaced),
    net_row("nictype", COMBOBOX_CLASS_NAME, kNetSpeedId, kNetComboStyle, {}, kPlaced),
    net_row("nicdhcp", BUTTON_CLASS_NAME, kNetDhcpId, kNetCheckStyle, {}, kPlaced),
    net_row("ipv4", IPEDIT_CLASS_NAME, kNetIpv4Id, kIpStyle, {}, kPlaced),
    net_row("maskv4", IPEDIT_CLASS_NAME, kNetMaskId, kMaskStyle, {}, kPlaced),
    net_row("gatewayv4", IPEDIT_CLASS_NAME, kNetGatewayId, kIpStyle, {}, kPlaced),
    net_row("ipv6", EDIT_CLASS_NAME, kNetIpv6Id, kIpv6Style, {}, kPlaced),
    net_row("maskv6", EDIT_CLASS_NAME, kNetIpv6PrefixId, kIpv6Style, {}, kPlaced),
    net_row("gatewayv6", EDIT_CLASS_NAME, kNetIpv6GatewayId, kIpv6Style, {}, kPlaced),
    net_row("macaddr", STATIC_CLASS_NAME, kNetMacId, kMacStyle, {}, kPlaced),
    net_row("mtu", EDIT_CLASS_NAME, kNetMtuId, kNetDigitsStyle, {}, kPlaced),
    net_row("predns", EDIT_CLASS_NAME, kNetPreferredDnsId, kDnsStyle, {}, kPlaced),
    net_row("altdns", EDIT_CLASS_NAME, kNetAlternateDnsId, kDnsStyle, {}, kPlaced),
    net_row("route", COMBOBOX_CLASS_NAME, kNetRouteId, kNetComboStyle, {}, kPlaced),
    net_row("poe_ipv4", IPEDIT_CLASS_NAME, kNetPoeId, kIpStyle, {}, kPlaced),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

uint32_t Groups(const settings_page&) {
    return ~kPlaced;
}

bool HasIpv6() {
    return g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_IPV6);
}

void Make(HWND page, intptr_t id, int shift) {
    if (const control_row* row = find_row(kTable, id)) create_row(page, kTable, *row, 0, -1, shift);
}

int Height(const char* key) {
    return net_row_height(kNetsetSection, key);
}

// The IPv4 fields take half their width beside the IPv6 ones: made again at
// that width (an address control lays its numbers out when it is made).
void HalveField(HWND page, intptr_t id) {
    const HWND h = GetDlgItem(page, id);
    if (!IsWindow(h)) return;
    RECT rc{};
    GetWindowRect(h, &rc);
    const DWORD style = GetWindowStyle(h);
    DestroyWindow(h);
    CreateWindowEx(IPEDIT_CLASS_NAME, "", style, 0, id, rc.left, rc.top, (rc.right - rc.left) / 2,
                   rc.bottom - rc.top, page, 0);
}

void Create(settings_page& s) {
    netset_base_reset();
    const HWND page = s.page;
    const bool twoNics = netset_nic_count() > 1;
    const bool ipv6 = HasIpv6();
    const bool aux = IsAuxOutput(CurrentDisplayIndex) != 0;
    // A single NIC has no mode, NIC or route rows: the rows below close up.
    const int nicGap = twoNics ? 0 : -(Height("nicmode") + Height("nicselect"));
    const int ipv6Gap =
        !ipv6 && aux ? -(Height("ipv6") + Height("maskv6") + Height("gatewayv6")) : 0;
    if (twoNics) {
        Make(page, kNetWorkModeId, 0);
        Make(page, kNetNicSelectId, 0);
    }
    for (const intptr_t id : {kNetSpeedId, kNetDhcpId, kNetIpv4Id, kNetMaskId, kNetGatewayId})
        Make(page, id, nicGap);
    if (ipv6) {
        for (const intptr_t id : {kNetIpv6Id, kNetIpv6PrefixId, kNetIpv6GatewayId})
            Make(page, id, nicGap);
        if (!aux)
            for (const intptr_t id : {kNetIpv4Id, kNetMaskId, kNetGatewayId})
                HalveField(page, id);
    }
    for (const intptr_t id : {kNetMacId, kNetMtuId, kNetPreferredDnsId, kNetAlternateDnsId})
        Make(page, id, nicGap + ipv6Gap);
    if (twoNics) Make(page, kNetRouteId, nicGap + ipv6Gap);
    if (g_dev_ability && (g_dev_ability->ipc_features & SIM_IPC_FEATURE_POE))
        Make(page, kNetPoeId, nicGap + ipv6Gap - (twoNics ? 0 : Height("route")));
    net_limit(page, kNetMtuId, kNetMtuChars);
    net_limit(page, kNetPreferredDnsId, kNetDnsChars);
    net_limit(page, kNetAlternateDnsId, kNetDnsChars);
}

// The tab's state: what the controls of the interface on screen showed.
struct base_tab : settings_page {
    netset_base_shown shown;
};

base_tab& State(settings_page& s) {
    return static_cast<base_tab&>(s);
}

int Load(settings_page&, int, void* record) {
    return network().read_config(static_cast<net_config_record*>(record));
}

void Show(settings_page& s) {
    const HWND page = s.page;
    netset_base_reset();
    netset_base_take(s.record_as<net_config_record>());
    const netset_base_state& st = g_netset_base;
    if (netset_nic_count() > 1) {
        netset_base_fill_work_modes(page);
        net_combo_select(page, kNetWorkModeId, st.work_mode);
        const bool choosable =
            g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_BONDING);
        enable_labelled_control(page, kNetWorkModeId, choosable ? 1 : 0);
        netset_fill_lan_names(page, kNetRouteId);
    }
    netset_base_fill_speed_types(page, 0);
    netset_base_fill_nic_lists(page);
    // The recorder gives no text of the PoE network's address.
    net_set_text(page, kNetPoeId, "");
    netset_base_take_shown(page, State(s).shown);
}

// Without a record the controls stay as made: what they show is what the
// user's edits are told from.
void FirstLoadFailed(settings_page& s) {
    netset_base_take_shown(s.page, State(s).shown);
}

void Collect(settings_page& s) {
    netset_base_lay(s.page, State(s).shown, s.record_as<net_config_record>());
}

int Check(settings_page& s, bool) {
    return netset_base_collect(s.page, false);
}

// The recorder's record with the user's changes over it, and the
// interface's current addresses.
int Save(settings_page&, int, const void* record, bool) {
    wiped<net_config_record> w;
    w.value = *static_cast<const net_config_record*>(record);
    netset_base_take_interface(w.value);
    return network().write_config(&w.value);
}

void Saved(settings_page&) {
    g_netset_base.changed[0] = g_netset_base.changed[1] = 0;
}

void MarkChanged(settings_page& s) {
    const int nic = g_netset_base.nic_index;
    if (nic >= 0 && nic < 2) g_netset_base.changed[nic] = 1;
    settings_page_edited(s);
}

// A switch to another interface: 0 when the shown fields pass, else the
// refusal is told.
bool SwitchPasses(settings_page& s) {
    const int code = netset_base_collect(s.page, true);
    if (code != 0 && code != kSaveReported) report_network_result(s.page, code);
    return code == 0;
}

// The interface a switch shows is shown as stored: what its edits are told
// from.
void OnWorkMode(settings_page& s) {
    netset_base_state& st = g_netset_base;
    if (!SwitchPasses(s)) {
        net_combo_select(s.page, kNetWorkModeId, st.work_mode);
    } else {
        st.work_mode = net_combo_value(s.page, kNetWorkModeId);
        st.nic_index = 0;
        netset_base_fill_nic_lists(s.page);
        netset_base_take_shown(s.page, State(s).shown);
    }
    settings_page_edited(s);
}

void OnNicSelect(settings_page& s) {
    netset_base_state& st = g_netset_base;
    if (!SwitchPasses(s)) {
        net_combo_select(s.page, kNetNicSelectId, st.nic_index);
    } else {
        st.nic_index = net_combo_value(s.page, kNetNicSelectId);
        net_enable(s.page, kNetDhcpId, true);
        if (st.nic_index == 0 || st.nic_index == 1) netset_base_show_nic(s.page, st.nic_index);
        netset_base_take_shown(s.page, State(s).shown);
    }
    settings_page_edited(s);
}

void OnRoute(settings_page& s) {
    netset_base_state& st = g_netset_base;
    const int chosen = net_combo_value(s.page, kNetRouteId);
    if (st.work_mode == kNicSeparate)
        st.route_nic = chosen;
    else if (st.work_mode == kNicFailover)
        st.main_nic = chosen;
    netset_base_update_dns_fields(s.page);
    settings_page_edited(s);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (net_showing(s)) return;
    switch (id) {
        case kNetWorkModeId:
            if (code == COMBO_NOTE_CHANGED) OnWorkMode(s);
            break;
        case kNetNicSelectId:
            if (code == COMBO_NOTE_CHANGED) OnNicSelect(s);
            break;
        case kNetSpeedId:
            if (code == COMBO_NOTE_CHANGED) settings_page_edited(s);
            break;
        case kNetDhcpId:
            netset_base_on_dhcp_toggle(s.page, kNetDhcpId);
            MarkChanged(s);
            break;
        case kNetIpv4Id:
        case kNetMaskId:
        case kNetGatewayId:
            if (code == IPEDIT_NOTE_TYPED) MarkChanged(s);
            break;
        case kNetMtuId:
            if (net_text_edit(code)) settings_page_edited(s);
            break;
        case kNetPreferredDnsId:
        case kNetAlternateDnsId:
            if (net_text_edit(code)) MarkChanged(s);
            break;
        case kNetRouteId:
            if (code == COMBO_NOTE_CHANGED) OnRoute(s);
            break;
        case kNetPoeId:
            if (code == IPEDIT_NOTE_TYPED) settings_page_edited(s);
            break;
        default:
            break;
    }
}

} // namespace

const settings_part netset_base_part{
    .record_size = sizeof(net_config_record),
    .tab_key = "tab_netset_base",
    .rows = kTable,
    .groups = Groups,
    .whole_fields = kNetConfigFields,
    .whole_field_count = std::size(kNetConfigFields),
    .make_state = make_settings_state<base_tab>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .results = network_result_rows,
    .result_count = kNetworkResultRows,
    .on_command = OnCommand,
    .first_load_failed = FirstLoadFailed,
    .saved = Saved,
};
