/*
 * Checks the TCP/IP fields on screen and moves the user's edits into a network record. A snapshot
 * of the controls is taken when an interface is shown; the check converts the current texts into
 * scratch storage and returns the first refusal, and the lay step writes fields that differ from
 * the snapshot. The mode and NIC index in g_netset_base choose which part of the record those
 * fields are, so the snapshot must be taken again after either changes, or edits would be told
 * from another interface's values.
 */
#include "app/network/netset_base_collect.h"

#include <cstdlib>
#include <cstring>

#include "app/common/message_box.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/common/wiped.h"
#include "app/core/settings_page.h"
#include "app/network/netset_tabs.h"
#include "ov/ctrl/ipedit.h"
#include "ov/message.h"
#include "sim/device.h"

namespace {

constexpr int kBadAddress = 0x2000D0;
constexpr int kBadMask = 0x2000D4;
constexpr int kBadDns = 0x2000E4;
constexpr int kBadPoe = -2;
// A byte offset into bond_entry, which is addressed as raw bytes and not as a nic_entry.
constexpr int kSpeedByte = 36;

struct texts {
    char value[kNetAddressTextSize + 1];
};

texts Read(HWND page, intptr_t id) {
    texts t{};
    net_get_text(page, id, t.value, sizeof t.value);
    return t;
}

texts ReadAddress(HWND page, intptr_t id) {
    texts t{};
    read_ipedit_text(page, id, t.value, sizeof t.value);
    return t;
}

bool Empty(const char* text) {
    return ipedit_text_empty(text);
}

bool Converts(const char* text, uint8_t* item) {
    return network().text_to_address(text, item) == 0;
}

bool TwoNics() {
    return netset_nic_count() > 1;
}

// The interface the controls show, and its fields in a record: a NIC of
// its own (the only one, or one of separate NICs) or the bonded interface.
struct shown_interface {
    int nic = 0; // 0, 1 or kBondRecord
    uint8_t* speed = nullptr;
    uint8_t* dhcp = nullptr;
    uint8_t* address = nullptr;
    uint8_t* mask = nullptr;
    uint8_t* gateway = nullptr;
    uint8_t* mtu = nullptr;
};

// Gives one set of pointers for both layouts, so the callers need not know which interface is
// shown. They point into r and last no longer than it does. With a single NIC the index is 0,
// whatever nic_index holds.
shown_interface Shown(net_config_record& r) {
    const netset_base_state& st = g_netset_base;
    shown_interface f;
    if (!TwoNics() || st.work_mode == kNicSeparate) {
        f.nic = TwoNics() ? st.nic_index : 0;
        nic_entry& e = r.nics[f.nic];
        f.speed = &e.speed_type;
        f.dhcp = &r.dhcp[f.nic];
        f.address = e.ipv4;
        f.mask = e.mask;
        f.gateway = r.gateways[f.nic];
        f.mtu = reinterpret_cast<uint8_t*>(&e.mtu);
    } else {
        f.nic = kBondRecord;
        f.speed = r.bond_entry + kSpeedByte;
        f.dhcp = &r.bond_dhcp;
        f.address = r.bond_entry + offsetof(nic_entry, ipv4);
        f.mask = r.bond_entry + offsetof(nic_entry, mask);
        f.gateway = r.bond_gateway;
        // The bonded interface's MTU stands at the very start of bond_entry, so no offset is
        // added.
        f.mtu = r.bond_entry;
    }
    return f;
}

// The combo that names the route NIC (separate NICs) or the main NIC of a
// failover pair; null where the mode has none.
uint8_t* RouteField(net_config_record& r) {
    if (!TwoNics()) return nullptr;
    const int mode = g_netset_base.work_mode;
    return mode == kNicSeparate ? &r.route_nic : mode == kNicFailover ? &r.main_nic : nullptr;
}

// The recorder's record (its PPPoE switch and DHCP flags decide what is
// checked): 0, or kSaveReported after the read-failure box.
int ReadStored(HWND page, net_config_record& r) {
    // kSaveReported tells the caller that a box was already shown; the tab's switch handler then
    // shows no second one.
    if (network().read_config(&r) == 0) return 0;
    show_msg_box(page, "commons", "getsettingshint", kMsgBoxError);
    return kSaveReported;
}

} // namespace

void netset_base_take_shown(HWND page, netset_base_shown& shown) {
    shown.speed = net_combo_value(page, kNetSpeedId);
    shown.dhcp = net_checked(page, kNetDhcpId);
    read_ipedit_text(page, kNetIpv4Id, shown.address, sizeof shown.address);
    read_ipedit_text(page, kNetMaskId, shown.mask, sizeof shown.mask);
    read_ipedit_text(page, kNetGatewayId, shown.gateway, sizeof shown.gateway);
    net_get_text(page, kNetMtuId, shown.mtu, sizeof shown.mtu);
    // A single NIC has no route combo, so -1 stands for no choice.
    shown.route = TwoNics() ? net_combo_value(page, kNetRouteId) : -1;
}

int netset_base_collect(HWND page, bool switch_only) {
    const netset_base_state& st = g_netset_base;
    if (st.nic_index >= 2) return -1;
    wiped<net_config_record> stored;
    if (const int code = ReadStored(page, stored.value); code != 0) return code;
    const net_config_record& r = stored.value;

    const bool dhcp = net_checked(page, kNetDhcpId);
    // Each address is converted into a scratch item: the check writes
    // nothing.
    uint8_t item[sizeof(net_config_record::gateways[0])] = {};
    if (!dhcp) {
        const texts a = ReadAddress(page, kNetIpv4Id);
        if (!Empty(a.value) && (a.value[0] == '0' || !Converts(a.value, item))) return kBadAddress;
        const texts m = ReadAddress(page, kNetMaskId);
        if (!Empty(m.value) && !Converts(m.value, item)) return kBadMask;
        if (r.pppoe_on == 0) {
            const texts g = ReadAddress(page, kNetGatewayId);
            if (const int code = netset_check_gateway(g.value, item); code != 0) return code;
        }
    }

    // The DNS belongs to the interface of the default route.
    bool dnsDhcp = dhcp;
    // The route NIC's controls are not on screen when another NIC is shown, so its stored flag is
    // used. With NIC 0 shown, DHCP off, and route_nic 1 stored with DHCP on, dnsDhcp becomes true.
    if (TwoNics() && st.work_mode == kNicSeparate && (st.route_nic == 0 || st.route_nic == 1) &&
        st.route_nic != st.nic_index)
        dnsDhcp = r.dhcp[st.route_nic] != 0;
    if (!dnsDhcp && r.pppoe_on == 0) return kBadDns;

    if (g_dev_ability && (g_dev_ability->ipc_features & SIM_IPC_FEATURE_POE)) {
        const texts poe = ReadAddress(page, kNetPoeId);
        // Unlike the address and mask, an empty PoE address is refused, and DHCP being on does not
        // skip this check.
        if (Empty(poe.value) || !Converts(poe.value, item)) return kBadPoe;
    }

    if (switch_only) {
        // The gateway once more, into a copy of the stored one: an empty one
        // passes as it does on Apply.
        const int nic = !TwoNics() ? 0 : st.work_mode == kNicSeparate ? st.nic_index : kBondRecord;
        // This check also runs when DHCP or PPPoE made the one above skip the gateway.
        const texts g = ReadAddress(page, kNetGatewayId);
        uint8_t copy[sizeof st.nics[0].gateway];
        // netset_check_gateway writes through its second argument, so it gets a copy and the
        // shared state stays as it was.
        memcpy(copy, st.nics[nic].gateway, sizeof copy);
        return netset_check_gateway(g.value, copy);
    }
    return 0;
}

void netset_base_lay(HWND page, const netset_base_shown& shown, net_config_record& r) {
    const netset_base_state& st = g_netset_base;
    if (st.nic_index >= 2) return;
    r.work_mode = static_cast<uint8_t>(st.work_mode);
    const shown_interface f = Shown(r);
    // A combo without a choice gives a negative value, which must not reach the byte in the
    // record.
    if (const int speed = net_combo_value(page, kNetSpeedId); speed >= 0 && speed != shown.speed)
        *f.speed = static_cast<uint8_t>(speed);
    const bool dhcp = net_checked(page, kNetDhcpId);
    if (dhcp != shown.dhcp) *f.dhcp = dhcp ? 1 : 0;
    if (!dhcp) {
        const texts a = ReadAddress(page, kNetIpv4Id);
        if (!Empty(a.value) && strcmp(a.value, shown.address) != 0) Converts(a.value, f.address);
        const texts m = ReadAddress(page, kNetMaskId);
        if (!Empty(m.value) && strcmp(m.value, shown.mask) != 0) Converts(m.value, f.mask);
        const texts g = ReadAddress(page, kNetGatewayId);
        // There is no test for empty here: a cleared gateway counts as an edit and is left to
        // netset_check_gateway.
        if (r.pppoe_on == 0 && strcmp(g.value, shown.gateway) != 0)
            netset_check_gateway(g.value, f.gateway);
    }
    if (const texts mtu = Read(page, kNetMtuId); strcmp(mtu.value, shown.mtu) != 0) {
        // atoi gives 0 for an empty text, so clearing the MTU writes 0.
        const int32_t value = atoi(mtu.value);
        // Copied as bytes because f.mtu is a byte pointer that may point into bond_entry, where
        // int32_t alignment is not assured.
        memcpy(f.mtu, &value, sizeof value);
    }
    if (uint8_t* route = RouteField(r)) {
        const int chosen = net_combo_value(page, kNetRouteId);
        if (chosen >= 0 && chosen != shown.route) *route = static_cast<uint8_t>(chosen);
    }
}

void netset_base_take_interface(net_config_record& r) {
    if (g_netset_base.nic_index >= 2) return;
    const shown_interface f = Shown(r);
    char current[3][SIM_IPV4_TEXT_SIZE] = {};
    network().interface_ipv4(f.nic, current[0], current[1], current[2]);
    uint8_t* const items[3] = {f.address, f.mask, f.gateway};
    for (int i = 0; i < 3; ++i)
        if (strcmp(current[i], kZeroAddress) != 0) network().text_to_address(current[i], items[i]);
}
