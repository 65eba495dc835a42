// The wizard's network page: the wired network as the TCP/IP tab of the
// network settings sets it, without MTU and IPv6: the NICs' working mode and
// the NIC shown (two NICs only), speed, DHCP, addresses, DNS servers, the
// default route and the PoE network's address. It works on copies of its own
// of the NICs and writes only when something was edited.
#include <cstring>

#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/common/record_write.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wireless_fields.h"
#include "app/core/display_state.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/message.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "startnetset";
// Lay's codes for refused fields. They must differ from 0, which means accepted, and they reach
// the user through report_network_result.
constexpr int kBadAddress = 0x2000D0;
constexpr int kBadMask = 0x2000D4;
constexpr int kBadDns = 0x2000E4;
constexpr int kBadPoe = -2;
// Offset of the speed type within the bond entry, which the record holds as plain bytes.
constexpr int kSpeedByte = 36;

// Rows by where they stand: the NIC rows of a two-NIC recorder, the rows
// below them, the route row and the PoE row. The page places them itself.
constexpr uint32_t kPlaced = 2;

// Marks a row as placed by hand. startnetset_create_controls leaves this group out of create_rows
// and makes each such row with its own shift; the foot buttons stay outside the group.
constexpr control_row Placed(const char* key, const char* cls, intptr_t id, DWORD style) {
    control_row r = wizard_row(key, cls, id, style);
    r.groups = kPlaced;
    return r;
}

const control_row kRows[] = {
    Placed("nicmode", COMBOBOX_CLASS_NAME, kNetWorkModeId, kWizardCombo),
    Placed("nicselect", COMBOBOX_CLASS_NAME, kNetNicSelectId, kWizardCombo),
    Placed("nictype", COMBOBOX_CLASS_NAME, kNetSpeedId, kWizardCombo),
    Placed("nicdhcp", BUTTON_CLASS_NAME, kNetDhcpId, kWizardCheck),
    Placed("ipv4", IPEDIT_CLASS_NAME, kNetIpv4Id, kWizardAddress),
    Placed("maskv4", IPEDIT_CLASS_NAME, kNetMaskId, kWizardMask),
    Placed("gatewayv4", IPEDIT_CLASS_NAME, kNetGatewayId, kWizardAddress),
    Placed("predns", EDIT_CLASS_NAME, kNetPreferredDnsId,
           kWizardShown | EDIT_STYLE_NUMBER_KEYBOARD),
    Placed("altdns", EDIT_CLASS_NAME, kNetAlternateDnsId,
           kWizardShown | EDIT_STYLE_NUMBER_KEYBOARD),
    Placed("route", COMBOBOX_CLASS_NAME, kNetRouteId, kWizardCombo),
    Placed("poe_ipv4", IPEDIT_CLASS_NAME, kNetPoeId, kWizardAddress),
    foot_button("previous", kWizardPreviousId),
    foot_button("next", kWizardNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// These two give kept_record its untyped read and write. network() is asked at each call, so the
// source in use at that moment answers.
int ReadConfig(void* out) {
    return network().read_config(static_cast<net_config_record*>(out));
}
int WriteConfig(const void* record) {
    return network().write_config(static_cast<const net_config_record*>(record));
}

// The page's own NIC copies, working mode, NIC shown, route and main NIC,
// whether anything was edited, and the recorder's record as read (it holds
// the PPPoE password: wiped storage).
struct startnetset_state {
    // The working copies: edits of the NIC not shown wait here until Next writes them.
    netset_base_state net;
    // Set by Edited and not cleared by Next; while it is false, Next neither checks nor writes the
    // fields.
    bool edited = false;
    kept_record record{
        sizeof(net_config_record), ReadConfig, WriteConfig,
        record_layout{.fields = kNetConfigFields, .field_count = std::size(kNetConfigFields)}};
};

// Declared early because startnetset_load lays the fresh page over its record.
int Lay(HWND page, startnetset_state& s, net_config_record& r, bool checkOnly);

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startnetset", startnetset_proc};

// Null when the window has no state; each caller tests for that.
startnetset_state* State(HWND page) {
    return window_state<startnetset_state>(page);
}

// Decides both whether the PoE row is made and whether Lay checks it. The two must agree, since
// Lay refuses an empty PoE address and a row that was never made has no text.
bool HasPoe() {
    return g_dev_ability && (g_dev_ability->ipc_features & SIM_IPC_FEATURE_POE);
}

// A key missing from the layout counts as height 0, so it closes no gap.
int Height(const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? r->h : 0;
}

void Make(HWND page, intptr_t id, int shift) {
    if (const control_row* row = find_row(kTable, id))
        create_row(page, kTable, *row, 0, MainDisplayIndex, shift);
}

// A recorder with one NIC has no mode, NIC and route rows: the rows below
// close up.
void startnetset_create_controls(HWND page) {
    create_rows(page, kTable, {.groups = ~kPlaced, .display = MainDisplayIndex});
    const bool twoNics = netset_nic_count() > 1;
    // Negative, to move the later rows up. If both rows are 40 high, the shift is -80 on a
    // recorder with one NIC and 0 with two.
    const int gap = twoNics ? 0 : -(Height("nicmode") + Height("nicselect"));
    if (twoNics) {
        Make(page, kNetWorkModeId, 0);
        Make(page, kNetNicSelectId, 0);
    }
    for (const intptr_t id : {kNetSpeedId, kNetDhcpId, kNetIpv4Id, kNetMaskId, kNetGatewayId,
                              kNetPreferredDnsId, kNetAlternateDnsId})
        Make(page, id, gap);
    if (twoNics) Make(page, kNetRouteId, gap);
    // With one NIC the route row above is missing too, so its height is added to the shift: with
    // rows of 40, -80 becomes -120.
    if (HasPoe()) Make(page, kNetPoeId, gap - (twoNics ? 0 : Height("route")));
}

// Reads the record, takes the working copies from it, fills the controls from those copies, and
// last lays the controls back over the record. The controls must already exist.
void startnetset_load(HWND page, startnetset_state& s) {
    refresh_display_context(MainDisplayIndex);
    s.record.read();
    netset_base_take(s.record.as<net_config_record>(), s.net);
    for (const intptr_t id : {kNetPreferredDnsId, kNetAlternateDnsId})
        SendDlgItemMessage(page, id, EDIT_LIMIT_TEXT, kNetDnsChars, 0);
    // The mode, NIC and route rows exist only on a recorder with two NICs.
    if (netset_nic_count() > 1) {
        netset_base_fill_work_modes(page);
        SendDlgItemMessage(page, kNetWorkModeId, COMBO_SET_CUR_INDEX,
                           static_cast<WPARAM>(s.net.work_mode), 0);
        // Without bonding the mode is shown but cannot be changed.
        const bool choosable =
            g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_BONDING);
        enable_labelled_control(page, kNetWorkModeId, choosable ? 1 : 0);
        netset_fill_lan_names(page, kNetRouteId);
    }
    netset_base_fill_speed_types(page, 0);
    netset_base_fill_nic_lists(page, s.net);
    // The recorder gives no text of the PoE network's address.
    SetFocusChild(GetDlgItem(page, kWizardNextId));
    // The record as the page shows it is what its edits are told from.
    Lay(page, s, s.record.as<net_config_record>(), false);
    // Lay rewrites fields in the page's own form, DHCP as exactly 0 or 1 for instance. Taking the
    // result as the base keeps such differences from passing for the user's edits.
    s.record.rebase();
}

// A struct, so that the text can be returned by value.
struct address_text {
    char value[kNetAddressTextSize + 1];
};

address_text ReadAddress(HWND page, intptr_t id) {
    address_text t{};
    read_ipedit_text(page, id, t.value, sizeof t.value);
    return t;
}

// Test and conversion in one: text_to_address gets item as its destination, so callers pass either
// the record's field or a scratch buffer.
bool Converts(const char* text, uint8_t* item) {
    return network().text_to_address(text, item) == 0;
}

// The chosen position itself is the value stored in the record or the state, so the order of a
// list's entries matters.
int ComboValue(HWND page, intptr_t id) {
    return static_cast<int>(SendDlgItemMessage(page, id, COMBO_GET_CUR_INDEX, 0, 0));
}

bool Checked(HWND page, intptr_t id) {
    return SendDlgItemMessage(page, id, BUTTON_GET_CHECK, 0, 0) == 1;
}

// The interface whose fields the page shows, in a record.
struct shown_interface {
    uint8_t* speed;
    uint8_t* dhcp;
    uint8_t* address;
    uint8_t* mask;
    uint8_t* gateway;
};

// One NIC means entry 0, whatever the state says. With two NICs in separate mode, nic_index 1
// gives nics[1], dhcp[1] and gateways[1]; in the other modes both NICs share the bond's fields.
shown_interface Interface(net_config_record& r, const netset_base_state& st) {
    if (netset_nic_count() <= 1 || st.work_mode == kNicSeparate) {
        const int nic = netset_nic_count() > 1 ? st.nic_index : 0;
        nic_entry& e = r.nics[nic];
        return {&e.speed_type, &r.dhcp[nic], e.ipv4, e.mask, r.gateways[nic]};
    }
    // The bond entry is laid out like a nic_entry but held as bytes, hence the offsets.
    return {r.bond_entry + kSpeedByte, &r.bond_dhcp, r.bond_entry + offsetof(nic_entry, ipv4),
            r.bond_entry + offsetof(nic_entry, mask), r.bond_gateway};
}

// The shown NIC's fields into its copy, so that what was typed for it is
// written with the other NIC's after a switch.
void KeepShownNic(const net_config_record& r, netset_base_state& st) {
    const int nic = st.nic_index;
    // Only separate mode has a NIC copy to keep; a bond or a single NIC leaves the copies alone.
    if (netset_nic_count() <= 1 || st.work_mode != kNicSeparate || nic < 0 || nic > 1) return;
    st.nics[nic].entry = r.nics[nic];
    st.nics[nic].dhcp = r.dhcp[nic];
    memcpy(st.nics[nic].gateway, r.gateways[nic], sizeof st.nics[nic].gateway);
}

// The page's fields laid over r: 0, or the code of a field the recorder
// would refuse (the fields after it are left as they were).
int Lay(HWND page, startnetset_state& s, net_config_record& r, bool checkOnly) {
    netset_base_state& st = s.net;
    if (st.nic_index >= 2) return -1;
    // Mode and NIC come from the state, not from their combo boxes. During a switch the box
    // already shows the new choice while the fields still belong to the old one.
    r.work_mode = static_cast<uint8_t>(st.work_mode);
    const bool twoNics = netset_nic_count() > 1;
    const shown_interface shown = Interface(r, st);
    *shown.speed = static_cast<uint8_t>(ComboValue(page, kNetSpeedId));
    const bool dhcp = Checked(page, kNetDhcpId);
    *shown.dhcp = dhcp ? 1 : 0;

    // With DHCP on, the address, mask and gateway boxes are not laid over the record.
    if (!dhcp) {
        const address_text a = ReadAddress(page, kNetIpv4Id);
        if (!ipedit_text_empty(a.value) && (a.value[0] == '0' || !Converts(a.value, shown.address)))
            return kBadAddress;
        const address_text m = ReadAddress(page, kNetMaskId);
        if (!ipedit_text_empty(m.value) && !Converts(m.value, shown.mask)) return kBadMask;
        // While PPPoE is on, the gateway box is not taken into the record.
        if (r.pppoe_on == 0) {
            const address_text g = ReadAddress(page, kNetGatewayId);
            if (const int code = netset_check_gateway(g.value, shown.gateway); code != 0)
                return code;
        }
    }

    // The DNS belongs to the interface of the default route.
    bool dnsDhcp = dhcp;
    if (twoNics && st.work_mode == kNicSeparate) {
        r.route_nic = static_cast<uint8_t>(ComboValue(page, kNetRouteId));
        // For example, NIC 0 is shown with DHCP on and the route goes over NIC 1, whose DHCP is
        // off: dnsDhcp becomes false and the DNS text is checked. A route NIC other than 0 or 1
        // leaves the shown NIC's DHCP deciding.
        if ((st.route_nic == 0 || st.route_nic == 1) && st.route_nic != st.nic_index)
            dnsDhcp = r.dhcp[st.route_nic] != 0;
    } else if (twoNics && st.work_mode == kNicFailover) {
        // In failover mode the same combo box names the main NIC.
        r.main_nic = static_cast<uint8_t>(ComboValue(page, kNetRouteId));
    }
    if (!dnsDhcp && r.pppoe_on == 0) {
        char dns[kNetAddressTextSize + 1] = {};
        GetDlgItemText(page, kNetPreferredDnsId, dns, sizeof dns);
        // An empty box is parsed as the zero address, not as an empty string.
        if (!dns[0]) strcpy(dns, kZeroAddress);
        wan_address parsed{};
        if (wireless().parse_dns(dns, &parsed) != 0) return kBadDns;
    }

    if (HasPoe()) {
        const address_text poe = ReadAddress(page, kNetPoeId);
        uint8_t item[12] = {};
        // Unlike the IPv4 address above, an empty PoE address is refused.
        if (ipedit_text_empty(poe.value) || !Converts(poe.value, item)) return kBadPoe;
    }

    if (checkOnly) {
        const address_text g = ReadAddress(page, kNetGatewayId);
        const int nic = twoNics && st.work_mode == kNicSeparate ? st.nic_index : kBondRecord;
        uint8_t copy[12];
        // The gateway is checked against a scratch copy, so the check cannot change the kept one.
        memcpy(copy, st.nics[nic].gateway, sizeof copy);
        const int code = netset_check_gateway(g.value, copy);
        // Reached only when all the fields were accepted, so a refused entry never gets into the
        // NIC copies.
        if (code == 0) KeepShownNic(r, st);
        return code;
    }

    // The other NIC's edits go along with the shown one's.
    if (twoNics && st.work_mode == kNicSeparate) {
        const int other = 1 - st.nic_index;
        // The record was read afresh and lacks the hidden NIC's edits. If NIC 0 was edited and NIC
        // 1 is now shown, NIC 0's entry, DHCP and gateway come from its copy here.
        if (st.changed[other]) {
            r.nics[other] = st.nics[other].entry;
            r.dhcp[other] = st.nics[other].dhcp;
            memcpy(r.gateways[other], st.nics[other].gateway, sizeof r.gateways[other]);
        }
    }
    return 0;
}

// The page's fields checked (checkOnly), or written: what the user changed
// over the recorder's record read afresh. 0 or the code of the refusal.
int Collect(int display, HWND page, startnetset_state& s, bool checkOnly) {
    refresh_display_context(display);
    // Lay may stop halfway with some fields already written, so it works on a scratch record and a
    // refusal leaves the page's record untouched. The scratch holds the PPPoE password too, hence
    // the wiped storage.
    wiped<net_config_record> edited;
    edited.value = s.record.as_read<net_config_record>();
    // A check ends here even when it succeeds: the scratch record is dropped, and only what
    // KeepShownNic saved remains.
    if (const int code = Lay(page, s, edited.value, checkOnly); code != 0 || checkOnly) return code;
    s.record.as<net_config_record>() = edited.value;
    refresh_display_context(display);
    return s.record.write();
}

// nicChanged also marks the shown NIC's copy as one that Lay must write when the other NIC is
// shown at Next.
void Edited(startnetset_state& s, bool nicChanged) {
    s.edited = true;
    const int nic = s.net.nic_index;
    if (nicChanged && nic >= 0 && nic < 2) s.net.changed[nic] = 1;
}

void OnWorkMode(HWND page, startnetset_state& s) {
    Edited(s, false);
    // Checked while the state still holds the old mode, so the fields are judged by, and kept for,
    // the interface they were typed for.
    if (const int code = Collect(MainDisplayIndex, page, s, true); code != 0) {
        report_network_result(page, code);
        // Refused: the box goes back to the mode still in force, so that it and the state agree
        // again.
        SendDlgItemMessage(page, kNetWorkModeId, COMBO_SET_CUR_INDEX,
                           static_cast<WPARAM>(s.net.work_mode), 0);
        return;
    }
    s.net.work_mode = ComboValue(page, kNetWorkModeId);
    // The new mode starts with the first NIC; this must be set before the lists are filled from
    // the state.
    s.net.nic_index = 0;
    netset_base_fill_nic_lists(page, s.net);
}

void OnNicSelect(HWND page, startnetset_state& s) {
    Edited(s, false);
    // The NIC being left is checked and its fields are kept before nic_index moves on; otherwise
    // the new NIC's values would replace what was typed.
    if (const int code = Collect(MainDisplayIndex, page, s, true); code != 0) {
        report_network_result(page, code);
        SendDlgItemMessage(page, kNetNicSelectId, COMBO_SET_CUR_INDEX,
                           static_cast<WPARAM>(s.net.nic_index), 0);
        return;
    }
    s.net.nic_index = ComboValue(page, kNetNicSelectId);
    enable_labelled_control(page, kNetDhcpId, 1);
    // An index other than 0 or 1, such as a box without a choice, shows no NIC.
    if (s.net.nic_index == 0 || s.net.nic_index == 1)
        netset_base_show_nic(page, s.net.nic_index, s.net);
}

void OnRoute(HWND page, startnetset_state& s) {
    Edited(s, false);
    const int chosen = ComboValue(page, kNetRouteId);
    // The one box serves two fields: in separate mode it sets the route NIC, in failover mode the
    // main NIC. In any other mode the choice changes neither.
    if (s.net.work_mode == kNicSeparate)
        s.net.route_nic = chosen;
    else if (s.net.work_mode == kNicFailover)
        s.net.main_nic = chosen;
    // Must follow the assignment, since the DNS fields depend on the interface of the default
    // route.
    netset_base_update_dns_fields(page, s.net);
}

void startnetset_next(int display, HWND page, startnetset_state& s) {
    if (s.edited) {
        // A refusal returns before the changed marks are cleared, so the next try still writes the
        // hidden NIC's edits.
        if (const int code = Collect(display, page, s, false); code != 0) {
            report_network_result(page, code);
            return;
        }
    }
    refresh_display_context(display);
    s.net.changed[0] = s.net.changed[1] = 0;
    wizard_next(page, wizard_page::network);
}

void OnCommand(HWND page, intptr_t id, int code) {
    startnetset_state* state = State(page);
    if (!state) return;
    startnetset_state& s = *state;
    switch (id) {
        case kNetWorkModeId:
            if (code == COMBO_NOTE_CHANGED) OnWorkMode(page, s);
            break;
        case kNetNicSelectId:
            if (code == COMBO_NOTE_CHANGED) OnNicSelect(page, s);
            break;
        case kNetSpeedId:
            if (code == COMBO_NOTE_CHANGED) Edited(s, false);
            break;
        case kNetDhcpId:
            // The toggle is handled first, then the shown NIC is marked as edited.
            netset_base_on_dhcp_toggle(page, kNetDhcpId, s.net);
            Edited(s, true);
            break;
        case kNetIpv4Id:
        case kNetMaskId:
        case kNetGatewayId:
            if (code == IPEDIT_NOTE_TYPED) Edited(s, true);
            break;
        case kNetPreferredDnsId:
        case kNetAlternateDnsId:
            if (code == EDIT_NOTE_TYPED) Edited(s, true);
            break;
        case kNetRouteId:
            if (code == COMBO_NOTE_CHANGED) OnRoute(page, s);
            break;
        case kNetPoeId:
            if (code == IPEDIT_NOTE_TYPED) Edited(s, false);
            break;
        case kWizardNextId:
            startnetset_next(MainDisplayIndex, page, s);
            break;
        default:
            break;
    }
}

void OnInit(HWND page) {
    g_page = page;
    // The state starts afresh, then the controls are made, then they are filled: loading addresses
    // them by id.
    if (startnetset_state* s = State(page)) {
        *s = startnetset_state{};
        startnetset_create_controls(page);
        startnetset_load(page, *s);
    }
}

constexpr wizard_page_kind kPage{kTail, OnInit, OnCommand, kWizardPreviousId};

} // namespace

int startnetset_collect(int display, HWND page, bool check_only) {
    startnetset_state* s = State(page);
    // Without a state there is nothing to collect, and the answer is -1.
    return s ? Collect(display, page, *s, check_only) : -1;
}

HWND startnetset_window() {
    return g_page;
}

int startnetset_create(HWND host) {
    // Lives on this stack frame for as long as the dialog runs; State finds it through the window.
    startnetset_state state;
    return run_wizard_page(kDialog, wizard_page::network, host, state);
}

LRESULT startnetset_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
