// The network settings page of the system menu: one sheet whose tabs are the
// network settings, each with its own Apply. Which tabs exist follows the
// recorder's capability bits and the layout; the tabs whose pages are not
// built yet stand in with their caption and background.
#include "app/network/netset_page.h"

#include <iterator>

#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/network/netset_tabs.h"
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

constexpr window_tail kStandInTail{window_kind::page, paint_page_background, nullptr, false, true};

// A tab whose page is not built yet: its caption on the sheet and its
// background.
LRESULT StandInTabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return window_tail_proc(kStandInTail, tab, message, wParam, lParam);
}

constexpr settings_tab kTabs[] = {
    {"tab_netset_base", &netset_base_part},
    {"tab_netset_platform", nullptr, StandInTabProc, HasPlatform},
    {"tab_netset_pppoe", &netset_pppoe_part, nullptr, HasPppoe},
    {"tab_netset_ddns", &netset_ddns_part},
    {"tab_netset_ntp", &netset_ntp_part},
    {"tab_netset_email", nullptr, StandInTabProc},
    {"tab_netset_ftp", nullptr, StandInTabProc, HasFtp},
    {"tab_netset_snmp", nullptr, StandInTabProc, HasSnmp},
    {"tab_netset_upnp", &upnpset_part, nullptr, HasUpnp},
    {"tab_netset_sip", nullptr, StandInTabProc, HasPlatform},
    {"tab_netset_host", &netset_host_part},
};

const settings_part kSheet{
    .sheet_key = "tab_netset",
    .sheet_tabs = kTabs,
    .sheet_tab_count = static_cast<int>(std::size(kTabs)),
};

} // namespace

const page_descriptor netset_page{
    .section = kNetsetSection,
    .window_key = "win_netset",
    .create = settings_page_create,
    .settings = &kSheet,
};
