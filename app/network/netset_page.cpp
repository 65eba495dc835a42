// The network settings page of the system menu: one sheet whose tabs are the
// network settings, each with its own Apply. Which tabs exist follows the
// recorder's capability bits and the layout; the tabs whose pages are not
// built yet stand in with their caption and background.
#include "app/network/netset_page.h"

#include <iterator>

#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_tabs.h"
#include "sim/device.h"
#include "sim/network.h"

namespace {

bool NetBit(uint32_t bit) {
    return g_dev_ability && (g_dev_ability->net_features & bit) != 0;
}
bool HasPlatform(HWND) {
    return NetBit(SIM_NET_FEATURE_PLATFORM);
}
bool HasPppoe(HWND) {
    return NetBit(SIM_NET_FEATURE_PPPOE);
}
bool HasFtp(HWND) {
    return NetBit(SIM_NET_FEATURE_FTP_PICTURE);
}
bool HasSnmp(HWND) {
    return NetBit(SIM_NET_FEATURE_SNMP);
}
bool HasUpnp(HWND) {
    return NetBit(SIM_NET_FEATURE_UPNP);
}

// The sheet's tabs in order, each a settings tab of its own part (titled by
// the part's tab key).
constexpr sheet_tab kTabs[] = {
    {nullptr, nullptr},
    {nullptr, nullptr, HasPlatform},
    {nullptr, nullptr, HasPppoe},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"tab_netset_email", nullptr},
    {"tab_netset_ftp", nullptr, HasFtp},
    {"tab_netset_snmp", nullptr, HasSnmp},
    {nullptr, nullptr, HasUpnp},
    {"tab_netset_sip", nullptr, HasPlatform},
    {nullptr, nullptr},
};

const settings_part* const kTabParts[] = {
    &netset_base_part, &netset_platform_part, &netset_pppoe_part, &netset_ddns_part,
    &netset_ntp_part,  &netset_email_part,    &netset_ftp_part,   &netset_snmp_part,
    &upnpset_part,     &netset_sip_part,      &netset_host_part,
};
static_assert(std::size(kTabParts) == std::size(kTabs));

const settings_part kSheet{
    .sheet_key = "tab_netset",
    .tabs = kTabs,
    .tab_count = static_cast<int>(std::size(kTabs)),
    .tab_parts = kTabParts,
};

} // namespace

const page_descriptor netset_page{
    .section = kNetsetSection,
    .window_key = "win_netset",
    .create = settings_page_create,
    .settings = &kSheet,
};
