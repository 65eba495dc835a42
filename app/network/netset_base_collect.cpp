#include "app/network/netset_base_collect.h"

#include <cstdlib>
#include <cstring>

#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/network/netset_tabs.h"
#include "ov/ctrl/ipedit.h"
#include "ov/message.h"
#include "sim/device.h"

namespace {

constexpr int kBadAddress = 0x2000D0;
constexpr int kBadMask = 0x2000D4;
constexpr int kBadDns = 0x2000E4;
constexpr int kBadPoe = -2;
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

} // namespace

int netset_base_collect(HWND page, bool switch_only) {
    netset_base_state& st = g_netset_base;
    if (st.nic_index >= 2) return -1;
    fresh_config fresh;
    net_config_record& r = fresh.value;
    r.work_mode = static_cast<uint8_t>(st.work_mode);

    const bool twoNics = netset_nic_count() > 1;
    const auto speed = static_cast<uint8_t>(net_combo_value(page, kNetSpeedId));
    const bool dhcp = net_checked(page, kNetDhcpId);
    nic_entry* entry = nullptr;
    uint8_t* address = nullptr;
    uint8_t* mask = nullptr;
    uint8_t* gateway = nullptr;
    int nic = 0;
    if (!twoNics || st.work_mode == kNicSeparate) {
        nic = twoNics ? st.nic_index : 0;
        entry = &r.nics[nic];
        entry->speed_type = speed;
        r.dhcp[nic] = dhcp ? 1 : 0;
        address = entry->ipv4;
        mask = entry->mask;
        gateway = r.gateways[nic];
    } else {
        nic = kBondRecord;
        r.bond_entry[kSpeedByte] = speed;
        r.bond_dhcp = dhcp ? 1 : 0;
        address = r.bond_entry + offsetof(nic_entry, ipv4);
        mask = r.bond_entry + offsetof(nic_entry, mask);
        gateway = r.bond_gateway;
    }

    if (!dhcp) {
        const texts a = ReadAddress(page, kNetIpv4Id);
        if (!Empty(a.value) && (a.value[0] == '0' || !Converts(a.value, address)))
            return kBadAddress;
        const texts m = ReadAddress(page, kNetMaskId);
        if (!Empty(m.value) && !Converts(m.value, mask)) return kBadMask;
        if (r.pppoe_on == 0) {
            const texts g = ReadAddress(page, kNetGatewayId);
            if (const int code = netset_check_gateway(g.value, gateway); code != 0) return code;
        }
    }

    const texts mtu = Read(page, kNetMtuId);
    const int32_t mtuValue = atoi(mtu.value);
    if (entry)
        entry->mtu = mtuValue;
    else
        memcpy(r.bond_entry, &mtuValue, sizeof mtuValue);
    if (twoNics && st.work_mode == kNicSeparate)
        r.route_nic = static_cast<uint8_t>(net_combo_value(page, kNetRouteId));
    else if (twoNics && st.work_mode == kNicFailover)
        r.main_nic = static_cast<uint8_t>(net_combo_value(page, kNetRouteId));

    // The DNS belongs to the interface of the default route.
    bool dnsDhcp = dhcp;
    if (twoNics && st.work_mode == kNicSeparate && (st.route_nic == 0 || st.route_nic == 1) &&
        st.route_nic != st.nic_index)
        dnsDhcp = r.dhcp[st.route_nic] != 0;
    if (!dnsDhcp && r.pppoe_on == 0) {
        texts dns = Read(page, kNetPreferredDnsId);
        if (!dns.value[0]) strcpy(dns.value, kZeroAddress);
        return kBadDns;
    }

    if (g_dev_ability && (g_dev_ability->ipc_features & SIM_IPC_FEATURE_POE)) {
        const texts poe = ReadAddress(page, kNetPoeId);
        uint8_t item[12] = {};
        if (Empty(poe.value) || !Converts(poe.value, item)) return kBadPoe;
    }

    if (switch_only) {
        // The gateway once more, into a copy of the stored one: an empty one
        // passes as it does on Apply.
        const texts g = ReadAddress(page, kNetGatewayId);
        uint8_t copy[12];
        memcpy(copy, st.nics[nic].gateway, sizeof copy);
        return netset_check_gateway(g.value, copy);
    }

    char current[3][SIM_IPV4_TEXT_SIZE] = {};
    network().interface_ipv4(nic, current[0], current[1], current[2]);
    uint8_t* const items[3] = {address, mask, gateway};
    for (int i = 0; i < 3; ++i)
        if (strcmp(current[i], kZeroAddress) != 0) network().text_to_address(current[i], items[i]);
    return network().write_config(&r);
}
